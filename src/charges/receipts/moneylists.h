// "Öğrenci Borç Raporu" and "Aidat Gelirler Raporu": the debt and payment lists of the enrolled
// students, with the screens' filters, as catalogue reports. No widgets.
#pragma once

#include "receiptprints.h"

namespace charges::receipts {

QString debtScreen();     // "Öğrenci Borç Raporu"
QString paymentScreen();  // "Aidat Gelirler Raporu"

// The filters both lists share; the names are LIKE patterns taken as typed.
struct StudentListFilters {
    QString studentNo;  // "Öğrenci No": CARIKODU, a whole number
    QString name;       // "Adı"
    QString surname;    // "Soyadı"
    DatePair date;      // "İşlem Tarihi"
    QString type;       // "Ödeme Türü": a code
    QString className;  // "Kat Sınıf"
    QString group;      // "Grubu"
};

struct DebtListFilters : StudentListFilters {
    int order = 1;  // index into debtOrders(); "İşlem Tarihine Göre Sırala" on opening
};
struct PaymentListFilters : StudentListFilters {
    QString bankNo;  // "Banka No"
    int method = 0;  // index into paymentMethodChoices(): "Ödeme Tipi", none on opening
    int order = 0;   // index into paymentOrders()
};

QStringList debtOrders();
QStringList paymentOrders();
// "Ödeme Tipi": no choice first, then "Nakit", "Çek", "Senet", "Banka", "Teminat", "Kredi Kartı".
QStringList paymentMethodChoices();

// The debt list of ReportMode 1 ("ÖĞRENCİ BORÇ LİSTESİ") and of ReportMode 2, the same debits
// grouped by student with each student's total ("ÖĞRENCİLERİN TAHAKKUK ETTİKLERİ GİDER LİSTESİ").
QString debtTemplate(int mode);
QString paymentTemplate();

inline const QString NoDebtsMessage = QStringLiteral("Bu seçimle listelenecek borç bulunamadı.");
inline const QString NoPaymentsMessage = QStringLiteral("Bu seçimle listelenecek ödeme bulunamadı.");

reports::Filters catalogueFilters(const DebtListFilters &filters);
reports::Filters catalogueFilters(const PaymentListFilters &filters);

reports::BuildResult buildDebtList(const reports::BuildContext &context, int mode, const DebtListFilters &filters);
reports::BuildResult buildPaymentList(const reports::BuildContext &context, const PaymentListFilters &filters);

// The three lists in the catalogue; called by registerReports().
void registerListReports();

}  // namespace charges::receipts
