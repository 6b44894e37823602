// "Genel Gider Raporları" and "Genel Gelir Raporları" without widgets: the list, the totals and
// (for expenses) the totals by payment type of the general rows, their filters and queries, in
// the report catalogue. A row whose type code names no payment type is left out, as the join on
// the type does; the student rows never appear, since KARTID = 0 is part of every query.
#pragma once

#include "generalentry.h"
#include "reports/catalogue.h"

#include <QDate>

namespace books::expenses {

enum class GeneralReport {
    List = 1,           // "GENEL GİDERLERİN LİSTESİ" / "GENEL GELİRLERİN LİSTESİ"
    Totals = 2,         // "GENEL GİDER LİSTESİ" / "GENEL GELİR LİSTESİ"
    ByPaymentType = 3,  // expenses only: "ÖDEME TÜRLERİNE GÖRE GENEL GİDER LİSTESİ"
};

QString reportsScreen(GeneralKind kind);  // "Genel Gider Raporları" / "Genel Gelir Raporları"
// Whether the screen has a report for `mode` (the ReportMode it was opened with).
bool hasReport(GeneralKind kind, int mode);
QString reportName(GeneralKind kind, GeneralReport report);
QString reportTitle(GeneralKind kind, GeneralReport report);

// "Ödeme Tipi" and "Sıralama Şekli" as the screen offers them.
QStringList paymentKinds();
QStringList reportOrders();  // "İşlem Tarihine Göre Sırala", or no order

// Each filter takes part only when filled; the date range only when both ends are.
struct GeneralReportFilters {
    QDate from, to;
    QString type;     // ODEMETURU
    QString group;    // OZELKOD
    QString company;  // GRUP, the list only
    QString kind;     // ODEMETIPI
    int order = 0;    // index into reportOrders()
};

struct GeneralReportQuery {
    QString sql;
    QVariantMap params;
};
GeneralReportQuery generalReportQuery(GeneralKind kind, GeneralReport report, const GeneralReportFilters &filters);

// The catalogue's filters of the report as the screen's editors hold them.
reports::Filters catalogueFilters(GeneralKind kind, GeneralReport report, const GeneralReportFilters &filters);

inline const QString NoGeneralRowsMessage = QStringLiteral("Seçilen bilgilere uyan kayıt bulunamadı.");

// What the pick lists offer: payment types (code, name), group names, company names.
struct ReportChoices {
    QList<QStringList> types;
    QStringList groups;
    QStringList companies;
};
ReportChoices reportChoices(db::Connection &conn, GeneralKind kind);

void registerGeneralReports();

}  // namespace books::expenses
