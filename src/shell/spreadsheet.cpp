/*
 * Writes a one-sheet xlsx workbook in memory, without a spreadsheet library. addRow() turns each
 * row into sheet XML at once, while styleOf() collects the number formats and styles the cells
 * refer to and the column widths grow alongside. package() then wraps the gathered XML in the
 * parts a workbook needs, and zipArchive() compresses and joins them into the bytes of the file.
 * Rows must be added before package() is called; an empty result means that compression failed.
 */
#include "spreadsheet.h"

#include <QDateTime>
#include <QtEndian>

#include <optional>

#include <zlib.h>

namespace shell {

namespace {

// Zip fields are little-endian, so the bytes are laid out explicitly whatever the host's order.
void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Returns an empty array on failure. Even empty input deflates to a few bytes, so zipArchive() can
// take an empty result as an error.
QByteArray rawDeflate(const QByteArray &data)
{
    z_stream zs{};
    // Negative window bits: a raw deflate stream, as zip stores it (no zlib header).
    if (deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    // deflateBound() gives the worst-case size, which lets a single deflate() call with Z_FINISH
    // complete the stream; any result but Z_STREAM_END counts as failure.
    out.resize(int(deflateBound(&zs, uLong(data.size()))));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    // Cuts the buffer from the worst case down to the bytes really written.
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

// Escapes text for both element content and quoted attributes. Working byte by byte is sound in
// UTF-8, since the bytes of a multi-byte character are all 0x80 or above and match none of the
// cases.
QByteArray xmlText(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        // Where char is signed, those high bytes would be negative and fail the 0x20 test below,
        // losing every non-ASCII letter.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // XML 1.0 has no place for the other control characters.
            if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += ch;
        }
    }
    return out;
}

// Turns a zero-based column into its letters: 0 is A, 25 is Z. There is no zero digit, hence the c
// - 1: for column 27, c is 28, giving 27 % 26 = 1, B, then c = 27 / 26 = 1, giving A, so AB.
QByteArray columnName(int column)
{
    QByteArray name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(char('A' + (c - 1) % 26));
    return name;
}

// Days since 30.12.1899, the spreadsheet's date serial.
double dateSerial(const QDateTime &at)
{
    static const QDate epoch(1899, 12, 30);
    // Whole days plus the elapsed fraction of the day: noon on 1 January 2000 gives 36526.5.
    return double(epoch.daysTo(at.date())) + at.time().msecsSinceStartOfDay() / 86400000.0;
}

// Excel refuses these characters in a sheet name, and names longer than 31 characters. "A/B"
// becomes "A B"; a name with nothing left falls back to a fixed title.
QString sheetTitle(QString name)
{
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, QLatin1Char(' '));
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Liste") : name;
}

}  // namespace

// Builds a zip archive in list order. Each file's header and data go to out while its directory
// record gathers in a second buffer, appended at the end. Sizes and offsets are 32-bit and the
// file count 16-bit, so the archive must stay within the limits of plain zip. If one file fails to
// compress, the whole result is empty.
QByteArray zipArchive(const QList<QPair<QString, QByteArray>> &files)
{
    QByteArray out;
    QByteArray directory;
    // 1 Jan 2000 00:00 as DOS date and time; the parts carry no meaningful time of their own.
    const quint16 dosTime = 0;
    // Years count from 1980 above bit 9 and the month starts at bit 5: 20 << 9 is 10240, plus 32
    // and 1 makes 10273.
    const quint16 dosDate = quint16(((2000 - 1980) << 9) | (1 << 5) | 1);
    for (const auto &[name, data] : files) {
        // Compressed before anything is written, because the header in front of the data already
        // states the packed size.
        const QByteArray packed = rawDeflate(data);
        if (packed.isEmpty())
            return {};
        const QByteArray path = name.toUtf8();
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
        // Taken before the local header is appended, since the directory record has to point at
        // that header's first byte.
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0x0800);  // names in UTF-8
        put16(out, 8);       // deflate
        put16(out, dosTime);
        put16(out, dosDate);
        put32(out, crc);
        put32(out, quint32(packed.size()));
        put32(out, quint32(data.size()));
        put16(out, quint16(path.size()));
        put16(out, 0);
        out += path;
        out += packed;

        // The directory record repeats the local header's fields, and the two must agree. Change a
        // flag, method or time in both places.
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0x0800);
        put16(directory, 8);
        put16(directory, dosTime);
        put16(directory, dosDate);
        put32(directory, crc);
        put32(directory, quint32(packed.size()));
        put32(directory, quint32(data.size()));
        put16(directory, quint16(path.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += path;
    }
    // Must be read before the directory is appended; the end record tells readers where the
    // directory starts and how long it is.
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(files.size()));
    put16(out, quint16(files.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

XlsxSheet::XlsxSheet(const QString &sheetName) : m_name(sheetTitle(sheetName))
{
    // Cells without a style attribute use index 0, so this plain entry has to stay first.
    m_xfs.append({0, false});  // the default style comes first
}

// Returns the cell's index in m_xfs, adding the pair of number format and boldness when it is new.
// The first plain date cell of a fresh sheet gets index 1, and later ones reuse it.
int XlsxSheet::styleOf(const XlsxCell &cell, bool heading)
{
    int numFmt = 0;
    const int type = cell.value.typeId();
    if (type == QMetaType::QDate) {
        numFmt = 164;
    } else if (type == QMetaType::QDateTime) {
        numFmt = 165;
    } else if (type == QMetaType::Double && cell.decimals >= 0) {
        // Two decimals give "#,##0.00". The first such code gets id 166 and the next new one 167,
        // above the two date formats that package() always writes. Ids come from the size of
        // m_numFmts, so entries must not be removed.
        const QString code =
            cell.decimals == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(cell.decimals, QLatin1Char('0'));
        numFmt = m_numFmts.value(code, 0);
        if (!numFmt) {
            numFmt = 166 + int(m_numFmts.size());
            m_numFmts.insert(code, numFmt);
        }
    }
    const QPair<int, bool> xf{numFmt, heading};
    int at = int(m_xfs.indexOf(xf));
    if (at < 0) {
        at = int(m_xfs.size());
        m_xfs.append(xf);
    }
    return at;
}

void XlsxSheet::addRow(const QList<XlsxCell> &cells, bool heading)
{
    // Spreadsheet rows count from 1, so the counter is raised before use.
    ++m_rows;
    const QByteArray rowNumber = QByteArray::number(m_rows);
    m_sheetData += "<row r=\"" + rowNumber + "\">";
    for (int c = 0; c < cells.size(); ++c) {
        const XlsxCell &cell = cells[c];
        // A null cell is left out altogether. The others keep their place because each carries its
        // own reference, such as C5.
        if (cell.value.isNull())
            continue;
        const QByteArray ref = columnName(c) + rowNumber;
        const int style = styleOf(cell, heading);
        const QByteArray s = style ? " s=\"" + QByteArray::number(style) + "\"" : QByteArray();
        // Numbers and dates are numbers (a date as its serial, shown by its style); the rest text.
        const int type = cell.value.typeId();
        // Stays empty for a type not listed below. An integer therefore ends up as text; a caller
        // wanting a numeric cell passes a double.
        std::optional<double> number;
        int width = 14;
        if (type == QMetaType::Double) {
            number = cell.value.toDouble();
        } else if (type == QMetaType::QDate) {
            number = dateSerial(cell.value.toDate().startOfDay());
            width = 11;
        } else if (type == QMetaType::QDateTime) {
            number = dateSerial(cell.value.toDateTime());
            width = 17;
        }
        if (number) {
            // Seventeen significant digits are enough for a double to be read back unchanged.
            m_sheetData += "<c r=\"" + ref + "\"" + s + "><v>" + QByteArray::number(*number, 'g', 17) + "</v></c>";
        } else {
            // A spreadsheet cell holds at most 32,767 characters; a longer text would not open.
            const QString text = cell.value.toString().left(32767);
            m_sheetData += "<c r=\"" + ref + "\"" + s + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + xmlText(text) +
                           "</t></is></c>";
            // A 20-character text asks for a width of 22; from 60 characters on it stays at 62.
            width = int(std::min<qsizetype>(text.size(), 60)) + 2;
        }
        // Fills up skipped columns with the minimum of 8, then only ever widens: a first value in
        // the third column creates three entries and raises the last.
        while (m_widths.size() <= c)
            m_widths.append(8);
        m_widths[c] = std::max(m_widths[c], width);
    }
    m_sheetData += "</row>";
}

// Assembles the XML parts from what addRow() gathered and changes nothing, so it can be called
// again after more rows. The sheet data goes in as it is, its texts having been escaped already.
QByteArray XlsxSheet::package() const
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

    QByteArray cols;
    // The format does not allow an empty cols element, so it is left out while no column has a
    // width.
    if (!m_widths.isEmpty()) {
        cols = "<cols>";
        for (int c = 0; c < m_widths.size(); ++c)
            cols += "<col min=\"" + QByteArray::number(c + 1) + "\" max=\"" + QByteArray::number(c + 1) + "\" width=\"" +
                    QByteArray::number(m_widths[c]) + "\" customWidth=\"1\"/>";
        cols += "</cols>";
    }
    // The heading row stays in view while scrolling.
    const QByteArray views = m_rows > 1 ? "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
                                          "activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews>"
                                        : QByteArray();
    // The schema fixes the order of these children: views, columns, then data.
    const QByteArray sheet = head + "<worksheet xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\">" + views + cols +
                             "<sheetData>" + m_sheetData + "</sheetData></worksheet>";

    // The count covers the two fixed date formats and those styleOf() made; its ids 164 and 165
    // must match the ones written here.
    QByteArray numFmts = "<numFmts count=\"" + QByteArray::number(2 + m_numFmts.size()) + "\">" +
                         "<numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/>"
                         "<numFmt numFmtId=\"165\" formatCode=\"dd.mm.yyyy hh:mm\"/>";
    for (auto it = m_numFmts.begin(); it != m_numFmts.end(); ++it)
        numFmts += "<numFmt numFmtId=\"" + QByteArray::number(it.value()) + "\" formatCode=\"" + xmlText(it.key()) + "\"/>";
    numFmts += "</numFmts>";
    // Written in the order of m_xfs, because cells refer to a style by position. Font 1 is the
    // bold one in the fonts list below.
    QByteArray xfs = "<cellXfs count=\"" + QByteArray::number(m_xfs.size()) + "\">";
    for (const auto &[numFmt, bold] : m_xfs)
        xfs += "<xf numFmtId=\"" + QByteArray::number(numFmt) + "\" fontId=\"" + (bold ? "1" : "0") +
               "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"" + (numFmt ? " applyNumberFormat=\"1\"" : "") +
               (bold ? " applyFont=\"1\"" : "") + "/>";
    xfs += "</cellXfs>";
    // The order of elements is fixed here too, and Excel reserves the first two fills for none and
    // gray125.
    const QByteArray styles = head + "<styleSheet xmlns=\"" + main + "\">" + numFmts +
                              "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                              "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                              "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
                              "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
                              "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                              "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>" +
                              xfs + "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
                              "</styleSheet>";
    const QByteArray workbook = head + "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets><sheet name=\"" +
                                xmlText(m_name) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // The ids tie the parts together: rId1 here is the r:id of the sheet in the workbook part.
    const QByteArray workbookRels =
        head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
               "<Relationship Id=\"rId2\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/></Relationships>";
    const QByteArray rootRels =
        head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    const QByteArray contentTypes =
        head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/xl/workbook.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
               "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
               "<Override PartName=\"/xl/styles.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>";
    // These paths must match the relationship targets and the part names in the content types, or
    // the workbook will not open.
    return zipArchive({{QStringLiteral("[Content_Types].xml"), contentTypes},
                       {QStringLiteral("_rels/.rels"), rootRels},
                       {QStringLiteral("xl/workbook.xml"), workbook},
                       {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
                       {QStringLiteral("xl/styles.xml"), styles},
                       {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
}

}  // namespace shell
