// A student's account statement as every document prints it (the card's statement, the accrual
// screen's statement and letter): the running balance of every statement row, the lines to print
// and totals that close the columns above them.
#pragma once

#include "rows.h"

#include <QHash>
#include <optional>

namespace db {
class Connection;
}

namespace ledger {

struct StatementTotals {
    double debit = 0;     // sum of BORC over the lines
    double paid = 0;      // sum of ODENEN over the lines
    double interest = 0;  // sum of FAIZ over every row, as DURUM counts it (not TUTAR, which on
                          // month-walk rows carries earlier interest)
    double remaining() const { return debit - paid + interest; }
};

// Which statement rows a document prints.
enum class StatementLines {
    DefinedTypes,  // rows whose payment type is defined (statements, payment reports)
    Every,         // every row (the warning letter)
};

struct AccountStatement {
    qint64 studentId = 0;
    Rows rows;  // TAHAKKUK columns; KALAN holds the running balance
    StatementTotals totals;
    // The running balance after the student's last row: what the last line shows.
    double balance = 0;
};

// Rows already in statement order get the running total of BORC - ODENEN + FAIZ (empty values
// count as 0) in KALAN; returns the totals of the same rows.
StatementTotals applyRunningBalance(Rows &rows);

// The student's statement with the running balance worked out in memory over every row, exactly
// as updateRunningBalance() stores it, so printing writes nothing; then the lines `lines` keeps.
AccountStatement readAccountStatement(db::Connection &conn, qint64 studentId,
                                      StatementLines lines = StatementLines::DefinedTypes);

// The same for every student with statement rows (or only `only`), by KARTID, in one read.
QList<AccountStatement> readAccountStatements(db::Connection &conn, std::optional<qint64> only,
                                              StatementLines lines = StatementLines::DefinedTypes);

// "ÖDEME RAPORU" (the payment plan): the debit rows ("ÖDEME PLANI") and the payment rows ("YAPILAN
// ÖDEMELER") of defined payment types, each with the type's name as TURACIKLAMA, and the totals.
// What was paid is the sum of the payments listed, so the report agrees with itself also before
// the first accrual; the interest comes from the statement, the only place it exists.
struct PaymentReport {
    Rows debits;
    Rows payments;
    double debitTotal = 0;     // of the debit rows
    double paidTotal = 0;      // of the payment rows
    double interestTotal = 0;  // FAIZ of every statement row
    double remaining() const { return debitTotal - paidTotal + interestTotal; }
};
PaymentReport paymentReport(db::Connection &conn, qint64 studentId);

}  // namespace ledger
