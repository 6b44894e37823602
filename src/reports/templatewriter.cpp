/*
 * Turns a report template in memory back into XML text. One Writer per call walks the template in
 * a fixed order: report attributes, page, default font, datasets, then the bands with their
 * objects. The default font has to be settled before the bands, because each text object is
 * compared with it. Optional attributes are dropped when they equal the fallbacks coded here, so
 * those must stay the same as the ones the parser assumes. Text and print conditions are rebuilt
 * from their parsed parts, both going through expressionText for bracketed expressions.
 */
#include "templatewriter.h"

#include <QHash>
#include <QLocale>
#include <QXmlStreamWriter>

namespace reports {

namespace {

// The shortest digits that read back as the same double, with a dot as decimal point whatever the
// system locale: 0.2 gives "0.2", 297.0 gives "297".
QString num(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

QString fieldRef(const QString &dataset, const QString &field)
{
    // Both values go into one arg() call, so a "%2" inside the dataset name is not taken for a
    // place marker. ds and FIELD give ds."FIELD".
    return QStringLiteral("%1.\"%2\"").arg(dataset, field);
}

QString expressionText(const TextSegment &s)
{
    using K = TextSegment::Kind;
    auto aggregate = [&](const char *name) {
        return QStringLiteral("[%1(%2)]").arg(QLatin1String(name), fieldRef(s.dataset, s.field));
    };
    switch (s.kind) {
    case K::Literal: {
        QString t = s.text;
        // Only the opening bracket is doubled, since it alone would start an expression: "a[b]" is
        // written as "a[[b]".
        return t.replace(QLatin1Char('['), QStringLiteral("[["));
    }
    case K::Field: return QLatin1Char('[') + fieldRef(s.dataset, s.field) + QLatin1Char(']');
    case K::Line: return QStringLiteral("[LINE]");
    case K::RecNo: return QStringLiteral("[RECNO]");
    case K::Page: return QStringLiteral("[PAGE]");
    case K::Pages: return QStringLiteral("[PAGES]");
    case K::SectionPage: return QStringLiteral("[SECTIONPAGE]");
    case K::SectionPages: return QStringLiteral("[SECTIONPAGES]");
    case K::Date: return QStringLiteral("[DATE]");
    case K::Time: return QStringLiteral("[TIME]");
    case K::Copy: return QStringLiteral("[COPY]");
    case K::Sum: return aggregate("SUM");
    case K::Avg: return aggregate("AVG");
    case K::Min: return aggregate("MIN");
    case K::Max: return aggregate("MAX");
    case K::Count:
        // COUNT has two forms: with a field it is written like the other aggregates, without one
        // it names just the dataset, as in [COUNT(ds)].
        if (!s.field.isEmpty())
            return aggregate("COUNT");
        return QStringLiteral("[COUNT(%1)]").arg(s.dataset);
    }
    // Reached only when kind holds none of the listed values. The switch has no default, so a
    // compiler can warn when a new kind is added without a case.
    return {};
}

// An operand differs from running text in that literals are quoted instead of having brackets
// doubled; expressions look the same in both places.
QString operandText(const TextSegment &s)
{
    if (s.kind != TextSegment::Kind::Literal)
        return expressionText(s);
    bool number = false;
    // The conversion only tests whether the text is a number. The text itself is written, so
    // "1.50" keeps its trailing zero.
    s.text.toDouble(&number);
    if (number)
        return s.text;
    // Single quotes are the usual form; a text that holds one takes double quotes, so O'Brien
    // becomes "O'Brien".
    return s.text.contains(QLatin1Char('\'')) ? QLatin1Char('"') + s.text + QLatin1Char('"')
                                              : QLatin1Char('\'') + s.text + QLatin1Char('\'');
}

// Written from its parts, so a condition changed in memory is written as it now is.
QString conditionText(const Condition &c)
{
    QString t = c.negate ? QStringLiteral("not ") : QString();
    t += operandText(c.left);
    // An empty op means the condition tests the left operand alone, and the right one is not
    // looked at. With all parts set the result reads like: not [ds."STATE"] = 'x'.
    if (!c.op.isEmpty())
        t += QLatin1Char(' ') + c.op + QLatin1Char(' ') + operandText(c.right);
    return t;
}

// Opaque colours are written as #rrggbb. Otherwise alpha comes first: red with alpha 128 gives
// #80ff0000.
QString colorText(const QColor &c) { return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb); }

// Groups texts by family and size while counting. Sizes are compared exactly, so 9 and 9.1 are
// counted apart; equality and the hash must go on using the same fields.
struct FontKey {
    QString family;
    double size;
    bool operator==(const FontKey &) const = default;
};
size_t qHash(const FontKey &k, size_t seed = 0) { return qHashMulti(seed, k.family, k.size); }

// Good for one run() only, as the output is appended to m_out. It keeps a reference to the
// template, which must outlive it.
class Writer {
public:
    explicit Writer(const ReportTemplate &t) : m_t(t), m_xml(&m_out)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    QByteArray run()
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("report"));
        if (!m_t.name.isEmpty())
            m_xml.writeAttribute(QStringLiteral("name"), m_t.name);
        if (!m_t.title.isEmpty())
            m_xml.writeAttribute(QStringLiteral("title"), m_t.title);
        writePage();
        writeDefaultFont();
        for (const DatasetDefinition &d : m_t.datasets) {
            m_xml.writeStartElement(QStringLiteral("dataset"));
            m_xml.writeAttribute(QStringLiteral("name"), d.name);
            if (!d.sql.isEmpty())
                m_xml.writeCharacters(d.sql);
            m_xml.writeEndElement();
        }
        // Looked up once for the whole template, because a band's link names the master's dataset
        // as well as its own. It may be null, which writeBand handles.
        const Band *master = m_t.masterBand();
        for (const Band &b : m_t.bands)
            writeBand(b, master);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
        return m_out;
    }

private:
    void writePage()
    {
        static const QList<std::pair<const char *, QSizeF>> names = {
            {"A3", {297, 420}}, {"A4", {210, 297}}, {"A5", {148, 210}}, {"A6", {105, 148}},
            {"Letter", {215.9, 279.4}}, {"Legal", {215.9, 355.6}},
        };
        const PageSetup &p = m_t.page;
        m_xml.writeStartElement(QStringLiteral("page"));
        QString size = num(p.size.width()) + QLatin1Char('x') + num(p.size.height());
        // The numeric size stands unless a known paper matches. Names match in upright form only:
        // 210 by 297 becomes "A4", while 297 by 210 stays "297x210". Turning the page is left to
        // the orientation attribute.
        for (const auto &[name, mm] : names)
            if (mm == p.size)
                size = QString::fromLatin1(name);
        m_xml.writeAttribute(QStringLiteral("size"), size);
        m_xml.writeAttribute(QStringLiteral("orientation"),
                             p.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        // Four equal margins shrink to one number, "10"; otherwise all four are written in the
        // order left, top, right, bottom, as in "10 5 10 8".
        if (p.marginLeft == p.marginTop && p.marginLeft == p.marginRight && p.marginLeft == p.marginBottom)
            m_xml.writeAttribute(QStringLiteral("margins"), num(p.marginLeft));
        else
            m_xml.writeAttribute(QStringLiteral("margins"), QStringLiteral("%1 %2 %3 %4").arg(
                num(p.marginLeft), num(p.marginTop), num(p.marginRight), num(p.marginBottom)));
        if (!m_t.background.file.isEmpty())
            m_xml.writeAttribute(QStringLiteral("background"), m_t.background.file);
        m_xml.writeEndElement();
    }

    // The commonest family and size of the texts becomes the default, so texts carry only what
    // differs from it.
    void writeDefaultFont()
    {
        QHash<FontKey, int> counts;
        for (const Band &b : m_t.bands)
            for (const ReportObject &o : b.objects)
                if (o.kind == ReportObject::Kind::Text)
                    ++counts[FontKey{o.font.family(), o.font.pointSizeF()}];
        // Every count is at least 1, so the first entry always replaces -1. On a tie the first in
        // hash order wins, and writeText then spells out whatever differs from it. Without text
        // objects the loop does nothing and m_default keeps its initial value.
        int best = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > best) {
                best = it.value();
                m_default = it.key();
            }
        m_xml.writeEmptyElement(QStringLiteral("font"));
        m_xml.writeAttribute(QStringLiteral("family"), m_default.family);
        m_xml.writeAttribute(QStringLiteral("size"), num(m_default.size));
    }

    // Writes the attribute only when it differs from the fallback. For keepAspect, whose fallback
    // is true, only "false" ever appears.
    void flag(const char *name, bool value, bool fallback)
    {
        if (value != fallback)
            m_xml.writeAttribute(QLatin1String(name), value ? QStringLiteral("true") : QStringLiteral("false"));
    }

    void number(const char *name, double value) { m_xml.writeAttribute(QLatin1String(name), num(value)); }

    void writeBand(const Band &b, const Band *master)
    {
        m_xml.writeStartElement(QStringLiteral("band"));
        m_xml.writeAttribute(QStringLiteral("type"), QString::fromLatin1(bandKindName(b.kind)));
        number("height", b.height);
        if (!b.dataset.isEmpty())
            m_xml.writeAttribute(QStringLiteral("dataset"), b.dataset);
        if (!b.groupField.isEmpty())
            m_xml.writeAttribute(QStringLiteral("group"), fieldRef(b.groupDataset, b.groupField));
        // The left side is the master's field, the right side this band's own:
        // orders."ID"=lines."ORDER_ID". Without a master band the word master takes the place of
        // its dataset name.
        if (!b.linkMasterField.isEmpty())
            m_xml.writeAttribute(QStringLiteral("link"),
                                 fieldRef(master ? master->dataset : QStringLiteral("master"), b.linkMasterField)
                                     + QLatin1Char('=') + fieldRef(b.dataset, b.linkDetailField));
        flag("stretch", b.stretch, false);
        flag("firstPageOnly", b.firstPageOnly, false);
        if (b.copies != 1)
            m_xml.writeAttribute(QStringLiteral("copies"), QString::number(b.copies));
        if (b.copyGap != 0)
            number("copyGap", b.copyGap);
        flag("newPage", b.newPage, false);
        flag("repeat", b.repeat, false);
        flag("beside", b.beside, false);
        flag("printEmpty", b.printEmpty, false);
        if (b.printIf.isSet())
            m_xml.writeAttribute(QStringLiteral("printIf"), conditionText(b.printIf));
        for (const ReportObject &o : b.objects)
            writeObject(o);
        m_xml.writeEndElement();
    }

    void box(const QRectF &r)
    {
        number("x", r.x());
        number("y", r.y());
        number("w", r.width());
        number("h", r.height());
    }

    // Must be called right after the element is opened, since attributes cannot follow content.
    void common(const ReportObject &o)
    {
        if (!o.name.isEmpty())
            m_xml.writeAttribute(QStringLiteral("name"), o.name);
        if (o.printIf.isSet())
            m_xml.writeAttribute(QStringLiteral("printIf"), conditionText(o.printIf));
    }

    void writeObject(const ReportObject &o)
    {
        switch (o.kind) {
        // Returns early because a text writes its line width as borderWidth, not as the width
        // attribute used below for the other kinds.
        case ReportObject::Kind::Text: writeText(o); return;
        case ReportObject::Kind::Line:
            m_xml.writeEmptyElement(QStringLiteral("line"));
            common(o);
            // The rectangle holds the two end points, not a box. A rising line has a negative
            // height: top 10 and height -4 give y1 10 and y2 6.
            number("x1", o.rect.left());
            number("y1", o.rect.top());
            number("x2", o.rect.right());
            number("y2", o.rect.bottom());
            break;
        case ReportObject::Kind::Frame:
            m_xml.writeEmptyElement(QStringLiteral("frame"));
            common(o);
            box(o.rect);
            break;
        case ReportObject::Kind::Picture:
            m_xml.writeEmptyElement(QStringLiteral("picture"));
            common(o);
            box(o.rect);
            m_xml.writeAttribute(QStringLiteral("field"), fieldRef(o.pictureDataset, o.pictureField));
            flag("keepAspect", o.keepAspect, true);
            break;
        }
        if (o.lineWidth != 0.2)
            number("width", o.lineWidth);
    }

    // All attributes have to come before writeCharacters, which closes the start tag.
    void writeText(const ReportObject &o)
    {
        m_xml.writeStartElement(QStringLiteral("text"));
        common(o);
        box(o.rect);
        if (!o.format.isEmpty())
            m_xml.writeAttribute(QStringLiteral("format"), o.format);
        if (o.font.family() != m_default.family)
            m_xml.writeAttribute(QStringLiteral("family"), o.font.family());
        if (o.font.pointSizeF() != m_default.size)
            number("size", o.font.pointSizeF());
        flag("bold", o.font.bold(), false);
        flag("italic", o.font.italic(), false);
        flag("underline", o.font.underline(), false);
        // Alignment packs both directions into one value, so each is masked out before comparing.
        // Left and vertically centred write nothing, being the fallbacks.
        const Qt::Alignment h = o.align & Qt::AlignHorizontal_Mask, v = o.align & Qt::AlignVertical_Mask;
        if (h == Qt::AlignHCenter)
            m_xml.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
        else if (h == Qt::AlignRight)
            m_xml.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
        if (v == Qt::AlignTop)
            m_xml.writeAttribute(QStringLiteral("valign"), QStringLiteral("top"));
        else if (v == Qt::AlignBottom)
            m_xml.writeAttribute(QStringLiteral("valign"), QStringLiteral("bottom"));
        flag("wrap", o.wrap, false);
        flag("richText", o.richText, false);
        if (o.color != QColor(Qt::black))
            m_xml.writeAttribute(QStringLiteral("color"), colorText(o.color));
        if (o.fill.isValid())
            m_xml.writeAttribute(QStringLiteral("fill"), colorText(o.fill));
        // All four edges give "all"; otherwise one letter per edge, so left and bottom give "lb".
        // No edges, no attribute.
        if (o.borders) {
            const Qt::Edges all = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
            QString letters;
            if (o.borders == all)
                letters = QStringLiteral("all");
            else {
                if (o.borders & Qt::LeftEdge) letters += QLatin1Char('l');
                if (o.borders & Qt::TopEdge) letters += QLatin1Char('t');
                if (o.borders & Qt::RightEdge) letters += QLatin1Char('r');
                if (o.borders & Qt::BottomEdge) letters += QLatin1Char('b');
            }
            m_xml.writeAttribute(QStringLiteral("border"), letters);
        }
        if (o.lineWidth != 0.2)
            number("borderWidth", o.lineWidth);
        // The stream writer escapes characters such as & and <, so segmentsText supplies plain
        // text.
        m_xml.writeCharacters(segmentsText(o.segments));
        m_xml.writeEndElement();
    }

    const ReportTemplate &m_t;
    // Declared before m_xml, which opens it for writing in its constructor; members are built in
    // this order.
    QByteArray m_out;
    QXmlStreamWriter m_xml;
    FontKey m_default{QStringLiteral("DejaVu Sans"), 9};
};

}  // namespace

// Pieces are joined with nothing between them, so spaces must be in the literals: "Total: "
// followed by a sum gives Total: [SUM(ds."AMOUNT")].
QString segmentsText(const QList<TextSegment> &segments)
{
    QString out;
    for (const TextSegment &s : segments)
        out += expressionText(s);
    return out;
}

QByteArray writeTemplate(const ReportTemplate &t) { return Writer(t).run(); }

}  // namespace reports
