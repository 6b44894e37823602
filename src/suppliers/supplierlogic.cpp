#include "supplierlogic.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "ledger/paymenttypes.h"
#include "ledger/rules.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/format.h"

#include <cmath>

namespace suppliers {

namespace {

const QString PaidState = QStringLiteral("Ödendi");

// Only rows with all three count as paid to the supplier.
const QString PaidCondition = QStringLiteral("KARTID = 0 AND CARINO = :PCARI AND ODEME = :PODENDI");

bool blank(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

shell::RecordTable cardTable()
{
    shell::RecordTable t;
    t.table = QStringLiteral("CARI");
    t.keyColumn = QStringLiteral("BLRSKODU");
    t.orderBy = QStringLiteral("CARIKODU");
    t.variant = shell::RecordVariant::Card;
    // Pictures make the rows wide: the keys first, a whole card when it is shown.
    t.load = shell::RecordLoad::Keys;
    // Moving off a card stores it: without the check a card without its name was stored so.
    t.checkOnMove = true;
    return t;
}

shell::RecordTable debtTable(SupplierDebtsLogic::Screen screen, const QString &key)
{
    shell::RecordTable t;
    t.table = QStringLiteral("CARIKART");
    t.keyColumn.clear();
    if (screen == SupplierDebtsLogic::Screen::CardTab) {
        t.condition = QStringLiteral("CARINO = :PCARI");
        t.params.insert(QStringLiteral("PCARI"), key);
    } else {
        t.condition = QStringLiteral("BILKOD = :PBILKOD");
        t.params.insert(QStringLiteral("PBILKOD"), key.isEmpty() ? 0.0 : key.toDouble());
    }
    t.orderBy = QStringLiteral("ISLEMTAR");
    t.variant = shell::RecordVariant::Card;
    t.savedMessage = screen == SupplierDebtsLogic::Screen::CardTab ? CardDebtSavedMessage : DebtSavedMessage;
    // Leaving a debt without its name is refused as saving it is.
    t.checkOnMove = true;
    return t;
}

shell::RecordTable paymentTable(const QString &key)
{
    shell::RecordTable t;
    t.table = QStringLiteral("BORC");
    t.condition = PaidCondition;
    t.params = {{QStringLiteral("PCARI"), key}, {QStringLiteral("PODENDI"), PaidState}};
    t.orderBy = QStringLiteral("ISLEMTAR, SIRA");
    t.idScope = db::IdScope::generalRows(QStringLiteral("BORC"));
    t.variant = shell::RecordVariant::Card;
    return t;
}

shell::RecordTable groupTable()
{
    shell::RecordTable t;
    t.table = QStringLiteral("CARIGRUP");
    t.keyColumn = QStringLiteral("BLCGKODU");
    t.variant = shell::RecordVariant::Plain;
    return t;
}

QVariant sumOf(db::Connection &conn, const QString &sql, const QVariantMap &params)
{
    db::Query q(conn, sql);
    q.bindAll(params);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace

QString cardScreen() { return QStringLiteral("Firma Kart Tanımı"); }
QString debtEntryScreen() { return QStringLiteral("Firma Borç Girişi"); }
QString searchScreen() { return QStringLiteral("Cari Kayıt Arama İşlemi"); }
QString groupsScreen() { return QStringLiteral("Tip Tanım"); }
QString paymentEntryScreen() { return QStringLiteral("Genel Gider Masraf Girişi"); }

QStringList debtKinds()
{
    return {QStringLiteral("Nakit"), QStringLiteral("Dekont"), QStringLiteral("Eft"),   QStringLiteral("Evrak"),
            QStringLiteral("Havale"), QStringLiteral("Slip"),  QStringLiteral("Banka"), QStringLiteral("Çek"),
            QStringLiteral("Senet"),  QStringLiteral("Kredi Kartı")};
}

QString supplierKeyText(const QVariant &blrskodu)
{
    if (blank(blrskodu))
        return {};
    bool ok = false;
    const double d = blrskodu.toDouble(&ok);
    return ok ? QString::number(static_cast<qint64>(std::llround(d))) : blrskodu.toString().trimmed();
}

SupplierTotals supplierTotals(db::Connection &conn, const QString &key)
{
    SupplierTotals t;
    if (key.isEmpty())
        return t;
    t.debt = sumOf(conn, QStringLiteral("SELECT SUM(TUTAR) FROM CARIKART WHERE CARINO = :PCARI"), {{QStringLiteral("PCARI"), key}});
    t.paid = sumOf(conn, QStringLiteral("SELECT SUM(TUTAR) FROM BORC WHERE ") + PaidCondition,
                   {{QStringLiteral("PCARI"), key}, {QStringLiteral("PODENDI"), PaidState}});
    if (!t.debt.isNull() || !t.paid.isNull())
        t.remaining = t.debt.toDouble() - t.paid.toDouble();
    return t;
}

QString totalText(const QVariant &amount)
{
    if (amount.isNull() || !amount.isValid())
        return {};
    return shell::formatMoney(amount.toDouble()) + QStringLiteral(" TL");
}

QList<QVariantMap> searchSuppliers(db::Connection &conn, const QString &text)
{
    QList<QVariantMap> out;
    QString sql = QStringLiteral("SELECT BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI FROM CARI");
    // CONTAINING compares upper-cased by the column's Turkish collation (i/İ, ı/I) and takes the
    // typed text literally, as a LIKE pattern with the text between two % would not.
    if (!text.isEmpty())
        sql += QStringLiteral(" WHERE UNVANI CONTAINING :PAD");
    sql += QStringLiteral(" ORDER BY CARIKODU, BLRSKODU");
    try {
        db::Query q(conn, sql);
        if (!text.isEmpty())
            q.bind(QStringLiteral("PAD"), text);
        q.exec();
        while (q.next()) {
            QVariantMap r;
            for (int i = 0; i < q.columnCount(); ++i)
                r.insert(q.columnName(i), q.value(i));
            out << r;
        }
    } catch (const db::DbError &e) {
        // A letter outside the Turkish code page, or a text longer than UNVANI, is in no stored
        // name (the longer text was told as an error at every key typed past the 80th).
        if (!e.hasCode(db::gds::Transliteration) && e.column() != QLatin1String("PAD"))
            throw;
    }
    return out;
}

// --- the card ---

SupplierCardLogic::SupplierCardLogic(db::Connection &conn, session::Prompt &prompt) : RecordLogic(conn, prompt, cardTable()) {}

void SupplierCardLogic::load()
{
    open(false);
    if (rowCount() == 0)
        newSupplier();
}

QString SupplierCardLogic::key() const { return supplierKeyText(value(QStringLiteral("BLRSKODU"))); }

SupplierTotals SupplierCardLogic::totals()
{
    // A card being added has no debts or payments yet.
    if (state() == State::Insert)
        return {};
    return supplierTotals(connection(), key());
}

void SupplierCardLogic::newSupplier() { newRecord(); }

void SupplierCardLogic::applyDefaults(QVariantMap &row)
{
    // The proposed code is a default, so a new card left untouched is dropped when the user
    // moves on instead of being stored, or refused, as a card without a name.
    row.insert(QStringLiteral("CARIKODU"), supplierKeyText(connection().ids().peek(idScopeFor(row))));
}

QString SupplierCardLogic::check(const QVariantMap &row)
{
    if (blank(row.value(QStringLiteral("CARIKODU"))) || blank(row.value(QStringLiteral("UNVANI"))))
        return MissingCodeOrNameMessage;
    return {};
}

bool SupplierCardLogic::deleteSupplier()
{
    if (state() != State::Insert && !key().isEmpty()) {
        const SupplierTotals t = supplierTotals(connection(), key());
        if (!t.debt.isNull() || !t.paid.isNull() ||
            connection().scalar(QStringLiteral("SELECT COUNT(*) FROM BORC WHERE KARTID = 0 AND CARINO = :PCARI"),
                                {{QStringLiteral("PCARI"), key()}}).toInt() > 0) {
            prompt().message(StillHasRowsMessage);
            return false;
        }
    }
    return deleteRecord();
}

void SupplierCardLogic::deleteExtras(const QVariantMap &row)
{
    // Rows written by another workstation since the question was asked keep the card too.
    const QString k = supplierKeyText(row.value(QStringLiteral("BLRSKODU")));
    const QVariantMap p{{QStringLiteral("PCARI"), k}};
    if (connection().scalar(QStringLiteral("SELECT COUNT(*) FROM CARIKART WHERE CARINO = :PCARI"), p).toInt() > 0 ||
        connection().scalar(QStringLiteral("SELECT COUNT(*) FROM BORC WHERE KARTID = 0 AND CARINO = :PCARI"), p).toInt() > 0)
        throw db::DbError(StillHasRowsMessage);
}

bool SupplierCardLogic::handOver(session::Session &session)
{
    if (isEditing() && !save())
        return false;
    if (key().isEmpty() || currentIndex() < 0)
        return false;
    session.SupplierCode = key();
    session.SupplierName = value(QStringLiteral("UNVANI")).toString();
    session.CurrentStudentId = QStringLiteral("0");
    return true;
}

void SupplierCardLogic::endHandOver(session::Session &session) { session.SupplierCode.clear(); }

bool SupplierCardLogic::showSupplier(qint64 k)
{
    if (k <= 0)
        return false;
    if (!setCondition(table().condition, table().params))
        return false;
    return moveToValue(QStringLiteral("BLRSKODU"), static_cast<double>(k));
}

// --- debts ---

SupplierDebtsLogic::SupplierDebtsLogic(db::Connection &conn, session::Prompt &prompt, Screen screen, const QString &key,
                                       const QVariantMap &card)
    : RecordLogic(conn, prompt, debtTable(screen, key)), m_screen(screen), m_key(key), m_card(card)
{
}

void SupplierDebtsLogic::load()
{
    open(false);
    if (rowCount() > 0)
        first();
}

bool SupplierDebtsLogic::showSupplier(const QString &key, const QVariantMap &card)
{
    // The same firm's debt being typed stays as it is: reading the list again would try to leave
    // it, and refuse (with its message) a debt that has no name yet.
    if (key == m_key && isEditing()) {
        m_card = card;
        return true;
    }
    const shell::RecordTable t = debtTable(m_screen, key);
    if (!setCondition(t.condition, t.params))
        return false;
    m_key = key;
    m_card = card;
    if (rowCount() > 0)
        first();
    return true;
}

QStringList SupplierDebtsLogic::debtNames() { return ledger::paymentTypeNames(connection()); }

void SupplierDebtsLogic::applyDefaults(QVariantMap &row)
{
    const QVariant key = m_key.isEmpty() ? QVariant() : QVariant(m_key.toDouble());
    row.insert(QStringLiteral("BILKOD"), key);
    row.insert(QStringLiteral("CARINO"), m_key.isEmpty() ? QVariant() : QVariant(m_key));
    row.insert(QStringLiteral("UNVANI"), m_card.value(QStringLiteral("UNVANI")));
    if (m_screen == Screen::CardTab) {
        row.insert(QStringLiteral("AD"), m_card.value(QStringLiteral("ADI")));
        row.insert(QStringLiteral("SOYAD"), m_card.value(QStringLiteral("SOYADI")));
    }
    row.insert(QStringLiteral("TUTARTUR"), QStringLiteral("TL"));
    row.insert(QStringLiteral("ISLEMTURU"), QStringLiteral("Nakit"));
    row.insert(QStringLiteral("ISLEMTAR"), QDate::currentDate());
}

QString SupplierDebtsLogic::check(const QVariantMap &row)
{
    // A debt with nothing to say what it is for would stand in the balance unexplained.
    if (blank(row.value(QStringLiteral("OZELKOD"))))
        return MissingDebtNameMessage;
    return {};
}

// --- payments, groups ---

SupplierPaymentsLogic::SupplierPaymentsLogic(db::Connection &conn, session::Prompt &prompt)
    : RecordLogic(conn, prompt, paymentTable(QString()))
{
}

void SupplierPaymentsLogic::showSupplier(const QString &key)
{
    setCondition(PaidCondition, {{QStringLiteral("PCARI"), key}, {QStringLiteral("PODENDI"), PaidState}});
}

SupplierGroupsLogic::SupplierGroupsLogic(db::Connection &conn, session::Prompt &prompt)
    : RecordLogic(conn, prompt, groupTable())
{
}

}  // namespace suppliers
