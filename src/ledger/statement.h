// A student's account statement as every document prints it: the accrual rows of defined
// payment types in statement order, the running balance on each line and the totals of those
// lines, so that a printed total always closes the column above it.
#pragma once

#include <QList>
#include <QVariantMap>

namespace db {
class Connection;
}

namespace ledger {

struct StatementTotals {
    double debit = 0;     // sum of BORC over the lines
    double paid = 0;      // sum of ODENEN
    double interest = 0;  // sum of FAIZ (not TUTAR, which on later interest rows carries earlier interest)
    double remaining() const { return debit - paid + interest; }
};

struct Statement {
    QList<QVariantMap> rows;  // TAHAKKUK columns; KALAN holds the running balance
    StatementTotals totals;
};

// Rows already in statement order get the running total of BORC - ODENEN + FAIZ (empty values
// count as 0) in KALAN; returns the totals of the same rows.
StatementTotals applyRunningBalance(QList<QVariantMap> &rows);

// The student's TAHAKKUK rows whose payment type is defined, ordered by ISLEMTARIHI, ODEMETURU,
// ODENEN (and SIRAKOD, the order written, on ties), with the running balance applied in memory:
// printing writes nothing.
Statement readStatement(db::Connection &conn, qint64 studentId);

}  // namespace ledger
