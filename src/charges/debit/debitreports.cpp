#include "debitreports.h"

#include "db/connection.h"
#include "db/query.h"
#include "shell/format.h"

#include <QLocale>
#include <cmath>

namespace charges::debit {

namespace {

QList<QVariantMap> readRows(db::Query &q)
{
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.columnCount(); ++i)
            row.insert(q.columnName(i), q.value(i));
        rows << row;
    }
    return rows;
}

// The student's columns both reports print.
#define STUDENT_COLUMNS                                                                                        \
    "K.CARIKODU, K.ADI, K.SOYADI, K.UNVANI AS OGRETMEN, K.GRUBU, K.OZEL_KODU3, K.TCKIMLIKNO, K.ARACPLAKASI, " \
    "K.DOGUMTARIHI, K.DOGUMYERI, K.EVCEP, K.ISTEL, K.E_MAIL, K.KIRACIADSOYAD, K.EVADRESI"

const char *const NotesSql =
    "SELECT B.SIRA, B.ISLEMTAR, B.VADETAR, B.TUTAR, B.PARABIRIMI, B.ODEMETURU, B.ISLEMTUR, B.ACIKLAMA AS BORC_ACIKLAMA, "
    STUDENT_COLUMNS " FROM BORC B, KART K WHERE B.KARTID = K.SIRA AND B.KARTID = :KARTID ORDER BY B.ISLEMTAR, B.SIRA";

const char *const NotesInRangeSql =
    "SELECT B.SIRA, B.ISLEMTAR, B.VADETAR, B.TUTAR, B.PARABIRIMI, B.ODEMETURU, B.ISLEMTUR, B.ACIKLAMA AS BORC_ACIKLAMA, "
    STUDENT_COLUMNS " FROM BORC B, KART K WHERE B.KARTID = K.SIRA AND B.KARTID = :KARTID "
    "AND B.ISLEMTAR BETWEEN :ILKTARIH AND :SONTARIH ORDER BY B.ISLEMTAR, B.SIRA";

}  // namespace

const char *const DebtListSql =
    "SELECT O.SIRA, O.ISLEMTAR, O.TUR, O.ODEMETURU, G.ACIKLAMA AS ODEME_ADI, O.TUTAR, O.PARABIRIMI, O.ORAN, O.ISLEMTUR, "
    "O.ACIKLAMA AS BORC_ACIKLAMA, " STUDENT_COLUMNS
    " FROM BORC O, TURTANIM G, KART K WHERE O.ODEMETURU = G.TURAD AND K.SIRA = :PODEME AND K.SIRA = O.KARTID "
    "ORDER BY O.ISLEMTAR, O.SIRA";

QVariantMap schoolRow(db::Connection &conn, const QString &schoolCode)
{
    db::Query q(conn, QStringLiteral("SELECT UNVANI, ADRESI, DOGYER, ADI_SOYADI, TEL, LOGO FROM KOOPERATIF WHERE BLGLKODU = :K"));
    q.bind(QStringLiteral("K"), schoolCode.toDouble());
    q.exec();
    const QList<QVariantMap> rows = readRows(q);
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

QList<QVariantMap> debtListRows(db::Connection &conn, qint64 studentId)
{
    db::Query q(conn, QString::fromUtf8(DebtListSql));
    q.bind(QStringLiteral("PODEME"), static_cast<double>(studentId));
    q.exec();
    return readRows(q);
}

QList<QVariantMap> promissoryNoteRows(db::Connection &conn, qint64 studentId, const QDate &from, const QDate &to)
{
    const bool ranged = from.isValid() && to.isValid();
    db::Query q(conn, QString::fromUtf8(ranged ? NotesInRangeSql : NotesSql));
    q.bind(QStringLiteral("KARTID"), studentId);
    if (ranged) {
        q.bind(QStringLiteral("ILKTARIH"), from);
        q.bind(QStringLiteral("SONTARIH"), to);
    }
    q.exec();
    return readRows(q);
}

AmountParts splitAmount(double amount)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const qint64 cents = std::llround(std::fabs(amount) * 100.0);
    QString lira = turkish.toString(cents / 100);
    if (amount < 0 && cents != 0)
        lira.prepend(QLatin1Char('-'));
    return {lira, QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'))};
}

QString formatDate(const QDate &date) { return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QString promissoryNoteText(const QDate &date, const QString &schoolAddress, double amount, const QString &courtPlace)
{
    return QStringLiteral("İş bu emre muharrer senet mukabilinde ") + formatDate(date) + QStringLiteral(" tarihinde ") +
           schoolAddress + QStringLiteral(" 'ye veyahut emrühavalesine yukarıda yazılı yalnız ") + shell::formatMoney(amount) +
           QStringLiteral(" TL  ödeyeceğim bedeli nakden ahzolunmuştur. İş bu bono vadesinde ödenmediği takdirde müteakip "
                          "bonoların da muacceliyet kesbedeceğini, ihtilaf vukuunda ") +
           courtPlace + QStringLiteral(" Mahkemelerinin salahiyetini şimdiden kabul eylerim, okudum.");
}

PromissoryNote promissoryNote(const QVariantMap &row, const QVariantMap &school, const QDate &printDate)
{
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
