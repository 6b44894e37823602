/*
 * Lays a report out into pages of evaluated bands, one page at a time as callers ask for them.
 * Binding first turns the names of datasets and fields into indices; refill() then turns master
 * rows into a queue of bands to print, and layoutNextPage() takes bands off that queue, evaluates
 * and fits their texts and places them until one does not fit. The queue, the next master row and
 * the headings still open carry over from page to page, so pages are made strictly in order and
 * new paper means starting again. Searching and texts with page totals run the same layout, so
 * they may add pages.
 */
#include "document.h"

#include "format.h"
#include "textfit.h"

#include <algorithm>
#include <deque>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPartialOrdering>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace reports {

namespace {

using SegKind = TextSegment::Kind;

// A segment with its dataset and column looked up once, before the first page.
struct BoundSegment {
    SegKind kind = SegKind::Literal;
    QString text;
    // Stays -1 for a segment that names no dataset; a count then takes the master's rows.
    int dataset = -1;
    // Stays -1 for a field of a declared dataset that nobody filled. For a count, -1 means that
    // rows are counted, and a real column that only its non-null values are.
    int column = -1;
};

// A printIf with its sides looked up. Without an op the left side alone is tested for truth and
// the right one stays unbound; negate turns the final result round.
struct BoundCondition {
    bool set = false;
    bool negate = false;
    BoundSegment left, right;
    QString op;
};

struct BoundObject {
    // Borrowed from the template, not owned; each placed item carries the same pointer on.
    const ReportObject *object = nullptr;
    BoundCondition printIf;
    QFont font;  // texts: the layout font and its metrics, in layout units
    // Empty for anything but a text, and for texts when there is no GUI application; fitText()
    // then returns 0 and the designed box stays.
    std::optional<QFontMetricsF> metrics;
    QList<BoundSegment> segments;
    int pictureDataset = -1;
    int pictureColumn = -1;
};

struct BoundBand {
    const Band *band = nullptr;
    BoundCondition printIf;
    QList<BoundObject> objects;
    int dataset = -1;
    // Detail bands: the master column, and the detail rows per master key value.
    int linkMasterColumn = -1;
    // Keyed by keyText(), so a number 7 in one dataset meets a text "7" in the other. Row numbers
    // keep the dataset's order. An unlinked detail leaves this empty and uses allRows.
    QHash<QString, QList<int>> detailRowsByKey;
    QList<int> allRows;
};

// One level of grouping. Level 0 is the outermost: levels are numbered in the order their fields
// first appear in the template. The header and the footer of a level find each other by key, and
// either may be missing.
struct GroupLevel {
    int column = -1;
    const BoundBand *header = nullptr;
    const BoundBand *footer = nullptr;
    QString key;  // "ds.FIELD", upper-cased
};

// A detail dataset's rows with their header and footer, and the section printed beside it.
struct DetailSection {
    const BoundBand *header = nullptr, *rows = nullptr, *footer = nullptr;
    int partner = -1;      // the section printed beside this one
    bool isBeside = false; // printed beside the section before it, not on its own
};

// One band to print, in report order; the page builder decides where it lands.
struct Event {
    const BoundBand *band = nullptr;
    int masterRow = -1;
    int detailRow = -1;
    int line = 0;
    int recNo = 0;
    int rangeFirst = -1;  // master rows that sums and counts cover; -1 = the whole report
    int rangeEnd = -1;
    int level = -1;       // group bands: the group's level
    // A band printed on the same line beside this one: the other side of a side-by-side section.
    const BoundBand *side = nullptr;
    int sideRow = -1, sideLine = 0, sideRecNo = 0;
    bool repeated = false;  // a heading printed again where its block continues

    // The other side as an event of its own, to evaluate its texts.
    Event sideEvent() const
    {
        // The copy keeps the master row and the range, so sums on both sides cover the same master
        // rows. Clearing the side leaves an ordinary single band.
        Event e = *this;
        e.band = side;
        e.detailRow = sideRow;
        e.line = sideLine;
        e.recNo = sideRecNo;
        e.side = nullptr;
        return e;
    }
};

// Key text for links and groups. A null and an empty text give the same key, so they link to each
// other and fall into one group.
QString keyText(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

constexpr double Units = textfit::UnitsPerMm;

}  // namespace

// The state behind Document, in two parts: what bind() sets up once, and the layout state that
// restart() clears. Nothing can be laid out before bind() has run.
struct Document::Impl {
    ReportTemplate tpl;
    QList<Dataset> datasets;
    // Lookups upper-case the name first, so a key that went in with lower-case letters would not
    // be found.
    QHash<QString, int> datasetIndex;  // upper-cased name
    QDateTime printTime;
    Status status = Status::Ready;
    QString error;

    QList<BoundBand> bands;  // same order as tpl.bands
    const BoundBand *title = nullptr, *pageHeader = nullptr, *columnHeader = nullptr, *master = nullptr,
                    *summary = nullptr, *pageFooter = nullptr;
    QList<const BoundBand *> details;
    QList<DetailSection> sections;
    QList<GroupLevel> groups;
    int masterDs = -1;
    int masterRows = 0;

    // Layout state.
    QList<Page> pages;
    // A deque because references to its elements survive push_back: the layout holds a pointer to
    // the front event while peek() queues more behind it. With a list that moves its elements that
    // pointer would dangle.
    std::deque<Event> pending;
    int nextMasterRow = 0;
    bool streamDone = false;
    bool complete = false;
    QList<int> groupStart, groupEnd;
    // Headings of the blocks being printed, to print again on the page a block continues on.
    QList<std::optional<Event>> openGroups;
    std::optional<Event> openDetail;
    bool sectionBreak = false;  // the last page ended where a group or row starts a page

    // Forgets every page laid out, to lay the report out again from its first row.
    void restart()
    {
        // The bindings and the status stay, so a failed or empty report remains so after new
        // paper. The group lists are filled rather than cleared because they must keep one entry
        // per level.
        pages.clear();
        pending.clear();
        nextMasterRow = 0;
        streamDone = complete = sectionBreak = false;
        groupStart.fill(0);
        groupEnd.fill(0);
        for (auto &g : openGroups)
            g.reset();
        openDetail.reset();
    }

    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(const QString &message)
    {
        status = Status::Failed;
        error = message;
        return false;
    }

    int findDataset(const QString &name) const { return datasetIndex.value(name.toUpper(), -1); }

    // Looks up a dataset and its field. An unknown dataset or field fails the whole report, except
    // in a dataset without columns, where the column stays -1 and true is returned.
    bool bindColumn(const QString &dsName, const QString &field, int *ds, int *column)
    {
        *ds = findDataset(dsName);
        if (*ds < 0)
            return fail(QStringLiteral("Raporda veri kümesi yok: %1").arg(dsName));
        *column = datasets[*ds].columnIndex(field);
        // A declared dataset nobody filled has no columns: it prints as empty, not as an error.
        if (*column < 0 && !datasets[*ds].columns().isEmpty())
            return fail(QStringLiteral("Veri kümesinde alan yok: %1.\"%2\"").arg(dsName, field));
        return true;
    }

    bool bindSegment(const TextSegment &s, BoundSegment *bs)
    {
        bs->kind = s.kind;
        bs->text = s.text;
        // A count may leave out the field, and the dataset too: COUNT of a dataset counts its
        // rows, and with neither the dataset index stays -1, which aggregate() reads as the
        // master.
        if (s.kind == SegKind::Count && s.field.isEmpty()) {
            if (!s.dataset.isEmpty() && (bs->dataset = findDataset(s.dataset)) < 0)
                return fail(QStringLiteral("Raporda veri kümesi yok: %1").arg(s.dataset));
            return true;
        }
        return s.field.isEmpty() || bindColumn(s.dataset, s.field, &bs->dataset, &bs->column);
    }

    bool bindCondition(const Condition &c, BoundCondition *bc)
    {
        if (!c.isSet())
            return true;
        bc->set = true;
        bc->negate = c.negate;
        bc->op = c.op;
        // The right side is bound only when there is an operator to compare with.
        return bindSegment(c.left, &bc->left) && (c.op.isEmpty() || bindSegment(c.right, &bc->right));
    }

    // Works in passes whose order matters. Datasets come first, as everything is looked up in
    // them; then the bands are filled; then pointers to them are taken, once the list has stopped
    // growing; last come the headers, groups and links, which need the master and the sections to
    // be known. The first name that cannot be resolved stops it, with the status set to Failed.
    bool bind(const Report &report)
    {
        const auto &all = report.datasets();
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            // The report's keys go in as they are, so they have to be upper-cased already.
            datasetIndex.insert(it.key(), int(datasets.size()));
            datasets << it.value();
        }
        for (const DatasetDefinition &def : std::as_const(tpl.datasets))
            if (findDataset(def.name) < 0) {
                // A declared dataset nobody filled prints as having no rows.
                datasetIndex.insert(def.name.toUpper(), int(datasets.size()));
                datasets << Dataset();
            }
        bands.reserve(tpl.bands.size());
        for (const Band &b : std::as_const(tpl.bands)) {
            BoundBand bb;
            bb.band = &b;
            if (!bindCondition(b.printIf, &bb.printIf))
                return false;
            if (!b.dataset.isEmpty()) {
                bb.dataset = findDataset(b.dataset);
                if (bb.dataset < 0)
                    return fail(QStringLiteral("Raporda veri kümesi yok: %1").arg(b.dataset));
            }
            for (const ReportObject &o : b.objects) {
                BoundObject bo;
                bo.object = &o;
                // Without a GUI application there are no fonts to measure (a report exported to
                // text or a table from a console tool): wrapped texts then keep their boxes.
                const bool fonts = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
                if (o.kind == ReportObject::Kind::Text && fonts) {
                    bo.font = textfit::layoutFont(o.font);
                    bo.metrics.emplace(bo.font);
                }
                for (const TextSegment &s : o.segments) {
                    BoundSegment bs;
                    if (!bindSegment(s, &bs))
                        return false;
                    bo.segments << bs;
                }
                if (!bindCondition(o.printIf, &bo.printIf))
                    return false;
                if (o.kind == ReportObject::Kind::Picture
                    && !bindColumn(o.pictureDataset, o.pictureField, &bo.pictureDataset, &bo.pictureColumn))
                    return false;
                bb.objects << bo;
            }
            bands << bb;
        }
        for (BoundBand &bb : bands) {
            switch (bb.band->kind) {
            case BandKind::Title: title = &bb; break;
            case BandKind::PageHeader: pageHeader = &bb; break;
            case BandKind::ColumnHeader: columnHeader = &bb; break;
            case BandKind::Master: master = &bb; break;
            case BandKind::Summary: summary = &bb; break;
            case BandKind::PageFooter: pageFooter = &bb; break;
            case BandKind::Detail: {
                details << &bb;
                DetailSection section;
                section.rows = &bb;
                section.isBeside = bb.band->beside;
                // A section marked beside joins the one before it. It is refused when there is
                // none, when that one is itself a right-hand side, or when it already has a
                // partner, so a line holds two sections at most.
                if (section.isBeside) {
                    if (sections.isEmpty() || sections.last().isBeside || sections.last().partner >= 0)
                        return fail(QStringLiteral("Yan yana yalnız iki detay bölümü olabilir."));
                    sections.last().partner = int(sections.size());
                }
                sections << section;
                break;
            }
            case BandKind::DetailHeader:
            case BandKind::DetailFooter:
            case BandKind::GroupHeader:
            case BandKind::GroupFooter: break;
            }
        }
        // A report without a master keeps dataset -1 and no rows; refill() then queues the summary
        // alone.
        if (master) {
            masterDs = master->dataset;
            masterRows = datasets[masterDs].rowCount();
        }
        for (BoundBand &bb : bands) {
            const Band &b = *bb.band;
            if (b.kind == BandKind::DetailHeader || b.kind == BandKind::DetailFooter) {
                // Detail headers and footers belong to their rows by dataset, so two sections over
                // one dataset share them.
                for (DetailSection &section : sections)
                    if (section.rows->dataset == bb.dataset)
                        (b.kind == BandKind::DetailHeader ? section.header : section.footer) = &bb;
            }
            if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) {
                int ds = -1, column = -1;
                if (!bindColumn(b.groupDataset, b.groupField, &ds, &column))
                    return false;
                // Group changes are found by comparing neighbouring master rows, so a group field
                // from another dataset would have nothing to compare.
                if (ds != masterDs)
                    return fail(QStringLiteral("Grup alanı master veri kümesinden olmalı: %1.\"%2\"")
                                    .arg(b.groupDataset, b.groupField));
                // A header and a footer with the same field share one level. With a city header
                // followed by a district header, city becomes level 0 and district level 1,
                // wherever their footers stand after them.
                const QString key = b.groupDataset.toUpper() + QLatin1Char('.') + b.groupField.toUpper();
                int level = -1;
                for (int i = 0; i < groups.size(); ++i)
                    if (groups[i].key == key)
                        level = i;
                if (level < 0) {
                    groups << GroupLevel{column, nullptr, nullptr, key};
                    level = int(groups.size()) - 1;
                }
                (b.kind == BandKind::GroupHeader ? groups[level].header : groups[level].footer) = &bb;
            }
            if (b.kind == BandKind::Detail) {
                const Dataset &detail = datasets[bb.dataset];
                if (!b.linkMasterField.isEmpty()) {
                    bb.linkMasterColumn = datasets[masterDs].columnIndex(b.linkMasterField);
                    const int detailColumn = detail.columnIndex(b.linkDetailField);
                    const bool masterFilled = !datasets[masterDs].columns().isEmpty();
                    if ((bb.linkMasterColumn < 0 && masterFilled) || (detailColumn < 0 && !detail.columns().isEmpty()))
                        return fail(QStringLiteral("Bağlantı alanı yok: %1").arg(
                            bb.linkMasterColumn < 0 ? b.linkMasterField : b.linkDetailField));
                    // The rows are indexed once here, so finding the details of a master row is
                    // one hash lookup instead of a scan of the whole detail dataset for each
                    // master row.
                    for (int r = 0; r < detail.rowCount(); ++r)
                        bb.detailRowsByKey[keyText(detail.value(r, detailColumn))] << r;
                } else {
                    for (int r = 0; r < detail.rowCount(); ++r)
                        bb.allRows << r;
                }
            }
        }
        groupStart.fill(0, groups.size());
        groupEnd.fill(0, groups.size());
        openGroups.resize(groups.size());
        // A master without rows makes the report Empty, and layoutNextPage() then refuses to make
        // even a page with the title.
        if (master && masterRows == 0)
            status = Status::Empty;
        return true;
    }

    // The rows of a detail for one master row, as a reference to a stored list. An unlinked detail
    // gives all its rows under each master row; a key without details gives the shared empty list,
    // which is static so that the reference stays valid.
    const QList<int> &detailRows(const BoundBand &detail, int masterRow) const
    {
        if (detail.linkMasterColumn < 0)
            return detail.allRows;
        static const QList<int> none;
        const auto it = detail.detailRowsByKey.constFind(
            keyText(datasets[masterDs].value(masterRow, detail.linkMasterColumn)));
        return it == detail.detailRowsByKey.cend() ? none : it.value();
    }

    // --- the event stream -------------------------------------------------------------------

    bool sameGroupValue(int level, int a, int b) const
    {
        const Dataset &m = datasets[masterDs];
        return keyText(m.value(a, groups[level].column)) == keyText(m.value(b, groups[level].column));
    }

    // Queues the bands of the next master row (group footers and headers around it, its details).
    void refill()
    {
        if (streamDone)
            return;
        // Past the last master row the summary is queued with that row as its current one, so its
        // fields show the last row while its range of -1 lets its sums cover the whole report.
        // Without rows the index becomes -1, and currentRow() falls back to 0.
        if (!master || nextMasterRow >= masterRows) {
            if (summary)
                pending.push_back(Event{summary, masterRows - 1, -1, 0, 0, -1, -1});
            streamDone = true;
            return;
        }
        const int r = nextMasterRow++;
        const int levels = int(groups.size());
        // The outermost level whose value differs from the row before; it and all levels inside it
        // close and open again. For (A,x), (A,y), (B,y) the second row changes level 1, and the
        // third changes level 0, so level 1 starts anew as well although y is the same. The value
        // of `levels` means no change.
        int changed = levels;
        if (r == 0)
            changed = 0;
        else
            for (int l = 0; l < levels; ++l)
                if (!sameGroupValue(l, r, r - 1)) {
                    changed = l;
                    break;
                }
        // Footers go from the innermost level outwards, and before the loop below, because
        // pushGroupFooter() reads the start of the old group from groupStart.
        if (r > 0)
            for (int l = levels - 1; l >= changed; --l)
                pushGroupFooter(l, r - 1);
        for (int l = changed; l < levels; ++l) {
            groupStart[l] = r;
            int end = r + 1;
            // The end of a group is found ahead of time so that its header can already print the
            // group's sums. The outer levels are compared too: for (A,x), (A,y), (B,y) the level 1
            // group that starts at row 1 ends at 2, not at 3. Rows with an equal value that are
            // not neighbours form separate groups.
            while (end < masterRows && [&] {
                for (int k = 0; k <= l; ++k)
                    if (!sameGroupValue(k, end, r))
                        return false;
                return true;
            }())
                ++end;
            groupEnd[l] = end;
            if (groups[l].header)
                pending.push_back(Event{groups[l].header, r, -1, 0, r + 1, r, end, l});
        }
        const int line = levels ? r - groupStart[levels - 1] + 1 : r + 1;
        pending.push_back(Event{master, r, -1, line, r + 1, -1, -1});
        for (const DetailSection &section : std::as_const(sections))
            if (!section.isBeside)
                pushSection(section, section.partner >= 0 ? &sections[section.partner] : nullptr, r);
        // No later row will close the groups of the last one, so its footers are queued here,
        // after its details.
        if (r == masterRows - 1)
            for (int l = levels - 1; l >= 0; --l)
                pushGroupFooter(l, r);
    }

    void pushGroupFooter(int level, int lastRow)
    {
        if (groups[level].footer)
            pending.push_back(
                Event{groups[level].footer, lastRow, -1, 0, lastRow + 1, groupStart[level], lastRow + 1, level});
    }

    // A detail section of master row r: its header, rows and footer, with the section beside it
    // (when there is one) on the same lines. A section without rows prints nothing, unless its
    // detail band says printEmpty: then its header and footer print on their own.
    void pushSection(const DetailSection &a, const DetailSection *b, int r)
    {
        const QList<int> &rowsA = detailRows(*a.rows, r);
        static const QList<int> none;
        const QList<int> &rowsB = b ? detailRows(*b->rows, r) : none;
        const bool hasA = !rowsA.isEmpty() || a.rows->band->printEmpty;
        const bool hasB = b && (!rowsB.isEmpty() || b->rows->band->printEmpty);
        if (!hasA && !hasB)
            return;
        // Queues a header or footer for one or both sides. When just one side has a band it
        // becomes the event's main band, since `side` is meant to be used with a main band beside
        // it. The range [r, r + 1) limits its sums to the details of this master row.
        auto pair = [&](const BoundBand *left, const BoundBand *right) {
            if (!left && !right)
                return;
            Event e{left ? left : right, r, -1, 0, r + 1, r, r + 1};
            if (left && right)
                e.side = right;
            pending.push_back(e);
        };
        pair(hasA ? a.header : nullptr, hasB ? b->header : nullptr);
        const qsizetype n = std::max(rowsA.size(), rowsB.size());
        for (qsizetype i = 0; i < n; ++i) {
            const int line = int(i) + 1;
            Event e;
            if (i < rowsA.size()) {
                e = Event{a.rows, r, rowsA[i], line, rowsA[i] + 1, -1, -1};
                if (i < rowsB.size()) {
                    e.side = b->rows;
                    e.sideRow = rowsB[i];
                    e.sideLine = line;
                    e.sideRecNo = rowsB[i] + 1;
                }
            } else {
                e = Event{b->rows, r, rowsB[i], line, rowsB[i] + 1, -1, -1};
            }
            pending.push_back(e);
        }
        pair(hasA ? a.footer : nullptr, hasB ? b->footer : nullptr);
    }

    // Looks at the i-th waiting event without taking it, refilling until there are enough. One
    // refill may add nothing that helps, hence the loop. Null means that the report has no such
    // event left.
    const Event *peek(size_t i = 0)
    {
        while (pending.size() <= i && !streamDone)
            refill();
        return i < pending.size() ? &pending[i] : nullptr;
    }

    // --- evaluating texts -------------------------------------------------------------------

    struct Context {
        // Null for page headers, page footers, the title and the column header, which belong to no
        // row.
        const Event *event = nullptr;
        int page = 1;
        // An index from 0, while `page` counts from 1.
        int sectionStart = 0;  // index of the first page of the page's section
        int copy = 1;
        // The master rows [first, end) that sums cover; -1 means the whole report.
        int rangeFirst = -1, rangeEnd = -1;
    };

    // The row that a field of dataset `ds` shows for this event, or -1 for none, which prints as
    // empty. The order of the tests matters: a detail band's own dataset comes before the master,
    // so that it shows its own row even if both use the same dataset.
    int currentRow(int ds, const Context &c) const
    {
        const Event *e = c.event;
        if (e && ds == e->band->dataset && e->band->band->kind == BandKind::Detail)
            return e->detailRow;
        if (ds == masterDs)
            return e && e->masterRow >= 0 ? e->masterRow : 0;
        // A detail's field used outside its own band shows the first detail row of the current
        // master row, such as the first order line in a customer's heading.
        if (e && e->masterRow >= 0)
            for (const BoundBand *d : details)
                if (d->dataset == ds) {
                    const QList<int> &rows = detailRows(*d, e->masterRow);
                    return rows.isEmpty() ? -1 : rows.first();
                }
        // A dataset tied to nothing on this band is read as a single record: its first row.
        return 0;
    }

    // The rows of `ds` that an aggregate covers, for the master rows [first, end).
    template <typename F>
    void forEachRow(int ds, int first, int end, F &&f) const
    {
        if (ds == masterDs || ds < 0) {
            for (int r = first; r < end; ++r)
                f(masterDs, r);
            return;
        }
        for (const BoundBand *d : details)
            if (d->dataset == ds && d->linkMasterColumn >= 0) {
                for (int r = first; r < end; ++r)
                    for (int dr : detailRows(*d, r))
                        f(ds, dr);
                return;
            }
        for (int r = 0; r < datasets[ds].rowCount(); ++r)
            f(ds, r);
    }

    QVariant aggregate(const BoundSegment &s, const Context &c) const
    {
        // A negative start widens the range to all master rows.
        const int first = c.rangeFirst >= 0 ? c.rangeFirst : 0;
        const int end = c.rangeFirst >= 0 ? c.rangeEnd : masterRows;
        if (s.kind == SegKind::Count) {
            qint64 n = 0;
            forEachRow(s.dataset < 0 ? masterDs : s.dataset, first, end, [&](int ds, int r) {
                if (s.column < 0 || !datasets[ds].value(r, s.column).isNull())
                    ++n;
            });
            return n;
        }
        double sum = 0;
        qint64 n = 0;
        QVariant best;
        forEachRow(s.dataset, first, end, [&](int ds, int r) {
            const QVariant v = datasets[ds].value(r, s.column);
            // Nulls take no part, so an average divides by the values present: 10, null and 20
            // give 15.
            if (v.isNull() || !v.isValid())
                return;
            ++n;
            if (s.kind == SegKind::Min || s.kind == SegKind::Max) {
                if (!best.isValid())
                    best = v;
                else {
                    // Values that QVariant cannot order leave the present best as it is.
                    const auto order = QVariant::compare(v, best);
                    if ((s.kind == SegKind::Min && order == QPartialOrdering::Less)
                        || (s.kind == SegKind::Max && order == QPartialOrdering::Greater))
                        best = v;
                }
            } else {
                sum += v.toDouble();
            }
        });
        // Over no values, min, max and average give an empty value, but a sum gives 0.
        if (s.kind == SegKind::Min || s.kind == SegKind::Max)
            return best;
        if (s.kind == SegKind::Avg)
            return n ? QVariant(sum / double(n)) : QVariant();
        return sum;
    }

    // The value of one segment, unformatted. `pageCount` is set to true for totals not known yet
    // and is otherwise left alone, so one flag can collect over several segments.
    QVariant evaluate(const BoundSegment &s, const Context &c, bool *pageCount) const
    {
        switch (s.kind) {
        case SegKind::Literal: return s.text;
        case SegKind::Field: {
            const int row = currentRow(s.dataset, c);
            return row < 0 ? QVariant() : datasets[s.dataset].value(row, s.column);
        }
        case SegKind::Line: return c.event ? c.event->line : 0;
        case SegKind::RecNo: return c.event ? c.event->recNo : 0;
        case SegKind::Page: return c.page;
        // The total is unknown while pages are still being made, so a mark goes into the text and
        // itemText() puts the number in its place later.
        case SegKind::Pages: *pageCount = true; return QString(QChar(PageCountMark));
        // On page 5 of a section whose first page has index 3 this gives 2, as the page number is
        // already one more than its index.
        case SegKind::SectionPage: return c.page - c.sectionStart;
        case SegKind::SectionPages: *pageCount = true; return QString(QChar(SectionCountMark));
        case SegKind::Date: return printTime.date();
        case SegKind::Time: return printTime.time();
        case SegKind::Copy: return c.copy;
        case SegKind::Sum:
        case SegKind::Count:
        case SegKind::Avg:
        case SegKind::Min:
        case SegKind::Max: return aggregate(s, c);
        }
        return {};
    }

    // Decides a condition without an operator. Null, blank, "0" and "false" in any case are false.
    // Texts are not read as numbers here, so "0.0" is true, whereas a numeric 0.0 is false.
    static bool truthy(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return false;
        switch (v.metaType().id()) {
        case QMetaType::Bool: return v.toBool();
        case QMetaType::QString: {
            const QString t = v.toString().trimmed();
            return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
        }
        case QMetaType::QDate: return v.toDate().isValid();
        case QMetaType::QDateTime: return v.toDateTime().isValid();
        case QMetaType::QByteArray: return !v.toByteArray().isEmpty();
        default: break;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? d != 0 : !v.toString().isEmpty();
    }

    // A number as a condition reads it: numbers, and texts written as one ("12", "-3,5").
    static std::optional<double> asNumber(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        const int type = v.metaType().id();
        if (type == QMetaType::QString) {
            bool ok = false;
            // Each comma becomes a point, so "-3,5" reads as -3.5. A text with both, such as
            // "1.234,56", turns into "1.234.56", which is no number, and the comparison moves on
            // to dates or text.
            const double d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            return ok ? std::optional<double>(d) : std::nullopt;
        }
        if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime
            || type == QMetaType::QByteArray)
            return std::nullopt;
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }

    // The time of day is dropped, so a date and time compares equal to its date.
    static QVariant asDate(const QVariant &v)
    {
        const int type = v.metaType().id();
        if (type == QMetaType::QDate || type == QMetaType::QDateTime)
            return v.toDate();
        if (type == QMetaType::QString) {
            // A date literal written the way dates print, or ISO.
            QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
            if (!d.isValid())
                d = QDate::fromString(v.toString().trimmed(), Qt::ISODate);
            if (d.isValid())
                return d;
        }
        return {};
    }

    // Whether a band or object prints; one without a condition does. Both sides must read as
    // numbers, or else both as dates, before they are compared as such; everything else is
    // compared as formatted text. So "10" is greater than 9, though as text it would come first.
    bool passes(const BoundCondition &bc, const Context &c) const
    {
        if (!bc.set)
            return true;
        bool pages = false;
        const QVariant left = evaluate(bc.left, c, &pages);
        bool result = false;
        if (bc.op.isEmpty()) {
            result = truthy(left);
        } else {
            const QVariant right = evaluate(bc.right, c, &pages);
            int order = 0;
            const auto ln = asNumber(left), rn = asNumber(right);
            const QVariant ld = asDate(left), rd = asDate(right);
            if (ln && rn)
                order = *ln < *rn ? -1 : (*ln > *rn ? 1 : 0);
            else if (ld.isValid() && rd.isValid())
                order = ld.toDate() < rd.toDate() ? -1 : (ld.toDate() > rd.toDate() ? 1 : 0);
            else
                order = QString::compare(formatValue(left, {}), formatValue(right, {}));
            const QString &op = bc.op;
            // Whatever is not one of the five operators named here is treated as >=.
            result = op == QLatin1String("=")    ? order == 0
                     : op == QLatin1String("<>") ? order != 0
                     : op == QLatin1String("<")  ? order < 0
                     : op == QLatin1String("<=") ? order <= 0
                     : op == QLatin1String(">")  ? order > 0
                                                 : order >= 0;
        }
        return result != bc.negate;
    }

    // --- placing bands ----------------------------------------------------------------------

    // Breaks a wrapping text into its lines, shrinking it when its box cannot grow. Returns the
    // height the text needs in mm; a stretching band grows to it.
    double fitText(PageItem &item, const BoundObject &bo, bool stretch) const
    {
        const ReportObject &o = *bo.object;
        // A height of 0 is less than any real box, so the caller keeps the designed one.
        if (item.text.isEmpty() || !bo.metrics)
            return 0;
        const QFontMetricsF &fm = *bo.metrics;
        const double width = o.rect.width() * Units, height = o.rect.height() * Units;
        if (o.richText) {
            // The document's own lines go to the exports; the renderer lays the markup out again.
            const auto rich = textfit::richDocument(item.richText, bo.font, width);
            item.text = rich->toPlainText().trimmed();
            // Must come before the loop below: asking for the size is what gives the blocks their
            // lines.
            const double need = rich->size().height();  // lays the document out
            for (QTextBlock block = rich->begin(); block.isValid(); block = block.next()) {
                const QTextLayout *layout = block.layout();
                for (int i = 0; layout && i < layout->lineCount(); ++i)
                    item.lines << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()).trimmed();
            }
            // An average, since lines of markup can differ in height: four lines in 20 mm count as
            // 5 mm each.
            item.lineHeight = item.lines.isEmpty() ? 0 : need / item.lines.size() / Units;
            if (need <= height || stretch)
                return need / Units + 0.5;
            item.clip = true;  // a box that cannot grow keeps the document's first lines
            return o.rect.height();
        }
        if (o.wrap) {
            item.lines = textfit::breakLines(item.text, bo.font, width);
            item.lineHeight = fm.lineSpacing() / Units;
            const double need = item.lines.size() * fm.lineSpacing();
            // The extra half millimetre is room below the last line. In a stretching band it can
            // enlarge a text that only just fits: 9.8 mm of lines in a box of 10 mm ask for 10.3
            // mm.
            if (need <= height || stretch)
                return need / Units + 0.5;
            // A box that cannot grow: a smaller font, down to the least that still reads.
            for (double s = 0.95; s >= textfit::MinTextScale - 1e-9; s -= 0.05) {
                item.scale = s;
                item.lineHeight = fm.lineSpacing() * s / Units;
                item.lines = textfit::breakLines(item.text, bo.font, width / s);
                if (item.lines.size() * fm.lineSpacing() * s <= height)
                    return o.rect.height();
            }
            // Even the smallest scale tried is too tall, so its lines are kept and the surplus is
            // cut off.
            item.clip = true;
            return o.rect.height();
        }
        // A one-line text keeps its box; how it fits is decided when drawn (textfit::fitLine), which
        // spares measuring every row of a long list that is only counted or exported.
        return o.rect.height();
    }

    // Evaluates a band for one context and sets its objects at `top` on the page. It does not
    // touch the page or the queue, so a caller may throw the result away when it does not fit.
    PlacedBand build(const BoundBand &bb, const Context &c, double top)
    {
        const Band &b = *bb.band;
        const double left = tpl.page.marginLeft;
        PlacedBand out;
        out.kind = b.kind;
        out.copy = c.copy;
        double height = b.height;
        out.items.reserve(bb.objects.size());
        for (const BoundObject &bo : bb.objects) {
            const ReportObject &o = *bo.object;
            if (!passes(bo.printIf, c))
                continue;
            PageItem item;
            item.object = &o;
            // Objects are designed relative to their band, whose left edge is the left margin.
            item.rect = o.rect.translated(left, top);
            if (o.kind == ReportObject::Kind::Text) {
                bool pages = false;
                // A text that is one field keeps its raw value next to the formatted text. A text
                // put together from several segments has no single value, so it gets the text
                // alone.
                if (bo.segments.size() == 1) {
                    item.value = evaluate(bo.segments[0], c, &pages);
                    item.text = bo.segments[0].kind == SegKind::Literal ? bo.segments[0].text
                                                                        : formatValue(item.value, o.format);
                    if (bo.segments[0].kind == SegKind::Literal)
                        item.value = QVariant();
                } else {
                    for (const BoundSegment &s : bo.segments)
                        item.text += s.kind == SegKind::Literal ? s.text : formatValue(evaluate(s, c, &pages), o.format);
                }
                item.needsPageCount = pages;
                // Remembered so that itemText() can count the pages of the section this item
                // stands in.
                item.section = c.sectionStart;
                if (o.richText) {
                    // Printed, found and exported as its plain text; fitText lays out the markup.
                    item.richText = item.text;
                    item.text = textfit::richPlainText(item.richText);
                    // The raw value is markup here, so the plain text takes its place.
                    item.value = item.text.isEmpty() ? QVariant() : QVariant(item.text);
                }
                const double h = fitText(item, bo, b.stretch);
                if (b.stretch && h > o.rect.height()) {
                    item.rect.setHeight(h);
                    // The lowest foot of a grown text sets the height: a text at y = 1 that needs
                    // 12.5 mm makes a 6 mm band 13.5 mm high.
                    height = std::max(height, o.rect.y() + h);
                }
            } else if (o.kind == ReportObject::Kind::Picture) {
                const int row = currentRow(bo.pictureDataset, c);
                const QVariant v = row < 0 ? QVariant() : datasets[bo.pictureDataset].value(row, bo.pictureColumn);
                // Any other type, null included, leaves the item without an image; bytes that are
                // no known image format give a null QImage.
                if (v.metaType().id() == QMetaType::QByteArray)
                    item.image = QImage::fromData(v.toByteArray());
            }
            out.items << item;
        }
        // What reached the foot of a stretched band follows it to the row's final height: frames,
        // rules, pictures, wrapped texts and cells with a border or a background. A plain one-line
        // text stays on the row's first line.
        if (height > b.height) {
            for (PageItem &item : out.items) {
                const ReportObject &o = *item.object;
                const QRectF &designed = o.rect;
                if (std::abs(designed.bottom() - b.height) >= 0.01)
                    continue;
                if (o.kind == ReportObject::Kind::Text && !o.wrap && !o.richText && !o.borders && !o.fill.isValid())
                    continue;
                // A level rule has no height to extend, so it is moved: in a band grown from 6 to
                // 13.5 mm, a rule at 6 goes to 13.5, while a frame from 0 to 6 reaches down to
                // 13.5.
                if (std::abs(designed.height()) < 0.01)
                    item.rect.moveTop(top + height);
                else
                    item.rect.setBottom(top + height);
            }
        }
        out.rect = QRectF(left, top, tpl.page.contentWidth(), height);
        return out;
    }

    // The gap stands between copies and not after the last: two copies of 40 mm with a gap of 5
    // take 85 mm.
    double copiesHeight(const Band &b, double one) const { return one * b.copies + b.copyGap * (b.copies - 1); }

    // Places all copies of a band at y when they fit above `bottom` (or `force`); advances y.
    bool place(Page &page, const BoundBand &bb, Context c, double &y, double bottom, bool force)
    {
        // The context is taken by value, so setting its copy number does not reach the caller. All
        // copies are built before any is placed, which keeps them together on one page.
        const Band &b = *bb.band;
        QList<PlacedBand> copies;
        double at = y;
        for (int k = 1; k <= b.copies; ++k) {
            c.copy = k;
            copies << build(bb, c, at);
            at += copies.last().rect.height() + b.copyGap;
        }
        // The loop also added a gap after the last copy, which is taken off again here.
        const double used = at - b.copyGap - y;
        // The tolerance lets a band that fills the page exactly stay on it in spite of rounding.
        // On false neither y nor the page has changed, and the event is built anew on the next
        // page with that page's number.
        if (!force && y + used > bottom + 1e-6)
            return false;
        y += used;
        page.bands << copies;
        return true;
    }

    // The designed height, before any text stretches: cheap, as nothing is evaluated, but less
    // than the final height of a band that grows.
    double plainHeight(const Event &e) const
    {
        const double main = copiesHeight(*e.band->band, e.band->band->height);
        return e.side ? std::max(main, e.side->band->height) : main;
    }

    // Places an event's band, and the band beside it on the same line; advances y by the taller.
    bool placeEvent(Page &page, const Event &e, const Context &c, double &y, double bottom, bool force)
    {
        if (!e.side) {
            // Copies can add several bands, so all those from this index on get the mark.
            const qsizetype first = page.bands.size();
            if (!place(page, *e.band, c, y, bottom, force))
                return false;
            for (qsizetype i = first; i < page.bands.size(); ++i)
                page.bands[i].repeated = e.repeated;
            return true;
        }
        PlacedBand left = build(*e.band, c, y);
        // The right-hand texts read their row from the context's event, so they need one in which
        // the side is the main band. It has to outlive the build() below.
        const Event other = e.sideEvent();
        Context sc = c;
        sc.event = &other;
        PlacedBand right = build(*e.side, sc, y);
        const double used = std::max(left.rect.height(), right.rect.height());
        if (!force && y + used > bottom + 1e-6)
            return false;
        left.repeated = right.repeated = e.repeated;
        page.bands << left << right;
        y += used;
        return true;
    }

    // What a placed band opens or closes, for headings printed again on the next page.
    void track(const Event &e)
    {
        switch (e.band->band->kind) {
        case BandKind::GroupHeader:
            openGroups[e.level] = e;
            // A new outer group ends the inner ones, even where no footer says so.
            for (int l = e.level + 1; l < openGroups.size(); ++l)
                openGroups[l].reset();
            break;
        case BandKind::GroupFooter: openGroups[e.level].reset(); break;
        case BandKind::DetailHeader: openDetail = e; break;
        case BandKind::DetailFooter:
        case BandKind::Master: openDetail.reset(); break;
        default: break;
        }
    }

    // Headings of the blocks the page's first band continues, when they ask to be repeated.
    QList<Event> continuedHeadings()
    {
        QList<Event> out;
        const Event *next = peek();
        if (!next)
            return out;
        const BandKind kind = next->band->band->kind;
        // When the page starts with a group header, just the levels outside it continue: before a
        // new level 1 header, the level 0 heading alone may be repeated.
        const int newLevel = kind == BandKind::GroupHeader ? next->level : int(groups.size());
        for (int l = 0; l < newLevel && l < openGroups.size(); ++l)
            if (openGroups[l] && openGroups[l]->band->band->repeat) {
                out << *openGroups[l];
                out.last().repeated = true;
            }
        // The details must go on under the same master row; a heading left from an earlier row
        // says nothing about them.
        if (openDetail && openDetail->band->band->repeat && openDetail->masterRow == next->masterRow
            && (kind == BandKind::Detail || kind == BandKind::DetailFooter)) {
            out << *openDetail;
            out.last().repeated = true;
        }
        return out;
    }

    // Makes the next page and appends it, or returns false when the report is finished, failed or
    // empty. A band that does not fit stays at the front of the queue and opens the following
    // page.
    bool layoutNextPage()
    {
        if (complete || status != Status::Ready)
            return false;
        const PageSetup &ps = tpl.page;
        Page page;
        page.number = int(pages.size()) + 1;
        const double paperHeight = ps.paperSize().height();
        const double footerHeight = pageFooter ? plainHeight(Event{pageFooter}) : 0;
        // The body ends where the footer begins: on 297 mm paper with a 10 mm margin and a 15 mm
        // footer, at 272.
        const double bottom = paperHeight - ps.marginBottom - footerHeight;
        double y = ps.marginTop;
        // A page broken for a group or row that starts a page opens a section of its own.
        page.sectionStart = pages.isEmpty() ? 0 : (sectionBreak ? int(pages.size()) : pages.last().sectionStart);
        sectionBreak = false;
        Context c;
        c.page = page.number;
        c.sectionStart = page.sectionStart;
        const bool first = page.number == 1;
        if (pageHeader && (first || !pageHeader->band->firstPageOnly))
            place(page, *pageHeader, c, y, bottom, true);
        if (first && title)
            place(page, *title, c, y, bottom, true);
        // No column headings over a page that holds nothing but the summary, or nothing at all.
        if (columnHeader && (first || !columnHeader->band->firstPageOnly) && peek()
            && peek()->band != summary)
            place(page, *columnHeader, c, y, bottom, true);
        // The first band of a page is placed even when it does not fit, or a band taller than a
        // page would never print; the title counts as that first band.
        bool placedAny = first && title;
        // Unlike placedAny this leaves the title out, so the first group or row that starts a page
        // still prints below the title and not on page 2.
        bool bodyPlaced = false;
        BandKind lastPlaced = BandKind::PageHeader;
        if (!first)
            for (const Event &heading : continuedHeadings()) {
                Context hc = c;
                hc.event = &heading;
                // With the range of its first printing, a repeated group heading shows the sums of
                // the whole group again, not of the part on this page.
                hc.rangeFirst = heading.rangeFirst;
                hc.rangeEnd = heading.rangeEnd;
                placeEvent(page, heading, hc, y, bottom, true);
            }
        while (const Event *e = peek()) {
            Context ec = c;
            ec.event = e;
            ec.rangeFirst = e->rangeFirst;
            ec.rangeEnd = e->rangeEnd;
            const Band &band = *e->band->band;
            // Drops this band alone: the details and footers queued after it still get their turn.
            // It is not tracked either, so a heading left out here is not repeated later.
            if (!passes(e->band->printIf, ec)) {
                pending.pop_front();
                continue;
            }
            // A new page for each group or row that asks for one (a letter per student).
            // A row that starts a page takes the group headers just before it along.
            const bool rowsStartPages = master && master->band->newPage;
            const bool starts = (band.kind == BandKind::GroupHeader && (band.newPage || rowsStartPages))
                                || (band.kind == BandKind::Master && rowsStartPages);
            // Requiring something placed before keeps a page from breaking forever in front of the
            // same band. After a group header there is no break, so an outer header, an inner
            // header and their first row stay together.
            if (starts && bodyPlaced && lastPlaced != BandKind::GroupHeader) {
                sectionBreak = true;
                break;
            }
            if (placedAny && band.kind == BandKind::GroupHeader) {
                // A group header does not stay alone at the foot of a page.
                double need = 0;
                // Adds up the headers in a row and the first band after them: headers of 10 and 8
                // mm with a row of 6 need 24 mm, and with 20 mm left they all move on. The heights
                // are the designed ones.
                for (size_t i = 0; const Event *n = peek(i); ++i) {
                    need += plainHeight(*n);
                    if (n->band->band->kind != BandKind::GroupHeader)
                        break;
                }
                if (y + need > bottom + 1e-6)
                    break;
            }
            // A band is forced when nothing was placed before it on this page.
            if (!placeEvent(page, *e, ec, y, bottom, !placedAny))
                break;
            // Before pop_front(), which destroys the event that `e` points to.
            track(*e);
            if (e->band == master) {
                if (page.firstMasterRow < 0)
                    page.firstMasterRow = e->masterRow;
                page.endMasterRow = e->masterRow + 1;
            }
            placedAny = true;
            bodyPlaced = true;
            lastPlaced = band.kind;
            pending.pop_front();
        }
        if (!peek())
            complete = true;
        if (pageFooter) {
            Context fc = c;
            // On a page without master rows the start must be 0, because -1 would make the
            // footer's sums cover the whole report. With rows 10 to 19 on the page the range is
            // [10, 20).
            fc.rangeFirst = std::max(page.firstMasterRow, 0);
            fc.rangeEnd = std::max(page.endMasterRow, 0);
            double fy = paperHeight - ps.marginBottom - footerHeight;
            place(page, *pageFooter, fc, fy, paperHeight, true);
        }
        pages << page;
        return true;
    }
};

Document::Document(const Report &report) : d(std::make_unique<Impl>())
{
    d->tpl = report.reportTemplate();
    d->printTime = report.printTime();
    // The result needs no check here: a failure is kept in the status and the message, and no page
    // can then be laid out. The template must be set first, as binding reads its bands.
    d->bind(report);
}

Document::~Document() = default;

// Changes the paper and drops the pages made so far; they are laid out again when next asked for.
// With `fitWidth`, a report wider than the paper is shrunk to fit, but a narrower one is not
// enlarged.
void Document::setPageSetup(const PageSetup &paper, bool fitWidth)
{
    PageSetup ps = paper.printed();
    if (fitWidth) {
        double needed = 0;
        for (const Band &b : d->tpl.bands)
            for (const ReportObject &o : b.objects)
                needed = std::max({needed, o.rect.left(), o.rect.right()});
        if (needed > ps.contentWidth() && ps.contentWidth() > 0) {
            // The page is made larger in template units instead of the objects smaller: 190 mm of
            // content for objects reaching 237.5 gives 0.8, and a 210 mm sheet then counts as
            // 262.5. Dividing the margins as well keeps their size once the scale is applied.
            const double s = ps.contentWidth() / needed;
            ps.size /= s;
            ps.marginLeft /= s;
            ps.marginTop /= s;
            ps.marginRight /= s;
            ps.marginBottom /= s;
            ps.scale = s;
        }
    }
    d->tpl.page = ps;
    // The old pages were broken for the old paper, so none of them can be kept.
    d->restart();
}

Document::Status Document::status() const { return d->status; }
QString Document::errorString() const { return d->error; }
const ReportTemplate &Document::reportTemplate() const { return d->tpl; }

bool Document::layoutNextPage() { return d->layoutNextPage(); }

// Lays out just as many pages as it takes to answer; a negative index is false without any work.
bool Document::hasPage(int index)
{
    while (index >= d->pages.size() && d->layoutNextPage()) {
    }
    return index >= 0 && index < d->pages.size();
}

// The index must be one for which hasPage() is true. The reference points into the page list,
// which may move its pages when more are laid out, so do not keep it across such calls.
const Page &Document::page(int index)
{
    hasPage(index);
    return d->pages.at(index);
}

// Lays out the whole report, which can take long; pagesLaidOut() tells how many pages there are
// without doing so.
int Document::pageCount()
{
    while (d->layoutNextPage()) {
    }
    return int(d->pages.size());
}

int Document::pagesLaidOut() const { return int(d->pages.size()); }
// True for a failed or empty report too, so loops that wait for completion end.
bool Document::isComplete() const { return d->complete || d->status != Status::Ready; }

// The text with its page totals filled in. The item keeps its marks, as it is not changed. An item
// that needs a total may cause more pages to be laid out.
QString Document::itemText(const PageItem &item)
{
    if (!item.needsPageCount)
        return item.text;
    QString t = item.text;
    if (t.contains(QChar(PageCountMark)))
        t.replace(QChar(PageCountMark), QString::number(pageCount()));
    if (t.contains(QChar(SectionCountMark))) {
        // Laid out until the section's last page is known.
        while (!isComplete() && d->pages.last().sectionStart == item.section)
            d->layoutNextPage();
        int count = 0;
        for (const Page &p : d->pages)
            count += p.sectionStart == item.section ? 1 : 0;
        t.replace(QChar(SectionCountMark), QString::number(count));
    }
    return t;
}

// Searches forward from the given item, that item included, so pass the last match's item plus one
// to go on. Pages are laid out as the search reaches them.
std::optional<Document::Match> Document::find(const QString &text, int startPage, int startItem)
{
    const QString wanted = foldForSearch(text);
    if (wanted.isEmpty())
        return std::nullopt;
    for (int p = std::max(startPage, 0); hasPage(p); ++p) {
        int index = 0;
        for (const PlacedBand &b : d->pages[p].bands)
            for (const PageItem &item : b.items) {
                if ((p > startPage || index >= startItem) && item.object->kind == ReportObject::Kind::Text
                    && foldForSearch(itemText(item)).contains(wanted))
                    return Match{p, index, item.rect};
                // Counts objects that are not texts as well, so the index is the item's place
                // among all items of the page.
                ++index;
            }
    }
    return std::nullopt;
}

// Searches backwards from just before the given item. The start page must exist, or there is no
// match.
std::optional<Document::Match> Document::findPrevious(const QString &text, int startPage, int startItem)
{
    const QString wanted = foldForSearch(text);
    if (wanted.isEmpty() || !hasPage(std::max(startPage, 0)))
        return std::nullopt;
    for (int p = startPage; p >= 0; --p) {
        // Items are walked forwards, so the last match seen on a page is the one nearest to the
        // start.
        std::optional<Match> last;
        int index = 0;
        for (const PlacedBand &b : d->pages[p].bands)
            for (const PageItem &item : b.items) {
                if ((p < startPage || index < startItem) && item.object->kind == ReportObject::Kind::Text
                    && foldForSearch(itemText(item)).contains(wanted))
                    last = Match{p, index, item.rect};
                ++index;
            }
        if (last)
            return last;
    }
    return std::nullopt;
}

// Folds case for searching in Turkish texts. Plain lower-casing would leave the dotless ı apart
// from i, so all forms of the letter become i, and "ISPARTA" and "ısparta" find each other. Both
// the wanted text and the searched one must go through it.
QString foldForSearch(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'I':
        case u'ı':
        case u'İ': out += QLatin1Char('i'); break;
        default: out += c.toLower();
        }
    }
    return out;
}

}  // namespace reports
