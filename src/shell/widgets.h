// Common widgets of the screens: an optional date, checked date and number cells, a grid with footer sums, a
// drop-down lookup grid with a filter row.
#pragma once

#include <QDate>
#include <QHash>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariantList>
#include <QWidget>

class QAbstractItemModel;
class QCalendarWidget;
class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace session {
class Prompt;
}

namespace shell {

class RowSource;

// A line edit whose text is checked before it is left: Enter, Tab and leaving it with a text it
// refuses say why and keep the focus there (a message box is never opened inside a focus move,
// so leaving by a click says it just after); Enter on an accepted text goes to the next field.
class CheckedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CheckedLineEdit(QWidget *parent = nullptr);
    // Where refusals are told; the program's own message box when none is set.
    void setPrompt(session::Prompt *prompt) { m_prompt = prompt; }
    // Why the text cannot be taken, or empty when it can.
    virtual QString refusal() const = 0;
    // Tells the refusal and puts the focus back with the text marked.
    void complain();
    // Inside a grid cell the cell's delegate checks the text and Enter belongs to the grid.
    void setCellEditor(bool on) { m_cellEditor = on; }
    bool isCellEditor() const { return m_cellEditor; }

protected:
    // The text was accepted on leaving (a date is shown in its own form then).
    virtual void accepted() {}
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    session::Prompt *m_prompt = nullptr;
    bool m_cellEditor = false;
    bool m_complaining = false;
};

// Before a command stores what a form shows: false after telling why the first checked edit of
// `form` that refuses its text does so.
bool checkedEditsAccept(QWidget *form);

// Digits only, up to `largest` (the column's range): a longer number is refused with a message,
// never cut short while typing.
class WholeNumberEdit : public CheckedLineEdit {
    Q_OBJECT
public:
    explicit WholeNumberEdit(qint64 largest, QWidget *parent = nullptr);
    QString refusal() const override;

private:
    qint64 m_largest;
};

// A date editor that can also hold no date. The date is typed as text ("15.03.2021" or
// "15032021") and taken as typed, or refused with a message; a calendar opens from the button,
// Alt+Down or F4, at the date shown or today. Delete empties it; Enter goes to the next field.
class NullableDateEdit : public CheckedLineEdit {
    Q_OBJECT
public:
    explicit NullableDateEdit(QWidget *parent = nullptr);
    // An invalid QDate when empty.
    QDate value() const { return m_value; }
    void setValue(const QDate &date);
    bool isEmpty() const { return !m_value.isValid(); }
    void clear();
    // The calendar button; grid cells go without it.
    void setCalendarPopup(bool on);
    // True when the text is empty or a real date, which then is the value.
    bool commitText();
    QString refusal() const override;
    // The message for a text that is no date.
    static QString refusalFor(const QString &text);
    void showCalendar();
    // The calendar while it is open, else null.
    QCalendarWidget *openCalendar() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The value changed: typed to a whole date, emptied, chosen or set.
    void dateChanged(const QDate &date);

protected:
    void accepted() override { commitText(); }
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void takeText(const QString &text);
    void setCurrent(const QDate &date);
    QDate m_value;
    QAction *m_calendarButton;
    QPointer<QWidget> m_popup;
};

// A grid cell that refuses a text it cannot store. Enter or Tab on such a text shows the message
// and keeps the editor open with what was typed; any other way out leaves the cell as it was and
// says so once the editor is closed. No message box opens while the grid is changing its focus.
class CheckedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CheckedCellDelegate(session::Prompt &prompt, QObject *parent) : QStyledItemDelegate(parent), m_prompt(prompt) {}

protected:
    // Why the editor's text cannot be stored, or empty when it can.
    virtual QString refusal(QWidget *editor) const = 0;
    bool eventFilter(QObject *object, QEvent *event) override;
    // For setModelData: true when the text can be stored; otherwise the message follows later.
    bool acceptOrReport(QWidget *editor) const;
    session::Prompt &m_prompt;

private:
    QPointer<QWidget> m_complaining;
    mutable QString m_queued;
};

// A date cell; an emptied cell stores no date, unless the date is required.
class DateDelegate : public CheckedCellDelegate {
    Q_OBJECT
public:
    DateDelegate(session::Prompt &prompt, QObject *parent, bool required = false)
        : CheckedCellDelegate(prompt, parent), m_required(required)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    QString refusal(QWidget *editor) const override;

private:
    bool m_required;
};

// A number cell typed the Turkish way ("1.234,50" or "1234,5"); an empty cell stores nothing.
class NumberDelegate : public CheckedCellDelegate {
    Q_OBJECT
public:
    using CheckedCellDelegate::CheckedCellDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    QString refusal(QWidget *editor) const override;
};

// A drop-down cell: one of a list of values, each shown with its description when it has one,
// the value stored; an empty choice stores no value.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Choice {
        QString value;
        QString description;  // shown after the value ("0012 - Merkez"), when not empty
    };
    struct Options {
        bool editable = false;        // a text of one's own may be typed and is stored as typed
        bool commitOnChoose = false;  // choosing from the list stores it and closes the editor at once
        bool offerFirst = false;      // a value not in the list opens on the first choice, not blank
    };
    ChoiceDelegate(QList<Choice> choices, Options options, QObject *parent);
    // Plain values without descriptions.
    ChoiceDelegate(const QStringList &values, Options options, QObject *parent);
    ChoiceDelegate(const QStringList &values, QObject *parent) : ChoiceDelegate(values, Options{}, parent) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QList<Choice> m_choices;
    Options m_options;
};

// An amount box (a line edit) over `column` of a row: showMoneyText shows the value with two
// decimals and Turkish grouping; storeMoneyText stores only what the user typed, an amount or
// no value for an emptied box, and refuses a text that is no amount with a message (false).
void showMoneyText(QLineEdit *edit, const RowSource &row, const QString &column);
bool storeMoneyText(QLineEdit *edit, RowSource &row, const QString &column, session::Prompt &prompt);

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

// Editors on one line of a form (a code beside its name, a box with its buttons), without margins;
// `stretches` gives each widget's share of the width (none: the first takes what is left).
QWidget *sideBySide(QWidget *parent, const QList<QWidget *> &widgets, const QList<int> &stretches = {});

// Fits a screen's window into the available screen (1366 x 768 at least) and centres it there.
void placeCentred(QWidget *window, const QSize &wanted);

// Widens each shown column of `grid` that is narrower than its header's caption.
void widenToHeaders(QTableView *grid);

// Enter in an editable grid: the next visible cell, and from the last one the next row's first.
void moveToNextCell(QTableView *view);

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
    // The pop-up over lines of texts under `headers`: the chosen line's index, or -1.
    static int pick(QWidget *parent, const QString &title, const QStringList &headers, const QList<QStringList> &rows);

private:
    void choose(const QModelIndex &proxyIndex);
    QLineEdit *m_filter;
    QTableView *m_view;
    QSortFilterProxyModel *m_proxy;
    int m_chosen = -1;
};

}  // namespace shell
