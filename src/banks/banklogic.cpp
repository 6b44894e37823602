/*
 * Reads and writes the rows of BANKAHAREKET and BANKA for the bank screens and for other screens
 * that keep a linked movement. Direction is the one rule shared throughout: a deposit fills
 * BORCTUTAR, a withdrawal ALACAKTUTAR, and ISLEMTIPI names which. The card screen leaves the
 * direction and bank number in the session, while a movement list receives both through its
 * constructor and turns them into its row condition. The transfer dialog takes a payment from the
 * session, finds or starts its movement, and hands amount and slip number back. It has to be
 * opened successfully before its record is used.
 */
#include "banklogic.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "ledger/paymenttypes.h"
#include "session/prompt.h"
#include "session/session.h"

namespace banks {

namespace {

shell::RecordTable bankTable()
{
    shell::RecordTable t;
    t.table = QStringLiteral("BANKA");
    return t;
}

// The direction restricts the list in every case, the account only when a number is given. Both
// values travel as parameters, so a bank number containing a quote cannot break the condition.
shell::RecordTable movementTable(const QString &kind, const QString &bankNo)
{
    shell::RecordTable t;
    t.table = QStringLiteral("BANKAHAREKET");
    t.condition = QStringLiteral("ISLEMTIPI = :PKIND");
    t.params.insert(QStringLiteral("PKIND"), kind);
    if (!bankNo.isEmpty()) {
        t.condition += QStringLiteral(" AND BANKANO = :PBANKA");
        t.params.insert(QStringLiteral("PBANKA"), bankNo);
    }
    return t;
}

// A number made only of spaces counts as missing, just like null or an empty text.
bool isBlank(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

QStringList currencies() { return {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")}; }

QStringList transferKinds()
{
    return {QStringLiteral("Havale"), QStringLiteral("Eft"), QStringLiteral("Kredi Kartı"), QStringLiteral("Mail Order"),
            QString()};
}

// The formats are tried from strict to loose and the first valid one wins. "2024-03-05" is taken
// as ISO; "5.3.2024" fails ISO and dd.MM.yyyy, which wants two digits, and is read by the last
// form. The caller has to check isValid().
QDate parsePaymentDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

// An invalid date gives an empty text, which parsePaymentDate turns back into an invalid date.
QString paymentDateText(const QDate &date) { return date.toString(Qt::ISODate); }

// The aggregate has no GROUP BY, so an account without movements still returns one row, with three
// null sums. With a single deposit of 500, BORC is 500 but ALACAK and therefore KALAN are null;
// the fallback then computes 500 - 0 = 500.
MovementTotals accountTotals(db::Connection &conn, const QString &bankNo)
{
    db::Query q(conn,
                QStringLiteral("SELECT SUM(ALACAKTUTAR) ALACAK, SUM(BORCTUTAR) BORC, "
                               "(SUM(BORCTUTAR) - SUM(ALACAKTUTAR)) KALAN FROM BANKAHAREKET WHERE BANKANO = :PBANKA"));
    q.bind(QStringLiteral("PBANKA"), bankNo);
    MovementTotals t;
    try {
        q.exec();
    } catch (const db::DbError &e) {
        // A number longer than the movements' column (typed, not yet refused by a save) has none.
        if (e.column() == QLatin1String("PBANKA"))
            return t;
        // Other database errors are not about the typed number and must reach the caller, or a
        // failed query would look like an account without movements.
        throw;
    }
    if (q.next()) {
        t.debit = q.value(QStringLiteral("BORC"));
        t.credit = q.value(QStringLiteral("ALACAK"));
        t.remaining = q.value(QStringLiteral("KALAN"));
        // SUM skips empty amounts, but the difference of a null sum is null: an account with
        // deposits only still has a balance.
        if (t.remaining.isNull() && !(t.debit.isNull() && t.credit.isNull()))
            t.remaining = t.debit.toDouble() - t.credit.toDouble();
    }
    return t;
}

namespace {

// Shared by insert and update so that both place the amount alike. A deposit of 250 gives
// BORCTUTAR 250 and ALACAKTUTAR null; a kind other than Deposit is treated as a withdrawal. The
// unused column is bound as null explicitly, so an update also clears what stood there.
QVariantMap movementColumns(const LinkedMovement &m)
{
    const bool deposit = m.kind == Deposit;
    return {{QStringLiteral("BANKANO"), m.bankNo},
            {QStringLiteral("ODETAR"), m.date},
            {QStringLiteral("ISLEMTIPI"), m.kind},
            {QStringLiteral("ACIKLAMA"), m.description},
            {QStringLiteral("ADSOYAD"), m.name},
            {QStringLiteral("KARTID"), m.cardId},
            {QStringLiteral("BORCTUTAR"), deposit ? m.amount : QVariant()},
            {QStringLiteral("ALACAKTUTAR"), deposit ? QVariant() : m.amount}};
}

}  // namespace

// Nothing is committed here. The caller needs to keep the returned SIRA, because updateMovement
// and deleteMovement find the row by it together with kind and card.
qint64 writeMovement(db::Connection &conn, const LinkedMovement &movement)
{
    const qint64 sira = conn.ids().next(db::IdScope::allRows(QStringLiteral("BANKAHAREKET")));
    QVariantMap p = movementColumns(movement);
    p.insert(QStringLiteral("SIRA"), sira);
    conn.execute(QStringLiteral("INSERT INTO BANKAHAREKET (SIRA, BANKANO, ODETAR, ISLEMTIPI, ACIKLAMA, ADSOYAD, KARTID, "
                                "BORCTUTAR, ALACAKTUTAR) VALUES (:SIRA, :BANKANO, :ODETAR, :ISLEMTIPI, :ACIKLAMA, "
                                ":ADSOYAD, :KARTID, :BORCTUTAR, :ALACAKTUTAR)"),
                 p);
    return sira;
}

// ISLEMTIPI and KARTID appear in the WHERE clause and not in SET, so they identify the row and
// cannot be changed here. A movement that turns from deposit to withdrawal matches no row and
// yields false; it has to be deleted under its old kind and written anew.
bool updateMovement(db::Connection &conn, qint64 sira, const LinkedMovement &movement)
{
    QVariantMap p = movementColumns(movement);
    p.insert(QStringLiteral("SIRA"), sira);
    db::Query q(conn, QStringLiteral("UPDATE BANKAHAREKET SET BANKANO = :BANKANO, ODETAR = :ODETAR, ACIKLAMA = :ACIKLAMA, "
                                     "ADSOYAD = :ADSOYAD, BORCTUTAR = :BORCTUTAR, ALACAKTUTAR = :ALACAKTUTAR "
                                     "WHERE SIRA = :SIRA AND ISLEMTIPI = :ISLEMTIPI AND KARTID = :KARTID"));
    q.bindAll(p);
    q.exec();
    return q.rowsAffected() > 0;
}

// Matching kind and card as well as SIRA keeps a stale SIRA from deleting a movement that belongs
// to another row.
bool deleteMovement(db::Connection &conn, qint64 sira, const QString &kind, qint64 cardId)
{
    db::Query q(conn, QStringLiteral("DELETE FROM BANKAHAREKET WHERE SIRA = :SIRA AND ISLEMTIPI = :ISLEMTIPI AND KARTID = :KARTID"));
    q.bindAll({{QStringLiteral("SIRA"), sira}, {QStringLiteral("ISLEMTIPI"), kind}, {QStringLiteral("KARTID"), cardId}});
    q.exec();
    return q.rowsAffected() > 0;
}

// Null numbers or names become empty texts, and cards without a number stay in the list.
QList<QPair<QString, QString>> bankChoices(db::Connection &conn)
{
    db::Query q(conn, QStringLiteral("SELECT BANKANO, BANKAAD FROM BANKA ORDER BY SIRA"));
    q.exec();
    QList<QPair<QString, QString>> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// --- bank cards ---

BankCardLogic::BankCardLogic(db::Connection &conn, session::Prompt &prompt) : RecordLogic(conn, prompt, bankTable()) {}

// Works on the value in the current record, which may be typed and not yet saved. That is why
// accountTotals has to cope with a number too long for the column.
MovementTotals BankCardLogic::totals()
{
    const QVariant no = value(QStringLiteral("BANKANO"));
    if (isBlank(no))
        return {};
    return accountTotals(connection(), no.toString());
}

// Pending edits are saved first, so the movement screen never starts from a number that the card
// itself has not stored. The session is written only after both checks, so a refused call leaves
// its earlier kind and bank number in place.
bool BankCardLogic::prepareMovements(session::Session &session, const QString &kind)
{
    if (isEditing() && !save())
        return false;
    const QVariant no = value(QStringLiteral("BANKANO"));
    if (isBlank(no)) {
        prompt().message(QStringLiteral("Hareket girmek için önce bankanın Banka No bilgisini giriniz."));
        return false;
    }
    session.OperationKind = kind;
    session.SelectedBankNo = no.toString();
    return true;
}

// --- movements ---

MovementLogic::MovementLogic(db::Connection &conn, session::Prompt &prompt, const QString &kind, const QString &bankNo)
    : RecordLogic(conn, prompt, movementTable(kind, bankNo)), m_kind(kind), m_bankNo(bankNo)
{
}

// A filled list is entered at its last row, not its first.
void MovementLogic::open()
{
    RecordLogic::open(false);
    if (rowCount() == 0)
        newRecord();
    else
        last();
}

// Has to agree with movementColumns: Deposit means BORCTUTAR, anything else ALACAKTUTAR.
QString MovementLogic::amountColumn() const
{
    return m_kind == Deposit ? QStringLiteral("BORCTUTAR") : QStringLiteral("ALACAKTUTAR");
}

QString MovementLogic::amountCaption() const
{
    return m_kind == Deposit ? QStringLiteral("Yatırılan Tutar") : QStringLiteral("Çekilen Tutar");
}

// If several cards share the number, the one with the lowest SIRA is used. The keys are the column
// names the query reports, so a new column of BANKA shows up without a change here.
QVariantMap MovementLogic::bankCard()
{
    QVariantMap card;
    if (m_bankNo.isEmpty())
        return card;
    db::Query q(connection(), QStringLiteral("SELECT * FROM BANKA WHERE BANKANO = :PBANKA ORDER BY SIRA"));
    q.bind(QStringLiteral("PBANKA"), m_bankNo);
    q.exec();
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            card.insert(q.columnName(i), q.value(i));
    return card;
}

QStringList MovementLogic::paymentTypeNames() { return ledger::paymentTypeNames(connection()); }

// Without a current row and without an edit under way there is nothing to take the number, so the
// choice is ignored.
void MovementLogic::chooseBank(const QString &bankNo)
{
    if (!isEditing() && currentIndex() < 0)
        return;
    setValue(QStringLiteral("BANKANO"), bankNo);
}

// ISLEMTIPI, and BANKANO on the per-account list, repeat the list's own condition; a new row
// lacking them would be missing from the list at the next read. The currency is preset only on the
// list of all accounts.
void MovementLogic::applyDefaults(QVariantMap &row)
{
    row.insert(QStringLiteral("ODETAR"), QDate::currentDate());
    row.insert(QStringLiteral("ISLEMTIPI"), m_kind);
    row.insert(QStringLiteral("ADSOYAD"), GeneralPayment);
    if (perAccount())
        row.insert(QStringLiteral("BANKANO"), m_bankNo);
    else
        row.insert(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
}

// --- transfer dialog ---

TransferLogic::TransferLogic(db::Connection &conn, session::Prompt &prompt, session::Session &session)
    : m_conn(conn), m_prompt(prompt), m_session(session)
{
}

TransferLogic::~TransferLogic() = default;

// Both session texts are checked before a record is created. An empty or non-numeric student
// number fails like a bad date does, with an error shown. After a failed first call there is no
// record, so record() must not be used, while value() gives null and save() and remove() give
// false.
bool TransferLogic::open()
{
    const QDate date = parsePaymentDate(m_session.PaymentDateText);
    if (!date.isValid()) {
        m_prompt.error(QStringLiteral("Ödeme tarihi geçerli bir tarih değil: \"%1\"").arg(m_session.PaymentDateText));
        return false;
    }
    bool ok = false;
    const qint64 student = m_session.CurrentStudentId.trimmed().toLongLong(&ok);
    if (!ok) {
        m_prompt.error(QStringLiteral("Öğrenci numarası geçerli değil: \"%1\"").arg(m_session.CurrentStudentId));
        return false;
    }
    shell::RecordTable t;
    t.table = QStringLiteral("BANKAHAREKET");
    t.condition = QStringLiteral("KARTID = :PKART AND ODETAR = :PTARIH");
    t.params = {{QStringLiteral("PKART"), student}, {QStringLiteral("PTARIH"), date}};
    m_record = std::make_unique<shell::RecordLogic>(m_conn, m_prompt, t);
    m_record->open(false);
    // A stored movement is shown as it is, and the session's amount and slip number are not copied
    // over it. When several match, the first is taken.
    if (m_record->rowCount() > 0) {
        m_record->first();
        return true;
    }
    m_record->newRecord();
    auto set = [this](const char *column, const QVariant &v) { m_record->setValue(QString::fromLatin1(column), v); };
    set("ODETAR", date);
    set("KARTID", student);
    set("DEKONT", m_session.ReceiptNo);
    set("ISLEMAD", QStringLiteral("Havale"));
    set("ISLEMTIPI", Deposit);
    set("PARABIRIMI", QStringLiteral("TL"));
    set("ACIKLAMA", m_session.PaymentName);
    set("ADSOYAD", m_session.PersonName + QLatin1Char(' ') + m_session.PersonSurname);
    set("BORCTUTAR", m_session.PaymentAmount);
    return true;
}

QVariant TransferLogic::value(const QString &column) const { return m_record ? m_record->value(column) : QVariant(); }

void TransferLogic::setValue(const QString &column, const QVariant &value)
{
    if (m_record)
        m_record->setValue(column, value);
}

void TransferLogic::handBack()
{
    m_session.setPaymentAmount(value(QStringLiteral("BORCTUTAR")).toDouble());
    m_session.ReceiptNo = value(QStringLiteral("DEKONT")).toString();
}

bool TransferLogic::save()
{
    if (!m_record)
        return false;
    // Comes before the bank check, so the session has the shown values even if the save is then
    // refused.
    handBack();
    if (isBlank(value(QStringLiteral("BANKANO")))) {
        m_prompt.message(NoBankMessage);
        return false;
    }
    // An unchanged movement has nothing to write; the commit ends the open work, and the press
    // still counts as stored.
    if (!m_record->isEditing()) {
        m_conn.commit();
        return true;
    }
    return m_record->save();
}

bool TransferLogic::remove()
{
    if (!m_record || !m_record->deleteRecord())
        return false;
    m_conn.commit();
    // Another movement of the same student and date may remain, and its values then replace the
    // deleted ones in the session. With none left, the payment goes to 0 with no slip number.
    if (m_record->rowCount() > 0 || m_record->isEditing()) {
        handBack();
    } else {
        m_session.setPaymentAmount(0);
        m_session.ReceiptNo.clear();
    }
    return true;
}

void TransferLogic::cancel()
{
    if (m_record)
        m_record->discard();
}

}  // namespace banks
