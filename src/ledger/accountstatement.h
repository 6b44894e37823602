// A student's account statement as every document prints it (the card's statement, the accrual
// screen's statement and letter): the statement rows of defined payment types, the running
// balance on each line and the totals of those lines, so a printed total always closes the
// column above it.
#pragma once

#include "rows.h"

namespace db {
class Connection;
}

namespace ledger {

struct StatementTotals {
    double debit = 0;     // sum of BORC over the lines
    double paid = 0;      // sum of ODENEN
    double interest = 0;  // sum of FAIZ (not TUTAR, which on month-walk rows carries earlier interest)
    double remaining() const { return debit - paid + interest; }
};

struct AccountStatement {
    Rows rows;  // TAHAKKUK columns; KALAN holds the running balance
    StatementTotals totals;
};

// Rows already in statement order get the running total of BORC - ODENEN + FAIZ (empty values
// count as 0) in KALAN; returns the totals of the same rows.
StatementTotals applyRunningBalance(Rows &rows);

// statementRows() with the running balance applied in memory: printing writes nothing.
AccountStatement readAccountStatement(db::Connection &conn, qint64 studentId);

}  // namespace ledger
