// The data of the card's prints: the student's row, child lists and the payment report with its
// totals (the account statement is ledger::readAccountStatement).
#pragma once

#include "ledger/accountstatement.h"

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

// "ÖDEME RAPORU", as the accrual screen's payment plan prints it too.
using ledger::PaymentReport;
using ledger::paymentReport;

}  // namespace studentcard
