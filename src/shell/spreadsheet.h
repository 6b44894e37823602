// A one-sheet workbook for the grid export, written row by row through libxlsxwriter (the same
// library the report engine exports with).
#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

class QIODevice;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace shell {

struct XlsxCell {
    QVariant value;     // QString (text), double (number), QDate or QDateTime; null for an empty cell
    int decimals = -1;  // a number's shown decimals with thousands grouping; -1 as the number is
};

class XlsxSheet {
public:
    explicit XlsxSheet(const QString &sheetName);
    ~XlsxSheet();
    XlsxSheet(const XlsxSheet &) = delete;
    XlsxSheet &operator=(const XlsxSheet &) = delete;

    // A heading row is bold and stays in view while scrolling.
    void addRow(const QList<XlsxCell> &cells, bool heading = false);
    int rowCount() const { return m_rows; }
    // Completes the workbook and copies it to `out`; false with `error` (in Turkish) when the
    // workbook could not be made or copied. The sheet takes no rows after this.
    bool writeTo(QIODevice &out, QString *error);

private:
    lxw_format *formatOf(const XlsxCell &cell, bool heading);
    void fail(const QString &reason);

    QTemporaryDir m_dir;  // the workbook is made here, then copied to its target
    QString m_path;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    int m_rows = 0;
    bool m_headingRow = false;        // the first row written was a heading
    QList<int> m_widths;              // characters, per column
    QMap<QPair<QString, bool>, lxw_format *> m_formats;  // (number format, bold) -> format
    QString m_error;                  // the first failure; the workbook is not written then
};

}  // namespace shell
