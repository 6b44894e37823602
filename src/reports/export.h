// Writing a laid-out report to files (PDF, images, HTML, CSV, text, XLSX) and to a printer.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QPagedPaintDevice;

namespace reports {

class Document;
struct ReportObject;

enum class ExportFormat { Pdf, Png, Jpeg, Tiff, Html, Csv, Text, Xlsx };

// By the file's extension: .pdf .png .jpg/.jpeg .tif/.tiff .htm/.html .csv .txt .xlsx
std::optional<ExportFormat> formatForFile(const QString &fileName);
QString formatSuffix(ExportFormat format);  // "pdf", "png", ...

struct ExportResult {
    enum class Status {
        Written,
        Empty,   // the report prints nothing (its master dataset has no row); no file is made
        Failed,
    };
    Status status = Status::Failed;
    QStringList files;  // written files, in page order for images
    QString error;
    bool written() const { return status == Status::Written; }
};

struct ExportOptions {
    double imageDpi = 150;  // PNG, JPEG, TIFF
};

// Images are one file per page: "liste.png" gives liste_1.png, liste_2.png, ...
ExportResult exportDocument(Document &doc, const QString &fileName, ExportFormat format,
                            const ExportOptions &options = {});
// The format follows the file's extension.
ExportResult exportDocument(Document &doc, const QString &fileName, const ExportOptions &options = {});

// The file names of a per-page image export.
QStringList pageFileNames(const QString &fileName, int pages);

// Paints pages first..last (0-based, -1 for the last page) on a paged device such as a printer,
// each on the report's paper at true size. Printing itself (QPrinter, which brings the widget
// libraries) is printDocument in reports/view/print.h; `deviceName` goes into the error message.
ExportResult paintPages(Document &doc, QPagedPaintDevice &device, const QString &deviceName, int first = 0,
                        int last = -1);

// The report as rows and columns, the shape the spreadsheet and text exports take: every printed
// band except page footers, page headers after the first page, repeated column headers and
// extra copies; a band's texts on one line form a row, and texts starting at the same x share
// a column.
struct TableCell {
    QString text;
    QVariant value;
    const ReportObject *object = nullptr;
};
struct Table {
    int columnCount = 0;
    QList<QList<std::optional<TableCell>>> rows;
};
Table tableOf(Document &doc);

}  // namespace reports
