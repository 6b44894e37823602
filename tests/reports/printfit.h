// Whether printed texts fit their boxes at their own size: a single-line text measured as the
// layout measures it against the box it is drawn in, so a test can name what would be shrunk,
// cut or run into the next column instead of comparing pixels.
#pragma once

#include "reports/document.h"
#include "reports/textfit.h"

#include <QFontMetricsF>
#include <QStringList>

namespace report_test {

// The width in mm that `text` takes in the object's font, unshrunk.
inline double printedWidthMm(const reports::ReportObject &object, const QString &text)
{
    return QFontMetricsF(reports::textfit::layoutFont(object.font)).horizontalAdvance(text) / reports::textfit::UnitsPerMm;
}

// Every single-line text of the laid-out report that needs more than its box less `gap` mm,
// as "text: 31.2 mm in 29.0 mm". The gap keeps a caption from touching the one beside it.
inline QStringList overflowingTexts(reports::Document &doc, double gap = 0.8)
{
    QStringList out;
    for (int p = 0; doc.hasPage(p); ++p)
        for (const reports::PlacedBand &band : doc.page(p).bands)
            for (const reports::PageItem &item : band.items) {
                if (!item.object || item.object->kind != reports::ReportObject::Kind::Text || item.object->wrap)
                    continue;
                const QString text = doc.itemText(item);
                const double width = printedWidthMm(*item.object, text);
                if (width > item.rect.width() - gap)
                    out << QStringLiteral("%1: %2 mm in %3 mm")
                               .arg(text)
                               .arg(width, 0, 'f', 1)
                               .arg(item.rect.width(), 0, 'f', 1);
            }
    return out;
}

}  // namespace report_test
