/*
 * Keeps a student's ODEME rows for the payment screen. Cell changes go through setCell(), which
 * derives TUTAR from price, currency and rate; new rows, single or from an instalment plan, go
 * through the base class, which supplies the id and the unit of work. The document hand-over has
 * two halves that share the session's fields and m_handedAmount: prepareDocument() must run before
 * the document screen and takeDocumentResult() after it, on the same current row. load() has to
 * succeed first, because the inserts need the student it reads.
 */
#include "paymententry.h"

#include "charges/debit/datestep.h"
#include "charges/debit/debitentry.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "ledger/money.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/format.h"

#include <cmath>

namespace charges::payment {

namespace {

const QString Credit = QStringLiteral("Alacak");
const QString Cash = QStringLiteral("Nakit");

}  // namespace

// prepareDocument() compares DEKONTNO with "Banka", "Çek" and "Senet" letter by letter, so a
// change of spelling here must be made there too. The empty entry lets the user clear the method.
QStringList paymentMethods()
{
    return {QStringLiteral("Nakit"),   QStringLiteral("Çek"),         QStringLiteral("Senet"), QStringLiteral("Banka"),
            QStringLiteral("Teminat"), QStringLiteral("Kredi Kartı"), QString()};
}

QStringList operationTypes()
{
    return {QStringLiteral("Dekont"),      QStringLiteral("EFT"),   QStringLiteral("Evrak"), QStringLiteral("Havale"),
            QStringLiteral("Kredi Kartı"), QStringLiteral("Nakit"), QStringLiteral("Taksit")};
}

QStringList paymentCurrencies() { return charges::debit::InstalmentDialogLogic::currencies(); }

PaymentEntryLogic::PaymentEntryLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt)
    : StudentEntryLogic(conn, session, prompt, QStringLiteral("ODEME"), QStringLiteral("ODEMETARIHI, SIRA"), savedMessage())
{
}

bool PaymentEntryLogic::load()
{
    m_banks.clear();
    if (!loadStudent(noStudentMessage()))
        return false;
    m_banks = ledger::bankItems(connection());
    open(false);
    // The result of newPayment() is not looked at: if the insert is refused, the prompt has shown
    // why and the screen still opens, with no rows.
    if (rowCount() == 0)
        newPayment();
    return true;
}

QString PaymentEntryLogic::monthCaption(const QVariantMap &row)
{
    const QDate date = row.value(QStringLiteral("ODEMETARIHI")).toDate();
    return date.isValid() ? charges::debit::turkishMonthName(date.month()) : QString();
}

void PaymentEntryLogic::setCell(const QString &column, const QVariant &value)
{
    // The new value must be in the row before the recompute, which reads it back from there.
    setValue(column, value);
    if (column == QLatin1String("FIYATI") || column == QLatin1String("KUR") || column == QLatin1String("PARABIRIMI"))
        recomputeAmount();
}

// A TL row ignores KUR: price 100 gives TUTAR 100. In another currency price 100 with KUR 30 gives
// 3000, and without a KUR it gives 0 until one is entered.
void PaymentEntryLogic::recomputeAmount()
{
    // Empty values count as 0, and nothing is rounded.
    const double price = value(QStringLiteral("FIYATI")).toDouble();
    if (value(QStringLiteral("PARABIRIMI")).toString() == QLatin1String("TL"))
        setValue(QStringLiteral("TUTAR"), price);
    else
        setValue(QStringLiteral("TUTAR"), price * value(QStringLiteral("KUR")).toDouble());
}

bool PaymentEntryLogic::newPayment()
{
    // Called by insertNewRow() within its unit of work. VADETAR is the 15th of the current month
    // whatever the day: both 3 March and 20 March give 15 March. ORAN stays null when the school
    // has no rate.
    const auto insert = [&](qint64 id, const QDate &day) {
        // PARABIRIMI "TL" with no price: the price rule gives TUTAR 0.
        ledger::insertPayment(
            connection(),
            {{QStringLiteral("SIRA"), id},
             {QStringLiteral("KARTID"), m_studentId},
             {QStringLiteral("TUR"), Credit},
             {QStringLiteral("ODEMETARIHI"), day},
             {QStringLiteral("ISLEMTAR"), day},
             {QStringLiteral("VADETAR"), QDate(day.year(), day.month(), 15)},
             {QStringLiteral("DEKONTNO"), Cash},
             {QStringLiteral("ISLEMTUR"), Cash},
             {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
             {QStringLiteral("KULLANICI"), m_session.UserDisplayName},
             {QStringLiteral("ORAN"), schoolRate(true)},
             {QStringLiteral("TUTAR"), 0.0}});
    };
    return insertNewRow(QStringLiteral("ODEME"), insert);
}

bool PaymentEntryLogic::savePayment() { return save(); }

bool PaymentEntryLogic::proposeReceiptNumber()
{
    if (currentIndex() < 0)
        return false;
    // A row in edit is read from the edit copy, any other from the loaded rows; either way the key
    // names the row that gets the number in the database.
    const QVariant key = isEditing() ? currentRow().value(QStringLiteral("SIRA")) : row(currentIndex()).value(QStringLiteral("SIRA"));
    qint64 number = 0;
    try {
        connection().commit();
        db::UnitOfWork work(connection());
        number = connection().ids().next(db::IdScope::receiptNumber());
        // Stored at once under the lock: a proposal kept only on screen could be handed out
        // again to another workstation before this row is posted.
        ledger::setReceiptNumber(connection(), key, m_studentId, number);
        work.commit();
    } catch (const db::DbError &e) {
        prompt().error(e.message());
        return false;
    }
    // Numbers typed over a proposal are written by a post, not through the lock.
    connection().ids().invalidate(QStringLiteral("ODEME.MAKBUZNO"));
    // The database already holds the number, so it is first accepted as the stored value and then
    // put into the row shown on screen.
    acceptStored(QStringLiteral("MAKBUZNO"), number);
    setValue(QStringLiteral("MAKBUZNO"), number);
    return true;
}

QString PaymentEntryLogic::prepareDocument()
{
    if (currentIndex() < 0)
        return {};
    if (!isEditing()) {
        // Post the row even when untouched, as "Kaydet" does, so the document sees it stored.
        setValue(QStringLiteral("SIRA"), row(currentIndex()).value(QStringLiteral("SIRA")));
    }
    if (!postPending())
        return {};
    // Read again after the post, so the document screen gets the values as posted.
    const QVariantMap r = row(currentIndex());
    const QString method = r.value(QStringLiteral("DEKONTNO")).toString();
    QString caption;
    if (method == QLatin1String("Banka"))
        caption = QStringLiteral("Banka İşlemi");
    else if (method == QStringLiteral("Çek"))
        caption = QStringLiteral("Çek İşlemi");
    else if (method == QLatin1String("Senet"))
        caption = QStringLiteral("Senet İşlemi");
    else
        return {};
    m_session.PaymentName = paymentTypeName(r.value(QStringLiteral("ODEMETURU")).toString());
    const QVariant receipt = r.value(QStringLiteral("MAKBUZNO"));
    m_session.ReceiptNo = receipt.isNull() ? QString() : QString::number(receipt.toLongLong());
    m_session.setPaymentAmount(r.value(QStringLiteral("TUTAR")).toDouble());
    // Taken back from the session and not from the row, so that takeDocumentResult() compares two
    // values that both went through the session.
    m_handedAmount = m_session.PaymentAmount;
    const QDate date = r.value(QStringLiteral("ODEMETARIHI")).toDate();
    m_session.PaymentDateText = date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    m_session.PersonName = m_student.value(QStringLiteral("ADI")).toString();
    m_session.PersonSurname = m_student.value(QStringLiteral("SOYADI")).toString();
    // These two fields are set for "Çek" and "Senet" alone; "Banka" leaves them as they were.
    if (method != QLatin1String("Banka")) {
        m_session.PaymentRowId = QString::number(r.value(QStringLiteral("SIRA")).toLongLong());
        m_session.OperationKind = method == QStringLiteral("Çek") ? QStringLiteral("Alınan Çek") : QStringLiteral("Alınan Senet");
    }
    return caption;
}

// Takes over what the document screen left in the session. In a row with KUR 30 that handed over
// 3000, a returned 3600 sets FIYATI to 120, and the price rule makes TUTAR 3600. An untouched 3000
// leaves the price alone, so the division cannot disturb it.
void PaymentEntryLogic::takeDocumentResult()
{
    if (currentIndex() < 0)
        return;
    const double amount = m_session.PaymentAmount;
    if (value(QStringLiteral("PARABIRIMI")).toString() == QLatin1String("TL")) {
        setCell(QStringLiteral("FIYATI"), amount);
    } else if (amount != m_handedAmount) {
        // The document holds the amount in TL; in a row of another currency it goes back
        // through the row's rate, so that the price rule gives that amount again.
        const double rate = value(QStringLiteral("KUR")).toDouble();
        // A missing KUR counts as 0 and cannot divide, so the price stays and the user is told.
        if (rate != 0)
            setCell(QStringLiteral("FIYATI"), amount / rate);
        else
            prompt().message(QStringLiteral("Kur girilmediği için belge tutarı ödemeye aktarılamadı."));
    }
    const QString receipt = m_session.ReceiptNo.trimmed();
    if (receipt.isEmpty()) {
        // An emptied receipt number clears the cell to null, while a text that is not a number
        // leaves the old one in place.
        setValue(QStringLiteral("MAKBUZNO"), QVariant());
        return;
    }
    bool ok = false;
    const qlonglong number = receipt.toLongLong(&ok);
    if (ok)
        setValue(QStringLiteral("MAKBUZNO"), number);
    else
        prompt().message(QStringLiteral("\"%1\" bir makbuz numarası değil; Makbuz No değiştirilmedi.").arg(receipt));
}

// The plan's price goes into FIYATI in its own currency. An instalment of 500 TL is stored with
// TUTAR 500; one of 500 in another currency with TUTAR 0, until a KUR entered through setCell()
// recomputes it. The three dates of a row are the instalment's own date, and empty texts of the
// plan are stored as null.
int PaymentEntryLogic::distribute(const session::InstalmentPlan &plan)
{
    // The price rule on the new row: a plan in another currency has no rate yet.
    const double amount = plan.CurrencyCode == QLatin1String("TL") ? plan.InstalmentAmount : 0.0;
    const auto insert = [&](qint64 id, const QDate &date, const QVariant &rate) {
        ledger::insertPayment(
            connection(),
            {{QStringLiteral("SIRA"), id},
             {QStringLiteral("KARTID"), m_studentId},
             {QStringLiteral("TUR"), Credit},
             {QStringLiteral("ODEMETARIHI"), date},
             {QStringLiteral("ISLEMTAR"), date},
             {QStringLiteral("VADETAR"), date},
             {QStringLiteral("ISLEMTUR"), Cash},
             {QStringLiteral("FIYATI"), plan.InstalmentAmount},
             {QStringLiteral("TUTAR"), amount},
             {QStringLiteral("ACIKLAMA"), plan.PlanDescription.isEmpty() ? QVariant() : QVariant(plan.PlanDescription)},
             {QStringLiteral("PARABIRIMI"), plan.CurrencyCode},
             {QStringLiteral("BANKNO"), plan.PlanBankNo.isEmpty() ? QVariant() : QVariant(plan.PlanBankNo)},
             {QStringLiteral("ODEMETURU"), plan.PaymentTypeCode.isEmpty() ? QVariant() : QVariant(plan.PaymentTypeCode)},
             {QStringLiteral("ORAN"), rate}});
    };
    return writeInstalments(plan, noFirstDateMessage(), QStringLiteral("ODEME"), true, insert);
}

void PaymentEntryLogic::prepareReceiptScreen(int reportMode)
{
    m_session.ReportMode = reportMode;
    m_session.ReceiptStudentId = static_cast<int>(m_studentId);
    // The focused row's KARTID replaces the loaded student's id; without a row the latter stands.
    if (currentIndex() >= 0)
        m_session.ReceiptStudentId = row(currentIndex()).value(QStringLiteral("KARTID")).toInt();
}

qint64 PaymentEntryLogic::currentPaymentId() const
{
    if (currentIndex() < 0)
        return 0;
    return row(currentIndex()).value(QStringLiteral("SIRA")).toLongLong();
}

qint64 PaymentEntryLogic::postForReceipt()
{
    // Taken before the post, so the returned id is that of the row the user was on, whatever the
    // post does to the list.
    const qint64 id = currentPaymentId();
    if (id <= 0 || !postPending())
        return 0;
    return id;
}

}  // namespace charges::payment
