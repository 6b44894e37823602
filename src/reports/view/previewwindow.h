// The print preview: pages, zoom, find, print and export of a laid-out report.
#pragma once

#include "reports/export.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QPrinter;

namespace reports {

class Document;
class PageView;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // The document must outlive the window; pages are laid out as they are shown.
    explicit PreviewWindow(Document &doc, QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    void setCurrentPage(int index);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void fitWidth();
    void fitPage();

    // Moves to the next text containing `text` and marks it; false (and a message in the
    // status label) when there is none after the current one.
    bool findNext(const QString &text);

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

private:
    void updatePage();
    void updateCount();
    void layoutSome();
    void exportAs(ExportFormat format);
    void showResult(const ExportResult &r);

    Document &m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    int m_findPage = 0;
    int m_findItem = -1;
    QString m_findText;
    PageView *m_view = nullptr;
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
