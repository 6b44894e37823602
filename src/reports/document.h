// A laid-out report: pages of placed bands and items in millimetres, made page by page on demand.
#pragma once

#include "report.h"
#include "template.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace reports {

// Text as find compares it: Turkish letter case folded, and the dotted and dotless i taken as one
// letter, so "ilker", "ILKER" and "İLKER" all find "İlker", and "ÇINAR" finds "Çınar".
QString foldForSearch(const QString &text);

struct PageItem {
    const ReportObject *object = nullptr;  // style; owned by the document's template
    QRectF rect;                            // mm on the page (a line: from topLeft to bottomRight)
    QString text;                           // printed text; see Document::itemText
    QVariant value;                         // the typed value when the text is one expression
    QImage image;                           // pictures
    bool needsPageCount = false;
    int section = 0;  // the first page of the pages this item's [SECTIONPAGES] counts
    // A wrapping text's lines, broken once at layout so every device prints the same lines.
    QStringList lines;      // empty for a one-line text
    double scale = 1;       // font scale that makes the lines fit a box that cannot grow
    double lineHeight = 0;  // mm from one line to the next
    bool clip = false;      // still too long when shrunk: cut at the box
    // A rich text's markup; `text` holds its plain text and `lines` its laid-out lines, which the
    // exports read. The renderer lays the markup out again with textfit::richDocument.
    QString richText;
};

struct PlacedBand {
    BandKind kind = BandKind::Master;
    QRectF rect;  // mm on the page
    int copy = 1;
    bool repeated = false;  // a heading printed again on the page its block continues on
    QList<PageItem> items;
};

struct Page {
    int number = 1;
    QList<PlacedBand> bands;
    int sectionStart = 0;     // index of the first page of its section (a newPage group or row)
    int firstMasterRow = -1;  // master rows printed on this page: [first, end)
    int endMasterRow = -1;
};

class Document {
public:
    enum class Status {
        Ready,
        Empty,   // the master dataset has no row: nothing is printed
        Failed,  // the template names a dataset or field that is not there; see errorString()
    };

    explicit Document(const Report &report);
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    Status status() const;
    QString errorString() const;
    bool isEmpty() const { return status() != Status::Ready; }
    const ReportTemplate &reportTemplate() const;

    // Laying out is lazy: the first page is made without touching the rows after it.
    bool hasPage(int index);       // lays out until that page exists or the report ends
    const Page &page(int index);   // index < pageCount(), or hasPage(index) was true
    int pageCount();               // lays out every page
    int pagesLaidOut() const;
    bool isComplete() const;
    bool layoutNextPage();         // false once complete

    // Lays the report out again on other paper, orientation or margins (the preview's page set-up).
    // With `fitWidth`, a layout wider than the paper's printable width is shrunk to fit it.
    void setPageSetup(const PageSetup &paper, bool fitWidth);

    // The item's text as printed; the page count is filled in once known (laying out the rest).
    QString itemText(const PageItem &item);

    // The first text item at or after (startPage, startItem) containing `text` as foldForSearch
    // compares them; items are counted across a page's bands in order. Pages are laid out as the
    // search goes.
    struct Match {
        int page = -1;
        int item = -1;
        QRectF rect;  // mm on the page
    };
    std::optional<Match> find(const QString &text, int startPage = 0, int startItem = 0);
    // The last match before (startPage, startItem), going back towards the first page.
    std::optional<Match> findPrevious(const QString &text, int startPage, int startItem);

    // The character standing for the page count in item texts until the count is known.
    static constexpr char16_t PageCountMark = 0xE000;
    static constexpr char16_t SectionCountMark = 0xE001;  // the same for a section's page count

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace reports
