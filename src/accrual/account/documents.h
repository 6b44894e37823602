// The three documents of the student's account window, as catalogue reports for one student or
// for every student: "Cari Hesap Ekstresi", "İhtar İkaz Yazısı" and "Ödeme Planı Ekstresi"; and
// the e-mail of one of them as a whole PDF through the mail hand-off.
#pragma once

#include "messaging/mailhandoff.h"
#include "reports/catalogue.h"

#include <QString>
#include <optional>

namespace accrual::account {

// In this order in the documents' table.
enum class AccountDocument { Statement, Letter, Plan };

// What the screen takes from the session: the student. Without it, every student prints.
inline const QString StudentFilter = QStringLiteral("CurrentStudentId");

QString reportName(AccountDocument document);  // frmtahakkuk_...
QString documentTitle(AccountDocument document);
// "Yazdırılacak hesap hareketi yok.": a student (or school) without statement rows.
QString nothingToPrintMessage();

// The export file in the data folder, its e-mail subject and body.
QString exportFileName(AccountDocument document);
QString mailSubject(AccountDocument document);
QString mailBody(AccountDocument document, const QString &schoolTitle);

// Builds the document for `student` (every student when none), from the rows as they are stored;
// the statement's and the letter's running balance is worked out over every row as the screen
// stores it. Db errors are thrown.
reports::BuildResult buildDocument(const reports::BuildContext &context, AccountDocument document,
                                   std::optional<qint64> student);

// The e-mail of one student's document: built as for the preview, exported whole to one PDF in
// the data folder, then handed to the mail program addressed to the student's E_MAIL. A message
// that says why nothing went (nothing to print, the export failed, the hand-off refused or
// failed: then naming the file that stays on disk).
struct DocumentMail {
    bool handedOff = false;
    QString message;
    QString file;  // the PDF written, or empty
};
DocumentMail mailDocument(const reports::BuildContext &context, AccountDocument document, qint64 student,
                          const QString &mailCommand);

// Registers the three reports once.
void registerReports();

}  // namespace accrual::account
