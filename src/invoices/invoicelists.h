// "Fatura Sorgula" without widgets: the invoice lists of both books, their filters and the three
// list modes of "FATURA LİSTESİ", as the screen and the catalogue build them.
#pragma once

#include "reports/catalogue.h"
#include "reports/dataset.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace invoices {

// What the screen's editors hold. A filter takes part only when filled; the dates only both.
struct InvoiceListFilters {
    QString studentNumber;  // exactly the invoice's CARIKOD
    QString name;           // LIKE on AD, wildcards as typed
    QString surname;        // LIKE on SOYAD
    QDate from, to;         // FATURATAR, both days included
};

// The list modes (ReportMode): 1 one line per invoice line, 2 a group per student number, 3 a
// group per invoice.
enum class InvoiceListMode { Lines = 1, ByStudent = 2, ByInvoice = 3 };

// Invoices of both books joined to their lines, filtered and ordered for the mode: every column
// the lists print (SIRA, TIPI, TESLIMNO, FATURANO, FATURATAR, CARIKOD, UNVANI, AD, SOYAD, VERGI_NO,
// VERGI_DAIRESI, STOKKODU, STOKADI, MIKTARI, FIYATI, the line's rate KDV1, TUTARI).
reports::Dataset invoiceListRows(db::Connection &conn, const InvoiceListFilters &filters, InvoiceListMode mode);

// The catalogue's report of a list mode (its own template), and the filters the screen hands it.
QString invoiceListReportName(InvoiceListMode mode);
reports::Filters invoiceListFilters(const InvoiceListFilters &filters);
// The mode of a ReportMode value; the line list for any other value.
InvoiceListMode invoiceListMode(int reportMode);

void registerListReports();

}  // namespace invoices
