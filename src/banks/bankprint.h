// The bank reports' and the papers' printouts: their templates filled with the screens' rows.
#pragma once

#include "bankreports.h"
#include "paperlogic.h"
#include "reports/catalogue.h"
#include "reports/report.h"

#include <optional>

namespace banks {

QString templateName(BankReport report);
QString templateName(PaperKind kind);

// The report of `rows` (as runReportQuery returns them) for the school `schoolCode`; the
// template is the data folder's when it has one. Nothing and `error` set when the template
// cannot be read.
std::optional<reports::Report> bankReport(db::Connection &conn, const QString &dataFolder, const QString &schoolCode,
                                          BankReport report, const QList<QVariantMap> &rows, QString *error);

// The cheques or notes of `rows` (as PaperLogic::printRows returns them), one form per row.
std::optional<reports::Report> paperReport(const QString &dataFolder, PaperKind kind, const QList<QVariantMap> &rows,
                                           QString *error);

// The four bank reports and the two papers in the report catalogue, named after their templates.
void registerReports();

// The screen's filter boxes as catalogue filters of `report`: only the editors it enables.
reports::Filters catalogueFilters(BankReport report, const BankReportFilters &filters);

// Nothing to print when no movement passes the filters.
inline const QString NoMovementMessage = QStringLiteral("Seçilen bilgilere uyan banka hareketi bulunamadı.");
inline const QString NoPaperMessage = QStringLiteral("Basılacak kayıt bulunamadı.");

}  // namespace banks
