// The print preview: pages one under the other, zoom, find, page set-up, print and export.
#pragma once

#include "reports/export.h"
#include "reports/template.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QPrinter;

namespace reports {

class Document;
class PagesView;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // The document must outlive the window; pages are laid out as they are shown.
    explicit PreviewWindow(Document &doc, QWidget *parent = nullptr);

    // The page at the middle of the view; pages scroll by continuously.
    int currentPage() const { return m_page; }
    void setCurrentPage(int index);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    // The page's width (or the whole page) fills the view, and keeps doing so when it is resized.
    void fitWidth();
    void fitPage();
    QString zoomText() const;  // what the zoom box shows

    // Moves to the next (previous) text containing `text` as Document::find compares them and
    // marks it; false (and a message in the status line) when there is none further.
    bool findNext(const QString &text);
    bool findPrevious(const QString &text);

    // Paper, orientation and margins for the report, laid out again; `fitWidth` shrinks a layout
    // wider than the paper to fit it. openPageSetup asks for them first.
    void applyPageSetup(const PageSetup &paper, bool fitWidth);
    void openPageSetup();

    ExportResult exportTo(const QString &fileName);
    // The folder the export dialog opens in (the program sets its data folder); the working
    // folder when none is set.
    static void setExportFolder(const QString &folder);
    static QString exportFolder();
    // "Yazdır": the printer dialog first. "Hızlı yazdır": the default printer, no questions.
    void printWithDialog();
    ExportResult printToDefaultPrinter();

    QString pageLabelText() const;
    QString statusText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Fit { None, Width, Page };
    void applyZoom(double zoom, Fit fit);
    void syncZoomBox();
    void updateCount();
    void layoutSome();
    void pageFromScroll();
    void showMatch(const QString &text, int page, int item, const QRectF &rect);
    bool find(const QString &text, bool forward);
    void exportAs(ExportFormat format);
    void showResult(const ExportResult &r);

    Document &m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    Fit m_fit = Fit::None;
    bool m_fitWidthPaper = false;
    int m_findPage = 0;
    int m_findItem = -1;
    QString m_findText;
    PagesView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_countLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLineEdit *m_findEdit = nullptr;
    QLabel *m_status = nullptr;
};

// Shows the preview and waits until it is closed. A report that prints nothing shows no window:
// the result is false and the caller tells the user.
bool showPreview(Document &doc, QWidget *parent = nullptr);

}  // namespace reports
