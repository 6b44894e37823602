// Common widgets of the screens: an optional date, money cells, a grid with footer sums, a
// drop-down lookup grid with a filter row.
#pragma once

#include <QDateEdit>
#include <QHash>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QVariantList>
#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace shell {

// A date editor that can also hold no date: shown blank, cleared with Delete or Backspace.
class NullableDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit NullableDateEdit(QWidget *parent = nullptr);
    // An invalid QDate when empty.
    QDate value() const;
    void setValue(const QDate &date);
    bool isEmpty() const;
    void clear() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Shows numbers with two decimals and Turkish grouping, right-aligned.
class MoneyDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// A table view with a line of sums under the chosen columns.
class FooterGrid : public QWidget {
    Q_OBJECT
public:
    explicit FooterGrid(QWidget *parent = nullptr);
    ~FooterGrid() override;
    QTableView *view() const { return m_view; }
    void setModel(QAbstractItemModel *model);
    // Columns whose values are summed into the footer, with an optional caption for the first cell.
    void setSumColumns(const QList<int> &columns, const QString &caption = {});
    // The column whose footer cell shows the caption (the first unless set).
    void setCaptionColumn(int column);
    double sum(int column) const;
    QString footerText(int column) const;
    // Sums worked out elsewhere (by the server, for a grid that reads its rows in chunks): the
    // footer shows these instead of adding up the rows it holds.
    void setSums(const QHash<int, double> &sums);
    // Where a column's footer cell is, in the grid's coordinates (for tests and screenshots).
    QRect footerCellGeometry(int column) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateFooter();
    QTableView *m_view;
    QWidget *m_footer;
    QList<QLabel *> m_cells;
    QList<int> m_sumColumns;
    QString m_caption;
    int m_captionColumn = 0;
    QHash<int, double> m_sums;
    bool m_externalSums = false;
};

// Puts a page of many fields into a vertical scroll area that keeps the field with the focus in
// sight (Enter and Tab walk down the page), so a long form fits a 768-pixel screen.
QWidget *scrollable(QWidget *page);

// Fits a screen's window into the available screen (1366 x 768 at least) and centres it there.
void placeCentred(QWidget *window, const QSize &wanted);

// A pop-up grid over a model with a filter row: typing filters every column (Turkish letters
// compared case-insensitively), Enter or a double click chooses the row.
class LookupPopup : public QDialog {
    Q_OBJECT
public:
    LookupPopup(QAbstractItemModel *model, QWidget *parent = nullptr);
    QLineEdit *filterEdit() const { return m_filter; }
    QTableView *view() const { return m_view; }
    // The chosen row of the source model, or -1.
    int chosenRow() const { return m_chosen; }
    void setFilterText(const QString &text);
    int visibleRows() const;

private:
    void choose(const QModelIndex &proxyIndex);
    QLineEdit *m_filter;
    QTableView *m_view;
    QSortFilterProxyModel *m_proxy;
    int m_chosen = -1;
};

}  // namespace shell
