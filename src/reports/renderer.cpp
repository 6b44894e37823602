#include "renderer.h"

#include "document.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace reports {

namespace {

class PagePainter {
public:
    PagePainter(QPainter &p, const RenderOptions &o) : m_p(p), m_options(o)
    {
        const QPaintDevice *dev = p.device();
        m_sx = dev->logicalDpiX() / 25.4 * o.zoom;
        m_sy = dev->logicalDpiY() / 25.4 * o.zoom;
    }

    QRectF toDevice(const QRectF &mm) const
    {
        return QRectF(mm.x() * m_sx, mm.y() * m_sy, mm.width() * m_sx, mm.height() * m_sy);
    }

    QPen pen(const ReportObject &o, const QColor &color = Qt::black) const
    {
        QPen pen(color);
        pen.setWidthF(std::max(o.lineWidth * m_sx, 1.0));  // never thinner than a device pixel
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    struct ScaledFont {
        QFont font;
        QFontMetricsF metrics;
    };

    // Fonts scaled by zoom only: the painter resolves point sizes at the device's resolution.
    const ScaledFont &font(const ReportObject &o)
    {
        auto it = m_fonts.find(&o);
        if (it == m_fonts.end()) {
            QFont f = o.font;
            f.setPointSizeF(o.font.pointSizeF() * m_options.zoom);
            f.setHintingPreference(QFont::PreferNoHinting);
            it = m_fonts.insert(&o, ScaledFont{f, QFontMetricsF(f, m_p.device())});
        }
        return it.value();
    }

    void text(Document &doc, const PageItem &item)
    {
        const ReportObject &o = *item.object;
        const QRectF r = toDevice(item.rect);
        const QString t = doc.itemText(item);
        if (o.fill.isValid())
            m_p.fillRect(r, o.fill);
        if (!m_options.highlight.isEmpty() && t.contains(m_options.highlight, Qt::CaseInsensitive))
            m_p.fillRect(r, QColor(255, 230, 0, 150));
        if (!t.isEmpty()) {
            const ScaledFont &f = font(o);
            if (m_lastFont != &o) {
                m_p.setFont(f.font);
                m_lastFont = &o;
            }
            m_p.setPen(o.color);
            if (o.wrap) {
                m_p.drawText(r, int(o.align) | Qt::TextWordWrap, t);
            } else {
                // One line placed by hand: drawText at a point skips the general layout pass,
                // which is most of the cost of a long list. Text wider than its box is cut at it.
                const double advance = f.metrics.horizontalAdvance(t);
                const bool overflows = advance > r.width();
                double x = r.left();
                if (o.align & Qt::AlignRight)
                    x = r.right() - advance;
                else if (o.align & Qt::AlignHCenter)
                    x = r.left() + (r.width() - advance) / 2;
                const double textHeight = f.metrics.ascent() + f.metrics.descent();
                double y = r.top() + (r.height() - textHeight) / 2 + f.metrics.ascent();
                if (o.align & Qt::AlignTop)
                    y = r.top() + f.metrics.ascent();
                else if (o.align & Qt::AlignBottom)
                    y = r.bottom() - f.metrics.descent();
                if (overflows) {
                    m_p.save();
                    m_p.setClipRect(r);
                }
                m_p.drawText(QPointF(x, y), t.contains(QLatin1Char('\n')) ? QString(t).replace(QLatin1Char('\n'), QLatin1Char(' ')) : t);
                if (overflows)
                    m_p.restore();
            }
        }
        if (o.borders) {
            m_p.setPen(pen(o));
            if (o.borders & Qt::LeftEdge)
                m_p.drawLine(r.topLeft(), r.bottomLeft());
            if (o.borders & Qt::RightEdge)
                m_p.drawLine(r.topRight(), r.bottomRight());
            if (o.borders & Qt::TopEdge)
                m_p.drawLine(r.topLeft(), r.topRight());
            if (o.borders & Qt::BottomEdge)
                m_p.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }

    void item(Document &doc, const PageItem &item)
    {
        const ReportObject &o = *item.object;
        switch (o.kind) {
        case ReportObject::Kind::Text:
            text(doc, item);
            break;
        case ReportObject::Kind::Line: {
            m_p.setPen(pen(o));
            const QRectF r = toDevice(item.rect);
            m_p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case ReportObject::Kind::Frame:
            m_p.setPen(pen(o));
            m_p.setBrush(Qt::NoBrush);
            m_p.drawRect(toDevice(item.rect));
            break;
        case ReportObject::Kind::Picture: {
            if (item.image.isNull())
                break;
            const QRectF box = toDevice(item.rect);
            QRectF target = box;
            if (o.keepAspect) {
                QSizeF s = QSizeF(item.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
                target = QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s);
            }
            m_p.drawImage(target, item.image);
            break;
        }
        }
    }

private:
    QPainter &m_p;
    const RenderOptions &m_options;
    double m_sx = 1, m_sy = 1;
    QHash<const ReportObject *, ScaledFont> m_fonts;
    const ReportObject *m_lastFont = nullptr;
};

}  // namespace

void renderPage(Document &doc, int index, QPainter &painter, const RenderOptions &options)
{
    if (!doc.hasPage(index))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    PagePainter pp(painter, options);
    const Page &page = doc.page(index);
    for (const PlacedBand &band : page.bands)
        for (const PageItem &item : band.items)
            pp.item(doc, item);
    painter.restore();
}

QImage renderPageImage(Document &doc, int index, double dpi)
{
    const QSizeF paper = doc.reportTemplate().page.paperSize();
    QImage image(int(std::lround(paper.width() / 25.4 * dpi)), int(std::lround(paper.height() / 25.4 * dpi)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter p(&image);
    renderPage(doc, index, p);
    p.end();
    return image;
}

}  // namespace reports
