// The shape of the query-and-print screens: a tab "Sorgu Ekranı" of filter rows, a tool bar with
// "Rapor Al" and "Vazgeç", Enter through the fields, the window centred within the screen.
#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QSize>
#include <QStringList>

class QAction;
class QComboBox;
class QGridLayout;
class QToolBar;

namespace shell {

class NullableDateEdit;

class QueryDialog : public QDialog {
    Q_OBJECT
public:
    QWidget *page() const { return m_page; }
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *reportAction() const { return m_report; }
    QAction *cancelAction() const { return m_cancel; }

    // "Rapor Al": a date typed wrong is told first and nothing runs; otherwise runReport(), and
    // the screen closes when it printed. True when it did.
    bool pressReport();

protected:
    QueryDialog(const QString &title, QWidget *parent);

    // Builds and previews the report; true when a preview was shown. It tells the user itself
    // why nothing was printed.
    virtual bool runReport() = 0;

    // A row of the tab: the caption and one or two editors side by side (a from–to pair). Tab
    // and Enter follow the order the editors were made in: make them row by row.
    void addRow(const QString &caption, QWidget *first, QWidget *second = nullptr);
    // A drop-down of `items` after an empty first item, typed into when `editable`.
    QComboBox *pickList(const QStringList &items, bool editable = true);
    // A drop-down of codes with their names: the code is what it holds; F4 opens the pop-up grid
    // with both columns and a filter row.
    QComboBox *codePickList(const QList<QPair<QString, QString>> &items, const QStringList &headers);
    NullableDateEdit *dateEdit();
    // After the rows: Enter walks the fields, `first` has the focus, and the window is sized to
    // `wanted` within the screen and centred.
    void finish(QWidget *first, const QSize &wanted);

private:
    QWidget *m_page;
    QGridLayout *m_grid;
    QToolBar *m_toolBar;
    QAction *m_report;
    QAction *m_cancel;
    int m_rows = 0;
};

// The text of a drop-down as typed or picked.
QString pickedText(const QComboBox *box);

}  // namespace shell
