// "Tahsilat Makbuzu Bas" of quick fee entry: the collection receipts of one student's staged
// lines, laid out from their template before the lines are posted. No widgets.
#pragma once

#include "ledger/staging.h"
#include "reports/report.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace charges::bulk {

inline const QString QuickFeeReceiptReport = QStringLiteral("hizliaidat_tahsilat_makbuzu");
// The focused line's student (its KARTID), named as the other prints name their student.
inline const QString ReceiptStudentFilter = QStringLiteral("CurrentStudentId");
// Whose lines: the screen gives its own workstation; left out, the student's quick fee lines
// of every workstation print.
inline const QString ReceiptWorkstationFilter = QStringLiteral("İş İstasyonu");

inline const QString NoQuickFeeReceiptMessage =
    QStringLiteral("Bu öğrencinin ödeme türü tanımlı bekleyen satırı yok; makbuz basılamadı.");

// The quick fee lines of `workstation` (of every one when empty). Nothing, with a message in
// `error`, when the template cannot be read or the student has no line with a defined payment
// type (NoQuickFeeReceiptMessage). db::DbError from the queries.
std::optional<reports::Report> quickFeeReceipt(db::Connection &conn, const QString &workstation, qint64 studentId,
                                               const QString &schoolCode, const QString &dataFolder, QString *error);

// The receipt in the report catalogue.
void registerReports();

}  // namespace charges::bulk
