// The layout designer's window over a TemplateDesign: the page at scale with its bands and
// background picture, the objects moved and resized with the mouse and the arrow keys, a panel
// of the selected object's properties, undo and redo, a preview and saving to the template file.
#pragma once

#include "reports/designer.h"

#include <QDialog>
#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace session {
class Prompt;
}

namespace reports {

// The page: drawn at `scale` pixels per millimetre. A click selects, a drag moves, a drag from the
// selected object's corner handle resizes; Tab selects the next object, the arrow keys move the
// selection by a millimetre (Shift: resize), Delete deletes it.
class DesignPage : public QWidget {
    Q_OBJECT
public:
    explicit DesignPage(TemplateDesign &design, QWidget *parent = nullptr);
    double scale() const { return m_scale; }
    void setScale(double pixelsPerMm);
    QPointF toMm(const QPointF &pixels) const { return pixels / m_scale; }
    QPointF toPixels(const QPointF &mm) const { return mm * m_scale; }
    QSize sizeHint() const override;

signals:
    // The template or the selection changed.
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A double click on a band where there is no object adds a text object there.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Tab and Shift+Tab go from object to object on the page instead of leaving it.
    bool event(QEvent *event) override;

private:
    QRectF handleRect() const;  // pixels, the selection's resize handle
    TemplateDesign &m_design;
    double m_scale = 3;
    enum class Drag { None, Move, Resize } m_drag = Drag::None;
    QPointF m_last;    // mm, where the drag last was
    QRectF m_start;    // the object's box when a resize started
    QPointF m_origin;  // mm, where the resize started
};

class DesignerWindow : public QDialog {
    Q_OBJECT
public:
    // `path` is the template file "Kaydet" writes; `showPreview` shows a template with the data it
    // is designed for, over `parent` (unset: "Önizleme" is disabled); `beforeSave` runs before each save and may
    // refuse it by returning false.
    DesignerWindow(TemplateDesign &design, const QString &path, session::Prompt &prompt,
                   std::function<void(const ReportTemplate &, QWidget *parent)> showPreview, QWidget *parent = nullptr);

    static QString caption() { return QStringLiteral("Fatura Dizayn İşlemi"); }
    void setBeforeSave(std::function<bool()> check) { m_beforeSave = std::move(check); }

    DesignPage *page() const { return m_page; }
    QAction *action(const QString &caption) const;
    // The property editors by caption ("Metin", "X", "Genişlik", ...).
    QWidget *property(const QString &caption) const;

    // The commands of the tool bar.
    bool save();
    void addText();
    void removeSelected();
    void undo();
    void redo();
    void preview();

    // Shows the template and the selection's properties again.
    void refresh();

protected:
    void reject() override;

private:
    QWidget *buildProperties();
    void showProperties();
    void applyText();
    void applyRect();

    TemplateDesign &m_design;
    QString m_path;
    session::Prompt &m_prompt;
    std::function<void(const ReportTemplate &, QWidget *parent)> m_preview;
    std::function<bool()> m_beforeSave;
    DesignPage *m_page;
    QScrollArea *m_scroll;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QWidget *> m_properties;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_text = nullptr;
    QFontComboBox *m_family = nullptr;
    QDoubleSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QComboBox *m_align = nullptr;
    QCheckBox *m_frame = nullptr;
    QDoubleSpinBox *m_x = nullptr, *m_y = nullptr, *m_w = nullptr, *m_h = nullptr;
    QLabel *m_band = nullptr;
    bool m_showing = false;
};

}  // namespace reports
