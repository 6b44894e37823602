// A template being edited in the layout designer, without widgets: the page as the designer
// shows it (bands stacked as they print), selecting, moving and resizing objects, their
// properties, adding and deleting text objects, undo and redo, and saving the template back.
#pragma once

#include "template.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace reports {

// An object of the template: its band and its place in the band's list.
struct ObjectRef {
    int band = -1;
    int object = -1;
    bool isValid() const { return band >= 0 && object >= 0; }
    bool operator==(const ObjectRef &) const = default;
};

class TemplateDesign {
public:
    explicit TemplateDesign(ReportTemplate t);

    const ReportTemplate &reportTemplate() const { return m_t; }
    // The object, or null for a reference that names none.
    const ReportObject *object(ObjectRef ref) const;

    // The page as the designer draws it, in millimetres from the paper's top-left: the bands
    // one under the other from the top margin in the template's order, the page footer at the
    // foot of the page, where they print on a one-page report.
    QRectF bandRect(int band) const;
    QRectF objectRect(ObjectRef ref) const;
    // The topmost object under `pagePoint` (its box, or near a line), or an invalid reference.
    ObjectRef objectAt(const QPointF &pagePoint) const;
    // The band under `pagePoint`, or -1.
    int bandAt(const QPointF &pagePoint) const;

    ObjectRef selection() const { return m_selection; }
    void select(ObjectRef ref);
    // Selects the next object in print order (band by band), or the previous one; from the last
    // it goes round to the first. The keyboard's way to reach every object.
    void selectNext(bool forward = true);

    // Every edit below is one step of undo, except the edits between beginGesture() and
    // endGesture() (a drag with the mouse), which are one step together. An edit that changes
    // nothing is no step. Objects stay inside their band: a move or resize past its edge stops
    // there.
    bool moveBy(ObjectRef ref, const QPointF &deltaMm);
    // Sets the box (mm, relative to the band); at least 1 mm wide and high for texts and frames.
    bool setRect(ObjectRef ref, const QRectF &rect);
    // The text as written in a template ("Toplam: [SUM(fatura."TUTARI")]"); false, with the
    // reason, when it is not a valid text.
    bool setText(ObjectRef ref, const QString &text, QString *error);
    bool setFontFamily(ObjectRef ref, const QString &family);
    bool setFontSize(ObjectRef ref, double points);
    bool setBold(ObjectRef ref, bool bold);
    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight; the vertical alignment is kept.
    bool setHorizontalAlignment(ObjectRef ref, Qt::Alignment horizontal);
    // A frame round a text box (all four borders) or none.
    bool setFramed(ObjectRef ref, bool framed);
    // A new text object "Yeni Metin" in the band at `at` (mm in the band), selected.
    ObjectRef addText(int band, const QPointF &at);
    // Deletes the object; the selection is cleared.
    bool remove(ObjectRef ref);

    void beginGesture();
    void endGesture();

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    bool undo();
    bool redo();
    // Changed since it was opened or last saved.
    bool isModified() const { return m_t != m_saved; }

    // Writes the template to `path` in the template format, whole or not at all (a failed write
    // leaves the file as it was). False with a Turkish message when it could not be written.
    bool save(const QString &path, QString *error);

private:
    ReportObject *edit(ObjectRef ref);
    void push();
    void clampIntoBand(ObjectRef ref);
    bool changed(const ReportTemplate &before);

    ReportTemplate m_t;
    ReportTemplate m_saved;
    ObjectRef m_selection;
    QList<ReportTemplate> m_undo;
    QList<ReportTemplate> m_redo;
    bool m_inGesture = false;
    bool m_gestureChanged = false;
    ReportTemplate m_gestureStart;
};

}  // namespace reports
