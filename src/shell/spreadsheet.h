// Our own small writers for the grid export: a zip archive (deflated with zlib) and an Office
// Open XML workbook of one sheet, built row by row.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

namespace shell {

// The files of a zip archive, each deflated; names are paths inside the archive. Empty when
// the compression failed.
QByteArray zipArchive(const QList<QPair<QString, QByteArray>> &files);

struct XlsxCell {
    QVariant value;     // QString (text), double (number), QDate or QDateTime; null for an empty cell
    int decimals = -1;  // a number's shown decimals with thousands grouping; -1 as the number is
};

class XlsxSheet {
public:
    explicit XlsxSheet(const QString &sheetName);
    // A heading row is bold.
    void addRow(const QList<XlsxCell> &cells, bool heading = false);
    int rowCount() const { return m_rows; }
    // The whole workbook file; empty when it could not be packed.
    QByteArray package() const;

private:
    int styleOf(const XlsxCell &cell, bool heading);
    QString m_name;
    QByteArray m_sheetData;
    int m_rows = 0;
    QList<int> m_widths;            // characters, per column
    QMap<QString, int> m_numFmts;   // format code -> numFmtId
    QList<QPair<int, bool>> m_xfs;  // numFmtId, bold
};

}  // namespace shell
