// "Tahakkuk Raporu" and "Tahakkuk Makbuzu": the summaries of the statement rows the accrual wrote,
// in the seven lists of the report modes and the accrual receipt, as catalogue reports. No widgets.
#pragma once

#include "reports/catalogue.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace accrual::summaries {

QString reportScreen();   // "Tahakkuk Raporu"
QString receiptScreen();  // "Tahakkuk Makbuzu"

// The modes the main window's commands open the screen in (ReportMode), and each one's list.
QList<int> reportModes();
bool isReportMode(int mode);
QString reportTemplate(int mode);
QString reportTitle(int mode);
// Mode 16 takes no search field; mode 22 all but "Öğrenci No".
bool usesSearch(int mode);
bool usesStudentNumber(int mode);

// "Durum": no choice, "Normal", "Ayrıldı" (KART.ISLEM holds "NORMAL" and "AYRILDI").
QStringList stateChoices();
// "Sıralama Şekli": shown for the screen's sake; every mode prints in its own fixed order.
QStringList orderChoices();

struct SummaryFilters {
    QDate from, to;                    // "İşlem Tarihi"; both, or it restricts nothing
    QString studentFrom, studentTo;    // "Öğrenci No": CARIKODU, both, or it restricts nothing
    QString name;                      // "Adı": LIKE as typed
    QString surname;                   // "Soyadı": LIKE as typed
    QString teacher;                   // "Sor. Öğretmen": LIKE as typed
    QString typeCode;                  // "Ödeme Türü": TURAD
    QString group;                     // "Grup Kodu": OZEL_KODU3
    QString className;                 // "Kat Sınıf": GRUBU
    int state = 0;                     // index into stateChoices()
};

// What the screen shows on opening: mode 22 has the first and last day of the month of `today`.
SummaryFilters openingFilters(int mode, const QDate &today);

reports::Filters catalogueFilters(int mode, const SummaryFilters &filters);
SummaryFilters summaryFilters(const reports::Filters &filters);

inline const QString NothingToPrintMessage = QStringLiteral("Bu seçimle yazdırılacak tahakkuk kaydı bulunamadı.");
// A rebuild refused because another workstation is rebuilding the same work table.
QString rebuildBusyMessage();

// The list of `mode`. Modes 16 and 22 first rebuild their work table (TAHAKKUKAY, AYLIKBAKIYE) in
// one unit of work under the table's lock, so two workstations printing at once wait for each
// other, and print the rows this run wrote; a failure keeps the table as it was and says so.
reports::BuildResult buildSummary(const reports::BuildContext &context, int mode, const SummaryFilters &filters);

// "Tahakkuk Makbuzu": the receipt student's payment and interest rows (ISLEMTUR not "Borç"), dated
// from `from` to `to` when both are given and all of them otherwise, two copies on the page.
struct AccrualReceiptRequest {
    qint64 studentId = 0;  // ReceiptStudentId
    QDate from, to;
};
inline const QString NoAccrualReceiptMessage =
    QStringLiteral("Bu öğrencinin bu tarihler arasında ödeme ya da faiz tahakkuku yok.");
QString accrualReceiptTemplate();
reports::Filters catalogueFilters(const AccrualReceiptRequest &request);
reports::BuildResult buildAccrualReceipt(const reports::BuildContext &context, const AccrualReceiptRequest &request);

// How long a rebuild waits for another workstation's; tests shorten it.
void setRebuildLockTimeout(int ms);

void registerReports();

}  // namespace accrual::summaries
