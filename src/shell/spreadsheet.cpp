#include "spreadsheet.h"

#include <QDateTime>
#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <optional>

#include <xlsxwriter.h>

namespace shell {

namespace {

// The name a spreadsheet program accepts for a sheet: none of []:*?/\, no apostrophe at either
// end, at most 31 characters.
QString sheetTitle(QString name)
{
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, QLatin1Char(' '));
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        name = name.startsWith(QLatin1Char('\'')) ? name.mid(1).trimmed() : name.chopped(1).trimmed();
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Liste") : name;
}

lxw_datetime toExcel(const QDateTime &at)
{
    return {at.date().year(), at.date().month(), at.date().day(), at.time().hour(), at.time().minute(),
            at.time().second() + at.time().msec() / 1000.0};
}

}  // namespace

XlsxSheet::XlsxSheet(const QString &sheetName)
{
    if (!m_dir.isValid()) {
        fail(QStringLiteral("geçici klasör açılamadı"));
        return;
    }
    m_path = m_dir.filePath(QStringLiteral("liste.xlsx"));
    // Rows go to disk as they are written, so a long list does not sit in memory twice;
    // its texts are stored in their cells.
    const QByteArray tmp = QFile::encodeName(m_dir.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char *>(tmp.constData());
    m_workbook = workbook_new_opt(QFile::encodeName(m_path).constData(), &options);
    if (!m_workbook) {
        fail(QStringLiteral("çalışma kitabı açılamadı"));
        return;
    }
    m_sheet = workbook_add_worksheet(m_workbook, sheetTitle(sheetName).toUtf8().constData());
    if (!m_sheet)
        m_sheet = workbook_add_worksheet(m_workbook, "Liste");
    if (!m_sheet)
        fail(QStringLiteral("sayfa eklenemedi"));
}

XlsxSheet::~XlsxSheet()
{
    // An unfinished workbook is closed into the temporary folder, which goes with it.
    if (m_workbook)
        workbook_close(m_workbook);
}

void XlsxSheet::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
}

lxw_format *XlsxSheet::formatOf(const XlsxCell &cell, bool heading)
{
    QString code;
    const int type = cell.value.typeId();
    if (type == QMetaType::QDate)
        code = QStringLiteral("dd.mm.yyyy");
    else if (type == QMetaType::QDateTime)
        code = QStringLiteral("dd.mm.yyyy hh:mm");
    else if (type == QMetaType::Double && cell.decimals >= 0)
        code = cell.decimals == 0 ? QStringLiteral("#,##0")
                                  : QStringLiteral("#,##0.") + QString(cell.decimals, QLatin1Char('0'));
    if (code.isEmpty() && !heading)
        return nullptr;
    const QPair<QString, bool> key{code, heading};
    if (lxw_format *known = m_formats.value(key))
        return known;
    lxw_format *format = workbook_add_format(m_workbook);
    if (heading)
        format_set_bold(format);
    if (!code.isEmpty())
        format_set_num_format(format, code.toUtf8().constData());
    m_formats.insert(key, format);
    return format;
}

void XlsxSheet::addRow(const QList<XlsxCell> &cells, bool heading)
{
    if (!m_sheet || !m_error.isEmpty())
        return;
    if (m_rows == 0)
        m_headingRow = heading;
    const auto row = lxw_row_t(m_rows++);
    for (int c = 0; c < cells.size(); ++c) {
        const XlsxCell &cell = cells[c];
        if (cell.value.isNull())
            continue;
        const auto col = lxw_col_t(c);
        lxw_format *format = formatOf(cell, heading);
        // Numbers and dates are numbers (a date shown by its format); the rest text.
        const int type = cell.value.typeId();
        lxw_error rc = LXW_NO_ERROR;
        int width = 14;
        if (type == QMetaType::Double) {
            rc = worksheet_write_number(m_sheet, row, col, cell.value.toDouble(), format);
        } else if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
            lxw_datetime at = toExcel(type == QMetaType::QDate ? cell.value.toDate().startOfDay() : cell.value.toDateTime());
            rc = worksheet_write_datetime(m_sheet, row, col, &at, format);
            width = type == QMetaType::QDate ? 11 : 17;
        } else {
            // A spreadsheet cell holds at most 32,767 characters; a longer text would not be written.
            const QString text = cell.value.toString().left(32767);
            rc = worksheet_write_string(m_sheet, row, col, text.toUtf8().constData(), format);
            width = int(std::min<qsizetype>(text.size(), 60)) + 2;
        }
        if (rc != LXW_NO_ERROR) {
            fail(rc == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE ? QStringLiteral("bir sayfaya sığmayacak kadar çok satır")
                                                              : QString::fromUtf8(lxw_strerror(rc)));
            return;
        }
        while (m_widths.size() <= c)
            m_widths.append(8);
        m_widths[c] = std::max(m_widths[c], width);
    }
}

bool XlsxSheet::writeTo(QIODevice &out, QString *error)
{
    auto failed = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!m_workbook)
        return failed(m_error);
    if (m_error.isEmpty()) {
        for (int c = 0; c < m_widths.size(); ++c)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), m_widths[c], nullptr);
        // The heading row stays in view while scrolling.
        if (m_headingRow && m_rows > 1)
            worksheet_freeze_panes(m_sheet, 1, 0);
    }
    const lxw_error closed = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    if (!m_error.isEmpty())
        return failed(m_error);
    if (closed != LXW_NO_ERROR)
        return failed(QString::fromUtf8(lxw_strerror(closed)));
    QFile made(m_path);
    if (!made.open(QIODevice::ReadOnly))
        return failed(made.errorString());
    while (!made.atEnd()) {
        const QByteArray chunk = made.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return failed(out.errorString());
    }
    return true;
}

}  // namespace shell
