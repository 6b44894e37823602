/*
 * Draws a report template to scale and turns mouse, key and panel input into edits of one shared
 * TemplateDesign. DesignPage works in page millimetres and converts to pixels for painting and for
 * the resize handle; after an edit it emits changed(), which the window answers with refresh().
 * The panel's slots edit the same design and call refresh() themselves. refresh() copies the
 * selected object into the editors under the m_showing flag, which keeps those writes from coming
 * back as edits, and then repaints the page.
 */
#include "designerwindow.h"

#include "reports/templatewriter.h"
#include "session/prompt.h"
#include "shell/commandlook.h"
#include "shell/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace reports {

namespace {

// In screen pixels, so the handle is as easy to hit at 1 pixel per millimetre as at 12.
constexpr double HandlePixels = 7;
// A point is 1/72 inch, about 0.353 mm; this takes font sizes to page millimetres.
constexpr double PointInMm = 25.4 / 72;

// Serves both the label in a band's corner on the page and the band row of the panel; a kind
// outside the list gives an empty string.
QString bandCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::Title:
        return QStringLiteral("Başlık");
    case BandKind::PageHeader:
        return QStringLiteral("Sayfa Başlığı");
    case BandKind::ColumnHeader:
        return QStringLiteral("Sütun Başlığı");
    case BandKind::GroupHeader:
        return QStringLiteral("Grup Başlığı");
    case BandKind::Master:
        return QStringLiteral("Ana Veri");
    case BandKind::DetailHeader:
        return QStringLiteral("Detay Başlığı");
    case BandKind::Detail:
        return QStringLiteral("Detay");
    case BandKind::DetailFooter:
        return QStringLiteral("Detay Sonu");
    case BandKind::GroupFooter:
        return QStringLiteral("Grup Sonu");
    case BandKind::Summary:
        return QStringLiteral("Özet");
    case BandKind::PageFooter:
        return QStringLiteral("Sayfa Sonu");
    }
    return {};
}

}  // namespace

// `design` is held by reference and has to outlive the page. Without mouse tracking, move events
// come while a button is down, which is when a drag can be running. The setScale call gives the
// widget its first fixed size.
DesignPage::DesignPage(TemplateDesign &design, QWidget *parent) : QWidget(parent), m_design(design)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setScale(m_scale);
}

// Keeps the scale within 1 to 12 pixels per millimetre, so repeated zooming stops at both ends.
// The widget fixes its own size, because the scroll area shows it at that size and takes the
// scroll range from it.
void DesignPage::setScale(double pixelsPerMm)
{
    m_scale = std::clamp(pixelsPerMm, 1.0, 12.0);
    setFixedSize(sizeHint());
    update();
}

// Rounds up and adds a pixel so the sheet's edge is not cut: A4 at 3 pixels per millimetre gives
// 631 by 892.
QSize DesignPage::sizeHint() const
{
    const QSizeF paper = m_design.reportTemplate().page.paperSize() * m_scale;
    return QSize(int(std::ceil(paper.width())) + 1, int(std::ceil(paper.height())) + 1);
}

// Centred on the object's bottom right corner, so part of the handle lies outside the object.
// Without a selection the rectangle is empty and contains no point.
QRectF DesignPage::handleRect() const
{
    if (!m_design.selection().isValid())
        return {};
    const QRectF r = m_design.objectRect(m_design.selection());
    const QPointF corner = toPixels(r.bottomRight());
    return QRectF(corner - QPointF(HandlePixels / 2, HandlePixels / 2), QSizeF(HandlePixels, HandlePixels));
}

// Paints from back to front: the sheet, the background picture stretched over it, the bands in
// template order with their objects, and last the selection, so that its outline and handle stay
// visible above overlapping objects.
void DesignPage::paintEvent(QPaintEvent *)
{
    const ReportTemplate &t = m_design.reportTemplate();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF paper(QPointF(0, 0), t.page.paperSize() * m_scale);
    p.fillRect(paper, Qt::white);
    if (!t.background.image.isNull())
        p.drawImage(paper, t.background.image);
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawRect(paper.adjusted(0, 0, -1, -1));

    QFont labelFont = font();
    labelFont.setPixelSize(10);
    for (int b = 0; b < t.bands.size(); ++b) {
        const QRectF band(toPixels(m_design.bandRect(b).topLeft()), m_design.bandRect(b).size() * m_scale);
        p.setPen(QPen(QColor(90, 140, 210), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(band);
        p.setFont(labelFont);
        p.setPen(QColor(90, 140, 210));
        p.drawText(band.adjusted(2, 1, -2, 0), Qt::AlignRight | Qt::AlignTop, bandCaption(t.bands[b].kind));
        const QList<ReportObject> &objects = t.bands[b].objects;
        for (int i = 0; i < objects.size(); ++i) {
            const ReportObject &o = objects[i];
            const QRectF box = m_design.objectRect({b, i});
            const QRectF r(toPixels(box.topLeft()), box.size() * m_scale);
            switch (o.kind) {
            case ReportObject::Kind::Line: {
                // The object's own rectangle counts from its band's corner, so the band's origin
                // is added before scaling. The line runs from the top left corner to the bottom
                // right one.
                const QPointF origin = m_design.bandRect(b).topLeft();
                // At least one pixel wide, or a thin line would fade at a small scale: 0.1 mm at 3
                // pixels per millimetre is 0.3 and is drawn as 1.
                p.setPen(QPen(Qt::black, std::max(1.0, o.lineWidth * m_scale)));
                p.drawLine(toPixels(o.rect.topLeft() + origin), toPixels(o.rect.bottomRight() + origin));
                break;
            }
            case ReportObject::Kind::Frame:
                p.setPen(QPen(Qt::black, std::max(1.0, o.lineWidth * m_scale)));
                p.drawRect(r);
                break;
            case ReportObject::Kind::Picture:
                p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
                p.drawRect(r);
                p.drawLine(r.topLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomLeft());
                break;
            case ReportObject::Kind::Text: {
                // The dotted box shows where a text without borders lies. If the object has a
                // border, a full frame is drawn over it.
                p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
                p.drawRect(r);
                if (o.borders) {
                    p.setPen(QPen(Qt::black, std::max(1.0, o.lineWidth * m_scale)));
                    p.drawRect(r);
                }
                QFont f = o.font;
                // Points become millimetres, then pixels: 9 pt is 3.175 mm, which at scale 3 is
                // 9.5 and rounds to 10. The minimum of 1 also covers a font sized in pixels, whose
                // pointSizeF is -1; Qt does not accept a pixel size of zero or less.
                f.setPixelSize(std::max(1, int(std::lround(o.font.pointSizeF() * PointInMm * m_scale))));
                p.setFont(f);
                p.setPen(o.color);
                // The clip is meant for this text alone; without save and restore it would cut the
                // objects painted after it.
                p.save();
                p.setClipRect(r);
                p.drawText(r, int(o.align) | (o.wrap ? Qt::TextWordWrap : 0), segmentsText(o.segments));
                p.restore();
                break;
            }
            }
        }
    }
    const ObjectRef selected = m_design.selection();
    if (selected.isValid()) {
        const QRectF box = m_design.objectRect(selected);
        p.setPen(QPen(QColor(0, 100, 230), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(toPixels(box.topLeft()), box.size() * m_scale).adjusted(-1, -1, 1, 1));
        p.fillRect(handleRect(), QColor(0, 100, 230));
    }
}

// A press on the handle starts a resize; elsewhere it selects what is under the pointer and starts
// a move, or on empty paper leaves nothing selected and starts no drag. The handle is tested first
// because it reaches outside the object, where objectAt could find another object or none.
void DesignPage::mousePressEvent(QMouseEvent *event)
{
    // The focus moves before the selection does, so a text still being typed in the panel finishes
    // its editing while its own object is selected.
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = toMm(event->position());
    if (m_design.selection().isValid() && handleRect().contains(event->position())) {
        m_drag = Drag::Resize;
        m_start = m_design.object(m_design.selection())->rect;
        m_origin = at;
    } else {
        m_design.select(m_design.objectAt(at));
        m_drag = m_design.selection().isValid() ? Drag::Move : Drag::None;
        m_last = at;
    }
    // A gesture is opened exactly when m_drag is set, and mouseReleaseEvent uses m_drag to know
    // that there is one to end.
    if (m_drag != Drag::None)
        m_design.beginGesture();
    emit changed();
}

void DesignPage::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag == Drag::None)
        return;
    const QPointF at = toMm(event->position());
    if (m_drag == Drag::Move) {
        // Whole tenths of a millimetre, as a template keeps them readable.
        const QPointF step(std::round((at.x() - m_last.x()) * 10) / 10, std::round((at.y() - m_last.y()) * 10) / 10);
        // The movement so far rounds to zero on both axes; m_last stays where it is, so slow
        // movement adds up until it makes a tenth.
        if (step.isNull())
            return;
        m_design.moveBy(m_design.selection(), step);
        // Advances by the step applied and not to the pointer, so the rounded-off rest counts in
        // the next event. At scale 3 one pixel is 0.333 mm and moves the object 0.3; the second
        // pixel then leaves 0.367, which moves it 0.4.
        m_last += step;
    } else {
        // Measured from where the resize started, so rounding does not build up: a width of 20 mm
        // dragged 10 pixels at scale 3 becomes 23.3. m_start counts from the band and m_origin
        // from the page, which does no harm as the pointer enters as a difference.
        const QPointF d = at - m_origin;
        QRectF r = m_start;
        r.setWidth(std::round((m_start.width() + d.x()) * 10) / 10);
        r.setHeight(std::round((m_start.height() + d.y()) * 10) / 10);
        m_design.setRect(m_design.selection(), r);
    }
    emit changed();
}

void DesignPage::mouseReleaseEvent(QMouseEvent *)
{
    // The release that ends a double click arrives here with no gesture open.
    if (m_drag == Drag::None)
        return;
    m_drag = Drag::None;
    m_design.endGesture();
    emit changed();
}

// Whole millimetres, with the top at or above the pointer: a click at (12.6, 3.7) in the band
// places the text at (13, 3). A point over an object or outside the bands adds nothing.
void DesignPage::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF at = toMm(event->position());
    if (event->button() != Qt::LeftButton || m_design.objectAt(at).isValid())
        return;
    const int band = m_design.bandAt(at);
    if (band < 0)
        return;
    const QPointF inBand = at - m_design.bandRect(band).topLeft();
    m_design.addText(band, QPointF(std::round(inBand.x()), std::floor(inBand.y())));
    emit changed();
}

// Tab is taken here because QWidget::event uses it to move the focus before keyPressEvent would
// see it; returning true ends its handling.
bool DesignPage::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            m_design.selectNext(key == Qt::Key_Tab);
            emit changed();
            return true;
        }
    }
    return QWidget::event(event);
}

// Turns an arrow into a step of 1 mm and then applies the modifiers, which combine:
// Ctrl+Shift+Right widens the object by 0.1 mm. Delete comes before the selection check and leaves
// it to remove() to say whether anything went. Other keys go to QWidget, so that Escape can reach
// the dialog.
void DesignPage::keyPressEvent(QKeyEvent *event)
{
    const ObjectRef selected = m_design.selection();
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Up:
        step = {0, -1};
        break;
    case Qt::Key_Down:
        step = {0, 1};
        break;
    case Qt::Key_Delete:
        if (m_design.remove(selected))
            emit changed();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (!selected.isValid())
        return;
    // Ctrl: a tenth of a millimetre; Shift: the size instead of the place.
    if (event->modifiers() & Qt::ControlModifier)
        step /= 10;
    if (event->modifiers() & Qt::ShiftModifier) {
        QRectF r = m_design.object(selected)->rect;
        // Right and Down enlarge, Left and Up shrink; the top left corner stays in place.
        r.setSize(r.size() + QSizeF(step.x(), step.y()));
        m_design.setRect(selected, r);
    } else {
        m_design.moveBy(selected, step);
    }
    emit changed();
}

// `design` and `prompt` are held by reference and have to outlive the window. The actions and the
// property panel are made before the first refresh(), which fills and enables them.
DesignerWindow::DesignerWindow(TemplateDesign &design, const QString &path, session::Prompt &prompt,
                               std::function<void(const ReportTemplate &, QWidget *parent)> showPreview, QWidget *parent)
    : QDialog(parent),
      m_design(design),
      m_path(path),
      m_prompt(prompt),
      m_preview(std::move(showPreview)),
      m_page(new DesignPage(design, this)),
      m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("TfrmDizayn"));
    setWindowTitle(caption());
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(16, 16));
    // Files each command in m_actions under its caption. showProperties fetches "Geri Al",
    // "Yinele" and "Sil" from there to enable them, so those captions have to be changed in both
    // places.
    auto add = [&](const QString &text, const QKeySequence &key, const std::function<void()> &run) {
        QAction *a = bar->addAction(text);
        shell::decorate(a, text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, run);
        m_actions.insert(text, a);
        return a;
    };
    add(QStringLiteral("Metin Ekle"), QKeySequence(Qt::CTRL | Qt::Key_T), [this] { addText(); });
    add(QStringLiteral("Sil"), {}, [this] { removeSelected(); });
    bar->addSeparator();
    add(QStringLiteral("Geri Al"), QKeySequence::Undo, [this] { undo(); });
    add(QStringLiteral("Yinele"), QKeySequence::Redo, [this] { redo(); });
    bar->addSeparator();
    add(QStringLiteral("Yakınlaştır"), QKeySequence::ZoomIn, [this] { m_page->setScale(m_page->scale() * 1.25); });
    add(QStringLiteral("Uzaklaştır"), QKeySequence::ZoomOut, [this] { m_page->setScale(m_page->scale() / 1.25); });
    bar->addSeparator();
    // Asks the member and not the parameter, which the initialiser list has moved from.
    add(QStringLiteral("Önizleme"), {}, [this] { preview(); })->setEnabled(bool(m_preview));
    add(QStringLiteral("Kaydet"), QKeySequence::Save, [this] { save(); });
    add(QStringLiteral("Çıkış"), {}, [this] { reject(); });

    m_scroll->setWidget(m_page);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto *body = new QHBoxLayout;
    body->addWidget(m_scroll, 1);
    body->addWidget(buildProperties());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
    connect(m_page, &DesignPage::changed, this, &DesignerWindow::refresh);
    // Comes before the scale, which is worked out from height(): a height of 720 gives an A4 page
    // of 297 mm (720 - 90) / 297, about 2.1 pixels per millimetre.
    shell::placeCentred(this, QSize(1300, 720));
    // The whole page's height in view at first.
    m_page->setScale(std::max(1.5, (height() - 90) / design.reportTemplate().page.paperSize().height()));
    refresh();
    m_page->setFocus();
}

// A caption that is not in the table gives null; property() answers the same way.
QAction *DesignerWindow::action(const QString &caption) const { return m_actions.value(caption); }

QWidget *DesignerWindow::property(const QString &caption) const { return m_properties.value(caption); }

// Makes and connects the editors, with their values left to showProperties. The slots look at
// m_showing first and refresh when the design accepts the change.
QWidget *DesignerWindow::buildProperties()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(300);
    auto *form = new QFormLayout(panel);
    auto row = [&](const QString &caption, QWidget *w) {
        form->addRow(caption, w);
        m_properties.insert(caption, w);
    };
    m_band = new QLabel(panel);
    row(QStringLiteral("Bant"), m_band);
    m_name = new QLineEdit(panel);
    m_name->setReadOnly(true);
    m_name->setFocusPolicy(Qt::NoFocus);
    row(QStringLiteral("Adı"), m_name);
    m_text = new QLineEdit(panel);
    m_text->setToolTip(QStringLiteral("Metin ya da [veri.\"ALAN\"] gibi ifadeler"));
    row(QStringLiteral("Metin"), m_text);
    m_family = new QFontComboBox(panel);
    row(QStringLiteral("Yazı Tipi"), m_family);
    m_size = new QDoubleSpinBox(panel);
    m_size->setRange(4, 72);
    m_size->setDecimals(1);
    m_size->setKeyboardTracking(false);
    row(QStringLiteral("Boyut"), m_size);
    m_bold = new QCheckBox(panel);
    row(QStringLiteral("Kalın"), m_bold);
    m_align = new QComboBox(panel);
    m_align->addItems({QStringLiteral("Sola"), QStringLiteral("Ortaya"), QStringLiteral("Sağa")});
    row(QStringLiteral("Hizalama"), m_align);
    m_frame = new QCheckBox(panel);
    row(QStringLiteral("Çerçeve"), m_frame);
    auto mm = [&](const QString &caption) {
        auto *s = new QDoubleSpinBox(panel);
        s->setRange(-500, 500);
        s->setDecimals(1);
        s->setSingleStep(0.5);
        s->setSuffix(QStringLiteral(" mm"));
        // A typed number is applied once it is finished; with tracking, 12.5 would move the object
        // to 1 and to 12 on the way.
        s->setKeyboardTracking(false);
        row(caption, s);
        connect(s, &QDoubleSpinBox::valueChanged, this, [this] { applyRect(); });
        return s;
    };
    m_x = mm(QStringLiteral("X"));
    m_y = mm(QStringLiteral("Y"));
    m_w = mm(QStringLiteral("Genişlik"));
    m_h = mm(QStringLiteral("Yükseklik"));

    connect(m_text, &QLineEdit::editingFinished, this, [this] { applyText(); });
    connect(m_family, &QFontComboBox::currentFontChanged, this, [this](const QFont &f) {
        if (!m_showing && m_design.setFontFamily(m_design.selection(), f.family()))
            refresh();
    });
    connect(m_size, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!m_showing && m_design.setFontSize(m_design.selection(), v))
            refresh();
    });
    connect(m_bold, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing && m_design.setBold(m_design.selection(), on))
            refresh();
    });
    connect(m_align, &QComboBox::currentIndexChanged, this, [this](int i) {
        // In the order of m_align's entries, whose index picks the value; the range check covers
        // -1, the index when nothing is chosen.
        static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        if (!m_showing && i >= 0 && i < 3 && m_design.setHorizontalAlignment(m_design.selection(), aligns[i]))
            refresh();
    });
    connect(m_frame, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing && m_design.setFramed(m_design.selection(), on))
            refresh();
    });
    return panel;
}

// Runs when editing ends, and also ahead of saving, previewing and closing, because a tool bar
// click or a shortcut can leave the focus, and an unfinished text, in the box.
void DesignerWindow::applyText()
{
    if (m_showing)
        return;
    const ReportObject *o = m_design.object(m_design.selection());
    // A text that is the same as the object's stops here, so merely leaving the box makes no edit.
    if (!o || o->kind != ReportObject::Kind::Text || m_text->text() == segmentsText(o->segments))
        return;
    QString error;
    if (!m_design.setText(m_design.selection(), m_text->text(), &error)) {
        // There is no refresh on this path, so the typed text stays in the box to be corrected.
        m_prompt.message(QStringLiteral("Metin kullanılamıyor: %1").arg(error));
        m_text->setFocus();
        return;
    }
    refresh();
}

// The four boxes make up one rectangle, so a change in one sends them all. If the design does not
// take it, showProperties puts the object's actual values back.
void DesignerWindow::applyRect()
{
    if (m_showing || !m_design.selection().isValid())
        return;
    if (m_design.setRect(m_design.selection(), QRectF(m_x->value(), m_y->value(), m_w->value(), m_h->value())))
        refresh();
    else
        showProperties();
}

// Fills the panel from the selection, which may be none: the editors are then disabled and the
// font and place boxes keep their last values. m_showing has to be set for the whole of it, since
// setting a value fires the same signals as a user's change.
void DesignerWindow::showProperties()
{
    m_showing = true;
    const ObjectRef ref = m_design.selection();
    const ReportObject *o = m_design.object(ref);
    const bool text = o && o->kind == ReportObject::Kind::Text;
    for (QWidget *w : {static_cast<QWidget *>(m_text), static_cast<QWidget *>(m_family), static_cast<QWidget *>(m_size),
                       static_cast<QWidget *>(m_bold), static_cast<QWidget *>(m_align), static_cast<QWidget *>(m_frame)})
        w->setEnabled(text);
    for (QDoubleSpinBox *s : {m_x, m_y, m_w, m_h})
        s->setEnabled(o != nullptr);
    m_band->setText(o ? bandCaption(m_design.reportTemplate().bands[ref.band].kind) : QString());
    m_name->setText(o ? o->name : QString());
    m_text->setText(text ? segmentsText(o->segments) : QString());
    if (o) {
        m_family->setCurrentFont(o->font);
        // A font sized in pixels reports no point size, so 9 is shown for it.
        m_size->setValue(o->font.pointSizeF() > 0 ? o->font.pointSizeF() : 9);
        m_bold->setChecked(o->font.bold());
        // Whatever is neither centred nor right-aligned shows as the first entry, left.
        m_align->setCurrentIndex((o->align & Qt::AlignHCenter) ? 1 : (o->align & Qt::AlignRight) ? 2 : 0);
        m_frame->setChecked(bool(o->borders));
        m_x->setValue(o->rect.x());
        m_y->setValue(o->rect.y());
        m_w->setValue(o->rect.width());
        m_h->setValue(o->rect.height());
    }
    m_actions.value(QStringLiteral("Geri Al"))->setEnabled(m_design.canUndo());
    m_actions.value(QStringLiteral("Yinele"))->setEnabled(m_design.canRedo());
    m_actions.value(QStringLiteral("Sil"))->setEnabled(o != nullptr);
    m_showing = false;
}

void DesignerWindow::refresh()
{
    showProperties();
    m_page->update();
}

// Typed text goes into the design first, so the check and the file both see it. False means that
// nothing was reported as saved: the check refused, or writing failed and its error was shown.
bool DesignerWindow::save()
{
    applyText();
    if (m_beforeSave && !m_beforeSave())
        return false;
    QString error;
    if (!m_design.save(m_path, &error)) {
        m_prompt.error(error);
        return false;
    }
    m_prompt.information(QStringLiteral("Dizayn kaydedildi: %1").arg(m_path));
    return true;
}

// The new text goes to the top left of the selected object's band, or of the first band when
// nothing is selected. refresh() comes before the focus, as a disabled text box cannot take it;
// selecting everything lets typing replace the initial text.
void DesignerWindow::addText()
{
    const ObjectRef selected = m_design.selection();
    const int band = selected.isValid() ? selected.band : 0;
    m_design.addText(band, QPointF(0, 0));
    refresh();
    m_text->setFocus();
    m_text->selectAll();
}

void DesignerWindow::removeSelected()
{
    if (m_design.remove(m_design.selection()))
        refresh();
}

// Refreshes in any case, since the undo and redo buttons follow what the design can still take
// back.
void DesignerWindow::undo()
{
    m_design.undo();
    refresh();
}

void DesignerWindow::redo()
{
    m_design.redo();
    refresh();
}

void DesignerWindow::preview()
{
    applyText();
    if (m_preview)
        m_preview(m_design.reportTemplate(), this);
}

// Reached from the exit command, Escape and the title bar's close button, which QDialog also sends
// here. The window stays open in one case: saving was agreed to and save() returned false.
// Declining closes it without writing the file.
void DesignerWindow::reject()
{
    applyText();
    if (m_design.isModified() && m_prompt.confirm(QStringLiteral("Dizayn değişiklikleri kaydedilsin mi?")) && !save())
        return;
    QDialog::reject();
}

}  // namespace reports
