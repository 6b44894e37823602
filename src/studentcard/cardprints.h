// The data of the card's prints: the student's row, child lists and the payment report with its
// totals (the account statement is ledger::readAccountStatement).
#pragma once

#include <QList>
#include <QVariantMap>

namespace db {
class Connection;
}

namespace studentcard {

using Rows = QList<QVariantMap>;

// "select * from KART WHERE SIRA=:PSIRA" of the student on the card (its school code keeps
// two schools' students with the same id apart).
QVariantMap studentRow(db::Connection &conn, qint64 studentId, const QString &schoolCode);
// The school row (name, telephone, manager, logo) of the active school.
QVariantMap schoolRow(db::Connection &conn, const QString &schoolCode);

Rows accidentRows(db::Connection &conn, qint64 studentId);     // by SIRAKODU
Rows medicineRows(db::Connection &conn, qint64 studentId);
Rows developmentRows(db::Connection &conn, qint64 studentId);  // by TARIH

// "ÖDEME RAPORU": the debit rows ("ÖDEME PLANI"), the payment rows ("YAPILAN ÖDEMELER"), each
// with a defined payment type, and the totals. What was paid is the sum of the payments listed,
// so the report agrees with itself also before the first accrual; the interest comes from the
// statement, the only place it exists.
struct PaymentReport {
    Rows debits;
    Rows payments;
    double debitTotal = 0;     // of the debit rows
    double paidTotal = 0;      // of the payment rows
    double interestTotal = 0;  // of the statement
    double remaining() const { return debitTotal - paidTotal + interestTotal; }
};
PaymentReport paymentReport(db::Connection &conn, qint64 studentId);

}  // namespace studentcard
