// Sums over the statement rows (TAHAKKUK) with their cards, as the accrual reports print them,
// and the two work tables rebuilt from them (TAHAKKUKAY: the year by month; AYLIKBAKIYE: the
// balances of a period). Each reads its sums in one grouped statement, whatever the number of
// students.
#pragma once

#include "statements.h"

#include <QDate>

namespace db {
class Connection;
class Query;
}  // namespace db

namespace ledger {

// Every statement row that matches, with its card (SIRA, CARIKODU, GRUBU, OZEL_KODU3, ADI,
// SOYADI, UNVANI, ISLEM), its type's name as TURACIKLAMA and its student's status row (DBORC,
// DALACAK, DFAIZ, DTOPLAM, DTARIH; empty without one), by CARIKODU, card, date and type. A row
// whose type code names no payment type is left out.
void selectStatementLines(db::Query &q, const StatementConditions &conditions);

enum class StatementGrouping {
    StudentMonth,  // per card, AY and MAY; by CARIKODU then MAY (rows without MAY apart)
    TypeStudent,   // per ODEMETURU, ODEMEAD and card; by card id, then ODEMETURU
    StudentType,   // per card, ODEMETURU and ODEMEAD; by CARIKODU, then ODEMETURU
    Student,       // per card (with ISLEM); by CARIKODU
};
// The sums BORC, ALACAK (of ODENEN), FAIZ and TUTAR (BORC - ALACAK + FAIZ) of the matching rows,
// empty values counting 0, with the card's columns of selectStatementLines() and the grouping's own.
void selectStatementSums(db::Query &q, const StatementConditions &conditions, StatementGrouping grouping);

// Empties TAHAKKUKAY and writes one row per card, in card order: KARTID, CARIKODU, ADSOYAD
// (ADI, a blank, SOYADI) and for each month OCAK ... ARALIK the sum of BORC - ODENEN + FAIZ of the
// card's rows whose AY is that month's name. The caller holds the table's lock. Returns the rows.
qint64 rebuildMonthlyDebts(db::Connection &conn);
// TAHAKKUKAY by CARIKODU, with the year's TUTAR.
void selectMonthlyDebts(db::Query &q);

// Empties AYLIKBAKIYE and writes a row per card, numbered 1, 2, ... in card order, for the cards
// whose carried-over balance (rows dated before `from`; none without it) plus period balance
// (rows from `from` to `to`, an empty end leaving that side open) comes above 0 after rounding
// to the cent. The conditions restrict the rows (their dates are not used). The class goes into
// BLOK cut to its width. The caller holds the table's lock. Returns the rows written.
qint64 rebuildPeriodBalances(db::Connection &conn, const StatementConditions &conditions, const QDate &from,
                             const QDate &to);
// AYLIKBAKIYE by SIRA, with TOPLAM = GDONEM + KALAN.
void selectPeriodBalances(db::Query &q);

// The accrual receipt: the card's statement rows that are no debit (payments and interest), dated
// from `from` to `to` when both are dates, by ODEMEAD.
void selectReceiptLines(db::Query &q, qint64 studentId, const QDate &from, const QDate &to);

// The month names of AY, "Ocak" ... "Aralık", and the TAHAKKUKAY columns they are summed into.
QStringList monthNames();
QStringList monthColumns();


// The statement rows of the search summed per line of a spreadsheet: each arrangement groups by
// its columns, in their order.
enum class StatementArrangement {
    Plain,          // K.SIRA, CARIKODU, GRUBU, OZEL_KODU3, ADI, SOYADI, UNVANI, ODEMETURU, ODEMEAD
    ByStudent,      // CARIKODU, ADI, SOYADI, UNVANI, GRUBU, OZEL_KODU3, ODEMETURU, ODEMEAD, K.SIRA
    ByPaymentName,  // ODEMEAD, CARIKODU, GRUBU, OZEL_KODU3, ADI, SOYADI, UNVANI, ODEMETURU, K.SIRA
    ByClass,        // GRUBU, CARIKODU, OZEL_KODU3, ADI, SOYADI, UNVANI, ODEMETURU, ODEMEAD, K.SIRA
    ByGroup,        // OZEL_KODU3, CARIKODU, GRUBU, ADI, SOYADI, UNVANI, ODEMETURU, ODEMEAD, K.SIRA
    ByMonth,        // AY (as text), CARIKODU, GRUBU, OZEL_KODU3, ADI, SOYADI, UNVANI, K.SIRA
};
// The plain list's order; the other arrangements always follow their grouping.
enum class StatementTotalsOrder { Grouping, ByNumber, ByName, BySurname, ByClass, ByGroup };
// A select for a chunked grid or a report: the grouping columns (K.SIRA as KARTID), BORC (sum of
// BORC), ALACAK (sum of ODENEN), FAIZ (sum of FAIZ) and TUTAR (BORC - ALACAK + FAIZ, a missing
// amount as 0), with its order. Nothing, with `error` set, when the student number is not a
// whole number.
std::optional<StatementSelect> statementTotals(const StatementSearch &search, StatementArrangement arrangement,
                                               StatementTotalsOrder order = StatementTotalsOrder::Grouping,
                                               QString *error = nullptr);

}  // namespace ledger
