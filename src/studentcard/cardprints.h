// The data of the card's prints: the student's row, child lists, the account statement and the
// payment report with their totals.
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

struct StatementTotals {
    double debit = 0;     // ISLEMTUR "Borç"
    double paid = 0;      // "Ödenen"
    double interest = 0;  // "Gecikme Faizi"
    double remaining() const { return debit - paid + interest; }
};

// "Cari Hesap Ekstresi": the student's accrual rows whose payment type is defined, in
// statement order, and their totals.
struct Statement {
    Rows rows;
    StatementTotals totals;
};
Statement accountStatement(db::Connection &conn, qint64 studentId);

// "ÖDEME RAPORU": the debit rows ("ÖDEME PLANI"), the payment rows ("YAPILAN ÖDEMELER"), each
// with a defined payment type, and the totals.
struct PaymentReport {
    Rows debits;
    Rows payments;
    double debitTotal = 0;     // of the debit rows
    double paymentsTotal = 0;  // of the payment rows shown
    double paidTotal = 0;      // of the statement
    double interestTotal = 0;  // of the statement
    double remaining() const { return debitTotal - paidTotal + interestTotal; }
};
PaymentReport paymentReport(db::Connection &conn, qint64 studentId);

}  // namespace studentcard
