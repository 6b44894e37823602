/*
 * Writes the chosen columns of a table model to disk as CSV or as a one-sheet XLSX workbook.
 * exportTable() drives it: it loads the remaining rows, opens the file, puts out the captions,
 * then walks the rows and turns cells into shown text for CSV or typed cells for XLSX. CSV leaves
 * in portions along the way, while the workbook is gathered in memory and packed at the end. Both
 * go through one QSaveFile, so the target changes only at the final commit.
 */
#include "tableexport.h"

#include "spreadsheet.h"

#include "db/values.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

namespace shell {

namespace {

constexpr int ProgressStep = 500;

// Quotes a field only when a separator, quote or line break would split it, doubling inner quotes:
// a;"b" becomes "a;""b""".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The reason passed in is the fallback; a cause found in the file system replaces it. The missing
// folder is tested first, since the other two tests mean little without it.
QString cannotWrite(const QString &file, QString reason)
{
    const QFileInfo info(file);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        reason = QStringLiteral("klasör bulunamadı");
    else if (info.isDir())
        reason = QStringLiteral("bu adda bir klasör var");
    else if (!folder.isWritable())
        reason = QStringLiteral("klasöre yazma izni yok");
    return QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(QDir::toNativeSeparators(file), reason);
}

// The text a cell shows. Most grids give it formatted; a model holding typed values (the SQL
// console's) is shown by the view as the locale writes numbers, and dates as the program does.
QString shownText(const QVariant &v)
{
    const int type = v.typeId();
    // Tested before the numeric branch, whose toLongLong() would drop the fraction.
    if (type == QMetaType::Double || type == QMetaType::Float)
        return QLocale().toString(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (db::isNumeric(v))
        return QLocale().toString(v.toLongLong());
    if (type == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (type == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return v.toString();
}

// An XLSX cell: a typed value as it is, a shown text as spreadsheetValue() reads it.
XlsxCell spreadsheetCell(const QVariant &v)
{
    XlsxCell cell;
    const int type = v.typeId();
    // A typed number keeps decimals at -1; only a text tells how many decimals were shown.
    if (db::isNumeric(v))
        cell.value = v.toDouble();
    else if (type == QMetaType::QDate || type == QMetaType::QDateTime)
        cell.value = v;
    else
        cell.value = spreadsheetValue(v.toString(), &cell.decimals);
    return cell;
}

}  // namespace

std::optional<TableFormat> tableFormatFor(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return TableFormat::Xlsx;
    if (suffix == QLatin1String("csv"))
        return TableFormat::Csv;
    return std::nullopt;
}

// Tries a number, then a date, then a date with time; what fits none of them, or fits the pattern
// but not the calendar, falls through to the text.
QVariant spreadsheetValue(const QString &shown, int *decimals)
{
    // Reset first, so each path except a formatted number reports -1.
    if (decimals)
        *decimals = -1;
    const QString t = shown.trimmed();
    if (t.isEmpty())
        return {};
    // Turkish numbers: dots group the thousands, a comma starts the decimals. A number written
    // with a leading zero ("0532...", "007") or too long for a double stays text.
    static const QRegularExpression number(QStringLiteral("^-?(?:\\d{1,3}(?:\\.\\d{3})+|\\d{1,15})(?:,(\\d+))?$"));
    if (const QRegularExpressionMatch m = number.match(t); m.hasMatch()) {
        const QString digits = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
        // The sign is taken off first, so "-007" stays text like "007", while "0" and "0,5" are
        // numbers.
        const bool leadingZero = digits.size() > 1 && digits.startsWith(QLatin1Char('0')) && digits[1] != QLatin1Char(',');
        if (!leadingZero) {
            // "1.234,50" loses its dots, then its comma becomes a point: "1234.50" is read as
            // 1234.5, with 2 decimals.
            QString c = t;
            c.remove(QLatin1Char('.'));
            c.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double v = c.toDouble(&ok);
            if (ok) {
                // Grouping without a comma reports 0 decimals, so "1.234" keeps its grouped look;
                // plain "118" leaves -1.
                if (decimals && (m.capturedLength(1) > 0 || t.contains(QLatin1Char('.'))))
                    *decimals = int(m.capturedLength(1));
                return v;
            }
        }
    }
    static const QRegularExpression date(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    if (date.match(t).hasMatch()) {
        const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        // The pattern lets "31.02.2026" through; the calendar does not, and it stays text.
        if (d.isValid())
            return d;
    }
    static const QRegularExpression dateTime(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4} \\d{2}:\\d{2}(:\\d{2})?$"));
    if (dateTime.match(t).hasMatch()) {
        // "dd.MM.yyyy HH:mm" is 16 characters, so a longer match carries seconds.
        const QDateTime at = QDateTime::fromString(
            t, t.size() > 16 ? QStringLiteral("dd.MM.yyyy HH:mm:ss") : QStringLiteral("dd.MM.yyyy HH:mm"));
        if (at.isValid())
            return at;
    }
    // The text as given, with the outer blanks that only the matching ignored.
    return shown;
}

TableExportResult exportTable(QAbstractItemModel &model, const QList<int> &columns, const QString &fileName,
                              TableFormat format, const QString &sheetName, const ExportProgress &progress)
{
    TableExportResult result;
    // Rows a model reads on demand are all read first: the file holds every row, not the loaded ones.
    while (model.canFetchMore({}))
        model.fetchMore({});

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = cannotWrite(fileName, file.errorString());
        return result;
    }

    QStringList captions;
    for (const int c : columns)
        captions << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();

    // Taken after the fetching and compared with the rows written before the commit.
    const int total = model.rowCount();
    XlsxSheet sheet(sheetName);
    QByteArray csv;
    if (format == TableFormat::Csv) {
        // The byte order mark tells a Turkish Excel the file is UTF-8; ';' is its list separator.
        csv = "\xEF\xBB\xBF";
        QStringList fields;
        for (const QString &caption : captions)
            fields << csvField(caption);
        csv += fields.join(QLatin1Char(';')).toUtf8() + "\r\n";
    } else {
        QList<XlsxCell> heading;
        for (const QString &caption : captions)
            heading.append({caption});
        sheet.addRow(heading, true);
    }

    for (int r = 0; r < total; ++r) {
        // Asked at rows 0, 500, 1000 and so on, so a stop can come before the first row is read.
        if (progress && r % ProgressStep == 0 && !progress(r, total)) {
            file.cancelWriting();
            result.stopped = true;
            return result;
        }
        if (format == TableFormat::Csv) {
            QStringList fields;
            for (const int c : columns)
                fields << csvField(shownText(model.index(r, c).data(Qt::DisplayRole)));
            csv += fields.join(QLatin1Char(';')).toUtf8() + "\r\n";
            // CSV is passed on in portions of just over 1 MiB to keep the buffer small. A short
            // write leaves the loop before the row is counted, so result.rows stays below total
            // and the check after the loop reports the failure.
            if (csv.size() > (1 << 20)) {
                if (file.write(csv) != csv.size())
                    break;
                csv.clear();
            }
        } else {
            QList<XlsxCell> cells;
            cells.reserve(columns.size());
            for (const int c : columns)
                cells.append(spreadsheetCell(model.index(r, c).data(Qt::DisplayRole)));
            sheet.addRow(cells);
        }
        ++result.rows;
    }
    const QByteArray rest = format == TableFormat::Csv ? csv : sheet.package();
    if (format == TableFormat::Xlsx && rest.isEmpty()) {
        file.cancelWriting();
        result.error = cannotWrite(fileName, QStringLiteral("sıkıştırılamadı"));
        return result;
    }
    // The order matters: the row count is tested first, so a broken-off run never gets as far as
    // commit(). The error string is read before cancelWriting().
    if (result.rows != total || file.write(rest) != rest.size() || !file.commit()) {
        result.error = cannotWrite(fileName, file.errorString());
        file.cancelWriting();
        return result;
    }
    // The progress window stays up while the workbook is packed, and closes once it is written.
    if (progress)
        progress(total, total);
    result.written = true;
    return result;
}

}  // namespace shell
