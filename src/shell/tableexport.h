// A grid's rows to a spreadsheet file, without widgets: the columns given, headed by the model's
// captions, every row of the model in its order (a proxy's sort is the shown sort).
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QAbstractItemModel;

namespace shell {

enum class TableFormat { Xlsx, Csv };

// By the file's extension (.xlsx, .csv); none for another.
std::optional<TableFormat> tableFormatFor(const QString &fileName);

struct TableExportResult {
    bool written = false;
    int rows = 0;       // data rows written, the heading not counted
    QString error;      // in Turkish, naming the file; empty when written or stopped
    bool stopped = false;
};

// Called every few hundred rows with the rows read so far; false stops the export (no file).
using ExportProgress = std::function<bool(int done, int total)>;

// Writes the model's rows: the `columns` (model columns, in this order) under their captions.
// A model that fetches rows on demand is asked for all of them first. The file is written
// beside the target under another name and renamed when complete, so a failure leaves an
// existing file as it was and no half-written one. Texts keep what the grid shows; in XLSX a
// shown number ("1.234,50", "-3", "118") is a number and a shown date ("05.03.2026") a date.
TableExportResult exportTable(QAbstractItemModel &model, const QList<int> &columns, const QString &fileName,
                              TableFormat format, const QString &sheetName = {}, const ExportProgress &progress = {});

// What an XLSX cell holds for a shown text: a double, a QDate / QDateTime, or the text itself.
// `decimals` gets the decimals shown (-1 for a number shown without grouping or decimals).
QVariant spreadsheetValue(const QString &shown, int *decimals = nullptr);

}  // namespace shell
