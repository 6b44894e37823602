/*
 * Shows a laid-out Document as sheets in a scrolling window with zoom, search, page setup,
 * printing and export. PagesView measures and paints the sheets; PreviewWindow holds the current
 * page, the zoom with its fit mode and the search position. Scrolling sets the current page and
 * setting the page scrolls, so m_page is stored again after a scroll and the page box is filled
 * with its signals blocked. Remaining pages are laid out in batches from a zero timer, each
 * followed by a new view size and page count. The Document is held by reference and must outlive
 * the window.
 */
#include "previewwindow.h"

#include "print.h"
#include "reports/document.h"
#include "reports/renderer.h"
#include "shell/focus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace reports {

// Every laid-out page one under the other at the current zoom, painted by the same renderer as
// the printer and PDF; only the pages in sight are painted.
class PagesView : public QWidget {
public:
    static constexpr int Gap = 12;  // pixels around and between pages

    explicit PagesView(Document &doc, QWidget *parent) : QWidget(parent), m_doc(doc) {}

    // The widget's size follows from the zoom, so the two change together; the scroll range would
    // otherwise belong to the old zoom.
    void setZoom(double zoom)
    {
        m_zoom = zoom;
        updateSize();
    }
    void setHighlight(const QString &text)
    {
        m_highlight = text;
        update();
    }
    // The page count grows while the rest of the report is laid out.
    void updateSize()
    {
        const QSize page = pageSize();
        // Room for one sheet is kept even before a page is laid out. Three A4 pages of 1123 pixels
        // take 3 * (1123 + 12) + 12 = 3417 pixels in height.
        const int pages = std::max(m_doc.pagesLaidOut(), 1);
        setFixedSize(page.width() + 2 * Gap, pages * (page.height() + Gap) + Gap);
        update();
    }

    // The sheet as printed, in pixels at this screen's resolution: A4 at 96 dpi and zoom 1 is 794
    // by 1123. Painting, page positions and the widget's size all start from this rounded value,
    // so they agree with each other.
    QSize pageSize() const
    {
        const QSizeF mm = m_doc.reportTemplate().page.printedSize();
        return QSize(int(std::lround(mm.width() / 25.4 * logicalDpiX() * m_zoom)),
                     int(std::lround(mm.height() / 25.4 * logicalDpiY() * m_zoom)));
    }
    int pageTop(int index) const { return Gap + index * (pageSize().height() + Gap); }
    // The inverse of pageTop, with the border between two pages in the middle of their gap. With
    // sheets of 1123 pixels the step is 1135, so y = 1140 is still page 0 and 1141 is page 1.
    // Points above the first or below the last page give that page.
    int pageAt(int y) const
    {
        const int step = pageSize().height() + Gap;
        return std::clamp((y - Gap / 2) / std::max(step, 1), 0, std::max(m_doc.pagesLaidOut() - 1, 0));
    }
    // A point given in millimetres on a page, in the view's pixels.
    QPoint pointOn(int page, const QPointF &mm) const
    {
        // The page's own scale comes in as well as the zoom, because the point is in the
        // template's millimetres and the sheet may be shrunk to its paper. At 96 dpi and zoom 1, x
        // = 100 mm lands at 12 + 377; with a page scale of 0.8 it lands at 12 + 302.
        const double scale = m_doc.reportTemplate().page.scale * m_zoom;
        return QPoint(Gap + int(mm.x() * scale * logicalDpiX() / 25.4),
                      pageTop(page) + int(mm.y() * scale * logicalDpiY() / 25.4));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        const QSize size = pageSize();
        // Starts at the page under the top of the exposed area and stops at the first one below
        // it, so the cost of scrolling does not grow with the report's length.
        const int first = pageAt(event->rect().top());
        for (int i = first; i < m_doc.pagesLaidOut(); ++i) {
            const QRect box(QPoint(Gap, pageTop(i)), size);
            if (box.top() > event->rect().bottom())
                break;
            p.fillRect(box.translated(3, 3), QColor(0, 0, 0, 60));  // a shadow under the sheet
            p.fillRect(box, Qt::white);
            // The painter's origin moves to the sheet's corner, where page coordinates begin, and
            // the clip keeps content from running over the gap or the next sheet. Both are undone
            // before the next page is placed.
            p.save();
            p.translate(box.topLeft());
            p.setClipRect(QRect(QPoint(0, 0), size));
            RenderOptions o;
            o.zoom = m_zoom;
            o.highlight = m_highlight;
            renderPage(m_doc, i, p, o);
            p.restore();
        }
    }

private:
    Document &m_doc;
    double m_zoom = 1;
    QString m_highlight;
};

namespace {

// One row for each export format: the menu is built from the labels, and exportAs looks the row up
// again for the file dialog's filter. The texts are UTF-8 and are read with fromUtf8.
struct FormatEntry {
    ExportFormat format;
    const char *label;
    const char *filter;
};

const FormatEntry Formats[] = {
    {ExportFormat::Pdf, "PDF belgesi", "PDF (*.pdf)"},
    {ExportFormat::Png, "PNG resmi (sayfa başına bir dosya)", "PNG (*.png)"},
    {ExportFormat::Jpeg, "JPEG resmi (sayfa başına bir dosya)", "JPEG (*.jpg)"},
    {ExportFormat::Tiff, "TIFF resmi (sayfa başına bir dosya)", "TIFF (*.tif)"},
    {ExportFormat::Html, "HTML sayfası", "HTML (*.html)"},
    {ExportFormat::Csv, "CSV dosyası", "CSV (*.csv)"},
    {ExportFormat::Text, "Metin dosyası", "Metin (*.txt)"},
    {ExportFormat::Xlsx, "Excel dosyası", "Excel (*.xlsx)"},
};

// Kept in ascending order: zoomIn takes the first larger step and zoomOut walks the list from its
// end.
constexpr double Zooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
// Stand in the zoom box's data where the other entries hold their zoom; being negative, they
// cannot equal a real zoom, which is at least 0.1.
constexpr double FitWidthItem = -1, FitPageItem = -2;

struct Paper {
    const char *name;
    QSizeF mm;
};
// Upright sizes in millimetres; the orientation is chosen and stored apart from them.
const Paper Papers[] = {
    {"A4", {210, 297}}, {"A5", {148, 210}}, {"A3", {297, 420}}, {"Letter", {215.9, 279.4}}, {"Legal", {215.9, 355.6}},
};

// "Sayfa yapısı": paper, orientation, margins and shrinking to the paper's width.
class PageSetupDialog : public QDialog {
public:
    PageSetupDialog(const PageSetup &current, bool fit, QWidget *parent) : QDialog(parent), m_size(current.size)
    {
        setWindowTitle(QStringLiteral("Sayfa Yapısı"));
        m_paper = new QComboBox(this);
        for (const Paper &p : Papers)
            m_paper->addItem(QString::fromLatin1(p.name), p.mm);
        // A paper that is not in the list gets an entry of its own at the end, so opening the
        // dialog and accepting it keeps the template's size.
        const int known = m_paper->findData(current.size);
        if (known < 0)
            m_paper->addItem(QStringLiteral("Şablondaki (%1 × %2 mm)").arg(current.size.width()).arg(current.size.height()),
                             current.size);
        m_paper->setCurrentIndex(known < 0 ? m_paper->count() - 1 : known);
        m_orientation = new QComboBox(this);
        m_orientation->addItems({QStringLiteral("Dikey"), QStringLiteral("Yatay")});
        m_orientation->setCurrentIndex(current.landscape ? 1 : 0);
        auto margin = [&](double value) {
            auto *box = new QDoubleSpinBox(this);
            box->setRange(0, 60);
            box->setDecimals(1);
            box->setSuffix(QStringLiteral(" mm"));
            box->setValue(value);
            return box;
        };
        m_left = margin(current.marginLeft);
        m_top = margin(current.marginTop);
        m_right = margin(current.marginRight);
        m_bottom = margin(current.marginBottom);
        m_fit = new QCheckBox(QStringLiteral("Sığmayan sayfayı kağıt genişliğine küçült"), this);
        m_fit->setChecked(fit);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *form = new QFormLayout(this);
        form->addRow(QStringLiteral("&Kağıt:"), m_paper);
        form->addRow(QStringLiteral("&Yön:"), m_orientation);
        form->addRow(QStringLiteral("&Sol kenar:"), m_left);
        form->addRow(QStringLiteral("Ü&st kenar:"), m_top);
        form->addRow(QStringLiteral("S&ağ kenar:"), m_right);
        form->addRow(QStringLiteral("A&lt kenar:"), m_bottom);
        form->addRow(m_fit);
        form->addRow(buttons);
        shell::EnterMovesFocus::install(this);
    }

    // Starts from a default PageSetup and fills in what the dialog edits: size, orientation and
    // margins.
    PageSetup pageSetup() const
    {
        PageSetup p;
        p.size = m_paper->currentData().toSizeF();
        p.landscape = m_orientation->currentIndex() == 1;
        p.marginLeft = m_left->value();
        p.marginTop = m_top->value();
        p.marginRight = m_right->value();
        p.marginBottom = m_bottom->value();
        return p;
    }
    bool fit() const { return m_fit->isChecked(); }

    // Refuses margins that leave 20 mm or less in either direction and keeps the dialog open by
    // not calling QDialog::accept. On an 80 mm wide paper 40 + 20 is refused, as 60 >= 60. Two
    // margins come to 120 mm at most, so A5, 148 mm on its shorter side, still passes with its
    // limit of 128.
    void accept() override
    {
        const PageSetup p = pageSetup();
        const QSizeF paper = p.paperSize();
        if (p.marginLeft + p.marginRight >= paper.width() - 20 || p.marginTop + p.marginBottom >= paper.height() - 20) {
            QMessageBox::warning(this, windowTitle(), QStringLiteral("Kenar boşlukları kağıda yazılacak yer bırakmıyor."));
            return;
        }
        QDialog::accept();
    }

private:
    QSizeF m_size;
    QComboBox *m_paper = nullptr, *m_orientation = nullptr;
    QDoubleSpinBox *m_left = nullptr, *m_top = nullptr, *m_right = nullptr, *m_bottom = nullptr;
    QCheckBox *m_fit = nullptr;
};

}  // namespace

// Builds the controls first, then the view, then the shortcuts. The zoom box, page box and labels
// have to exist before syncZoomBox and updateCount fill them at the end.
PreviewWindow::PreviewWindow(Document &doc, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("frmOnizleme"));
    setWindowTitle(doc.reportTemplate().title.isEmpty() ? QStringLiteral("Baskı Önizleme")
                                                        : QStringLiteral("Baskı Önizleme - ") + doc.reportTemplate().title);
    auto *bar = new QHBoxLayout;
    auto button = [&](const QString &text, const QString &tip, auto slot) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("|◀"), QStringLiteral("İlk sayfa (Home)"), [this] { setCurrentPage(0); });
    button(QStringLiteral("◀"), QStringLiteral("Önceki sayfa (PgUp)"), [this] { setCurrentPage(m_page - 1); });
    m_pageBox = new QSpinBox(this);
    m_pageBox->setMinimum(1);
    m_pageBox->setMaximum(1);
    m_pageBox->setToolTip(QStringLiteral("Sayfa"));
    // The box counts from 1 and the document's pages from 0. updateCount blocks this signal, so it
    // stands for a change made by the user.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { setCurrentPage(v - 1); });
    bar->addWidget(m_pageBox);
    m_countLabel = new QLabel(this);
    bar->addWidget(m_countLabel);
    button(QStringLiteral("▶"), QStringLiteral("Sonraki sayfa (PgDn)"), [this] { setCurrentPage(m_page + 1); });
    button(QStringLiteral("▶|"), QStringLiteral("Son sayfa (End)"), [this] { setCurrentPage(m_doc.pageCount() - 1); });
    bar->addSpacing(8);

    button(QStringLiteral("−"), QStringLiteral("Uzaklaştır (−, Ctrl+tekerlek)"), [this] { zoomOut(); });
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setToolTip(QStringLiteral("Yakınlık"));
    m_zoomBox->addItem(QStringLiteral("Sayfa genişliği"), FitWidthItem);
    m_zoomBox->addItem(QStringLiteral("Tüm sayfa"), FitPageItem);
    // QString::arg replaces the %1 and leaves the percent sign before it, which is where Turkish
    // writes it: 1.25 shows as %125.
    for (double z : Zooms)
        m_zoomBox->addItem(QStringLiteral("%%1").arg(int(z * 100)), z);
    m_zoomBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // `activated` fires for a choice made by the user and not when code sets the index, so showing
    // a new zoom does not apply it again. The entry for a zoom outside the list carries its value
    // too and takes the last branch.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) {
        const double z = m_zoomBox->itemData(i).toDouble();
        if (z == FitWidthItem)
            fitWidth();
        else if (z == FitPageItem)
            fitPage();
        else
            setZoom(z);
    });
    bar->addWidget(m_zoomBox);
    button(QStringLiteral("+"), QStringLiteral("Yakınlaştır (+, Ctrl+tekerlek)"), [this] { zoomIn(); });
    bar->addSpacing(8);

    m_findEdit = new QLineEdit(this);
    m_findEdit->setPlaceholderText(QStringLiteral("Aranacak metin (Ctrl+F)"));
    m_findEdit->setClearButtonEnabled(true);
    m_findEdit->setMinimumWidth(160);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { findNext(m_findEdit->text()); });
    bar->addWidget(m_findEdit);
    button(QStringLiteral("▲"), QStringLiteral("Öncekini bul (Shift+F3)"), [this] { findPrevious(m_findEdit->text()); });
    button(QStringLiteral("▼"), QStringLiteral("Sonrakini bul (F3)"), [this] { findNext(m_findEdit->text()); });
    bar->addSpacing(8);

    button(QStringLiteral("Sayfa yapısı…"), QStringLiteral("Kağıt, yön ve kenar boşlukları"), [this] { openPageSetup(); });
    button(QStringLiteral("Yazdır…"), QStringLiteral("Yazıcıyı seçip yazdırır (Ctrl+P)"), [this] { printWithDialog(); });
    button(QStringLiteral("Hızlı yazdır"), QStringLiteral("Varsayılan yazıcıya sormadan gönderir"),
           [this] { showResult(printToDefaultPrinter()); });
    auto *exportButton = new QToolButton(this);
    exportButton->setText(QStringLiteral("Dışa aktar"));
    exportButton->setToolTip(QStringLiteral("PDF, resim, HTML, CSV, metin ya da Excel dosyasına yazar"));
    exportButton->setAutoRaise(true);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(exportButton);
    for (const FormatEntry &f : Formats) {
        const ExportFormat format = f.format;
        menu->addAction(QString::fromUtf8(f.label), this, [this, format] { exportAs(format); });
    }
    exportButton->setMenu(menu);
    bar->addWidget(exportButton);
    bar->addStretch();
    button(QStringLiteral("Kapat"), QStringLiteral("Önizlemeyi kapatır (Esc)"), [this] { accept(); });

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    m_view = new PagesView(doc, m_scroll);
    m_scroll->setWidget(m_view);
    // Wheel events arrive at the viewport, so the filter sits there to catch Ctrl+wheel before the
    // scroll area scrolls.
    m_scroll->viewport()->installEventFilter(this);
    // Fires for scrolling done by code as well; setCurrentPage and showMatch therefore store their
    // page once more afterwards.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { pageFromScroll(); });
    m_status = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);

    auto shortcut = [this](const QKeySequence &keys, auto slot) {
        auto *s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Find, [this] {
        m_findEdit->setFocus();
        m_findEdit->selectAll();
    });
    shortcut(QKeySequence(Qt::Key_F3), [this] { findNext(m_findEdit->text()); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findPrevious(m_findEdit->text()); });
    shortcut(QKeySequence::Print, [this] { printWithDialog(); });
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { setCurrentPage(m_page + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { setCurrentPage(m_page - 1); });
    // Home and End stay with the find box while it has the focus: it takes them first.
    shortcut(QKeySequence(Qt::Key_Home), [this] { setCurrentPage(0); });
    shortcut(QKeySequence(Qt::Key_End), [this] { setCurrentPage(m_doc.pageCount() - 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { setCurrentPage(0); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { setCurrentPage(m_doc.pageCount() - 1); });
    // The plain key and the platform's own zoom shortcut both work.
    for (const QKeySequence &in : {QKeySequence(Qt::Key_Plus), QKeySequence(QKeySequence::ZoomIn)})
        shortcut(in, [this] { zoomIn(); });
    for (const QKeySequence &out : {QKeySequence(Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)})
        shortcut(out, [this] { zoomOut(); });

    resize(1200, 720);
    m_view->setZoom(m_zoom);
    syncZoomBox();
    updateCount();
    // The first page shows at once; the rest is laid out while the window waits for the user.
    if (!m_doc.isComplete())
        QTimer::singleShot(0, this, [this] { layoutSome(); });
}

// Lays out at most 25 pages, then gives the event loop a turn before going on, so the window stays
// usable during a long report: 60 remaining pages take three turns of 25, 25 and 10. The timer is
// bound to this window, so a pending turn is dropped when the window goes.
void PreviewWindow::layoutSome()
{
    for (int i = 0; i < 25 && m_doc.layoutNextPage(); ++i) {
    }
    m_view->updateSize();
    updateCount();
    if (!m_doc.isComplete())
        QTimer::singleShot(0, this, [this] { layoutSome(); });
}

// Shows the page and the number of pages so far, with a plus sign while layout is still going on:
// "/ 25+" and in the end "/ 60".
void PreviewWindow::updateCount()
{
    const int known = m_doc.pagesLaidOut();
    // Without the block the new value would call setCurrentPage, and scrolling by hand would jump
    // to the top of each page it enters.
    const QSignalBlocker block(m_pageBox);
    // The maximum goes first, since the box would cut a page number above the old maximum down to
    // it.
    m_pageBox->setMaximum(std::max(known, 1));
    m_pageBox->setValue(m_page + 1);
    m_countLabel->setText(m_doc.isComplete() ? QStringLiteral("/ %1").arg(known) : QStringLiteral("/ %1+").arg(known));
}

// The current page is the one under the middle of the viewport. With steps of 1135 pixels, a
// scroll value of 850 and a viewport 600 high, the middle is 1150 and the page index 1.
void PreviewWindow::pageFromScroll()
{
    const int middle = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 2;
    const int page = m_view->pageAt(middle);
    if (page != m_page) {
        m_page = page;
        updateCount();
    }
}

// Brings a page's top, with half a gap above it, to the top of the viewport. An index before the
// first page or after the last is ignored, so the buttons can pass m_page - 1 or m_page + 1 as it
// is.
void PreviewWindow::setCurrentPage(int index)
{
    if (index < 0 || !m_doc.hasPage(index))
        return;
    // The view has to have its present height before scrolling, because the scroll bar limits the
    // value to its range.
    m_view->updateSize();
    m_page = index;
    m_scroll->verticalScrollBar()->setValue(m_view->pageTop(index) - PagesView::Gap / 2);
    m_page = index;  // the page's top may lie above the middle of a view taller than the page
    updateCount();
}

// The common end of all zoom changes; it records whether the zoom came from a fit, so that
// resizing can repeat the fit.
void PreviewWindow::applyZoom(double zoom, Fit fit)
{
    // Remembered up front: resizing the view can move the scroll bar, and pageFromScroll would
    // then change m_page.
    const int page = m_page;
    m_fit = fit;
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    m_view->setZoom(m_zoom);
    syncZoomBox();
    setCurrentPage(page);
}

void PreviewWindow::setZoom(double zoom) { applyZoom(zoom, Fit::None); }

// Goes to the next step of the list from any zoom: 1.1 goes to 1.25, and zoomOut takes it to 1.0.
// The small tolerance keeps a zoom that equals a step but for rounding from choosing that step
// again. From 4.0 upwards nothing happens.
void PreviewWindow::zoomIn()
{
    for (double z : Zooms)
        if (z > m_zoom + 1e-6)
            return setZoom(z);
}

void PreviewWindow::zoomOut()
{
    for (auto it = std::rbegin(Zooms); it != std::rend(Zooms); ++it)
        if (*it < m_zoom - 1e-6)
            return setZoom(*it);
}

// Divides the free width by the page's width at zoom 1: with 1140 free pixels, A4 at 96 dpi
// (793.7) gets about 1.44. The scroll bar's width is set aside whether or not it shows, so its
// coming and going does not change the zoom.
void PreviewWindow::fitWidth()
{
    const double pageWidth = m_doc.reportTemplate().page.printedSize().width() / 25.4 * m_view->logicalDpiX();
    const int room = m_scroll->viewport()->width() - 2 * PagesView::Gap - m_scroll->verticalScrollBar()->sizeHint().width();
    applyZoom(room / pageWidth, Fit::Width);
}

// The tighter direction decides: a viewport of 1180 by 640 allows A4 at 96 dpi 1.46 in width but
// 0.55 in height, so 0.55 is used.
void PreviewWindow::fitPage()
{
    const QSizeF mm = m_doc.reportTemplate().page.printedSize();
    const double w = mm.width() / 25.4 * m_view->logicalDpiX(), h = mm.height() / 25.4 * m_view->logicalDpiY();
    applyZoom(std::min((m_scroll->viewport()->width() - 2 * PagesView::Gap) / w,
                       (m_scroll->viewport()->height() - 2 * PagesView::Gap) / h),
              Fit::Page);
}

// The box names the fit in use, or the zoom in per cent (a step of its own when none matches).
void PreviewWindow::syncZoomBox()
{
    const QSignalBlocker block(m_zoomBox);
    int index = -1;
    if (m_fit == Fit::Width)
        index = m_zoomBox->findData(FitWidthItem);
    else if (m_fit == Fit::Page)
        index = m_zoomBox->findData(FitPageItem);
    else
        for (int i = 0; i < m_zoomBox->count(); ++i)
            if (std::abs(m_zoomBox->itemData(i).toDouble() - m_zoom) < 1e-6)
                index = i;
    // The extra entry is known by a mark in a second data role, since its zoom value changes.
    // Going to 1.1 adds it as %110, going on to 1.21 renames it to %121, and choosing 2.0 removes
    // it. It is the last entry, so removing it leaves `index` right.
    const int custom = m_zoomBox->findData(QStringLiteral("custom"), Qt::UserRole + 1);
    if (index < 0) {
        const QString text = QStringLiteral("%%1").arg(int(std::lround(m_zoom * 100)));
        if (custom < 0) {
            m_zoomBox->addItem(text, m_zoom);
            m_zoomBox->setItemData(m_zoomBox->count() - 1, QStringLiteral("custom"), Qt::UserRole + 1);
            index = m_zoomBox->count() - 1;
        } else {
            m_zoomBox->setItemText(custom, text);
            m_zoomBox->setItemData(custom, m_zoom);
            index = custom;
        }
    } else if (custom >= 0 && custom != index) {
        m_zoomBox->removeItem(custom);
    }
    m_zoomBox->setCurrentIndex(index);
}

QString PreviewWindow::zoomText() const { return m_zoomBox->currentText(); }

// A fitted zoom depends on the viewport, so it is worked out again; a zoom chosen by number stays
// as it is.
void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_fit == Fit::Width)
        fitWidth();
    else if (m_fit == Fit::Page)
        fitPage();
}

bool PreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Qt reports 120 for one notch of a usual wheel. Each step multiplies the zoom by 1.1,
            // so two notches take 1.0 to 1.21.
            const int steps = wheel->angleDelta().y() / 120;
            if (steps != 0)
                setZoom(m_zoom * std::pow(1.1, steps));
            // Ends the event here, so the pages do not scroll while Ctrl is held.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Records the match as the place to search on from, then scrolls twice: to its page, and on to the
// match itself if that is still out of sight.
void PreviewWindow::showMatch(const QString &text, int page, int item, const QRectF &rect)
{
    m_status->clear();
    m_findPage = page;
    m_findItem = item;
    m_view->setHighlight(text);
    setCurrentPage(page);
    const QPoint at = m_view->pointOn(page, rect.center());
    m_scroll->ensureVisible(at.x(), at.y(), 40, m_scroll->viewport()->height() / 3);
    // ensureVisible may have put another page under the middle of the viewport; the match's page
    // is the one to show.
    m_page = page;
    updateCount();
}

// Both directions share one position, so changing direction goes on from the last match. A failed
// search says so in the status line and returns false.
bool PreviewWindow::find(const QString &text, bool forward)
{
    // A new text starts from the page in view. Forward, -1 makes the first item asked for 0;
    // backward, 1 << 30 stands past the end of the page's items, so the whole page counts.
    if (text != m_findText) {
        m_findText = text;
        m_findPage = m_page;
        m_findItem = forward ? -1 : 1 << 30;
    }
    const auto match = forward ? m_doc.find(text, m_findPage, m_findItem + 1)
                               : m_doc.findPrevious(text, m_findPage, m_findItem);
    if (!match) {
        m_status->setText(forward ? QStringLiteral("\"%1\" sonrasında bulunamadı.").arg(text)
                                  : QStringLiteral("\"%1\" öncesinde bulunamadı.").arg(text));
        // The next search in the same direction starts again from the far end.
        m_findPage = forward ? 0 : std::max(m_doc.pageCount() - 1, 0);
        m_findItem = forward ? -1 : 1 << 30;
        m_view->setHighlight(text);
        return false;
    }
    showMatch(text, match->page, match->item, match->rect);
    return true;
}

bool PreviewWindow::findNext(const QString &text) { return find(text, true); }
bool PreviewWindow::findPrevious(const QString &text) { return find(text, false); }

// Page and item numbers from the old layout mean nothing in the new one, so the view and the
// search go back to the start once the document has its new paper. The fit is then worked out for
// the new page size, and layout of the remaining pages goes on from the timer.
void PreviewWindow::applyPageSetup(const PageSetup &paper, bool fitWidthPaper)
{
    // Kept so that the page setup dialog opens with the same choice next time.
    m_fitWidthPaper = fitWidthPaper;
    m_doc.setPageSetup(paper, fitWidthPaper);
    m_doc.hasPage(0);
    m_page = 0;
    m_findPage = 0;
    m_findItem = -1;
    m_view->updateSize();
    updateCount();
    if (m_fit == Fit::Width)
        fitWidth();
    else if (m_fit == Fit::Page)
        fitPage();
    if (!m_doc.isComplete())
        QTimer::singleShot(0, this, [this] { layoutSome(); });
}

void PreviewWindow::openPageSetup()
{
    PageSetupDialog dialog(m_doc.reportTemplate().page.printed(), m_fitWidthPaper, this);
    if (dialog.exec() == QDialog::Accepted)
        applyPageSetup(dialog.pageSetup(), dialog.fit());
}

ExportResult PreviewWindow::exportTo(const QString &fileName) { return exportDocument(m_doc, fileName); }

namespace {

// One folder for all preview windows of the process, empty until setExportFolder is called. It is
// returned by reference so that the setter can assign to it.
QString &exportFolderSetting()
{
    static QString folder;
    return folder;
}

}  // namespace

void PreviewWindow::setExportFolder(const QString &folder) { exportFolderSetting() = folder; }

QString PreviewWindow::exportFolder() { return exportFolderSetting(); }

void PreviewWindow::exportAs(ExportFormat format)
{
    for (const FormatEntry &f : Formats) {
        if (f.format != format)
            continue;
        QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Dışa aktar"), exportFolder(),
                                                    QString::fromUtf8(f.filter));
        // An empty name means that the file dialog was cancelled.
        if (name.isEmpty())
            return;
        // The chosen menu entry decides the format, and the name is made to match: for PDF, a name
        // without a suffix or with .csv gets the PDF suffix added at its end.
        if (formatForFile(name) != format)
            name += QLatin1Char('.') + formatSuffix(format);
        showResult(exportDocument(m_doc, name, format));
    }
}

void PreviewWindow::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog writes the user's choices into `printer`, which is then handed to printDocument;
    // cancelling prints nothing.
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    dialog.setMinMax(1, m_doc.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    showResult(printDocument(m_doc, printer));
}

ExportResult PreviewWindow::printToDefaultPrinter()
{
    // Asked first, so a computer without a default printer gives a readable error and no QPrinter
    // is made.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ExportResult r;
        r.error = QStringLiteral("Varsayılan yazıcı tanımlı değil.");
        return r;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return printDocument(m_doc, printer);
}

// A failure opens a warning box, while written files are listed in the status line. Other results
// stay silent, such as one that names no file; value(0) is an empty string for an empty list.
void PreviewWindow::showResult(const ExportResult &r)
{
    if (r.status == ExportResult::Status::Failed)
        QMessageBox::warning(this, windowTitle(), r.error);
    else if (r.status == ExportResult::Status::Written && !r.files.value(0).isEmpty())
        m_status->setText(QStringLiteral("Yazıldı: %1").arg(r.files.join(QStringLiteral(", "))));
}

// The page box and the count as one text, for example "3 / 12+" while layout is still going on.
QString PreviewWindow::pageLabelText() const
{
    return QStringLiteral("%1 %2").arg(m_pageBox->value()).arg(m_countLabel->text());
}

QString PreviewWindow::statusText() const { return m_status->text(); }

// Returns false without opening a window when there is no page to show, which leaves the message
// to the caller. Otherwise it blocks in exec() until the window is closed, so `doc` has to live
// just as long as this call.
bool showPreview(Document &doc, QWidget *parent)
{
    if (doc.isEmpty() || !doc.hasPage(0))
        return false;
    PreviewWindow w(doc, parent);
    w.exec();
    return true;
}

}  // namespace reports
