// The debit reports ready to preview: "Borç Listesi" and the promissory notes of "Senet Bas",
// their templates filled from the rows of debitreports.h. No widgets.
#pragma once

#include "reports/catalogue.h"
#include "reports/report.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace charges::debit {

// Template names (built in; a file of the same name in the data folder wins).
inline const QString DebtListTemplate = QStringLiteral("borcgiris_borc_listesi");
inline const QString PromissoryNoteTemplate = QStringLiteral("senetraporu_senet");

struct DebitReportSource {
    db::Connection &conn;
    qint64 studentId;
    QString schoolCode;
    QString dataFolder;
};

// Nothing and a message in `error` when the template cannot be read; db::DbError from the queries.
std::optional<reports::Report> debtListReport(const DebitReportSource &source, QString *error);
std::optional<reports::Report> promissoryNoteReport(const DebitReportSource &source, const QDate &from, const QDate &to,
                                                    const QDate &printDate, QString *error);

// "Borç Listesi" and the promissory notes in the report catalogue, named after their templates:
// the student is CurrentStudentId, the notes' date range "İşlem Tarihi".
void registerReports();
inline const QString StudentFilter = QStringLiteral("CurrentStudentId");
inline const QString NoteDatesFilter = QStringLiteral("İşlem Tarihi");

}  // namespace charges::debit
