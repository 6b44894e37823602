#include "previewwindow.h"

#include "reports/document.h"
#include "reports/renderer.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace reports {

// One page at the current zoom, painted by the same renderer as the printer and PDF.
class PageView : public QWidget {
public:
    explicit PageView(Document &doc, QWidget *parent) : QWidget(parent), m_doc(doc) {}

    void show(int page, double zoom, const QString &highlight)
    {
        m_page = page;
        m_zoom = zoom;
        m_highlight = highlight;
        const QSizeF mm = m_doc.reportTemplate().page.paperSize();
        setFixedSize(int(std::lround(mm.width() / 25.4 * logicalDpiX() * zoom)),
                     int(std::lround(mm.height() / 25.4 * logicalDpiY() * zoom)));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        RenderOptions o;
        o.zoom = m_zoom;
        o.highlight = m_highlight;
        renderPage(m_doc, m_page, p, o);
    }

private:
    Document &m_doc;
    int m_page = 0;
    double m_zoom = 1;
    QString m_highlight;
};

namespace {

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

constexpr double Zooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

}  // namespace

PreviewWindow::PreviewWindow(Document &doc, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("frmOnizleme"));
    setWindowTitle(doc.reportTemplate().title.isEmpty() ? QStringLiteral("Baskı Önizleme")
                                                        : QStringLiteral("Baskı Önizleme - ") + doc.reportTemplate().title);
    auto *bar = new QHBoxLayout;
    auto button = [&](const QString &text, auto slot) {
        auto *b = new QToolButton(this);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("|<"), [this] { setCurrentPage(0); })->setToolTip(QStringLiteral("İlk sayfa"));
    button(QStringLiteral("<"), [this] { setCurrentPage(m_page - 1); })->setToolTip(QStringLiteral("Önceki sayfa"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setMinimum(1);
    m_pageBox->setMaximum(1);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { setCurrentPage(v - 1); });
    bar->addWidget(m_pageBox);
    m_countLabel = new QLabel(this);
    bar->addWidget(m_countLabel);
    button(QStringLiteral(">"), [this] { setCurrentPage(m_page + 1); })->setToolTip(QStringLiteral("Sonraki sayfa"));
    button(QStringLiteral(">|"), [this] { setCurrentPage(m_doc.pageCount() - 1); })->setToolTip(QStringLiteral("Son sayfa"));

    m_zoomBox = new QComboBox(this);
    m_zoomBox->addItem(QStringLiteral("Sayfa genişliği"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Tüm sayfa"), -2.0);
    for (double z : Zooms)
        m_zoomBox->addItem(QStringLiteral("%%1").arg(int(z * 100)), z);
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(1.0));
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) {
        const double z = m_zoomBox->itemData(i).toDouble();
        if (z == -1.0)
            fitWidth();
        else if (z == -2.0)
            fitPage();
        else
            setZoom(z);
    });
    bar->addWidget(m_zoomBox);

    m_findEdit = new QLineEdit(this);
    m_findEdit->setPlaceholderText(QStringLiteral("Aranacak metin"));
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { findNext(m_findEdit->text()); });
    bar->addWidget(m_findEdit);
    button(QStringLiteral("Bul"), [this] { findNext(m_findEdit->text()); });

    button(QStringLiteral("Yazdır"), [this] { printWithDialog(); });
    button(QStringLiteral("Hızlı yazdır"), [this] { showResult(printToDefaultPrinter()); })
        ->setToolTip(QStringLiteral("Varsayılan yazıcıya sormadan gönderir"));
    auto *exportButton = new QToolButton(this);
    exportButton->setText(QStringLiteral("Dışa aktar"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(exportButton);
    for (const FormatEntry &f : Formats) {
        const ExportFormat format = f.format;
        menu->addAction(QString::fromUtf8(f.label), this, [this, format] { exportAs(format); });
    }
    exportButton->setMenu(menu);
    bar->addWidget(exportButton);
    bar->addStretch();
    button(QStringLiteral("Kapat"), [this] { accept(); });

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(doc, m_scroll);
    m_scroll->setWidget(m_view);
    m_status = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);
    resize(900, 700);

    updatePage();
    updateCount();
    // The first page shows at once; the rest is laid out while the window waits for the user.
    if (!m_doc.isComplete())
        QTimer::singleShot(0, this, [this] { layoutSome(); });
}

void PreviewWindow::layoutSome()
{
    for (int i = 0; i < 25 && m_doc.layoutNextPage(); ++i) {
    }
    updateCount();
    if (!m_doc.isComplete())
        QTimer::singleShot(0, this, [this] { layoutSome(); });
    else
        m_view->update();  // page-count texts can be filled in now
}

void PreviewWindow::updateCount()
{
    const int known = m_doc.pagesLaidOut();
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setMaximum(std::max(known, 1));
    m_pageBox->setValue(m_page + 1);
    m_countLabel->setText(m_doc.isComplete() ? QStringLiteral("/ %1").arg(known) : QStringLiteral("/ %1+").arg(known));
}

void PreviewWindow::updatePage()
{
    m_view->show(m_page, m_zoom, m_findText);
    updateCount();
}

void PreviewWindow::setCurrentPage(int index)
{
    if (index < 0 || !m_doc.hasPage(index))
        return;
    m_page = index;
    updatePage();
    m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewWindow::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    updatePage();
}

void PreviewWindow::fitWidth()
{
    const double pageWidth = m_doc.reportTemplate().page.paperSize().width() / 25.4 * m_view->logicalDpiX();
    setZoom((m_scroll->viewport()->width() - 8) / pageWidth);
}

void PreviewWindow::fitPage()
{
    const QSizeF mm = m_doc.reportTemplate().page.paperSize();
    const double w = mm.width() / 25.4 * m_view->logicalDpiX(), h = mm.height() / 25.4 * m_view->logicalDpiY();
    setZoom(std::min((m_scroll->viewport()->width() - 8) / w, (m_scroll->viewport()->height() - 8) / h));
}

bool PreviewWindow::findNext(const QString &text)
{
    if (text != m_findText) {
        m_findText = text;
        m_findPage = m_page;
        m_findItem = -1;
    }
    const auto match = m_doc.find(text, m_findPage, m_findItem + 1);
    if (!match) {
        m_status->setText(QStringLiteral("\"%1\" bulunamadı.").arg(text));
        m_findPage = 0;  // the next search starts again from the top
        m_findItem = -1;
        updatePage();
        return false;
    }
    m_status->clear();
    m_findPage = match->page;
    m_findItem = match->item;
    m_page = match->page;
    updatePage();
    const double py = m_view->logicalDpiY() / 25.4 * m_zoom;
    m_scroll->ensureVisible(int(match->rect.center().x() * py), int(match->rect.center().y() * py));
    return true;
}

ExportResult PreviewWindow::exportTo(const QString &fileName) { return exportDocument(m_doc, fileName); }

namespace {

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
        if (name.isEmpty())
            return;
        if (formatForFile(name) != format)
            name += QLatin1Char('.') + formatSuffix(format);
        showResult(exportDocument(m_doc, name, format));
    }
}

void PreviewWindow::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_doc.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    showResult(printDocument(m_doc, printer));
}

ExportResult PreviewWindow::printToDefaultPrinter()
{
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ExportResult r;
        r.error = QStringLiteral("Varsayılan yazıcı tanımlı değil.");
        return r;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return printDocument(m_doc, printer);
}

void PreviewWindow::showResult(const ExportResult &r)
{
    if (r.status == ExportResult::Status::Failed)
        QMessageBox::warning(this, windowTitle(), r.error);
    else if (r.status == ExportResult::Status::Written && !r.files.value(0).isEmpty())
        m_status->setText(QStringLiteral("Yazıldı: %1").arg(r.files.join(QStringLiteral(", "))));
}

QString PreviewWindow::pageLabelText() const
{
    return QStringLiteral("%1 %2").arg(m_pageBox->value()).arg(m_countLabel->text());
}

QString PreviewWindow::statusText() const { return m_status->text(); }

bool showPreview(Document &doc, QWidget *parent)
{
    if (doc.isEmpty() || !doc.hasPage(0))
        return false;
    PreviewWindow w(doc, parent);
    w.exec();
    return true;
}

}  // namespace reports
