/*
 * Edits a report template in memory, with hit testing, a selection, undo and redo, and saving.
 * Each edit copies the template, changes an object through edit(), and hands the copy to
 * changed(), which decides whether an undo step is due. Between beginGesture() and endGesture()
 * the edits collapse into a single step. Objects are addressed by band and object index, and their
 * rectangles are relative to their band, while hit testing works in page coordinates.
 */
#include "designer.h"

#include "templateparser.h"
#include "templatewriter.h"

#include <QFileInfo>
#include <QSaveFile>

namespace reports {

namespace {

// How close to a line a click takes it (lines have no area of their own).
constexpr double LineReach = 0.8;
// Least width and height, in millimetres, that setRect() gives an object; lines are exempt.
constexpr double Smallest = 1.0;

// A line's rectangle holds its start and its extent, which may be negative: a start at x 30 with
// width -20 gives a box from 10 to 30.
QRectF boxOf(const ReportObject &o)
{
    return o.kind == ReportObject::Kind::Line ? QRectF(o.rect.topLeft(), o.rect.bottomRight()).normalized() : o.rect;
}

}  // namespace

// m_saved is copied from m_t because `t` has already been moved from.
TemplateDesign::TemplateDesign(ReportTemplate t) : m_t(std::move(t)), m_saved(m_t) {}

// Doubles as the validity check for a ref: a stale or empty one gives null instead of reading out
// of range.
const ReportObject *TemplateDesign::object(ObjectRef ref) const
{
    if (ref.band < 0 || ref.band >= m_t.bands.size())
        return nullptr;
    const Band &b = m_t.bands[ref.band];
    return ref.object >= 0 && ref.object < b.objects.size() ? &b.objects[ref.object] : nullptr;
}

// The pointer leads into m_t and must not be used after objects or bands are added, removed or
// replaced.
ReportObject *TemplateDesign::edit(ObjectRef ref)
{
    // Through the non-const lists, so a template shared with an undo step is copied first.
    if (!object(ref))
        return nullptr;
    return &m_t.bands[ref.band].objects[ref.object];
}

// A page footer sits on the bottom margin whatever its place in the list; the other bands stack
// down from the top margin and skip footers. With a top margin of 10 and bands of 20, a footer and
// 30, the third starts at 30.
QRectF TemplateDesign::bandRect(int band) const
{
    if (band < 0 || band >= m_t.bands.size())
        return {};
    const PageSetup &p = m_t.page;
    const Band &b = m_t.bands[band];
    if (b.kind == BandKind::PageFooter)
        return QRectF(p.marginLeft, p.paperSize().height() - p.marginBottom - b.height, p.contentWidth(), b.height);
    double top = p.marginTop;
    for (int i = 0; i < band; ++i)
        if (m_t.bands[i].kind != BandKind::PageFooter)
            top += m_t.bands[i].height;
    return QRectF(p.marginLeft, top, p.contentWidth(), b.height);
}

QRectF TemplateDesign::objectRect(ObjectRef ref) const
{
    const ReportObject *o = object(ref);
    return o ? boxOf(*o).translated(bandRect(ref.band).topLeft()) : QRectF();
}

// Searches backwards, so the later object wins where two overlap.
ObjectRef TemplateDesign::objectAt(const QPointF &pagePoint) const
{
    for (int b = int(m_t.bands.size()) - 1; b >= 0; --b) {
        const QList<ReportObject> &objects = m_t.bands[b].objects;
        for (int i = int(objects.size()) - 1; i >= 0; --i) {
            QRectF r = objectRect({b, i});
            // A level or upright line has a box without height or width, which QRectF::contains()
            // never matches; the margin gives it an area.
            if (objects[i].kind == ReportObject::Kind::Line)
                r.adjust(-LineReach, -LineReach, LineReach, LineReach);
            if (r.contains(pagePoint))
                return {b, i};
        }
    }
    return {};
}

int TemplateDesign::bandAt(const QPointF &pagePoint) const
{
    for (int b = int(m_t.bands.size()) - 1; b >= 0; --b)
        if (bandRect(b).contains(pagePoint))
            return b;
    return -1;
}

// An invalid ref clears the selection instead of being stored.
void TemplateDesign::select(ObjectRef ref) { m_selection = object(ref) ? ref : ObjectRef{}; }

void TemplateDesign::selectNext(bool forward)
{
    QList<ObjectRef> all;
    for (int b = 0; b < m_t.bands.size(); ++b)
        for (int i = 0; i < m_t.bands[b].objects.size(); ++i)
            all << ObjectRef{b, i};
    if (all.isEmpty())
        return;
    // Adding n - 1 steps back without going negative: with three objects, going back from index 0
    // gives (0 + 2) % 3 = 2. With nothing selected, the walk starts at the first or the last
    // object.
    const int at = int(all.indexOf(m_selection));
    const int n = int(all.size());
    m_selection = at < 0 ? (forward ? all.first() : all.last()) : all[(at + (forward ? 1 : n - 1)) % n];
}

// Right and bottom are corrected before left and top, so an object too large for the band ends at
// its left or top edge. For a width of 190, a box from 5 to 205 first gets dx = -15, then -5, and
// starts at 0. Only the position changes, so a line keeps its direction.
void TemplateDesign::clampIntoBand(ObjectRef ref)
{
    ReportObject *o = edit(ref);
    if (!o)
        return;
    const double width = m_t.page.contentWidth();
    const double height = m_t.bands[ref.band].height;
    const QRectF box = boxOf(*o);
    double dx = 0, dy = 0;
    if (box.right() > width)
        dx = width - box.right();
    if (box.left() + dx < 0)
        dx = -box.left();
    if (box.bottom() > height)
        dy = height - box.bottom();
    if (box.top() + dy < 0)
        dy = -box.top();
    o->rect.translate(dx, dy);
}

// Comparing whole templates keeps edits without effect out of the undo list. A new step clears the
// redo list, whose states no longer follow from the current one. Within a gesture the edit is just
// noted, and endGesture() records the step.
bool TemplateDesign::changed(const ReportTemplate &before)
{
    if (m_t == before)
        return false;
    if (m_inGesture) {
        m_gestureChanged = true;
    } else {
        m_undo << before;
        m_redo.clear();
    }
    return true;
}

// Returns false when the clamp cancels the move, as when an object at the left edge is pushed
// further left.
bool TemplateDesign::moveBy(ObjectRef ref, const QPointF &deltaMm)
{
    const ReportTemplate before = m_t;
    ReportObject *o = edit(ref);
    if (!o)
        return false;
    o->rect.translate(deltaMm);
    clampIntoBand(ref);
    return changed(before);
}

bool TemplateDesign::setRect(ObjectRef ref, const QRectF &rect)
{
    const ReportTemplate before = m_t;
    ReportObject *o = edit(ref);
    if (!o)
        return false;
    QRectF r = rect;
    // A line skips this step, since normalizing would lose which end is its start.
    if (o->kind != ReportObject::Kind::Line) {
        r = r.normalized();
        r.setWidth(std::clamp(r.width(), Smallest, m_t.page.contentWidth()));
        // The inner max keeps the upper bound from falling below the lower one in a band lower
        // than 1 mm, which std::clamp does not allow.
        r.setHeight(std::clamp(r.height(), Smallest, std::max(Smallest, m_t.bands[ref.band].height)));
    }
    o->rect = r;
    clampIntoBand(ref);
    return changed(before);
}

bool TemplateDesign::setText(ObjectRef ref, const QString &text, QString *error)
{
    const ReportObject *shown = object(ref);
    if (!shown || shown->kind != ReportObject::Kind::Text)
        return false;
    // Parsed before anything is touched, so text that does not parse leaves the template and the
    // undo list as they were.
    const auto segments = parseTextSegments(text, error);
    if (!segments)
        return false;
    const ReportTemplate before = m_t;
    edit(ref)->segments = *segments;
    return changed(before);
}

bool TemplateDesign::setFontFamily(ObjectRef ref, const QString &family)
{
    const ReportTemplate before = m_t;
    ReportObject *o = edit(ref);
    if (!o || family.trimmed().isEmpty())
        return false;
    o->font.setFamily(family.trimmed());
    return changed(before);
}

bool TemplateDesign::setFontSize(ObjectRef ref, double points)
{
    const ReportTemplate before = m_t;
    ReportObject *o = edit(ref);
    if (!o || points <= 0)
        return false;
    o->font.setPointSizeF(points);
    return changed(before);
}

bool TemplateDesign::setBold(ObjectRef ref, bool bold)
{
    const ReportTemplate before = m_t;
    ReportObject *o = edit(ref);
    if (!o)
        return false;
    o->font.setBold(bold);
    return changed(before);
}

bool TemplateDesign::setHorizontalAlignment(ObjectRef ref, Qt::Alignment horizontal)
{
    const ReportTemplate before = m_t;
    ReportObject *o = edit(ref);
    if (!o)
        return false;
    // Keeps the vertical bits and takes only the horizontal ones from the argument, so the two
    // settings stay independent.
    o->align = (o->align & Qt::AlignVertical_Mask) | (horizontal & Qt::AlignHorizontal_Mask);
    return changed(before);
}

bool TemplateDesign::setFramed(ObjectRef ref, bool framed)
{
    const ReportTemplate before = m_t;
    ReportObject *o = edit(ref);
    if (!o || o->kind != ReportObject::Kind::Text)
        return false;
    o->borders = framed ? (Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge) : Qt::Edges();
    return changed(before);
}

// `at` is relative to the band, not to the page.
ObjectRef TemplateDesign::addText(int band, const QPointF &at)
{
    if (band < 0 || band >= m_t.bands.size())
        return {};
    const ReportTemplate before = m_t;
    ReportObject o;
    o.kind = ReportObject::Kind::Text;
    // The height is 6 mm, or the band's if that is less, but at least 1: a band of 4 gives 4, a
    // band of 0 gives 1.
    o.rect = QRectF(at, QSizeF(40, std::min(6.0, std::max(Smallest, m_t.bands[band].height))));
    o.font = QFont(QStringLiteral("DejaVu Sans"));
    o.font.setPointSizeF(9);
    // New texts look like the template's others.
    const auto firstText = [this]() -> const ReportObject * {
        for (const Band &b : std::as_const(m_t.bands))
            for (const ReportObject &other : b.objects)
                if (other.kind == ReportObject::Kind::Text)
                    return &other;
        return nullptr;
    };
    // The font is copied before the append below, which may move the object that `other` points
    // to.
    if (const ReportObject *other = firstText()) {
        o.font = other->font;
        o.font.setBold(false);
    }
    o.segments = {TextSegment{TextSegment::Kind::Literal, QStringLiteral("Yeni Metin"), {}, {}}};
    m_t.bands[band].objects << o;
    const ObjectRef ref{band, int(m_t.bands[band].objects.size()) - 1};
    // Clamped before changed() is called, so the new object's final place is part of the recorded
    // edit.
    clampIntoBand(ref);
    changed(before);
    m_selection = ref;
    return ref;
}

bool TemplateDesign::remove(ObjectRef ref)
{
    if (!object(ref))
        return false;
    const ReportTemplate before = m_t;
    m_t.bands[ref.band].objects.removeAt(ref.object);
    // Later objects in the band move down one index, so a kept selection could point at a
    // different object.
    m_selection = {};
    return changed(before);
}

// A second begin inside an open gesture is ignored, so the step still goes back to where the first
// one started.
void TemplateDesign::beginGesture()
{
    if (m_inGesture)
        return;
    m_inGesture = true;
    m_gestureChanged = false;
    m_gestureStart = m_t;
}

void TemplateDesign::endGesture()
{
    if (!m_inGesture)
        return;
    m_inGesture = false;
    // A drag that returns to its starting point has set the flag but leaves no undo step.
    if (m_gestureChanged && m_t != m_gestureStart) {
        m_undo << m_gestureStart;
        m_redo.clear();
    }
}

bool TemplateDesign::undo()
{
    // Closes an open gesture first, so its edits become a step that this call can take back.
    endGesture();
    if (m_undo.isEmpty())
        return false;
    m_redo << m_t;
    m_t = m_undo.takeLast();
    // The selection is an index pair and may not exist in the restored template, for instance
    // after undoing an added text; select() then clears it.
    select(m_selection);
    return true;
}

bool TemplateDesign::redo()
{
    endGesture();
    if (m_redo.isEmpty())
        return false;
    m_undo << m_t;
    m_t = m_redo.takeLast();
    select(m_selection);
    return true;
}

// QSaveFile replaces the target only on commit, so a failed write leaves the existing file intact.
// The undo list survives a save.
bool TemplateDesign::save(const QString &path, QString *error)
{
    endGesture();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(writeTemplate(m_t)) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("Dizayn dosyası yazılamadı: %1\n%2").arg(QFileInfo(path).absoluteFilePath(), file.errorString());
        return false;
    }
    // Moves the saved state forward only after the commit has succeeded.
    m_saved = m_t;
    return true;
}

}  // namespace reports
