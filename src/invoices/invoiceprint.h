// "Fatura Basım İşlemi" without widgets: the invoice layout (the school's design file or the
// built-in one), the print query, the totals and the amount in words, as the catalogue builds it.
#pragma once

#include "reports/catalogue.h"
#include "reports/template.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace invoices {

// The layout's name: the built-in template, and the design file FATURADIZAYN.xml in the data folder.
QString invoiceLayoutName();
// The design file of the data folder (it may not exist).
QString designFilePath(const QString &dataFolder);
// Where an unreadable design file is kept when a new design is saved: a name not taken yet
// (FATURADIZAYN.okunamayan.xml, then with a number).
QString keptDesignFilePath(const QString &dataFolder);
// Before a design is saved: a design file there that cannot be read is renamed to
// keptDesignFilePath() (its name into `keptAs`), so saving never writes over what the school
// wrote. False, with the reason, when it could not be renamed; true otherwise.
bool keepUnreadableDesignFile(const QString &dataFolder, QString *keptAs, QString *error);

// The layout the invoice prints with: the data folder's design file when there is one that reads,
// else the built-in layout. A design file that cannot be read leaves `problem` saying which file
// and why; it is then used neither for printing nor overwritten by anything here.
struct InvoiceLayout {
    reports::ReportTemplate layout;
    QString problem;  // empty when the design file read (or there is none)
    bool fromDesignFile = false;
};
InvoiceLayout loadInvoiceLayout(const QString &dataFolder);

// "Yalnız " and the amount in words, as the layout's object Memo14 prints it.
QString amountLine(double total);

// Fills `report` (made from an invoice layout) with the invoice `invoiceId` of the book: the
// dataset fatura, the invoice joined to its lines, one row per line in the order they were
// written (every FATURA column, the line's STOKKODU, STOKADI, MIKTARI, FIYATI, TUTARI, its rate as
// KDV1 and its net amount, price × quantity, as NET); the dataset toplam (ARATOPLAM the net sum,
// KDVTUTAR the VAT, TUTAR the sum of TUTARI, KDV1 the lines' rates); and Memo14. False when the
// invoice has no line in that book (nothing to print).
bool fillInvoiceReport(reports::Report &report, db::Connection &conn, qint64 invoiceId, const QString &book);

// The catalogue's name of the printed invoice; its filters are the invoice's "Sıra" and the book
// (OperationKind).
QString invoiceReportName();
QString invoiceFilter();
QString bookFilter();
reports::Filters invoiceFilters(qint64 invoiceId, const QString &book);

// The printed invoice and the invoice lists, in the catalogue once however often it is called.
void registerReports();

}  // namespace invoices
