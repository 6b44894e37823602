// The accrual's tables: statement rows (TAHAKKUK) and the status rows (DURUM) of each student.
#pragma once

#include "rows.h"

#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace ledger {

// What a statement row's ISLEMTUR says it is.
inline const QString DebitKind = QStringLiteral("Borç");
inline const QString PaymentKind = QStringLiteral("Ödenen");
inline const QString InterestKind = QStringLiteral("Gecikme Faizi");

// The order a statement is read, printed and balanced in; SIRAKOD last keeps rows that tie on
// the rest in the order written.
QString statementOrder(const QString &alias = {});

// Deletes the statement and status rows of every student, or of the student `only`.
void deleteAccrual(db::Connection &conn, std::optional<qint64> only = std::nullopt);
// Deletes every statement row, status rows kept. Returns the rows deleted.
qint64 deleteStatements(db::Connection &conn);

// Writes statement and status rows with prepared statements, numbering them from the largest
// existing SIRAKOD and SIRA (read once: the caller keeps every other writer out).
class StatementWriter {
public:
    explicit StatementWriter(db::Connection &conn);
    ~StatementWriter();
    StatementWriter(const StatementWriter &) = delete;
    StatementWriter &operator=(const StatementWriter &) = delete;

    void write(const TahakkukRow &row);
    void write(const DurumRow &row);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The running balance: the student's statement rows in statement order get the running total of
// BORC - ODENEN + FAIZ in KALAN. One unit of work.
void updateRunningBalance(db::Connection &conn, qint64 studentId);

// The student's statement rows whose payment type is defined, whole, in statement order.
Rows statementRows(db::Connection &conn, qint64 studentId);

}  // namespace ledger
