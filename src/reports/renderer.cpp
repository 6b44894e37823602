#include "renderer.h"

#include "document.h"
#include "textfit.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <cmath>

namespace reports {

namespace {

constexpr double Units = textfit::UnitsPerMm;

// Paints in layout units (a 1200 dpi grid) under one scale to the device, so texts use the fonts
// and widths they were laid out with, whatever the device's resolution.
class PagePainter {
public:
    PagePainter(QPainter &p, const RenderOptions &o) : m_p(p)
    {
        const QPaintDevice *dev = p.device();
        m_p.scale(dev->logicalDpiX() / 25.4 * o.zoom / Units, dev->logicalDpiY() / 25.4 * o.zoom / Units);
        m_base = m_p.worldTransform();
        m_devicePixel = Units / (dev->logicalDpiX() / 25.4 * o.zoom);
        m_highlight = foldForSearch(o.highlight);
    }

    static QRectF toUnits(const QRectF &mm)
    {
        return QRectF(mm.x() * Units, mm.y() * Units, mm.width() * Units, mm.height() * Units);
    }

    QPen pen(const ReportObject &o, const QColor &color = Qt::black) const
    {
        QPen pen(color);
        pen.setWidthF(std::max(o.lineWidth * Units, m_devicePixel));  // never thinner than a device pixel
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    struct LayoutFont {
        QFont font;
        QFontMetricsF metrics;
        QRawFont raw;
        int id = 0;  // objects with equal fonts share it, so the painter switches fonts less often
    };

    const LayoutFont &font(const ReportObject &o)
    {
        auto it = m_fonts.find(&o);
        if (it == m_fonts.end()) {
            const QFont f = textfit::layoutFont(o.font);
            int id = int(m_fonts.size()) + 1;
            for (const LayoutFont &other : std::as_const(m_fonts))
                if (other.font == f)
                    id = other.id;
            QFontMetricsF fm(f);
            it = m_fonts.insert(&o, LayoutFont{f, fm, QRawFont::fromFont(f), id});
        }
        return it.value();
    }

    // The baseline of a block of `lines` lines in `r` under the text's vertical alignment.
    static double firstBaseline(const QRectF &r, Qt::Alignment align, const QFontMetricsF &fm, double scale,
                                int lines)
    {
        const double block = ((lines - 1) * fm.lineSpacing() + fm.ascent() + fm.descent()) * scale;
        if (align & Qt::AlignTop || block > r.height())
            return r.top() + fm.ascent() * scale;
        if (align & Qt::AlignBottom)
            return r.bottom() - block + fm.ascent() * scale;
        return r.top() + (r.height() - block) / 2 + fm.ascent() * scale;
    }

    static double lineX(const QRectF &r, Qt::Alignment align, double advance)
    {
        if (align & Qt::AlignRight)
            return r.right() - advance;
        if (align & Qt::AlignHCenter)
            return r.left() + (r.width() - advance) / 2;
        return r.left();
    }

    // A line's glyphs straight from the font's character map: measured and drawn from one lookup,
    // without shaping it twice. False when the font lacks a character (drawText then finds one).
    bool glyphs(const LayoutFont &f, const QString &text, QGlyphRun &run, double &advance) const
    {
        if (!f.raw.isValid())
            return false;
        const QList<quint32> indexes = f.raw.glyphIndexesForString(text);
        if (indexes.contains(0u))
            return false;
        const QList<QPointF> advances = f.raw.advancesForGlyphIndexes(indexes);
        QList<QPointF> positions;
        positions.reserve(indexes.size());
        double x = 0;
        for (const QPointF &a : advances) {
            positions << QPointF(x, 0);
            x += a.x();
        }
        run.setRawFont(f.raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        run.setUnderline(f.font.underline());
        advance = x;
        return true;
    }

    void drawLine(const QString &t, const QGlyphRun *run, double x, double y, double scale)
    {
        if (scale != 1) {
            m_p.setWorldTransform(QTransform(scale, 0, 0, scale, x, y) * m_base);
            x = y = 0;
        }
        if (run)
            m_p.drawGlyphRun(QPointF(x, y), *run);
        else
            m_p.drawText(QPointF(x, y), t);
        if (scale != 1)
            m_p.setWorldTransform(m_base);
    }

    void text(Document &doc, const PageItem &item)
    {
        const ReportObject &o = *item.object;
        const QRectF r = toUnits(item.rect);
        const QString t = doc.itemText(item);
        if (o.fill.isValid())
            m_p.fillRect(r, o.fill);
        if (!m_highlight.isEmpty() && foldForSearch(t).contains(m_highlight))
            m_p.fillRect(r, QColor(255, 230, 0, 150));
        if (!item.richText.isEmpty() && !t.isEmpty()) {
            richText(item, r);
        } else if (!t.isEmpty()) {
            const LayoutFont &f = font(o);
            if (m_lastFont != f.id) {
                m_p.setFont(f.font);
                m_lastFont = f.id;
            }
            if (m_lastColor != o.color) {
                m_p.setPen(o.color);
                m_lastColor = o.color;
            }
            if (item.clip) {
                m_p.save();
                m_p.setClipRect(r, Qt::IntersectClip);
            }
            if (!item.lines.isEmpty()) {
                double y = firstBaseline(r, o.align, f.metrics, item.scale, int(item.lines.size()));
                for (const QString &line : item.lines) {
                    QGlyphRun run;
                    double advance = 0;
                    const bool raw = glyphs(f, line, run, advance);
                    if (!raw)
                        advance = f.metrics.horizontalAdvance(line);
                    drawLine(line, raw ? &run : nullptr, lineX(r, o.align, advance * item.scale), y, item.scale);
                    y += f.metrics.lineSpacing() * item.scale;
                }
            } else {
                // One line placed by hand: drawText at a point skips the general layout pass,
                // which is most of the cost of a long list.
                const QString line = t.contains(QLatin1Char('\n')) ? QString(t).replace(QLatin1Char('\n'), QLatin1Char(' ')) : t;
                QGlyphRun run;
                double advance = 0;
                const bool raw = glyphs(f, line, run, advance);
                if (!raw)
                    advance = f.metrics.horizontalAdvance(line);
                const textfit::LineFit fit = textfit::fitLine(line, advance, r.width());
                if (fit.clip) {
                    m_p.save();
                    m_p.setClipRect(r, Qt::IntersectClip);
                }
                drawLine(line, raw ? &run : nullptr, lineX(r, o.align, fit.advance),
                         firstBaseline(r, o.align, f.metrics, fit.scale, 1), fit.scale);
                if (fit.clip)
                    m_p.restore();
            }
            if (item.clip)
                m_p.restore();
        }
        if (o.borders) {
            m_p.setPen(pen(o));
            m_lastColor = QColor();  // the next text sets its own pen again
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

    // Formatted text: the document laid out as the layout measured it, on the same grid, drawn at
    // the box's top-left (centred or at the foot as the text's vertical alignment says).
    void richText(const PageItem &item, const QRectF &r)
    {
        const ReportObject &o = *item.object;
        const auto rich = textfit::richDocument(item.richText, font(o).font, r.width());
        const double height = rich->size().height();
        const Qt::Alignment v = o.align & Qt::AlignVertical_Mask;
        const double top = height >= r.height() || v == Qt::AlignTop ? r.top()
                           : v == Qt::AlignBottom                   ? r.bottom() - height
                                                                    : r.top() + (r.height() - height) / 2;
        m_p.save();
        m_p.setClipRect(r, Qt::IntersectClip);  // a box that could not grow keeps its first lines
        m_p.translate(r.left(), top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, o.color);
        context.clip = QRectF(0, r.top() - top, r.width(), r.height());
        rich->documentLayout()->draw(&m_p, context);
        m_p.restore();
        m_lastFont = 0;  // the document set fonts and pens of its own
        m_lastColor = QColor();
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
            m_lastColor = QColor();  // the next text sets its own pen again
            const QRectF r = toUnits(item.rect);
            m_p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case ReportObject::Kind::Frame:
            m_p.setPen(pen(o));
            m_lastColor = QColor();  // the next text sets its own pen again
            m_p.setBrush(Qt::NoBrush);
            m_p.drawRect(toUnits(item.rect));
            break;
        case ReportObject::Kind::Picture: {
            if (item.image.isNull())
                break;
            const QRectF box = toUnits(item.rect);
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
    QTransform m_base;
    double m_devicePixel = 1;  // one device pixel in layout units
    QString m_highlight;
    QHash<const ReportObject *, LayoutFont> m_fonts;
    int m_lastFont = 0;
    QColor m_lastColor;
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
    RenderOptions scaled = options;
    scaled.zoom *= doc.reportTemplate().page.scale;  // a layout shrunk to fit its paper
    PagePainter pp(painter, scaled);
    // The pre-printed form first, over the whole paper, so every text lies on it.
    const ReportTemplate &tpl = doc.reportTemplate();
    if (!tpl.background.image.isNull())
        painter.drawImage(PagePainter::toUnits(QRectF(QPointF(0, 0), tpl.page.paperSize())), tpl.background.image);
    const Page &page = doc.page(index);
    for (const PlacedBand &band : page.bands)
        for (const PageItem &item : band.items)
            pp.item(doc, item);
    painter.restore();
}

QImage renderPageImage(Document &doc, int index, double dpi)
{
    const QSizeF paper = doc.reportTemplate().page.printedSize();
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
