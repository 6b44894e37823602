// A report template in memory: page set-up, datasets, bands and the objects printed on them.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace reports {

// One piece of a text object: literal text, or an expression evaluated for each printed band.
struct TextSegment {
    enum class Kind {
        Literal,
        Field,      // dataset."FIELD"
        Line,       // row number within the innermost group (the whole list when there is none)
        RecNo,      // row number over the whole dataset
        Page,       // page number
        Pages,      // page count, known once the whole report is laid out
        SectionPage,   // page number within the pages of one group or row that starts a page
        SectionPages,  // and their count: "Sayfa 1 / 2" on each student's statement
        Date,       // print date
        Time,       // print time
        Copy,       // copy number of a band printed several times
        Sum,
        Count,
        Avg,
        Min,
        Max,
    };
    Kind kind = Kind::Literal;
    QString text;     // Literal: the text
    QString dataset;  // Field and aggregates: dataset name (Count: may be empty = the master)
    QString field;    // Field and aggregates

    bool operator==(const TextSegment &) const = default;
};

// When a band or an object prints: `[expression] op value`, or one expression alone (printed
// when it is neither empty nor zero); "not " in front turns it round. Empty: always.
struct Condition {
    QString text;      // as written in the template
    bool negate = false;
    TextSegment left;
    QString op;        // "", "=", "<>", "<", "<=", ">", ">="
    TextSegment right; // an expression, or a Literal number or text

    bool isSet() const { return !text.isEmpty(); }
    // The same test, however it was spelled.
    bool operator==(const Condition &o) const
    {
        return isSet() == o.isSet() && negate == o.negate && left == o.left && op == o.op && right == o.right;
    }
};

struct ReportObject {
    enum class Kind { Text, Line, Frame, Picture };
    Kind kind = Kind::Text;
    QString name;        // callers may replace the text of a named object before printing
    QRectF rect;         // mm, relative to the band's top-left; a line runs from topLeft to bottomRight
    // Text
    QList<TextSegment> segments;
    QString format;      // number pattern (#.###,##) or date pattern (dd.MM.yyyy)
    QFont font;          // point size as printed
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    // The value is formatted text (HTML, or Markdown as the note editors store it): laid out as a
    // document with its bold, italic and paragraphs, growing a stretching band like a wrap text.
    bool richText = false;
    QColor color = Qt::black;
    QColor fill;         // invalid: transparent
    // Borders of a text box: any of Qt::Edge flags; frames draw all four.
    Qt::Edges borders;
    double lineWidth = 0.2;  // mm, for lines, frames and borders
    // Picture
    QString pictureDataset;
    QString pictureField;
    bool keepAspect = true;
    Condition printIf;

    bool operator==(const ReportObject &) const = default;

    // Whole text is one expression: exports keep the typed value (numbers stay numbers).
    bool isSingleExpression() const
    {
        return segments.size() == 1 && segments[0].kind != TextSegment::Kind::Literal;
    }
};

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Master,
    DetailHeader,
    Detail,
    DetailFooter,
    GroupFooter,
    Summary,
    PageFooter,
};

struct Band {
    BandKind kind = BandKind::Master;
    double height = 5;             // mm
    bool stretch = false;          // grows to fit wrapped texts
    bool firstPageOnly = false;    // page header: print on the first page only
    int copies = 1;                // printed this many times, one under the other, on one page
    double copyGap = 0;            // mm between copies
    QString dataset;               // master and detail bands
    QString groupDataset;          // group header and footer: the field whose change starts a group
    QString groupField;
    // Detail bands: rows of the detail dataset whose linkDetailField equals the master row's
    // linkMasterField. Without a link every detail row prints under every master row.
    QString linkMasterField;
    QString linkDetailField;
    // A group header or a master row that starts a new page (a letter or statement per student).
    bool newPage = false;
    // A group header or detail header printed again at the top of a page its block continues on.
    bool repeat = false;
    // A detail section (with its header and footer) printed next to the section before it, line
    // by line: debits beside credits, instalments beside payments.
    bool beside = false;
    // A detail section whose header and footer print even when it has no rows: a book's list
    // keeps its heading and its (empty) total line on a day without entries.
    bool printEmpty = false;
    Condition printIf;
    QList<ReportObject> objects;

    bool operator==(const Band &) const = default;
};

struct DatasetDefinition {
    QString name;
    QString sql;  // with named parameters (:NAME); empty: the caller supplies the rows

    bool operator==(const DatasetDefinition &) const = default;
};

struct PageSetup {
    QSizeF size{210, 297};  // mm, portrait
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;

    // Printed size over laid-out size: below 1 when a layout was shrunk to fit a smaller paper.
    // Everything above is in laid-out millimetres; printedSize() is the paper itself.
    double scale = 1;

    QSizeF paperSize() const { return landscape ? size.transposed() : size; }
    QSizeF printedSize() const { return paperSize() * scale; }
    double contentWidth() const { return paperSize().width() - marginLeft - marginRight; }
    // The same set-up in printed millimetres (scale 1).
    PageSetup printed() const
    {
        PageSetup p = *this;
        p.size *= scale;
        p.marginLeft *= scale;
        p.marginTop *= scale;
        p.marginRight *= scale;
        p.marginBottom *= scale;
        p.scale = 1;
        return p;
    }

    bool operator==(const PageSetup &) const = default;
};

// A picture printed under everything else on every page, over the whole paper: the scan of a
// pre-printed form the texts are placed on.
struct BackgroundPicture {
    QString file;  // a file name: the data folder's file of that name, else the built-in one
    QImage image;  // what loadTemplate read; null when there is no such picture
    // Templates say the same when they name the same picture, whether it has been read or not.
    bool operator==(const BackgroundPicture &o) const { return file == o.file; }
};

struct ReportTemplate {
    QString name;
    QString title;
    PageSetup page;
    BackgroundPicture background;
    QList<DatasetDefinition> datasets;
    QList<Band> bands;

    bool operator==(const ReportTemplate &) const = default;

    const Band *band(BandKind kind) const;
    const Band *masterBand() const { return band(BandKind::Master); }
    // Objects with this name, on any band.
    QList<ReportObject *> objectsNamed(const QString &name);
};

const char *bandKindName(BandKind kind);

}  // namespace reports
