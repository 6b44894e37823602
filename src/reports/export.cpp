/*
 * Turns a laid-out Document into files, or paints it on a paged device. exportDocument turns
 * failed and empty documents away, then calls one writer per format. The PDF and image writers and
 * paintPages draw through the renderer, while the HTML and text writers read the placed items
 * themselves. CSV and XLSX both start from tableOf, which rebuilds rows and columns from where the
 * texts stand. Most writers step through the pages with hasPage, so layout advances as they write;
 * the image writer needs the page count first. Every outcome comes back as an ExportResult that
 * says written, empty or failed.
 */
#include "export.h"

#include "document.h"
#include "format.h"
#include "renderer.h"
#include "textfit.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QPagedPaintDevice>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <xlsxwriter.h>

namespace reports {

// Decides by the last suffix alone, in any letter case: "ocak.2.PDF" gives Pdf. No suffix or an
// unknown one gives nullopt, which the exportDocument overload without a format turns into an
// error message.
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

// The reverse of formatForFile with one spelling per format: "jpeg" reads as Jpeg and comes back
// as "jpg". A value outside the enum gives an empty string.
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

// Numbers start at 1 and are not padded: "out/rapor.png" with 2 pages gives "out/rapor_1.png" and
// "out/rapor_2.png". A single page gets its number too.
QStringList pageFileNames(const QString &fileName, int pages)
{
    const QFileInfo fi(fileName);
    const QString suffix = fi.suffix();
    QString base = fileName;
    // Cuts the suffix and its dot from the name as given, so the folder part stays:
    // "out/rapor.png" loses 3 + 1 characters.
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
    // The two-argument form of arg fills both places in one pass, so a "%2" inside a file name is
    // not taken for the place of the reason.
    return why.isEmpty() ? QStringLiteral("Dosya yazılamadı: %1").arg(file)
                         : QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(file, why);
}

// The size times the scale is the paper really printed on: a layout 300 mm wide at scale 0.7 goes
// on 210 mm. Margins are zero because item positions are already measured on the page. ExactMatch
// keeps Qt from swapping in a standard size that is merely close.
QPageLayout pageLayout(const PageSetup &ps)
{
    return QPageLayout(QPageSize(ps.size * ps.scale, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       ps.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

ExportResult writePdf(Document &doc, const QString &file)
{
    QPdfWriter writer(file);
    writer.setResolution(600);
    // Set before the painter begins, because the first page is opened there and must already have
    // this size.
    writer.setPageLayout(pageLayout(doc.reportTemplate().page));
    writer.setTitle(doc.reportTemplate().title);
    writer.setCreator(QStringLiteral("Velmora"));
    QPainter painter;
    if (!painter.begin(&writer))
        return failed(cannotWrite(file));
    for (int i = 0; doc.hasPage(i); ++i) {
        // Beginning the painter has already opened the first page; a newPage call before it would
        // leave a blank sheet in front.
        if (i > 0)
            writer.newPage();
        renderPage(doc, i, painter);
    }
    if (!painter.end())
        return failed(cannotWrite(file));
    return written({file});
}

// Writes one file per page. The names need the number of pages, so the whole report is laid out
// before the first image is made. The first file that cannot be written ends the export, and the
// pages written before it stay on disk.
ExportResult writeImages(Document &doc, const QString &file, const char *format, double dpi)
{
    const QStringList names = pageFileNames(file, doc.pageCount());
    // Comparing with a QByteArray compares the characters; two plain char pointers would be
    // compared by address.
    const bool tiff = format == QByteArrayLiteral("TIFF");
    for (int i = 0; i < names.size(); ++i) {
        QImage image = renderPageImage(doc, i, dpi);
        QImageWriter writer(names[i], format);
        if (format == QByteArrayLiteral("JPEG"))
            writer.setQuality(90);
        if (tiff) {
            // LZW on three bytes a pixel: a mostly white page shrinks to a small part of its size.
            writer.setCompression(1);
            // A page with only greys takes one byte a pixel instead of three, before compression.
            // Either format also drops the alpha channel.
            image = image.convertToFormat(image.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        }
        if (!writer.write(image))
            return failed(cannotWrite(names[i], writer.errorString()));
    }
    return written(names);
}

// --- rows and columns ----------------------------------------------------------------------

bool holdsPageNumber(const ReportObject &o)
{
    // One page-number segment is enough to keep the whole text out of the table: a text such as
    // "Sayfa 1 / 5" describes the sheet and not the data.
    for (const TextSegment &seg : o.segments)
        if (seg.kind == TextSegment::Kind::Page || seg.kind == TextSegment::Kind::Pages
            || seg.kind == TextSegment::Kind::SectionPage || seg.kind == TextSegment::Kind::SectionPages)
            return true;
    return false;
}

// Bands whose texts define the table's columns: the rows and their headings. A report without
// rows (a card, a letter) is all its own content.
bool definesColumns(BandKind kind, bool hasRows)
{
    if (!hasRows)
        return kind != BandKind::PageHeader && kind != BandKind::PageFooter;
    // Texts of other bands that reach the table make no columns of their own; tableOf puts them in
    // the nearest of these.
    return kind == BandKind::Master || kind == BandKind::Detail || kind == BandKind::ColumnHeader
           || kind == BandKind::DetailHeader;
}

// Page decorations stay out of the table: page headers and footers, the title above a list, the
// column headings and block headings repeated on later pages, extra copies.
bool inTable(const PlacedBand &band, bool hasRows, bool *columnHeaderSeen)
{
    // Copies and repeats are turned away before the flag below is touched, so they cannot use up
    // the one column heading that the table takes.
    if (band.copy > 1 || band.repeated || band.kind == BandKind::PageFooter || band.kind == BandKind::PageHeader)
        return false;
    if (band.kind == BandKind::Title)
        return !hasRows;
    if (band.kind == BandKind::ColumnHeader) {
        // The caller keeps the flag across all pages, so only the first column heading of the
        // report passes.
        if (*columnHeaderSeen)
            return false;
        *columnHeaderSeen = true;
    }
    return true;
}

// Rounds to the nearest half millimetre, so texts placed slightly apart share a key: 10.2 gives
// 10.0 and 10.3 gives 10.5. Multiples of a half are exact in a double, which makes the results fit
// to be map keys. tableOf uses it for the tops of rows as well.
double columnKey(double x) { return std::round(x * 2) / 2; }

// A number as printed: rounded to the decimals its text shows, so sums carry no float noise.
QVariant shownValue(const QVariant &v, const QString &pattern, const QString &text)
{
    // Only floating-point values are rounded; whole numbers, dates and empty values pass
    // unchanged.
    if (!isNumeric(v) || (v.metaType().id() != QMetaType::Double && v.metaType().id() != QMetaType::Float))
        return v;
    int decimals = patternDecimals(pattern);
    // When the pattern gives no number of decimals, they are counted in the printed text after its
    // last comma: "1.234,50" has 8 characters and the comma at index 5, so 8 - 5 - 1 = 2. Without
    // a comma it is 0. At most nine decimals are kept.
    if (decimals < 0) {
        const int comma = int(text.lastIndexOf(QLatin1Char(',')));
        decimals = comma < 0 ? 0 : int(text.size()) - comma - 1;
    }
    // Through the decimal text: the double nearest to the printed value, not a product's neighbour.
    return QString::number(v.toDouble(), 'f', std::min(decimals, 9)).toDouble();
}

}  // namespace

// Works in two passes: the template gives the columns, then the placed items fill the rows. Each
// row has columnCount slots, and a slot without a text stays nullopt. Cells point at objects owned
// by the document's template, so the table must not be used after the document is gone.
Table tableOf(Document &doc)
{
    const ReportTemplate &tpl = doc.reportTemplate();
    const bool hasRows = tpl.masterBand() != nullptr;
    // Columns start where the texts of the rows start; each keeps its widest right edge so that
    // right-aligned totals find the column of the amounts they add up.
    QMap<double, double> columnRight;
    for (const Band &b : tpl.bands)
        if (definesColumns(b.kind, hasRows))
            for (const ReportObject &o : b.objects)
                if (o.kind == ReportObject::Kind::Text && !holdsPageNumber(o)) {
                    const double x = columnKey(o.rect.left());
                    // For two texts starting at 150 mm, one ending at 170 and the other at 175,
                    // the column's right edge becomes 175.
                    columnRight[x] = std::max(columnRight.value(x, 0.0), o.rect.right());
                }
    // A QMap gives its keys in ascending order, so column 0 is the leftmost.
    const QList<double> lefts = columnRight.keys();
    // Finds the column by the object's place in the template, the same coordinates the first pass
    // used. A text that defines columns is looked up by its exact key; others take the nearest
    // column. The answer is -1 when there are no columns at all, and the caller then skips the
    // text.
    auto columnOf = [&](const ReportObject &o, bool ownColumn) -> int {
        const double x = columnKey(o.rect.left());
        if (ownColumn || lefts.isEmpty())
            return int(lefts.indexOf(x));
        int best = 0;
        double bestDistance = 1e9;
        // Right-aligned texts compare right edges and the rest compare left edges. A right-aligned
        // total from 120 to 170 mm, with columns ending at 100 and 172, is 70 and 2 away and takes
        // the second. On a tie the left column wins, since only a smaller distance replaces the
        // best.
        for (int i = 0; i < lefts.size(); ++i) {
            const double distance = (o.align & Qt::AlignRight) ? std::abs(columnRight.value(lefts[i]) - o.rect.right())
                                                               : std::abs(lefts[i] - o.rect.left());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return best;
    };

    Table t;
    t.columnCount = int(lefts.size());
    // Lives outside the page loop because it must remember the heading from one page to the next.
    bool columnHeaderSeen = false;
    for (int p = 0; doc.hasPage(p); ++p) {
        for (const PlacedBand &band : doc.page(p).bands) {
            if (!inTable(band, hasRows, &columnHeaderSeen))
                continue;
            const bool own = definesColumns(band.kind, hasRows);
            // One band can give several table rows: its texts are grouped by their distance from
            // the band's top, and the map keeps those groups in order downwards. Tops at 0.1 and
            // 0.2 mm both round to 0 and share a row, while one at 5 mm starts another.
            QMap<double, QList<std::optional<TableCell>>> byTop;
            for (const PageItem &item : band.items) {
                const ReportObject &o = *item.object;
                if (o.kind != ReportObject::Kind::Text || holdsPageNumber(o))
                    continue;
                const int column = columnOf(o, own);
                if (column < 0)
                    continue;
                const QString text = doc.itemText(item);
                auto &row = byTop[columnKey(item.rect.top() - band.rect.top())];
                // An empty row is one that the map has just made. It gets its full width here,
                // before a slot in it is used.
                if (row.isEmpty())
                    row.resize(t.columnCount);
                std::optional<TableCell> &slot = row[column];
                // Two texts that land in one slot are joined with a space. The typed value is
                // cleared because it stands for one of them only: "12" and "kg" become the text
                // "12 kg", which the spreadsheet then holds as a string.
                if (slot) {
                    if (!text.isEmpty())
                        slot->text += (slot->text.isEmpty() ? QString() : QStringLiteral(" ")) + text;
                    slot->value = QVariant();
                } else {
                    slot = TableCell{text, shownValue(item.value, o.format, text), &o};
                }
            }
            // A row in which no slot has printed text is dropped, so bands that hold only lines,
            // pictures or empty texts leave no gap in the table.
            for (auto &row : byTop) {
                const bool blank = std::all_of(row.cbegin(), row.cend(),
                                               [](const auto &c) { return !c || c->text.isEmpty(); });
                if (!blank)
                    t.rows << row;
            }
        }
    }
    return t;
}

namespace {

ExportResult writeCsv(Document &doc, const QString &file)
{
    const Table t = tableOf(doc);
    // QSaveFile writes to a temporary file and puts it in place at commit, so an export that fails
    // halfway leaves an existing file of that name as it was.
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
            // The semicolon separates cells, so amounts with a decimal comma need no quotes. A
            // cell holding a separator, a quote or a line break is quoted, with its inner quotes
            // doubled: a;"b" becomes "a;""b""". A slot without a text gives an empty cell, which
            // keeps the later ones in their columns.
            if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\n'))
                || v.contains(QLatin1Char('\r')))
                v = QLatin1Char('"') + v.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            cells << v;
        }
        s << cells.join(QLatin1Char(';')) << "\r\n";
    }
    // The stream holds text in its own buffer; it must reach the file before commit closes it, or
    // the end would be missing.
    s.flush();
    if (!out.commit())
        return failed(cannotWrite(file, out.errorString()));
    return written({file});
}

// The printed text of every page in reading order: lines top to bottom, texts left to right at
// about their place across the page; pages end with a form feed.
ExportResult writeText(Document &doc, const QString &file)
{
    constexpr double CharMm = 2.0;  // the width of a character of the text file on the page
    struct Piece {
        double middle;  // mm down the page
        double left, right;
        bool alignRight;
        QString text;
    };
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return failed(cannotWrite(file, out.errorString()));
    QTextStream s(&out);
    s.setEncoding(QStringConverter::Utf8);
    // Taken off every position so that a text at the left margin starts in column 0.
    const double marginLeft = doc.reportTemplate().page.marginLeft;
    for (int p = 0; doc.hasPage(p); ++p) {
        QList<Piece> pieces;
        for (const PlacedBand &band : doc.page(p).bands)
            for (const PageItem &item : band.items) {
                if (item.object->kind != ReportObject::Kind::Text)
                    continue;
                const QString text = doc.itemText(item);
                if (text.trimmed().isEmpty())
                    continue;
                const QRectF &r = item.rect;
                const bool right = item.object->align & Qt::AlignRight;
                // Read from each box's first line down, so the cells of a row that grew for a long
                // address still start on one line.
                if (!item.lines.isEmpty()) {
                    for (int i = 0; i < item.lines.size(); ++i)
                        pieces << Piece{r.top() + (i + 0.5) * item.lineHeight, r.left(), r.right(), right,
                                        item.lines[i].simplified()};
                } else {
                    // A box that grew counts with its height in the template: one designed 5 mm
                    // high and now 15 has its middle at 2.5 mm, level with its neighbours' first
                    // lines, and not at 7.5.
                    const double designed = std::min(r.height(), item.object->rect.height());
                    pieces << Piece{r.top() + designed / 2, r.left(), r.right(), right, text.simplified()};
                }
            }
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.middle < b.middle; });
        for (int i = 0; i < pieces.size();) {
            // Texts whose middles lie within half a line of the first one's share a line.
            int end = i + 1;
            // Distance is measured from the first piece of the line and not from the one before,
            // so a line cannot creep down the page: of middles 50, 51 and 52, the first two share
            // a line and 52 starts the next. The pieces must already be sorted by middle.
            while (end < pieces.size() && pieces[end].middle - pieces[i].middle < 1.6)
                ++end;
            QList<Piece> line = pieces.mid(i, end - i);
            std::stable_sort(line.begin(), line.end(), [](const Piece &a, const Piece &b) { return a.left < b.left; });
            QString text;
            for (const Piece &piece : line) {
                int column = int(std::lround((piece.left - marginLeft) / CharMm));
                // A right-aligned text is placed by its end. With a 10 mm margin and a right edge
                // at 110 mm the end is column 50, so the 8 characters of "1.250,00" start at 42.
                if (piece.alignRight)
                    column = int(std::lround((piece.right - marginLeft) / CharMm)) - int(piece.text.size());
                // Keeps at least one space after the text already on the line, moving a piece
                // right where two would overlap. It also holds the column at or above the line's
                // length, so the number of spaces added below cannot be negative.
                column = std::max(column, text.isEmpty() ? 0 : int(text.size()) + 1);
                text += QString(column - text.size(), QLatin1Char(' ')) + piece.text;
            }
            s << text << "\n";
            i = end;
        }
        s << "\f";
    }
    s.flush();
    if (!out.commit())
        return failed(cannotWrite(file, out.errorString()));
    return written({file});
}

// Escaping comes first; done the other way round, the break tags put in for line ends would be
// escaped too and show as text.
QString htmlEscaped(const QString &s) { return s.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }

// QString::number writes a decimal point in every locale, as CSS needs; a comma would make the
// length invalid.
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

ExportResult writeHtml(Document &doc, const QString &file)
{
    const PageSetup &ps = doc.reportTemplate().page;
    // The page box has the size of the printed paper, while items are placed in the larger or
    // equal space of the layout. With a scale other than 1, an inner box of the layout's size is
    // shrunk onto the paper, so item positions are written unchanged.
    const QSizeF paper = ps.printedSize();
    const QSizeF laidOut = ps.paperSize();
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
        if (ps.scale != 1)  // a layout shrunk to fit its paper
            s << "<div style=\"position:absolute;left:0;top:0;width:" << mm(laidOut.width()) << ";height:"
              << mm(laidOut.height()) << ";transform:scale(" << ps.scale << ");transform-origin:0 0\">\n";
        // Lines and frames are gathered for the whole page and written after its texts and
        // pictures. Positioned elements paint in document order, so a text's fill does not cover
        // them.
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
                    // The picture goes into the page itself as base64 PNG data, so the export
                    // stays a single file.
                    QByteArray png;
                    QBuffer buf(&png);
                    buf.open(QIODevice::WriteOnly);
                    item.image.save(&buf, "PNG");
                    s << "<img style=\"position:absolute;left:" << mm(r.left()) << ";top:" << mm(r.top())
                      << ";width:" << mm(r.width()) << ";height:" << mm(r.height())
                      << (o.keepAspect ? ";object-fit:contain" : ";object-fit:fill") << "\" src=\"data:image/png;base64,"
                      << QString::fromLatin1(png.toBase64()) << "\" alt=\"\">\n";
                } else {
                    // The font size takes in the shrinking found at layout: 10 pt at scale 0.8 is
                    // written as 8 pt.
                    QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;font-family:'%5';font-size:%6pt")
                                        .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()), o.font.family())
                                        .arg(o.font.pointSizeF() * item.scale);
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
                    // Both properties are needed: justify-content moves the content within the
                    // flex box, and text-align lines up the separate lines inside a span of
                    // several lines. Left is the default and adds nothing.
                    style += h == Qt::AlignRight ? QStringLiteral(";justify-content:flex-end;text-align:right")
                             : h == Qt::AlignHCenter ? QStringLiteral(";justify-content:center;text-align:center")
                                                     : QString();
                    style += v == Qt::AlignTop ? QStringLiteral(";align-items:flex-start")
                             : v == Qt::AlignBottom ? QStringLiteral(";align-items:flex-end")
                                                    : QStringLiteral(";align-items:center");
                    // The border-box sizing in the style sheet keeps these borders inside the
                    // item's rectangle, so they do not make the box larger.
                    const QString border = QStringLiteral("%1mm solid #000").arg(o.lineWidth);
                    if (o.borders & Qt::LeftEdge) style += QStringLiteral(";border-left:") + border;
                    if (o.borders & Qt::TopEdge) style += QStringLiteral(";border-top:") + border;
                    if (o.borders & Qt::RightEdge) style += QStringLiteral(";border-right:") + border;
                    if (o.borders & Qt::BottomEdge) style += QStringLiteral(";border-bottom:") + border;
                    // A wrapped text keeps the lines the layout broke it into, as on paper.
                    const bool ownLines = !item.lines.isEmpty();
                    const QString text = ownLines ? item.lines.join(QLatin1Char('\n')) : doc.itemText(item);
                    // Lines in one span: in the flex box each <br> would otherwise stand beside the text.
                    const bool lines = text.contains(QLatin1Char('\n'));
                    // The inline style overrides the hidden overflow of the "t" class for this box
                    // alone.
                    if (!o.wrap && textfit::keepsEveryCharacter(text))
                        style += QStringLiteral(";overflow:visible");  // a number too wide shows whole
                    // The "w" class lets the browser wrap, so only a wrapping text without
                    // laid-out lines gets it; otherwise the browser could break those lines a
                    // second time.
                    s << "<div class=\"t" << (o.wrap && !ownLines ? " w" : "") << "\" style=\"" << style << "\">"
                      << (lines ? "<span>" : "") << htmlEscaped(text) << (lines ? "</span>" : "") << "</div>\n";
                }
            }
        }
        // The view box has as many units as the layout has millimetres, so one unit is 1 mm and
        // the shapes use item coordinates as they are.
        if (!svg.isEmpty())
            s << "<svg width=\"" << mm(laidOut.width()) << "\" height=\"" << mm(laidOut.height()) << "\" viewBox=\"0 0 "
              << laidOut.width() << ' ' << laidOut.height() << "\">" << svg << "</svg>\n";
        // Closes the scaling box under the same condition that opened it; the two tests must stay
        // alike.
        if (ps.scale != 1)
            s << "</div>\n";
        s << "</div>\n";
    }
    s << "</body>\n</html>\n";
    s.flush();
    if (!out.commit())
        return failed(cannotWrite(file, out.errorString()));
    return written({file});
}

// Spreadsheet number formats for our patterns: Excel's own codes, shown by the reader's locale.
QByteArray excelNumberFormat(const QString &pattern, const QVariant &v)
{
    const int decimals = patternDecimals(pattern);
    // A double without decimals in its pattern gets no number format, so the cell's general format
    // shows the digits the value has.
    if (decimals < 0)
        return v.metaType().id() == QMetaType::Double ? QByteArray() : QByteArrayLiteral("0");
    // A pattern with grouping and two decimals gives "#,##0.00". The comma and the point are fixed
    // signs of the format code, whatever the reader's locale.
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
    // Equal cells share one format, since each workbook_add_format call adds another to the
    // workbook. The workbook owns them, so nothing here frees them.
    QMap<QByteArray, lxw_format *> formats;  // by bold flag + number format
    auto format = [&](bool bold, const QByteArray &numberFormat) -> lxw_format * {
        if (!bold && numberFormat.isEmpty())
            return nullptr;
        // The first character keeps bold and plain apart: "b0.00" and "-0.00" are two formats.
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
    // Widths are in characters: at least 6, otherwise the longest text plus 2, and at most 60.
    // Texts of 3, 20 and 100 characters ask for 6, 22 and 60.
    QList<int> widths(t.columnCount, 6);
    for (int r = 0; r < t.rows.size(); ++r) {
        for (int c = 0; c < t.columnCount; ++c) {
            const auto &cell = t.rows[r][c];
            // The printed text decides: a value that prints as nothing leaves its cell blank.
            if (!cell || cell->text.isEmpty())
                continue;
            const bool bold = cell->object->font.bold();
            const QVariant &v = cell->value;
            widths[c] = std::max(widths[c], std::min(60, int(cell->text.size()) + 2));
            const int type = v.metaType().id();
            // Numbers and valid dates are written as typed values so that the spreadsheet can
            // calculate with them. Everything else, joined cells included, goes in as its printed
            // text.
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
    // The library writes the file only here, so a path that cannot be written shows up at this
    // point. Closing also frees the workbook with its sheet and formats, and none of them may be
    // used afterwards.
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        return failed(cannotWrite(file, QString::fromUtf8(lxw_strerror(err))));
    return written({file});
}

}  // namespace

// The status is checked before a writer runs, so a failed or empty document creates no file and
// leaves an existing one alone. Empty is reported as its own status, without an error text.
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
    // Reached only with a value outside the enum.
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

// Paints the pages from first to last, both counted from 0 and both included. A negative last
// means up to the end, which lays out the whole report to learn its length.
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
    // A range running past the end stops at the last page: 2 to 9 in a report of 5 pages paints 2,
    // 3 and 4.
    for (int i = first; i <= last && doc.hasPage(i); ++i) {
        // Compared with first and not with 0, because the device opens its first sheet itself
        // whichever page the range starts with.
        if (i > first)
            device.newPage();
        renderPage(doc, i, painter);
    }
    painter.end();
    // The list is empty because the pages went to a device and no file name is known here.
    return written({});
}

}  // namespace reports
