#include "export.h"

#include "document.h"
#include "format.h"
#include "renderer.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QPagedPaintDevice>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>
#include <xlsxwriter.h>

namespace reports {

std::optional<ExportFormat> formatForFile(const QString &fileName)
{
    static const QMap<QString, ExportFormat> bySuffix = {
        {QStringLiteral("pdf"), ExportFormat::Pdf},   {QStringLiteral("png"), ExportFormat::Png},
        {QStringLiteral("jpg"), ExportFormat::Jpeg},  {QStringLiteral("jpeg"), ExportFormat::Jpeg},
        {QStringLiteral("tif"), ExportFormat::Tiff},  {QStringLiteral("tiff"), ExportFormat::Tiff},
        {QStringLiteral("htm"), ExportFormat::Html},  {QStringLiteral("html"), ExportFormat::Html},
        {QStringLiteral("csv"), ExportFormat::Csv},   {QStringLiteral("txt"), ExportFormat::Text},
        {QStringLiteral("xlsx"), ExportFormat::Xlsx},
    };
    const auto it = bySuffix.constFind(QFileInfo(fileName).suffix().toLower());
    if (it == bySuffix.cend())
        return std::nullopt;
    return it.value();
}

QString formatSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf: return QStringLiteral("pdf");
    case ExportFormat::Png: return QStringLiteral("png");
    case ExportFormat::Jpeg: return QStringLiteral("jpg");
    case ExportFormat::Tiff: return QStringLiteral("tif");
    case ExportFormat::Html: return QStringLiteral("html");
    case ExportFormat::Csv: return QStringLiteral("csv");
    case ExportFormat::Text: return QStringLiteral("txt");
    case ExportFormat::Xlsx: return QStringLiteral("xlsx");
    }
    return {};
}

QStringList pageFileNames(const QString &fileName, int pages)
{
    const QFileInfo fi(fileName);
    const QString suffix = fi.suffix();
    QString base = fileName;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    QStringList names;
    for (int i = 1; i <= pages; ++i)
        names << QStringLiteral("%1_%2.%3").arg(base).arg(i).arg(suffix);
    return names;
}

namespace {

ExportResult failed(const QString &message)
{
    ExportResult r;
    r.status = ExportResult::Status::Failed;
    r.error = message;
    return r;
}

ExportResult written(QStringList files)
{
    ExportResult r;
    r.status = ExportResult::Status::Written;
    r.files = std::move(files);
    return r;
}

QString cannotWrite(const QString &file, const QString &why = {})
{
    return why.isEmpty() ? QStringLiteral("Dosya yazılamadı: %1").arg(file)
                         : QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(file, why);
}

QPageLayout pageLayout(const PageSetup &ps)
{
    return QPageLayout(QPageSize(ps.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       ps.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

ExportResult writePdf(Document &doc, const QString &file)
{
    QPdfWriter writer(file);
    writer.setResolution(600);
    writer.setPageLayout(pageLayout(doc.reportTemplate().page));
    writer.setTitle(doc.reportTemplate().title);
    writer.setCreator(QStringLiteral("Velmora"));
    QPainter painter;
    if (!painter.begin(&writer))
        return failed(cannotWrite(file));
    for (int i = 0; doc.hasPage(i); ++i) {
        if (i > 0)
            writer.newPage();
        renderPage(doc, i, painter);
    }
    if (!painter.end())
        return failed(cannotWrite(file));
    return written({file});
}

ExportResult writeImages(Document &doc, const QString &file, const char *format, double dpi)
{
    const QStringList names = pageFileNames(file, doc.pageCount());
    for (int i = 0; i < names.size(); ++i) {
        const QImage image = renderPageImage(doc, i, dpi);
        if (!image.save(names[i], format, format == QByteArrayLiteral("JPEG") ? 90 : -1))
            return failed(cannotWrite(names[i]));
    }
    return written(names);
}

// --- rows and columns ----------------------------------------------------------------------

bool inTable(const PlacedBand &band, int page, bool *columnHeaderSeen)
{
    if (band.copy > 1 || band.kind == BandKind::PageFooter)
        return false;
    if (band.kind == BandKind::PageHeader)
        return page == 0;
    if (band.kind == BandKind::ColumnHeader) {
        if (*columnHeaderSeen)
            return false;
        *columnHeaderSeen = true;
    }
    return true;
}

double columnKey(double x) { return std::round(x * 2) / 2; }

}  // namespace

Table tableOf(Document &doc)
{
    struct Line {
        QList<std::pair<double, TableCell>> cells;
    };
    QList<Line> lines;
    QMap<double, int> columns;
    bool columnHeaderSeen = false;
    for (int p = 0; doc.hasPage(p); ++p) {
        for (const PlacedBand &band : doc.page(p).bands) {
            if (!inTable(band, p, &columnHeaderSeen))
                continue;
            QMap<double, Line> byTop;
            for (const PageItem &item : band.items) {
                if (item.object->kind != ReportObject::Kind::Text)
                    continue;
                const double x = columnKey(item.rect.left());
                columns.insert(x, 0);
                byTop[columnKey(item.rect.top())].cells << std::make_pair(
                    x, TableCell{doc.itemText(item), item.value, item.object});
            }
            for (const Line &l : std::as_const(byTop))
                lines << l;
        }
    }
    int index = 0;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        it.value() = index++;
    Table t;
    t.columnCount = index;
    for (const Line &l : std::as_const(lines)) {
        QList<std::optional<TableCell>> row(index);
        for (const auto &[x, cell] : l.cells) {
            std::optional<TableCell> &slot = row[columns.value(x)];
            if (slot) {
                slot->text += QLatin1Char(' ') + cell.text;
                slot->value = QVariant();
            } else {
                slot = cell;
            }
        }
        t.rows << row;
    }
    return t;
}

namespace {

ExportResult writeCsv(Document &doc, const QString &file)
{
    const Table t = tableOf(doc);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return failed(cannotWrite(file, out.errorString()));
    QTextStream s(&out);
    s.setEncoding(QStringConverter::Utf8);
    s.setGenerateByteOrderMark(true);  // spreadsheet programs then read Turkish letters right
    for (const auto &row : t.rows) {
        QStringList cells;
        for (const auto &cell : row) {
            QString v = cell ? cell->text : QString();
            if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\n'))
                || v.contains(QLatin1Char('\r')))
                v = QLatin1Char('"') + v.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            cells << v;
        }
        s << cells.join(QLatin1Char(';')) << "\r\n";
    }
    s.flush();
    if (!out.commit())
        return failed(cannotWrite(file, out.errorString()));
    return written({file});
}

ExportResult writeText(Document &doc, const QString &file)
{
    const Table t = tableOf(doc);
    QList<int> widths(t.columnCount, 0);
    for (const auto &row : t.rows)
        for (int c = 0; c < t.columnCount; ++c)
            if (row[c])
                widths[c] = std::max(widths[c], int(row[c]->text.simplified().size()));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return failed(cannotWrite(file, out.errorString()));
    QTextStream s(&out);
    s.setEncoding(QStringConverter::Utf8);
    for (const auto &row : t.rows) {
        QString line;
        for (int c = 0; c < t.columnCount; ++c) {
            if (widths[c] == 0)
                continue;
            const QString v = row[c] ? row[c]->text.simplified() : QString();
            const bool right = row[c] && (row[c]->object->align & Qt::AlignRight);
            line += right ? v.rightJustified(widths[c]) : v.leftJustified(widths[c]);
            line += QStringLiteral("  ");
        }
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        s << line << "\n";
    }
    s.flush();
    if (!out.commit())
        return failed(cannotWrite(file, out.errorString()));
    return written({file});
}

QString htmlEscaped(const QString &s) { return s.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }

QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

ExportResult writeHtml(Document &doc, const QString &file)
{
    const PageSetup &ps = doc.reportTemplate().page;
    const QSizeF paper = ps.paperSize();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return failed(cannotWrite(file, out.errorString()));
    QTextStream s(&out);
    s.setEncoding(QStringConverter::Utf8);
    s << "<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
      << htmlEscaped(doc.reportTemplate().title) << "</title>\n<style>\n"
      << "body{background:#888;margin:0;padding:8mm 0}\n"
      << ".page{position:relative;background:#fff;margin:0 auto 8mm auto;overflow:hidden;width:" << mm(paper.width())
      << ";height:" << mm(paper.height()) << "}\n"
      << ".t{position:absolute;display:flex;overflow:hidden;box-sizing:border-box;white-space:pre}\n"
      << ".w{white-space:pre-wrap}\n"
      << ".page svg{position:absolute;left:0;top:0}\n"
      << "@media print{body{background:none;padding:0}.page{margin:0;page-break-after:always}}\n"
      << "</style>\n</head>\n<body>\n";
    for (int p = 0; doc.hasPage(p); ++p) {
        s << "<div class=\"page\" id=\"sayfa" << p + 1 << "\">\n";
        QString svg;
        for (const PlacedBand &band : doc.page(p).bands) {
            for (const PageItem &item : band.items) {
                const ReportObject &o = *item.object;
                const QRectF &r = item.rect;
                const QString width = QString::number(o.lineWidth, 'f', 2);
                if (o.kind == ReportObject::Kind::Line) {
                    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"#000\" stroke-width=\"%5\"/>")
                               .arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).arg(width);
                } else if (o.kind == ReportObject::Kind::Frame) {
                    svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"#000\" stroke-width=\"%5\"/>")
                               .arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).arg(width);
                } else if (o.kind == ReportObject::Kind::Picture) {
                    if (item.image.isNull())
                        continue;
                    QByteArray png;
                    QBuffer buf(&png);
                    buf.open(QIODevice::WriteOnly);
                    item.image.save(&buf, "PNG");
                    s << "<img style=\"position:absolute;left:" << mm(r.left()) << ";top:" << mm(r.top())
                      << ";width:" << mm(r.width()) << ";height:" << mm(r.height())
                      << (o.keepAspect ? ";object-fit:contain" : ";object-fit:fill") << "\" src=\"data:image/png;base64,"
                      << QString::fromLatin1(png.toBase64()) << "\" alt=\"\">\n";
                } else {
                    QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;font-family:'%5';font-size:%6pt")
                                        .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()), o.font.family())
                                        .arg(o.font.pointSizeF());
                    if (o.font.bold())
                        style += QStringLiteral(";font-weight:bold");
                    if (o.font.italic())
                        style += QStringLiteral(";font-style:italic");
                    if (o.font.underline())
                        style += QStringLiteral(";text-decoration:underline");
                    if (o.color != Qt::black)
                        style += QStringLiteral(";color:") + o.color.name();
                    if (o.fill.isValid())
                        style += QStringLiteral(";background:") + o.fill.name();
                    const Qt::Alignment h = o.align & Qt::AlignHorizontal_Mask, v = o.align & Qt::AlignVertical_Mask;
                    style += h == Qt::AlignRight ? QStringLiteral(";justify-content:flex-end;text-align:right")
                             : h == Qt::AlignHCenter ? QStringLiteral(";justify-content:center;text-align:center")
                                                     : QString();
                    style += v == Qt::AlignTop ? QStringLiteral(";align-items:flex-start")
                             : v == Qt::AlignBottom ? QStringLiteral(";align-items:flex-end")
                                                    : QStringLiteral(";align-items:center");
                    const QString border = QStringLiteral("%1mm solid #000").arg(o.lineWidth);
                    if (o.borders & Qt::LeftEdge) style += QStringLiteral(";border-left:") + border;
                    if (o.borders & Qt::TopEdge) style += QStringLiteral(";border-top:") + border;
                    if (o.borders & Qt::RightEdge) style += QStringLiteral(";border-right:") + border;
                    if (o.borders & Qt::BottomEdge) style += QStringLiteral(";border-bottom:") + border;
                    s << "<div class=\"t" << (o.wrap ? " w" : "") << "\" style=\"" << style << "\">"
                      << htmlEscaped(doc.itemText(item)) << "</div>\n";
                }
            }
        }
        if (!svg.isEmpty())
            s << "<svg width=\"" << mm(paper.width()) << "\" height=\"" << mm(paper.height()) << "\" viewBox=\"0 0 "
              << paper.width() << ' ' << paper.height() << "\">" << svg << "</svg>\n";
        s << "</div>\n";
    }
    s << "</body>\n</html>\n";
    s.flush();
    if (!out.commit())
        return failed(cannotWrite(file, out.errorString()));
    return written({file});
}

bool isNumeric(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Spreadsheet number formats for our patterns: Excel's own codes, shown by the reader's locale.
QByteArray excelNumberFormat(const QString &pattern, const QVariant &v)
{
    const int decimals = patternDecimals(pattern);
    if (decimals < 0)
        return v.metaType().id() == QMetaType::Double ? QByteArray() : QByteArrayLiteral("0");
    QByteArray f = patternGroups(pattern) ? QByteArrayLiteral("#,##0") : QByteArrayLiteral("0");
    if (decimals > 0)
        f += '.' + QByteArray(decimals, '0');
    return f;
}

ExportResult writeXlsx(Document &doc, const QString &file)
{
    const Table t = tableOf(doc);
    const QByteArray path = QFile::encodeName(file);
    lxw_workbook *wb = workbook_new(path.constData());
    if (!wb)
        return failed(cannotWrite(file));
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Rapor");
    QMap<QByteArray, lxw_format *> formats;  // by bold flag + number format
    auto format = [&](bool bold, const QByteArray &numberFormat) -> lxw_format * {
        if (!bold && numberFormat.isEmpty())
            return nullptr;
        const QByteArray key = (bold ? "b" : "-") + numberFormat;
        auto it = formats.find(key);
        if (it == formats.end()) {
            lxw_format *f = workbook_add_format(wb);
            if (bold)
                format_set_bold(f);
            if (!numberFormat.isEmpty())
                format_set_num_format(f, numberFormat.constData());
            it = formats.insert(key, f);
        }
        return it.value();
    };
    QList<int> widths(t.columnCount, 6);
    for (int r = 0; r < t.rows.size(); ++r) {
        for (int c = 0; c < t.columnCount; ++c) {
            const auto &cell = t.rows[r][c];
            if (!cell || cell->text.isEmpty())
                continue;
            const bool bold = cell->object->font.bold();
            const QVariant &v = cell->value;
            widths[c] = std::max(widths[c], std::min(60, int(cell->text.size()) + 2));
            const int type = v.metaType().id();
            if (isNumeric(v)) {
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v.toDouble(),
                                       format(bold, excelNumberFormat(cell->object->format, v)));
            } else if ((type == QMetaType::QDate || type == QMetaType::QDateTime) && v.toDate().isValid()) {
                const QDateTime dt = type == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                lxw_datetime x{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                               dt.time().minute(), double(dt.time().second())};
                worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &x,
                                         format(bold, type == QMetaType::QDate ? QByteArrayLiteral("dd.mm.yyyy")
                                                                               : QByteArrayLiteral("dd.mm.yyyy hh:mm")));
            } else {
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cell->text.toUtf8().constData(),
                                       format(bold, {}));
            }
        }
    }
    for (int c = 0; c < t.columnCount; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        return failed(cannotWrite(file, QString::fromUtf8(lxw_strerror(err))));
    return written({file});
}

}  // namespace

ExportResult exportDocument(Document &doc, const QString &fileName, ExportFormat format, const ExportOptions &options)
{
    if (doc.status() == Document::Status::Failed)
        return failed(doc.errorString());
    if (doc.status() == Document::Status::Empty) {
        ExportResult r;
        r.status = ExportResult::Status::Empty;
        return r;
    }
    switch (format) {
    case ExportFormat::Pdf: return writePdf(doc, fileName);
    case ExportFormat::Png: return writeImages(doc, fileName, "PNG", options.imageDpi);
    case ExportFormat::Jpeg: return writeImages(doc, fileName, "JPEG", options.imageDpi);
    case ExportFormat::Tiff: return writeImages(doc, fileName, "TIFF", options.imageDpi);
    case ExportFormat::Html: return writeHtml(doc, fileName);
    case ExportFormat::Csv: return writeCsv(doc, fileName);
    case ExportFormat::Text: return writeText(doc, fileName);
    case ExportFormat::Xlsx: return writeXlsx(doc, fileName);
    }
    return failed(QStringLiteral("Bilinmeyen dosya türü."));
}

ExportResult exportDocument(Document &doc, const QString &fileName, const ExportOptions &options)
{
    const auto format = formatForFile(fileName);
    if (!format)
        return failed(QStringLiteral("Bu dosya türüne aktarılamaz: %1 (pdf, png, jpg, tif, html, csv, txt, xlsx)")
                          .arg(fileName));
    return exportDocument(doc, fileName, *format, options);
}

ExportResult paintPages(Document &doc, QPagedPaintDevice &device, const QString &deviceName, int first, int last)
{
    if (doc.status() == Document::Status::Failed)
        return failed(doc.errorString());
    if (doc.status() == Document::Status::Empty) {
        ExportResult r;
        r.status = ExportResult::Status::Empty;
        return r;
    }
    device.setPageLayout(pageLayout(doc.reportTemplate().page));
    if (last < 0)
        last = doc.pageCount() - 1;
    QPainter painter;
    if (!painter.begin(&device))
        return failed(QStringLiteral("Yazıcı açılamadı: %1").arg(deviceName));
    for (int i = first; i <= last && doc.hasPage(i); ++i) {
        if (i > first)
            device.newPage();
        renderPage(doc, i, painter);
    }
    painter.end();
    return written({});
}

}  // namespace reports
