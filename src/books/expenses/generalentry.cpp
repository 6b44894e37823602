/*
 * Keeps the general income and expense rows, which lie under card 0 in ODEME and BORC, together
 * with the bank movement a row may have. setValue() recalculates the amount, check() can refuse a
 * row, and postExtras() and deleteExtras() carry a posted or deleted row over to its movement. The
 * row itself holds the link to that movement, and ODEDI = 1 marks that one was written. Three
 * flags pass news between these hooks and saveEntry() or deleteEntry(), which show the messages.
 */
#include "generalentry.h"

#include "amount.h"
#include "banks/banklogic.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "ledger/money.h"
#include "ledger/paymenttypes.h"
#include "ledger/rules.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/format.h"

#include <algorithm>
#include <cmath>

namespace books::expenses {

namespace {

const QString Cash = QStringLiteral("Nakit");

// The name is built into SQL text, so it must stay one of these fixed names.
QString tableOf(GeneralKind kind) { return kind == GeneralKind::Expense ? QStringLiteral("BORC") : QStringLiteral("ODEME"); }

bool blank(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// BLRSKODU is kept in a floating column; as a text it is the whole number.
QString supplierKey(const QVariant &v)
{
    // A key read as 120.0 becomes "120"; text that is not a number is kept, trimmed.
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QString::number(static_cast<qint64>(std::llround(d))) : v.toString().trimmed();
}

shell::RecordTable generalTable(GeneralKind kind, const QString &supplierCode)
{
    shell::RecordTable t;
    t.table = tableOf(kind);
    // Card 0 holds the general rows, so rows of other cards in the same table stay out.
    t.condition = QStringLiteral("KARTID = 0");
    if (!supplierCode.isEmpty()) {
        t.condition += QStringLiteral(" AND CARINO = :PCARI");
        t.params.insert(QStringLiteral("PCARI"), supplierCode);
    }
    // SIRA breaks the tie between rows of the same date, which keeps their order stable.
    t.orderBy = kind == GeneralKind::Expense ? QStringLiteral("ISLEMTAR, SIRA") : QStringLiteral("VADETAR, SIRA");
    // newEntry() draws its ids from the same scope, so rows started either way share one
    // numbering.
    t.idScope = db::IdScope::generalRows(t.table);
    t.variant = shell::RecordVariant::Card;
    // A foreign row without its rate has no amount: moving off it stored the empty amount (and
    // wrote it to the row's bank movement). The type is still asked for by "Kaydet" alone.
    t.checkOnMove = true;
    return t;
}

}  // namespace

// Also stored as the ISLEMTIPI of new expense rows, so changing the text changes data and not just
// a title.
QString expenseScreen() { return QStringLiteral("Genel Gider Masraf Girişi"); }
QString supplierPaymentTitle() { return QStringLiteral("Firme Ödeme Girişi"); }
QString incomeScreen() { return QStringLiteral("Genel Gelirlerin Girişi"); }

// The empty last entry lets the field be cleared from the list.
QStringList invoiceKinds()
{
    return {QStringLiteral("Fatura"),
            QStringLiteral("Kapalı Fatura"),
            QStringLiteral("Açık Fatura"),
            QStringLiteral("Alış Faturası"),
            QStringLiteral("Satış Faturası"),
            QStringLiteral("İade Faturası"),
            QStringLiteral("Sevk İrsaliyesi"),
            QStringLiteral("İrsaliye Fatura"),
            QStringLiteral("Proforma Fatura"),
            QStringLiteral("Bayağı (Adi) Fatura"),
            QStringLiteral("Gönderme Faturası"),
            QStringLiteral("Orijinal Fatura"),
            QStringLiteral("Genel Fatura"),
            QStringLiteral("Genel Fatura"),
            QStringLiteral("Geçici Fatura"),
            QStringLiteral("Komisyoncu Alış Faturası"),
            QStringLiteral("Komisyoncu Satış Faturası"),
            QStringLiteral("Perakende Fişi"),
            QStringLiteral("Gider Pusulası"),
            QStringLiteral("Makbuz"),
            QString()};
}

QStringList paymentMethods(GeneralKind kind)
{
    QStringList m{Cash, QStringLiteral("Çek"), QStringLiteral("Senet"), QStringLiteral("Banka"), QStringLiteral("Teminat"),
                  QStringLiteral("Kredi Kartı")};
    // Added before the empty entry, so that one stays last for both kinds.
    if (kind == GeneralKind::Expense)
        m << QStringLiteral("Posta Çeki");
    m << QString();
    return m;
}

QStringList paymentStates() { return {PaidState, QStringLiteral("Ödenmedi"), QStringLiteral("Beklemede"), QString()}; }

// For the entries other than HomeCurrency, check() asks for a rate.
QStringList generalCurrencies() { return {HomeCurrency, QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GDP")}; }

QString GeneralEntryLogic::savedMessage(GeneralKind kind)
{
    return kind == GeneralKind::Expense ? QStringLiteral("Masraf Bilgileri Kayıt Edildi") : QStringLiteral("Gelir Bilgileri Kayıt Edildi");
}

QString GeneralEntryLogic::typeMissingMessage(GeneralKind kind)
{
    return kind == GeneralKind::Expense ? QStringLiteral("Masraf Adı alanı boş geçilmemelidir.")
                                        : QStringLiteral("Gelir Adı alanı boş geçilmemelidir.");
}

// The base class needs the supplier code for its condition before this class's members exist, so
// the code is read there and again in the body. Income passes an empty code, so a supplier left in
// the session does not narrow the income rows.
GeneralEntryLogic::GeneralEntryLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt, GeneralKind kind)
    : RecordLogic(conn, prompt,
                  generalTable(kind, kind == GeneralKind::Expense ? session.SupplierCode.trimmed() : QString())),
      m_session(session),
      m_kind(kind)
{
    if (kind == GeneralKind::Expense) {
        m_supplierCode = session.SupplierCode.trimmed();
        m_supplierName = session.SupplierName;
    }
}

QString GeneralEntryLogic::title() const
{
    if (m_kind == GeneralKind::Income)
        return incomeScreen();
    return supplierMode() ? supplierPaymentTitle() : expenseScreen();
}

// This is the date postExtras() passes on to the bank movement.
QString GeneralEntryLogic::dateColumn() const
{
    return m_kind == GeneralKind::Expense ? QStringLiteral("ISLEMTAR") : QStringLiteral("ODEMETARIHI");
}

QString GeneralEntryLogic::typeCaption() const
{
    return m_kind == GeneralKind::Expense ? QStringLiteral("Masraf Adı") : QStringLiteral("Gelir Adı");
}

// Columns no screen writes on the general rows: the guarantor's name of a debit, the bank account
// of a payment. The link lets a delete or a changed row find exactly its own movement.
QString GeneralEntryLogic::movementLinkColumn() const
{
    return m_kind == GeneralKind::Expense ? QStringLiteral("KEFILAD") : QStringLiteral("BANKHESAP");
}

// An expense takes money out of the bank and an income brings it in. Deleting a movement passes
// the same kind as writing it.
QString GeneralEntryLogic::movementKind() const { return m_kind == GeneralKind::Expense ? banks::Withdrawal : banks::Deposit; }

void GeneralEntryLogic::load()
{
    reloadTypes();
    reloadGroups();
    reloadSuppliers();
    reloadBanks();
    open(false);
    // Starts on the last row. An empty income list gets a new unsaved row; an empty expense list
    // stays without one, because starting an expense through newEntry() stores it at once.
    if (rowCount() > 0)
        last();
    else if (m_kind == GeneralKind::Income)
        newRecord();
}

// chooseType() takes a position in the sorted list, so a screen has to show the types in this
// order.
void GeneralEntryLogic::reloadTypes()
{
    m_types = ledger::paymentTypes(connection(), m_kind == GeneralKind::Income ? ledger::incomeKind() : QString());
    // The drop-down lists the types by their codes.
    std::stable_sort(m_types.begin(), m_types.end(),
                     [](const ledger::PaymentType &a, const ledger::PaymentType &b) { return a.code < b.code; });
}

void GeneralEntryLogic::reloadGroups()
{
    m_groups.clear();
    db::Query q(connection(), m_kind == GeneralKind::Expense ? QStringLiteral("SELECT GRUPAD FROM GIDERGRUPTANIM ORDER BY SIRA")
                                                             : QStringLiteral("SELECT GRUPAD FROM GELIRGRUPTANIM ORDER BY SIRA"));
    q.exec();
    while (q.next())
        if (!blank(q.value(0)))
            m_groups << q.value(0).toString();
}

// The supplier's name is the single shown text, and chooseSupplier() takes a position in this
// list.
void GeneralEntryLogic::reloadSuppliers()
{
    m_suppliers.clear();
    db::Query q(connection(), QStringLiteral("SELECT BLRSKODU, UNVANI FROM CARI ORDER BY UNVANI"));
    q.exec();
    while (q.next())
        m_suppliers << Choice{supplierKey(q.value(0)), {q.value(1).toString()}};
}

// The shown texts are number, name and branch in that order; chooseBank() takes the name from
// position 1.
void GeneralEntryLogic::reloadBanks()
{
    m_banks.clear();
    db::Query q(connection(), QStringLiteral("SELECT BANKANO, BANKAAD, SUBE FROM BANKA ORDER BY BANKANO"));
    q.exec();
    while (q.next())
        m_banks << Choice{q.value(0).toString(), {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}};
}

// Uses the list's own condition and parameters, so the total covers the same rows. It sums what
// the table holds: an edit not yet posted is not counted, and without rows the NULL sum reads as
// 0.
double GeneralEntryLogic::totalAmount()
{
    db::Query q(connection(), QStringLiteral("SELECT SUM(TUTAR) FROM %1 WHERE %2").arg(table().table, table().condition));
    q.bindAll(table().params);
    q.exec();
    return q.next() ? q.value(0).toDouble() : 0.0;
}

// The code is trimmed just for the blank test and otherwise compared exactly. An unknown code
// gives an empty name, so ODEMEAD is emptied instead of keeping the name of the type before.
QString GeneralEntryLogic::typeName(const QString &code) const
{
    if (code.trimmed().isEmpty())
        return {};
    for (const ledger::PaymentType &t : m_types)
        if (t.code == code)
            return t.name;
    return {};
}

// The first edit of a row takes the snapshot and later ones leave it, so postExtras() compares
// with the row as it was before editing and not with a half-edited one.
void GeneralEntryLogic::setValue(const QString &column, const QVariant &value)
{
    // The row as it stood before this edit, to tell whether an old row's movement went stale.
    if (!isEditing())
        m_before = currentRow();
    // Written first, because recomputeAmount() reads its inputs back from the row.
    RecordLogic::setValue(column, value);
    static const QStringList amountInputs{QStringLiteral("FIYATI"), QStringLiteral("KDV"), QStringLiteral("ISKONTO"),
                                          QStringLiteral("KUR"), QStringLiteral("PARABIRIMI")};
    // The derived columns are written through the base class, so they do not pass through this
    // override again.
    if (amountInputs.contains(column))
        recomputeAmount();
    else if (column == QLatin1String("ODEMETURU"))
        RecordLogic::setValue(QStringLiteral("ODEMEAD"), typeName(value.toString()));
}

// Without a computable amount TUTAR is emptied, not left at its old figure: choosing "$" before
// KUR is filled clears it, and entering KUR brings it back.
void GeneralEntryLogic::recomputeAmount()
{
    const std::optional<double> amount =
        generalAmount(value(QStringLiteral("FIYATI")), value(QStringLiteral("KDV")), value(QStringLiteral("ISKONTO")),
                      value(QStringLiteral("PARABIRIMI")).toString(), value(QStringLiteral("KUR")));
    RecordLogic::setValue(QStringLiteral("TUTAR"), amount ? QVariant(*amount) : QVariant());
}

// An index outside the list, such as the -1 of a combo box without a choice, changes nothing. The
// code goes through this class's setValue(), which fills ODEMEAD as well.
void GeneralEntryLogic::chooseType(int index)
{
    if (index < 0 || index >= m_types.size())
        return;
    setValue(QStringLiteral("ODEMETURU"), m_types[index].code);
}

void GeneralEntryLogic::chooseSupplier(int index)
{
    // In supplier mode the list is limited to one supplier, and another CARINO would take the row
    // out of it, so the choice is ignored.
    if (index < 0 || index >= m_suppliers.size() || supplierMode())
        return;
    const Choice &c = m_suppliers[index];
    setValue(QStringLiteral("GRUP"), c.shown.value(0));
    // BORC keeps the key as text, ODEME as a number.
    if (m_kind == GeneralKind::Expense)
        setValue(QStringLiteral("CARINO"), c.key);
    else
        setValue(QStringLiteral("CARINO"), c.key.toLongLong());
}

void GeneralEntryLogic::chooseBank(int index)
{
    if (index < 0 || index >= m_banks.size())
        return;
    const Choice &c = m_banks[index];
    // The method is set along with the bank, but BANKNO is what postExtras() goes by when it
    // decides about a movement.
    setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Banka"));
    setValue(QStringLiteral("BANKNO"), c.key);
    setValue(QStringLiteral("BANKAAD"), c.shown.value(1));
}

void GeneralEntryLogic::applyDefaults(QVariantMap &row)
{
    // A new row has no earlier state, and an empty snapshot keeps postExtras() from reporting a
    // change.
    m_before.clear();
    const QDate today = QDate::currentDate();
    row.insert(QStringLiteral("KARTID"), ledger::GeneralAccountId);
    row.insert(QStringLiteral("ISLEMTUR"), Cash);
    row.insert(QStringLiteral("ODEME"), PaidState);
    // Starting in TL means check() asks for no rate on an untouched row.
    row.insert(QStringLiteral("PARABIRIMI"), HomeCurrency);
    row.insert(QStringLiteral("TUTAR"), 0.0);
    if (m_kind == GeneralKind::Expense) {
        row.insert(QStringLiteral("ISLEMTAR"), today);
        row.insert(QStringLiteral("VADETAR"), today);
        row.insert(QStringLiteral("HIZMETTUR"), QStringLiteral("Fatura"));
        row.insert(QStringLiteral("ODEMETIPI"), Cash);
        row.insert(QStringLiteral("ISLEMTIPI"), expenseScreen());
        row.insert(QStringLiteral("KULLANICI"), m_session.UserDisplayName);
        row.insert(QStringLiteral("TUR"), QStringLiteral("Borç"));
        // The new row has to meet the list's supplier condition, or newEntry() would not find it
        // after reopening the rows.
        if (supplierMode()) {
            row.insert(QStringLiteral("GRUP"), m_supplierName);
            row.insert(QStringLiteral("CARINO"), m_supplierCode);
        }
        return;
    }
    row.insert(QStringLiteral("ODEMETARIHI"), today);
    // The due date is the 15th of the current month even when that day has passed: a row started
    // on 20 May gets 15 May.
    row.insert(QStringLiteral("VADETAR"), QDate(today.year(), today.month(), 15));
    row.insert(QStringLiteral("ISLEMTIPI"), QStringLiteral("Genel Gelir Girişi"));
    row.insert(QStringLiteral("TUR"), QStringLiteral("Alacak"));
    db::Query q(connection(), QStringLiteral("SELECT FAIZORANI FROM KOOPERATIF WHERE BLGLKODU = :K"));
    q.bind(QStringLiteral("K"), m_session.ActiveSchoolCode.toDouble());
    q.exec();
    // Without a school row, or with a NULL rate, ORAN is left out of the defaults.
    if (q.next() && !q.value(0).isNull())
        row.insert(QStringLiteral("ORAN"), shell::roundRate(q.value(0).toDouble()));
}

// The last row is tried first, as a new row often stands there; otherwise the row is searched for
// by its SIRA.
bool GeneralEntryLogic::moveToId(qint64 sira)
{
    if (last() && value(QStringLiteral("SIRA")).toLongLong() == sira)
        return true;
    return moveToValue(QStringLiteral("SIRA"), sira);
}

// An income stays an unsaved edit until it is posted, while an expense is inserted here and then
// looked up by its id.
bool GeneralEntryLogic::newEntry()
{
    if (m_kind == GeneralKind::Income) {
        newRecord();
        return state() == State::Insert;
    }
    // An expense row is stored as soon as it is started, before it has a type.
    if (isEditing() && !moveTo(currentIndex()))
        return false;
    // No edit is open at this point: moving to the current row posts one, and a refusal has ended
    // the call. The id is declared outside the try block because the search after it needs it.
    qint64 sira = 0;
    try {
        // Ends the work already under way, so the unit of work covers just the new id and its row.
        connection().commit();
        db::UnitOfWork work(connection());
        QVariantMap row;
        applyDefaults(row);
        sira = connection().ids().next(db::IdScope::generalRows(tableOf(m_kind)));
        row.insert(QStringLiteral("SIRA"), sira);
        ledger::insertDebit(connection(), row);
        work.commit();
    } catch (const db::DbError &e) {
        prompt().error(e.message());
        return false;
    }
    // The insert went past the record logic, so the rows are read again before the new one can be
    // found.
    open(false);
    return moveToId(sira);
}

// Returns the first problem found, or an empty text when the row may be stored. The expense type
// is asked for only while saveEntry() runs, because newEntry() stores rows without one. An income
// without a type passes here and is dealt with in postExtras().
QString GeneralEntryLogic::check(const QVariantMap &row)
{
    if (m_kind == GeneralKind::Expense && m_saving && blank(row.value(QStringLiteral("ODEMETURU"))))
        return typeMissingMessage(m_kind);
    // A blank currency counts as TL, as in generalAmount(), so both agree on which rows need a
    // rate.
    const QString currency = row.value(QStringLiteral("PARABIRIMI")).toString().trimmed();
    if (!currency.isEmpty() && currency != HomeCurrency && blank(row.value(QStringLiteral("KUR"))))
        return rateMissingMessage();
    return {};
}

bool GeneralEntryLogic::saveEntry()
{
    // The flags are cleared first because postExtras() may set them during save(). m_saving tells
    // the hooks that this is a full save and not a move to another row.
    m_typeMissing = false;
    m_unlinkedTouched = false;
    m_saving = true;
    const bool ok = save();
    // Reset before the result is looked at, or a later move between rows would ask for the type
    // and write movements too.
    m_saving = false;
    if (!ok)
        return false;
    if (m_typeMissing) {
        // Income is stored first and checked afterwards: the row stays, without a movement.
        prompt().message(typeMissingMessage(m_kind));
        return false;
    }
    if (m_unlinkedTouched)
        prompt().information(movementKeptMessage());
    prompt().information(savedMessage(m_kind));
    return true;
}

// Takes one of three ways. A linked row updates or deletes its movement at each post, also when
// the user merely moves off it. A row with ODEDI = 1 but no link has a movement that cannot be
// identified, so that is left as it is and a changed amount or bank is reported. A row with
// neither gets a movement when it is posted from saveEntry(), names a bank and is not an income
// without a type.
void GeneralEntryLogic::postExtras(const QVariantMap &row)
{
    const QString table = tableOf(m_kind);
    const QString link = movementLinkColumn();
    const QString bank = row.value(QStringLiteral("BANKNO")).toString().trimmed();
    // Text that is not a number reads as 0 and so counts as no link.
    const qint64 linked = row.value(link).toString().trimmed().toLongLong();
    const bool written = row.value(QStringLiteral("ODEDI")).toInt() == 1;
    // The income row is already accepted at this point; the flag holds back a new movement and
    // lets saveEntry() show the message.
    if (m_saving && m_kind == GeneralKind::Income && blank(row.value(QStringLiteral("ODEMETURU"))))
        m_typeMissing = true;
    const banks::LinkedMovement movement{movementKind(),
                                         bank,
                                         row.value(dateColumn()).toDate(),
                                         typeName(row.value(QStringLiteral("ODEMETURU")).toString()),
                                         banks::GeneralPayment,
                                         ledger::GeneralAccountId,
                                         row.value(QStringLiteral("TUTAR"))};
    // ODEDI and the link change in one statement, so the mark and the link are set or emptied
    // together.
    auto mark = [&](const QVariant &paid, const QVariant &movementSira) {
        connection().execute(QStringLiteral("UPDATE %1 SET ODEDI = :ODEDI, %2 = :LINK WHERE KARTID = 0 AND SIRA = :SIRA").arg(table, link),
                             {{QStringLiteral("ODEDI"), paid},
                              {QStringLiteral("LINK"), movementSira},
                              {QStringLiteral("SIRA"), row.value(QStringLiteral("SIRA"))}});
    };
    if (linked > 0) {
        // The movement follows its row: a new amount, bank, date or type is written to it, and a
        // row that no longer names a bank takes its withdrawal (or deposit) away.
        if (bank.isEmpty()) {
            banks::deleteMovement(connection(), linked, movement.kind, ledger::GeneralAccountId);
            // With both emptied, the row counts as never written, and naming a bank again lets the
            // next save write a new movement.
            mark(QVariant(), QVariant());
        } else {
            banks::updateMovement(connection(), linked, movement);
        }
        return;
    }
    if (written) {
        auto changed = [&](const char *c) {
            return m_before.value(QString::fromLatin1(c)) != row.value(QString::fromLatin1(c));
        };
        // An empty snapshot gives nothing to compare with. A changed date or type alone does not
        // raise the note.
        if (!m_before.isEmpty() && (changed("TUTAR") || changed("BANKNO")))
            m_unlinkedTouched = true;
        return;
    }
    // A row with a bank that is just moved off gets no movement yet; that waits for saveEntry().
    if (!m_saving || bank.isEmpty() || m_typeMissing)
        return;
    // Written before the mark because the link needs its id: movement 57 leaves the row with ODEDI
    // = 1 and the link "57".
    const qint64 sira = banks::writeMovement(connection(), movement);
    mark(1, QString::number(sira));
}

bool GeneralEntryLogic::deleteEntry()
{
    // deleteExtras() sets the flag while deleteRecord() runs, so it is cleared before and read
    // after.
    m_unlinkedTouched = false;
    if (!deleteRecord())
        return false;
    if (m_unlinkedTouched)
        prompt().information(movementNotDeletedMessage());
    return true;
}

// A linked movement goes with its row. A row marked as written, with a bank but no link, does not
// tell which movement is its own, so that one stays and deleteEntry() says so.
void GeneralEntryLogic::deleteExtras(const QVariantMap &row)
{
    const qint64 linked = row.value(movementLinkColumn()).toString().trimmed().toLongLong();
    if (linked > 0)
        banks::deleteMovement(connection(), linked, movementKind(), ledger::GeneralAccountId);
    else if (row.value(QStringLiteral("ODEDI")).toInt() == 1 && !blank(row.value(QStringLiteral("BANKNO"))))
        m_unlinkedTouched = true;
}

// Posts an open edit by moving to the current row, then gives its id. A refused post, no current
// row or an edit still open gives 0, so the caller does not get the id of an unsaved row.
qint64 GeneralEntryLogic::postForVoucher()
{
    if (isEditing() && !moveTo(currentIndex()))
        return 0;
    if (currentIndex() < 0 || isEditing())
        return 0;
    return value(QStringLiteral("SIRA")).toLongLong();
}

}  // namespace books::expenses
