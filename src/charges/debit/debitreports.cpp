/*
 * Turns a debit row and the school's record into the texts of a promissory note. promissoryNote()
 * draws the parts together: splitAmount() gives the lira and kuruş fields, promissoryNoteText()
 * the legal wording, and formatDate() the dates.
 */
#include "debitreports.h"

#include "db/connection.h"
#include "db/query.h"
#include "ledger/rows.h"
#include "shell/format.h"

#include <QLocale>
#include <cmath>

namespace charges::debit {

QVariantMap schoolRow(db::Connection &conn, const QString &schoolCode)
{
    db::Query q(conn, QStringLiteral("SELECT UNVANI, ADRESI, DOGYER, ADI_SOYADI, TEL, LOGO FROM KOOPERATIF WHERE BLGLKODU = :K"));
    q.bind(QStringLiteral("K"), schoolCode.toDouble());
    q.exec();
    const QList<QVariantMap> rows = ledger::readRows(q);
    // An unknown school code gives an empty map, whose fields then read as empty strings in the
    // note.
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

AmountParts splitAmount(double amount)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Rounding to whole kuruş comes before the split, so the parts cannot disagree: 1234.5 is
    // 123450 and gives "1.234" and "50", while 9.999 becomes 1000 and gives "10" and "00".
    const qint64 cents = std::llround(std::fabs(amount) * 100.0);
    QString lira = turkish.toString(cents / 100);
    // The sign is added by hand because the lira part may be 0: -0.5 gives "-0" and "50". An
    // amount that rounds to nothing, such as -0.001, gets no minus.
    if (amount < 0 && cents != 0)
        lira.prepend(QLatin1Char('-'));
    return {lira, QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'))};
}

QString formatDate(const QDate &date) { return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QString promissoryNoteText(const QDate &date, const QString &schoolAddress, double amount, const QString &courtPlace)
{
    // An invalid date comes out of formatDate() as empty text, so the sentence is still built,
    // with a gap in its place.
    return QStringLiteral("İş bu emre muharrer senet mukabilinde ") + formatDate(date) + QStringLiteral(" tarihinde ") +
           schoolAddress + QStringLiteral(" 'ye veyahut emrühavalesine yukarıda yazılı yalnız ") + shell::formatMoney(amount) +
           QStringLiteral(" TL  ödeyeceğim bedeli nakden ahzolunmuştur. İş bu bono vadesinde ödenmediği takdirde müteakip "
                          "bonoların da muacceliyet kesbedeceğini, ihtilaf vukuunda ") +
           courtPlace + QStringLiteral(" Mahkemelerinin salahiyetini şimdiden kabul eylerim, okudum.");
}

PromissoryNote promissoryNote(const QVariantMap &row, const QVariantMap &school, const QDate &printDate)
{
    // This one date serves both the wording and dueDate, so the two agree on the note; the issue
    // date comes from printDate.
    const QDate date = row.value(QStringLiteral("ISLEMTAR")).toDate();
    const double amount = row.value(QStringLiteral("TUTAR")).toDouble();
    PromissoryNote n;
    n.paymentType = row.value(QStringLiteral("ODEMETURU")).toString();
    n.amount = splitAmount(amount);
    n.legalText = promissoryNoteText(date, school.value(QStringLiteral("ADRESI")).toString(), amount,
                                     school.value(QStringLiteral("DOGYER")).toString());
    n.issueDate = formatDate(printDate);
    n.debtorName = row.value(QStringLiteral("KIRACIADSOYAD")).toString();
    n.debtorAddress = row.value(QStringLiteral("EVADRESI")).toString();
    n.debtorIdNo = row.value(QStringLiteral("TCKIMLIKNO")).toString();
    n.dueDate = formatDate(date);
    n.amountText = shell::formatMoney(amount);
    return n;
}

}  // namespace charges::debit
