// Named queries of the school's books: the general income and expense rows (ODEME and BORC with
// KARTID 0), the students' payments and the accrual's paid lines, as the cash book, the business
// ledger and the balance book total and list them.
//
//   ledger::selectGeneralRows(q, GeneralKind::Expense, {GeneralDate::Entered, from, to})
//   ledger::feeIncomeByType(conn, {from, to, "Kat 1", "Nakit"})
//   ledger::statementPaidTotals(conn, from, to).fees
//
// Every value is bound; a sum over no rows is null (a book prints it empty).
#pragma once

#include "rows.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
class Query;
}  // namespace db

namespace ledger {

// Expenses are BORC rows with KARTID 0, income ODEME rows with KARTID 0.
enum class GeneralKind { Expense, Income };
// The date a general row is taken by: ISLEMTAR, or (income only; BORC has none) ODEMETARIHI.
enum class GeneralDate { Entered, Paid };

// Which general rows. An empty field adds no condition; the dates count only when both are dates,
// both ends included.
struct GeneralFilter {
    GeneralDate dateColumn = GeneralDate::Entered;
    QDate from, to;
    QString paymentKind;  // ODEMETIPI
    QString type;         // ODEMETURU
    QString group;        // OZELKOD
    QString company;      // GRUP
};

// The filter's rows for a query of one's own: " FROM <table> G JOIN TURTANIM T ... WHERE ..."
// (the row as G, its payment type as T), the filter's date column and the values to bind.
struct GeneralRows {
    QString from;
    QString dateColumn;
    QVariantMap params;
};
GeneralRows generalRows(GeneralKind kind, const GeneralFilter &filter);

// Opens on `q` the general rows whose type code names a payment type, with the columns the books
// print: ISLEMTAR (and for income ODEMETARIHI), EVRAKNO, the type's name as TURACIKLAMA, ACIKLAMA,
// GRUP, OZELKOD, TUTAR; by the filter's date column, then SIRA. The lists are long, so a report
// reads them straight from the query.
void selectGeneralRows(db::Query &q, GeneralKind kind, const GeneralFilter &filter);

enum class TypeOrder {
    ByCode,  // TURAD, then ACIKLAMA
    ByName,  // ACIKLAMA, then TURAD
};
// The same rows per payment type: TURAD, ACIKLAMA (the type's name) and the sum of TUTAR as TUTAR.
Rows generalTotalsByType(db::Connection &conn, GeneralKind kind, const GeneralFilter &filter, TypeOrder order);
// The sum of TUTAR over the same rows; null when there are none.
QVariant generalTotal(db::Connection &conn, GeneralKind kind, const GeneralFilter &filter);

// Which payments of the students (ODEME rows joined to their card). An empty field adds no
// condition; the dates (ODEMETARIHI) count only when both are dates, both ends included.
struct StudentPaymentFilter {
    QDate from, to;
    QString className;    // KART.GRUBU
    QString paymentKind;  // ODEME.DEKONTNO, where payment entry keeps "Nakit", "Çek", ...
};

// Fee income per type: the payments whose type is a payment type other than late interest, as
// ODEMETURU, the type's name as ODEMEAD and the sum of TUTAR as ODENEN; by the type's name.
Rows feeIncomeByType(db::Connection &conn, const StudentPaymentFilter &filter);
// The sum of TUTAR over those payments; null when there are none.
QVariant feeIncomeTotal(db::Connection &conn, const StudentPaymentFilter &filter);
// Late interest paid: the sum of TUTAR over the payments of type "25" (the class is not asked:
// interest is the school's whatever the class); null when there are none.
QVariant lateInterestPaid(db::Connection &conn, const StudentPaymentFilter &filter);

// Every payment of the students dated from `from` to `to` (ODEMETARIHI, both included), interest
// included, whose type code names a payment type: ODEMETARIHI, MAKBUZNO, the type's name as
// TURACIKLAMA, ACIKLAMA, TUTAR, the card's ADI, SOYADI, GRUBU, and SIRA; by ODEMETARIHI, then SIRA.
Lines studentPaymentLines(db::Connection &conn, const QDate &from, const QDate &to);

// Opens on `q` the paid statement lines (TAHAKKUK, ISLEMTUR "Ödenen") dated from `from` to `to`
// (ISLEMTARIHI): ISLEMTARIHI, ODEMEAD, MAKBUZNO, ODENEN and the card's CARIKODU, ADI, SOYADI,
// GRUBU; by ISLEMTARIHI, AY, CARIKODU, GRUBU, then SIRAKOD.
void selectPaidStatementRows(db::Query &q, const QDate &from, const QDate &to);
// What the last accrual run saw paid in the period (ISLEMTARIHI, both ends included), read in one
// pass over the statement lines joined to their cards; each null when nothing was summed.
struct StatementPaidTotals {
    QVariant fees;      // the sum of ODENEN over the lines that are neither debits nor late interest
    QVariant interest;  // the sum of TUTAR over the paid lines (ISLEMTUR "Ödenen") of type "25"
};
StatementPaidTotals statementPaidTotals(db::Connection &conn, const QDate &from, const QDate &to);

}  // namespace ledger
