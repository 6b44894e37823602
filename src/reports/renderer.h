// Painting laid-out pages with QPainter: one path for the preview, printers, PDF and images.
#pragma once

#include <QImage>
#include <QString>

class QPainter;

namespace reports {

class Document;

struct RenderOptions {
    double zoom = 1.0;  // 1 = true size at the device's resolution
    QString highlight;  // texts containing this (as find matches it) get a marker behind them
};

// Paints page `index` with the paper's top-left corner at the painter's origin; millimetres are
// converted with the device's logical resolution, so one call serves any QPaintDevice.
void renderPage(Document &doc, int index, QPainter &painter, const RenderOptions &options = {});

// The page as an image at `dpi` dots per inch, on white.
QImage renderPageImage(Document &doc, int index, double dpi);

}  // namespace reports
