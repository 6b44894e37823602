// "Makbuz Basımı": the receipts of a range of payments in the four forms payment entry chooses
// by ReportMode, as catalogue reports. No widgets.
#pragma once

#include "reports/catalogue.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace charges::receipts {

QString receiptScreen();  // "Makbuz Basımı"

// A from–to pair as the screen's boxes hold it; it filters only when both ends are filled.
struct TextPair {
    QString from, to;
};
struct DatePair {
    QDate from, to;
};

struct ReceiptFilters {
    TextPair studentId;    // "Öğrenci No": KART.SIRA
    TextPair name;         // "Adı"
    TextPair surname;      // "Soyadı"
    DatePair valueDate;    // "Valor Tarihi": ODEME.VADETAR
    DatePair accountDate;  // "Hesap Tarihi": ODEME.ISLEMTAR
    TextPair type;         // "Ödeme Türü": type codes
    QString classPattern;  // "Kat Sınıf": KART.GRUBU LIKE
    QString bankNo;        // "Banka No"
    int order = 0;         // index into receiptOrders(); 0, the empty choice on opening: by student number
};

// "Sıralama Şekli": the empty choice the screen opens with, the three orders, and the empty
// choice that leaves the payments in no order.
QStringList receiptOrders();

// The forms, by ReportMode: 1 "Makbuz Bas (3 li)", 2 "Makbuz Bas (2 li)", 3 "Toplu Makbuz
// Basımı" (one receipt per student), 4 "Makbuz Bas (2 li) Özel". Another mode prints form 1.
QString receiptTemplate(int mode);
QList<int> receiptModes();

// The screen opened for the student `receiptStudentId` (ReceiptStudentId): both student ids on it.
ReceiptFilters filtersForStudent(int receiptStudentId);

reports::Filters catalogueFilters(const ReceiptFilters &filters);
ReceiptFilters receiptFilters(const reports::Filters &filters);

inline const QString NoReceiptsMessage = QStringLiteral("Bu seçimle basılacak makbuz bulunamadı.");

// The receipts of form `mode` for the payments that match; refused with a message for a student
// id that is no number or a from-date after its to-date, nothing when no payment matches.
reports::BuildResult buildReceipts(const reports::BuildContext &context, int mode, const ReceiptFilters &filters);

// The four forms, the debt lists and the payment list in the report catalogue.
void registerReports();

}  // namespace charges::receipts
