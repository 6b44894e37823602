/*
 * Turns template XML into a ReportTemplate and finds the XML and its background picture, in an
 * override folder or among the built-in resources. loadTemplate picks the file, parseTemplate runs
 * a Parser over it, and the Parser walks the elements in one forward pass, handing bracketed texts
 * and printIf conditions to the small text parsers above it. Those parsers share parseExpression,
 * so an expression means the same in a text as in a condition. Within the Parser the first error
 * is kept and ends the reading. Rules that need all the bands are checked after the last element.
 */
#include "templateparser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>

namespace reports {

const Band *ReportTemplate::band(BandKind kind) const
{
    // Bands are searched in template order, so for kinds that may occur several times, such as
    // Detail or GroupHeader, this gives the first one. Null when there is none.
    for (const Band &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

QList<ReportObject *> ReportTemplate::objectsNamed(const QString &objectName)
{
    QList<ReportObject *> found;
    // The pointers lead into this template's own lists, so they are good only until bands or
    // objects are added or removed. An unnamed object never matches, even when objectName is
    // empty.
    for (Band &b : bands)
        for (ReportObject &o : b.objects)
            if (!o.name.isEmpty() && o.name.compare(objectName, Qt::CaseInsensitive) == 0)
                found << &o;
    return found;
}

const char *bandKindName(BandKind kind)
{
    // These are the spellings the type attribute uses, so a new kind needs an entry both here and
    // in the table in readBand. checkBands puts them in its messages.
    switch (kind) {
    case BandKind::Title: return "title";
    case BandKind::PageHeader: return "pageheader";
    case BandKind::ColumnHeader: return "columnheader";
    case BandKind::GroupHeader: return "groupheader";
    case BandKind::Master: return "master";
    case BandKind::DetailHeader: return "detailheader";
    case BandKind::Detail: return "detail";
    case BandKind::DetailFooter: return "detailfooter";
    case BandKind::GroupFooter: return "groupfooter";
    case BandKind::Summary: return "summary";
    case BandKind::PageFooter: return "pagefooter";
    }
    return "";
}

bool parseFieldReference(const QString &refIn, QString *dataset, QString *field)
{
    const QString ref = refIn.trimmed();
    // The split is at the first dot, so a quoted field may contain dots itself: sale."A.B" gives
    // dataset sale and field A.B. A missing dot (-1), a leading one and a trailing one are all
    // refused.
    const int dot = ref.indexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == ref.size() - 1)
        return false;
    QString ds = ref.left(dot).trimmed();
    QString f = ref.mid(dot + 1).trimmed();
    // Three characters is the shortest quoted name with something in it; a lone quote and an empty
    // pair are refused. For "NO" the size is 4, and mid(1, 2) leaves NO.
    if (f.startsWith(QLatin1Char('"'))) {
        if (f.size() < 3 || !f.endsWith(QLatin1Char('"')))
            return false;
        f = f.mid(1, f.size() - 2);
    }
    // The outputs are written only after this last check, so a failed call leaves the caller's
    // strings as they were.
    if (ds.isEmpty() || f.isEmpty() || ds.contains(QLatin1Char('"')) || f.contains(QLatin1Char('"')))
        return false;
    *dataset = ds;
    *field = f;
    return true;
}

namespace {

// Tries the fixed words first, then the aggregate functions, then a dataset.field reference.
// Keywords match in any letter case through the upper-cased copy, while dataset and field names
// are cut from expr and keep the case they were written in.
std::optional<TextSegment> parseExpression(const QString &exprIn)
{
    using K = TextSegment::Kind;
    const QString expr = exprIn.trimmed();
    const QString upper = expr.toUpper();
    static const QHash<QString, K> plain = {
        {QStringLiteral("LINE"), K::Line}, {QStringLiteral("RECNO"), K::RecNo},
        {QStringLiteral("PAGE"), K::Page}, {QStringLiteral("PAGES"), K::Pages},
        {QStringLiteral("SECTIONPAGE"), K::SectionPage}, {QStringLiteral("SECTIONPAGES"), K::SectionPages},
        {QStringLiteral("DATE"), K::Date}, {QStringLiteral("TIME"), K::Time},
        {QStringLiteral("COPY"), K::Copy},
    };
    TextSegment seg;
    if (auto it = plain.find(upper); it != plain.end()) {
        seg.kind = it.value();
        return seg;
    }
    static const QHash<QString, K> aggregates = {
        {QStringLiteral("SUM"), K::Sum}, {QStringLiteral("COUNT"), K::Count},
        {QStringLiteral("AVG"), K::Avg}, {QStringLiteral("MIN"), K::Min}, {QStringLiteral("MAX"), K::Max},
    };
    const int open = expr.indexOf(QLatin1Char('('));
    // A quoted field with parentheses, such as sale."TOTAL (NET)", ends in a quote and not in a
    // parenthesis, so it passes on to the field branch below. An unknown word before the
    // parenthesis is an error, not a field.
    if (open > 0 && expr.endsWith(QLatin1Char(')'))) {
        const auto it = aggregates.find(upper.left(open).trimmed());
        if (it == aggregates.end())
            return std::nullopt;
        seg.kind = it.value();
        // The text between the outer parentheses. SUM(sale."TOTAL") is 17 characters long with
        // open at 3, so this takes 12 characters from position 4: sale."TOTAL".
        const QString arg = expr.mid(open + 1, expr.size() - open - 2).trimmed();
        if (seg.kind == K::Count) {
            // COUNT() counts master rows; COUNT(ds) the rows of that dataset.
            if (arg.contains(QLatin1Char('.')) && !parseFieldReference(arg, &seg.dataset, &seg.field))
                return std::nullopt;
            if (!arg.contains(QLatin1Char('.')))
                seg.dataset = arg;
            return seg;
        }
        // Unlike COUNT, the other aggregates need a field to work on, so an empty argument or a
        // bare dataset name fails here.
        if (!parseFieldReference(arg, &seg.dataset, &seg.field))
            return std::nullopt;
        return seg;
    }
    seg.kind = K::Field;
    if (!parseFieldReference(expr, &seg.dataset, &seg.field))
        return std::nullopt;
    return seg;
}

}  // namespace

std::optional<QList<TextSegment>> parseTextSegments(const QString &text, QString *error)
{
    // Literal text gathers in one string until an expression interrupts it. No [sale."NO"] /
    // [PAGE] becomes four segments: the literal "No ", a Field, the literal " / " and a Page.
    QList<TextSegment> out;
    QString literal;
    auto flush = [&] {
        // Empty literals are dropped so that a text made of one expression yields exactly one
        // segment, which is what isSingleExpression looks for.
        if (!literal.isEmpty()) {
            TextSegment s;
            s.text = literal;
            out << s;
            literal.clear();
        }
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A closing bracket has no meaning outside an expression and is copied like any other
        // character; only the opening one needs doubling.
        if (c != QLatin1Char('[')) {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('[')) {  // "[[" prints "["
            literal += c;
            ++i;
            continue;
        }
        // The closing bracket outside a quoted field name.
        int end = -1;
        // Each quote flips this, so the bracket in [sale."A]B"] does not end the expression. With
        // an unpaired quote the rest counts as quoted, and the text is reported as unclosed.
        bool quoted = false;
        for (int j = i + 1; j < text.size(); ++j) {
            if (text[j] == QLatin1Char('"'))
                quoted = !quoted;
            else if (text[j] == QLatin1Char(']') && !quoted) {
                end = j;
                break;
            }
        }
        if (end < 0) {
            if (error)
                *error = QStringLiteral("Kapanmayan ifade: %1").arg(text.mid(i));
            return std::nullopt;
        }
        const QString inner = text.mid(i + 1, end - i - 1);
        const auto seg = parseExpression(inner);
        if (!seg) {
            if (error)
                *error = QStringLiteral("Anlaşılmayan ifade: [%1]").arg(inner);
            return std::nullopt;
        }
        flush();
        out << *seg;
        // The loop's own increment then steps over the closing bracket.
        i = end;
    }
    // Stores the text after the last expression. An empty text gives an empty list, which is a
    // success and not nullopt.
    flush();
    return out;
}

namespace {

// One operand of a condition from `pos`: [expression], 'text', "text", or a bare word or number.
std::optional<TextSegment> conditionOperand(const QString &t, int &pos, QString *error)
{
    // On success pos is left just behind the operand, where the caller goes on reading. Unlike
    // parseTextSegments, error is written without a null test, so the caller has to pass a real
    // string.
    while (pos < t.size() && t[pos].isSpace())
        ++pos;
    if (pos >= t.size()) {
        *error = QStringLiteral("Koşulda değer eksik: %1").arg(t);
        return std::nullopt;
    }
    const QChar c = t[pos];
    TextSegment literal;
    if (c == QLatin1Char('[')) {
        bool quoted = false;
        for (int j = pos + 1; j < t.size(); ++j) {
            if (t[j] == QLatin1Char('"'))
                quoted = !quoted;
            else if (t[j] == QLatin1Char(']') && !quoted) {
                // The position moves past the bracket before the expression is parsed. The search
                // for that bracket follows the same quote rule as parseTextSegments.
                const QString inner = t.mid(pos + 1, j - pos - 1);
                pos = j + 1;
                if (auto seg = parseExpression(inner))
                    return seg;
                *error = QStringLiteral("Anlaşılmayan ifade: [%1]").arg(inner);
                return std::nullopt;
            }
        }
        *error = QStringLiteral("Kapanmayan ifade: %1").arg(t.mid(pos));
        return std::nullopt;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // The closing quote must be the same character as the opening one, so each kind may stand
        // inside the other. There is no escape for a quote within its own kind.
        const int end = int(t.indexOf(c, pos + 1));
        if (end < 0) {
            *error = QStringLiteral("Kapanmayan tırnak: %1").arg(t.mid(pos));
            return std::nullopt;
        }
        literal.text = t.mid(pos + 1, end - pos - 1);
        pos = end + 1;
        return literal;
    }
    // A bare word ends at a space or at the first character of an operator, so 5<[sale."NO"] needs
    // no spaces. It stays literal text: PAGE without brackets is the word, not the page number.
    const int start = pos;
    while (pos < t.size() && !t[pos].isSpace() && !QStringLiteral("=<>!").contains(t[pos]))
        ++pos;
    literal.text = t.mid(start, pos - start);
    return literal;
}

}  // namespace

// Reads an optional "not ", one operand, and then perhaps an operator with a second operand. not
// [sale."TOTAL"] >= 100 gives negate, a Field on the left, op ">=" and the Literal text 100 on the
// right. Empty text is an error, because the first operand is missing.
std::optional<Condition> parseCondition(const QString &text, QString *error)
{
    QString ignored;
    // Gives conditionOperand a string to write to even when the caller passed no error pointer.
    QString &why = error ? *error : ignored;
    Condition c;
    // The trimmed source is kept because Condition::isSet tells a real condition from none by this
    // text.
    c.text = text.trimmed();
    QString rest = c.text;
    // The space belongs to the prefix, so a word that merely begins with "not" is left alone.
    if (rest.startsWith(QLatin1String("not "), Qt::CaseInsensitive)) {
        c.negate = true;
        rest = rest.mid(4);
    }
    int pos = 0;
    auto left = conditionOperand(rest, pos, &why);
    if (!left)
        return std::nullopt;
    c.left = *left;
    while (pos < rest.size() && rest[pos].isSpace())
        ++pos;
    // With nothing after the first operand, op stays empty, which is how Condition marks the test
    // of a single expression.
    if (pos < rest.size()) {
        // Two-character operators come before their one-character beginnings. If "<" were tried
        // first, "<= 5" would match it and leave "= 5" to be read as the right operand.
        for (const char *op : {"<>", "!=", "<=", ">=", "=", "<", ">"}) {
            if (rest.mid(pos).startsWith(QLatin1String(op))) {
                // Both spellings of "not equal" are stored as "<>", so conditions that differ only
                // in that compare as equal and later code has one form to handle.
                c.op = QString::fromLatin1(op) == QLatin1String("!=") ? QStringLiteral("<>") : QString::fromLatin1(op);
                pos += int(qstrlen(op));
                break;
            }
        }
        if (c.op.isEmpty()) {
            why = QStringLiteral("Koşulda karşılaştırma = <> < <= > >= olmalı: %1").arg(text);
            return std::nullopt;
        }
        auto right = conditionOperand(rest, pos, &why);
        if (!right)
            return std::nullopt;
        c.right = *right;
        while (pos < rest.size() && rest[pos].isSpace())
            ++pos;
        // Catches an unquoted value of several words: in [sale."KIND"] = cash sale the right
        // operand is cash, and sale is left over. Quotes around the value make it one operand.
        if (pos < rest.size()) {
            why = QStringLiteral("Koşulun sonunda fazlalık var: %1").arg(text);
            return std::nullopt;
        }
    }
    return c;
}

namespace {

// Holds the state of a single pass over one document, so an instance is good for one run. Each
// read method starts on its element's start tag and, when it succeeds, leaves the reader on the
// matching end tag; the loops rely on that to find the next sibling.
class Parser {
public:
    explicit Parser(const QByteArray &xml) : m_xml(xml) {}

    std::optional<ReportTemplate> run(QString *error)
    {
        // Empty input and XML broken before the root also end up here, and the message about the
        // root is the one reported, since the first error wins.
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("report")) {
            fail(QStringLiteral("Kök öğe <report> olmalı."));
        } else {
            m_t.name = attr(QStringLiteral("name"));
            m_t.title = attr(QStringLiteral("title"));
            // Set before any element is read. A text object copies this font when it is read, so a
            // font element affects just the bands that follow it.
            m_defaultFont = QFont(QStringLiteral("DejaVu Sans"), 9);
            while (ok() && m_xml.readNextStartElement()) {
                const auto n = m_xml.name();
                if (n == QLatin1String("page"))
                    readPage();
                else if (n == QLatin1String("font"))
                    readDefaultFont();
                else if (n == QLatin1String("dataset"))
                    readDataset();
                else if (n == QLatin1String("band"))
                    readBand();
                else
                    fail(QStringLiteral("Bilinmeyen öğe <%1>.").arg(n.toString()));
            }
        }
        // The loop ends in the same way at the closing tag and at malformed XML, so the reader has
        // to be asked which it was.
        if (ok() && m_xml.hasError())
            fail(m_xml.errorString());
        // Has to wait for the last element, because a detail header may stand before the detail
        // band it belongs to.
        if (ok())
            checkBands();
        if (!ok()) {
            if (error)
                *error = m_error;
            return std::nullopt;
        }
        return m_t;
    }

private:
    bool ok() const { return m_error.isEmpty(); }

    // Only the first message is kept, as later ones are often consequences of it. The call does
    // not stop its caller: the rest of the method still runs, and the loops end when they next
    // test ok(). The line number is where the reader stands now.
    void fail(const QString &message)
    {
        if (ok())
            m_error = QStringLiteral("Satır %1: %2").arg(m_xml.lineNumber()).arg(message);
    }

    // A missing attribute reads as an empty string here; use has() where absent and empty must
    // differ.
    QString attr(const QString &name) const { return m_xml.attributes().value(name).toString(); }
    bool has(const QString &name) const { return m_xml.attributes().hasAttribute(name); }

    // The fallback is for a missing attribute only. Text that is not a number records an error and
    // returns 0. Decimals take a point whatever the system's locale, so 0.2 is read and 0,2 is
    // refused.
    double number(const QString &name, double fallback)
    {
        if (!has(name))
            return fallback;
        bool okNum = false;
        const double v = attr(name).trimmed().toDouble(&okNum);
        if (!okNum)
            fail(QStringLiteral("%1 sayı olmalı: \"%2\"").arg(name, attr(name)));
        return v;
    }

    bool flag(const QString &name, bool fallback)
    {
        if (!has(name))
            return fallback;
        // An attribute that is present but empty is an error and does not mean true.
        const QString v = attr(name).trimmed().toLower();
        if (v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes"))
            return true;
        if (v == QLatin1String("false") || v == QLatin1String("0") || v == QLatin1String("no"))
            return false;
        fail(QStringLiteral("%1 true ya da false olmalı: \"%2\"").arg(name, attr(name)));
        return fallback;
    }

    void readPage()
    {
        static const QHash<QString, QSizeF> sizes = {
            {QStringLiteral("A3"), {297, 420}}, {QStringLiteral("A4"), {210, 297}},
            {QStringLiteral("A5"), {148, 210}}, {QStringLiteral("A6"), {105, 148}},
            {QStringLiteral("LETTER"), {215.9, 279.4}}, {QStringLiteral("LEGAL"), {215.9, 355.6}},
        };
        PageSetup &p = m_t.page;
        if (has(QStringLiteral("size"))) {
            const QString s = attr(QStringLiteral("size")).trimmed().toUpper();
            if (sizes.contains(s)) {
                p.size = sizes.value(s);
            } else {
                // A size that is not in the table is width and height in millimetres. The text was
                // upper-cased above, so 210x99 arrives as 210X99 and splits into 210 and 99.
                const QStringList wh = s.split(QLatin1Char('X'));
                bool okW = false, okH = false;
                if (wh.size() == 2)
                    p.size = QSizeF(wh[0].toDouble(&okW), wh[1].toDouble(&okH));
                // With other than two parts both flags are still false, so this one test covers a
                // wrong shape, text that is not a number, and a zero or negative side.
                if (!okW || !okH || p.size.isEmpty())
                    fail(QStringLiteral("Bilinmeyen kağıt boyu: %1").arg(s));
            }
        }
        // Only the flag is set; the size keeps its order and PageSetup::paperSize swaps the sides
        // when asked. A4 in landscape stays 210 by 297 here and comes out as 297 by 210 there.
        const QString o = attr(QStringLiteral("orientation")).trimmed().toLower();
        if (o == QLatin1String("landscape"))
            p.landscape = true;
        else if (!o.isEmpty() && o != QLatin1String("portrait"))
            fail(QStringLiteral("orientation portrait ya da landscape olmalı."));
        if (has(QStringLiteral("margins"))) {
            // simplified() reduces runs of spaces and line breaks to one space, so the split gives
            // no empty parts between numbers. An empty attribute still gives one empty part, which
            // fails as a number.
            const QStringList parts = attr(QStringLiteral("margins")).simplified().split(QLatin1Char(' '));
            QList<double> m;
            for (const QString &part : parts) {
                bool okM = false;
                m << part.toDouble(&okM);
                if (!okM)
                    fail(QStringLiteral("margins sayılardan oluşmalı."));
            }
            if (m.size() == 1)
                p.marginLeft = p.marginTop = p.marginRight = p.marginBottom = m[0];
            else if (m.size() == 4) {
                p.marginLeft = m[0];
                p.marginTop = m[1];
                p.marginRight = m[2];
                p.marginBottom = m[3];
            } else
                fail(QStringLiteral("margins bir ya da dört sayı olmalı (sol üst sağ alt)."));
        }
        // Just the name is stored. The picture itself is read by loadTemplate, which knows the
        // override folder; after parseTemplate alone the image is null.
        if (has(QStringLiteral("background")))
            m_t.background.file = attr(QStringLiteral("background")).trimmed();
        m_xml.skipCurrentElement();
    }

    // Changes only what the element mentions; each other property keeps the value f came with.
    // That lets one method serve both the default font and a text that departs from it.
    void applyFont(QFont &f)
    {
        if (has(QStringLiteral("family")))
            f.setFamily(attr(QStringLiteral("family")));
        if (has(QStringLiteral("size"))) {
            const double s = number(QStringLiteral("size"), 9);
            if (s <= 0)
                fail(QStringLiteral("Yazı boyu sıfırdan büyük olmalı."));
            else
                f.setPointSizeF(s);
        }
        f.setBold(flag(QStringLiteral("bold"), f.bold()));
        f.setItalic(flag(QStringLiteral("italic"), f.italic()));
        f.setUnderline(flag(QStringLiteral("underline"), f.underline()));
    }

    void readDefaultFont()
    {
        applyFont(m_defaultFont);
        m_xml.skipCurrentElement();
    }

    void readDataset()
    {
        DatasetDefinition d;
        d.name = attr(QStringLiteral("name")).trimmed();
        if (d.name.isEmpty())
            fail(QStringLiteral("<dataset> için name gerekli."));
        // Names are compared without case because Report keeps rows under the upper-cased name,
        // where two such datasets would share one entry.
        for (const DatasetDefinition &other : std::as_const(m_t.datasets))
            if (other.name.compare(d.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("Aynı adda iki veri kümesi: %1").arg(d.name));
        // Must come after the name is read: readElementText moves the reader to the end tag, where
        // the attributes are gone. A child element inside the SQL is a reader error, which run
        // reports.
        d.sql = m_xml.readElementText().trimmed();
        m_t.datasets << d;
    }

    void readBand()
    {
        static const QHash<QString, BandKind> kinds = {
            {QStringLiteral("title"), BandKind::Title},
            {QStringLiteral("pageheader"), BandKind::PageHeader},
            {QStringLiteral("columnheader"), BandKind::ColumnHeader},
            {QStringLiteral("groupheader"), BandKind::GroupHeader},
            {QStringLiteral("master"), BandKind::Master},
            {QStringLiteral("detailheader"), BandKind::DetailHeader},
            {QStringLiteral("detail"), BandKind::Detail},
            {QStringLiteral("detailfooter"), BandKind::DetailFooter},
            {QStringLiteral("groupfooter"), BandKind::GroupFooter},
            {QStringLiteral("summary"), BandKind::Summary},
            {QStringLiteral("pagefooter"), BandKind::PageFooter},
        };
        Band b;
        const QString type = attr(QStringLiteral("type")).trimmed().toLower();
        if (!kinds.contains(type)) {
            fail(QStringLiteral("Bilinmeyen bant türü: \"%1\"").arg(type));
            // The element is left half read, which does no harm because the recorded error ends
            // the loop in run.
            return;
        }
        b.kind = kinds.value(type);
        b.height = number(QStringLiteral("height"), 5);
        b.stretch = flag(QStringLiteral("stretch"), false);
        b.firstPageOnly = flag(QStringLiteral("firstPageOnly"), false);
        // The fraction is cut off, so 2.9 gives 2 copies, and 0.5 gives 0, which the check below
        // refuses.
        b.copies = int(number(QStringLiteral("copies"), 1));
        b.copyGap = number(QStringLiteral("copyGap"), 0);
        b.dataset = attr(QStringLiteral("dataset")).trimmed();
        b.newPage = flag(QStringLiteral("newPage"), false);
        b.repeat = flag(QStringLiteral("repeat"), false);
        b.beside = flag(QStringLiteral("beside"), false);
        b.printEmpty = flag(QStringLiteral("printEmpty"), false);
        b.printIf = condition();
        const bool detailPart = b.kind == BandKind::Detail || b.kind == BandKind::DetailHeader
                                || b.kind == BandKind::DetailFooter;
        if (b.height < 0 || b.copies < 1)
            fail(QStringLiteral("height sıfırdan küçük, copies birden küçük olamaz."));
        if ((b.kind == BandKind::Master || detailPart) && b.dataset.isEmpty())
            fail(QStringLiteral("%1 bandı için dataset gerekli.").arg(type));
        // newPage, repeat, beside and printEmpty are refused on bands they do not apply to, so a
        // misplaced flag shows up as an error on loading and not as a layout that ignores it.
        if (b.newPage && b.kind != BandKind::GroupHeader && b.kind != BandKind::Master)
            fail(QStringLiteral("newPage yalnız groupheader ve master bantlarında olur."));
        if (b.repeat && b.kind != BandKind::GroupHeader && b.kind != BandKind::DetailHeader)
            fail(QStringLiteral("repeat yalnız groupheader ve detailheader bantlarında olur."));
        if (b.beside && b.kind != BandKind::Detail)
            fail(QStringLiteral("beside yalnız detail bandında olur."));
        if (b.printEmpty && b.kind != BandKind::Detail)
            fail(QStringLiteral("printEmpty yalnız detail bandında olur."));
        if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) {
            if (!parseFieldReference(attr(QStringLiteral("group")), &b.groupDataset, &b.groupField))
                fail(QStringLiteral("%1 bandı için group=\"veri.ALAN\" gerekli.").arg(type));
        }
        // The right side must name this band's own dataset, so b.dataset has to be read before.
        // With dataset sale, client.NO=sale.CLIENT sets linkMasterField to NO and linkDetailField
        // to CLIENT. A field name containing "=" splits into more than two parts and is refused.
        if (has(QStringLiteral("link"))) {
            // link="master.FIELD=detail.FIELD"
            const QStringList sides = attr(QStringLiteral("link")).split(QLatin1Char('='));
            QString ds1, ds2;
            if (sides.size() != 2 || !parseFieldReference(sides[0], &ds1, &b.linkMasterField)
                || !parseFieldReference(sides[1], &ds2, &b.linkDetailField)
                || ds2.compare(b.dataset, Qt::CaseInsensitive) != 0)
                fail(QStringLiteral("link \"ana.ALAN=%1.ALAN\" biçiminde olmalı.").arg(b.dataset));
        }
        // The band's attributes must all be read by now, since stepping into the children moves
        // the reader off the band's start tag.
        while (ok() && m_xml.readNextStartElement())
            readObject(b);
        // Detail parts and group bands may repeat, for several sections or nested groups; the
        // other kinds are limited to one. The band is added after this check, so it is compared
        // with earlier bands and not with itself.
        if (!detailPart && b.kind != BandKind::GroupHeader && b.kind != BandKind::GroupFooter)
            for (const Band &other : std::as_const(m_t.bands))
                if (other.kind == b.kind)
                    fail(QStringLiteral("%1 bandından yalnız bir tane olabilir.").arg(type));
        m_t.bands << b;
    }

    Condition condition()
    {
        // Without the attribute the default Condition has no text, so isSet() is false and the
        // item always prints. An attribute that is present but empty goes to the parser and is an
        // error.
        if (!has(QStringLiteral("printIf")))
            return {};
        QString error;
        auto c = parseCondition(attr(QStringLiteral("printIf")), &error);
        if (!c) {
            fail(QStringLiteral("printIf: %1").arg(error));
            return {};
        }
        return *c;
    }

    // A missing side counts as 0 here; for a missing w or h the size check at the end of
    // readObject then reports it.
    QRectF box()
    {
        return QRectF(number(QStringLiteral("x"), 0), number(QStringLiteral("y"), 0),
                      number(QStringLiteral("w"), 0), number(QStringLiteral("h"), 0));
    }

    void readObject(Band &b)
    {
        ReportObject o;
        const auto n = m_xml.name();
        o.name = attr(QStringLiteral("name")).trimmed();
        // For lines and frames the thickness comes from width. Texts overwrite it below from
        // borderWidth.
        o.lineWidth = number(QStringLiteral("width"), 0.2);
        o.printIf = condition();
        if (n == QLatin1String("text")) {
            o.kind = ReportObject::Kind::Text;
            o.rect = box();
            o.font = m_defaultFont;
            applyFont(o.font);
            o.format = attr(QStringLiteral("format"));
            o.wrap = flag(QStringLiteral("wrap"), false);
            o.richText = flag(QStringLiteral("richText"), false);
            o.lineWidth = number(QStringLiteral("borderWidth"), 0.2);
            Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignVCenter;
            const QString align = attr(QStringLiteral("align")).toLower();
            if (align == QLatin1String("center"))
                h = Qt::AlignHCenter;
            else if (align == QLatin1String("right"))
                h = Qt::AlignRight;
            else if (!align.isEmpty() && align != QLatin1String("left"))
                fail(QStringLiteral("align left, center ya da right olmalı."));
            const QString valign = attr(QStringLiteral("valign")).toLower();
            if (valign == QLatin1String("top"))
                v = Qt::AlignTop;
            else if (valign == QLatin1String("bottom"))
                v = Qt::AlignBottom;
            else if (!valign.isEmpty() && valign != QLatin1String("center"))
                fail(QStringLiteral("valign top, center ya da bottom olmalı."));
            o.align = h | v;
            if (has(QStringLiteral("color")))
                o.color = QColor(attr(QStringLiteral("color")));
            if (has(QStringLiteral("fill")))
                o.fill = QColor(attr(QStringLiteral("fill")));
            // An absent fill stays invalid, which means transparent, so fill is tested only when
            // it was written. The text colour starts as valid black and needs no such exception.
            if (!o.color.isValid() || (has(QStringLiteral("fill")) && !o.fill.isValid()))
                fail(QStringLiteral("Renk #rrggbb ya da bir renk adı olmalı."));
            const QString border = attr(QStringLiteral("border")).toLower();
            // Tested as a whole word first, because read letter by letter the "a" would be
            // refused. Otherwise each letter adds one edge in any order: "tb" gives top and
            // bottom.
            if (border == QLatin1String("all"))
                o.borders = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
            else
                for (const QChar c : border) {
                    if (c == QLatin1Char('l')) o.borders |= Qt::LeftEdge;
                    else if (c == QLatin1Char('t')) o.borders |= Qt::TopEdge;
                    else if (c == QLatin1Char('r')) o.borders |= Qt::RightEdge;
                    else if (c == QLatin1Char('b')) o.borders |= Qt::BottomEdge;
                    else fail(QStringLiteral("border \"all\" ya da l, t, r, b harfleri olmalı."));
                }
            QString error;
            // Read last, because it takes the reader to the end tag and the attributes are lost.
            // The text is not trimmed: spaces or line breaks around a lone expression become
            // literals, and the object is then no longer a single expression.
            const auto segs = parseTextSegments(m_xml.readElementText(), &error);
            if (!segs)
                fail(error);
            else
                o.segments = *segs;
        } else if (n == QLatin1String("line")) {
            o.kind = ReportObject::Kind::Line;
            // Built from two points, so the sizes are differences: a level line has height 0, and
            // one drawn from x 100 to x 0 has width -100. Do not normalise it, or a slanting line
            // may change direction.
            o.rect = QRectF(QPointF(number(QStringLiteral("x1"), 0), number(QStringLiteral("y1"), 0)),
                            QPointF(number(QStringLiteral("x2"), 0), number(QStringLiteral("y2"), 0)));
            m_xml.skipCurrentElement();
        } else if (n == QLatin1String("frame")) {
            o.kind = ReportObject::Kind::Frame;
            o.rect = box();
            m_xml.skipCurrentElement();
        } else if (n == QLatin1String("picture")) {
            o.kind = ReportObject::Kind::Picture;
            o.rect = box();
            o.keepAspect = flag(QStringLiteral("keepAspect"), true);
            if (!parseFieldReference(attr(QStringLiteral("field")), &o.pictureDataset, &o.pictureField))
                fail(QStringLiteral("<picture> için field=\"veri.ALAN\" gerekli."));
            m_xml.skipCurrentElement();
        } else {
            fail(QStringLiteral("Bilinmeyen nesne <%1>.").arg(n.toString()));
            return;
        }
        // Lines are left out because a zero or negative width or height is normal for them.
        if (o.kind != ReportObject::Kind::Line && (o.rect.width() <= 0 || o.rect.height() <= 0))
            fail(QStringLiteral("<%1> için w ve h sıfırdan büyük olmalı.").arg(n.toString()));
        b.objects << o;
    }

    // Sets m_error directly instead of calling fail, as the reader is at the end of the document
    // by now and its line number would point to the wrong place.
    void checkBands()
    {
        const Band *master = m_t.masterBand();
        bool detailSeen = false;
        for (const Band &b : std::as_const(m_t.bands)) {
            const QString kind = QString::fromLatin1(bandKindName(b.kind));
            // The master band may stand anywhere in the template; only its presence counts.
            if (!master && (b.kind == BandKind::Detail || b.kind == BandKind::DetailHeader
                            || b.kind == BandKind::DetailFooter || b.kind == BandKind::GroupHeader
                            || b.kind == BandKind::GroupFooter)) {
                m_error = QStringLiteral("%1 bandı bir master bandı ister.").arg(kind);
                return;
            }
            if (b.kind == BandKind::DetailHeader || b.kind == BandKind::DetailFooter) {
                // Searches all the bands, so the header or footer may stand before its detail
                // band. Names match in any letter case.
                const bool known = std::any_of(m_t.bands.cbegin(), m_t.bands.cend(), [&](const Band &d) {
                    return d.kind == BandKind::Detail && d.dataset.compare(b.dataset, Qt::CaseInsensitive) == 0;
                });
                if (!known) {
                    m_error = QStringLiteral("%1 bandının dataset'i bir detail bandınınki olmalı: %2").arg(kind, b.dataset);
                    return;
                }
            }
            if (b.kind == BandKind::Detail) {
                // Here the order does count: the band is placed next to an earlier section.
                // detailSeen is set after the test, so the first detail band cannot be beside
                // itself.
                if (b.beside && !detailSeen) {
                    m_error = QStringLiteral("beside bandının yanına konacağı bir detail bandı önce gelmeli.");
                    return;
                }
                detailSeen = true;
            }
        }
    }

    QXmlStreamReader m_xml;
    ReportTemplate m_t;
    QFont m_defaultFont;
    // The first error, and the flag for having one: while it is empty, reading goes on. fail
    // always adds the line prefix, so even an empty message counts.
    QString m_error;
};

}  // namespace

std::optional<ReportTemplate> parseTemplate(const QByteArray &xml, QString *error)
{
    return Parser(xml).run(error);
}

namespace {

QString withSuffix(const QString &name)
{
    // Lets callers name a template with or without the extension; one that is there keeps its
    // letter case.
    return name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".xml");
}

}  // namespace

std::optional<ReportTemplate> loadTemplate(const QString &name, const QString &overrideFolder, QString *error)
{
    const QString fileName = withSuffix(name);
    QString path;
    // Existence alone decides. A file in the override folder that cannot be opened or parsed makes
    // the load fail, and the built-in template of that name is not tried instead.
    if (!overrideFolder.isEmpty() && QFileInfo::exists(QDir(overrideFolder).filePath(fileName)))
        path = QDir(overrideFolder).filePath(fileName);
    else
        path = QStringLiteral(":/reports/templates/") + fileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Rapor şablonu bulunamadı: %1").arg(name);
        return std::nullopt;
    }
    QString parseError;
    auto t = parseTemplate(file.readAll(), &parseError);
    if (!t) {
        if (error)
            *error = QStringLiteral("Rapor şablonu okunamadı (%1): %2").arg(path, parseError);
        return std::nullopt;
    }
    // A template without a name of its own takes the file's, less the last extension:
    // month.end.xml gives month.end.
    if (t->name.isEmpty())
        t->name = QFileInfo(fileName).completeBaseName();
    // A missing or unreadable picture leaves a null image and does not fail the load.
    t->background.image = backgroundPicture(t->background.file, overrideFolder);
    return t;
}

QImage backgroundPicture(const QString &file, const QString &overrideFolder)
{
    // A name, never a path: a template names a picture beside it, not any file of the machine.
    const QString name = QFileInfo(file).fileName();
    // Also the way out for a template without a background, and for a value ending in a slash,
    // which has no file name part.
    if (name.isEmpty())
        return {};
    const QString own = overrideFolder.isEmpty() ? QString() : QDir(overrideFolder).filePath(name);
    QImage image;
    if (!own.isEmpty() && QFileInfo::exists(own))
        image.load(own);
    // Unlike the template itself, a picture in the override folder that fails to load falls back
    // to the built-in one of the same name.
    if (image.isNull())
        image.load(QStringLiteral(":/reports/templates/") + name);
    return image;
}

QStringList builtInTemplates()
{
    QStringList names;
    // Only the resources are listed, not an override folder. The extension is removed, and
    // loadTemplate adds it again when given one of these names.
    const QStringList files = QDir(QStringLiteral(":/reports/templates")).entryList({QStringLiteral("*.xml")});
    for (const QString &f : files)
        names << QFileInfo(f).completeBaseName();
    return names;
}

}  // namespace reports
