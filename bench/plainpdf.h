// The floor the report benchmarks measure against: the same lines of text drawn straight with
// QPdfWriter, one drawText per line, as many lines a page as the report put there.
#pragma once

#include "reports/dataset.h"
#include "reports/format.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <functional>

namespace bench {

struct PlainText {
    QStringList columns;               // printed, in this order; empty prints every column
    QHash<QString, QString> patterns;  // format pattern of a column
    double fontPt = 9;
    double leftMm = 12;
    double lineMm = 5.5;
    std::function<QString(int row)> lineNumber;  // printed first on each line when set
};

// Seconds taken to write `rows` to `file`.
inline double plainPdf(const reports::Dataset &rows, const QString &file, int linesPerPage, const PlainText &text = {})
{
    QElapsedTimer t;
    t.start();
    QPdfWriter writer(file);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&writer);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), text.fontPt));
    const double px = 600 / 25.4;
    const QStringList names = text.columns.isEmpty() ? rows.columns() : text.columns;
    QList<int> columns;
    QStringList patterns;
    for (const QString &c : names) {
        columns << rows.columnIndex(c);
        patterns << text.patterns.value(c);
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (r > 0 && r % linesPerPage == 0)
            writer.newPage();
        QStringList cells;
        if (text.lineNumber)
            cells << text.lineNumber(r);
        for (int i = 0; i < columns.size(); ++i)
            cells << reports::formatValue(rows.value(r, columns[i]), patterns[i]);
        p.drawText(QPointF(text.leftMm * px, (40 + text.lineMm * (r % linesPerPage)) * px), cells.join(QStringLiteral("  ")));
    }
    p.end();
    return t.nsecsElapsed() / 1e9;
}

}  // namespace bench
