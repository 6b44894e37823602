/*
 * Holds the input fields, cell delegates, footer grid, lookup dialog and layout helpers of the
 * desktop forms. A checked field or delegate states through refusal() why its text cannot stay, an
 * empty string meaning it can; key and focus handling ask it before the user moves on, show the
 * message and bring the focus back. Message boxes run their own event loop, so flags mute the
 * focus changes they cause and guarded pointers notice an editor deleted meanwhile. FooterGrid
 * keeps its labels aligned with the columns by recomputing them on each signal it listens to.
 */
#include "widgets.h"

#include "focus.h"
#include "format.h"
#include "rowsource.h"
#include "session/prompt.h"
#include "widgetprompt.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {

namespace {

// setValue() treats this day and anything earlier as no date.
const QDate NoDate(1900, 1, 1);

// Filters on every column; upper-cases with Turkish rules so "i" finds "İ" and "ı" finds "I".
class AllColumnsFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Upper-cased once here, so filterAcceptsRow() has only the cells left to convert for each
    // row.
    void setText(const QString &text)
    {
        m_text = QLocale(QLocale::Turkish).toUpper(text);
        invalidateFilter();
    }

protected:
    // A row stays when at least one of its cells contains the text; an empty filter keeps them
    // all.
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (m_text.isEmpty())
            return true;
        static const QLocale turkish(QLocale::Turkish);
        for (int c = 0; c < sourceModel()->columnCount(parent); ++c) {
            const QString cell = sourceModel()->index(row, c, parent).data().toString();
            if (turkish.toUpper(cell).contains(m_text))
                return true;
        }
        return false;
    }

private:
    QString m_text;
};

// The calendar of a date editor: a pop-up that closes on Escape or on a chosen day.
class CalendarPopup : public QFrame {
public:
    explicit CalendarPopup(QWidget *owner) : QFrame(owner, Qt::Popup), m_calendar(new QCalendarWidget(this))
    {
        // Closing also frees the popup, but only back in the event loop, so a slot that closes it
        // can still finish.
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::StyledPanel);
        m_calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setGridVisible(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_calendar);
    }
    QCalendarWidget *calendar() const { return m_calendar; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    QCalendarWidget *m_calendar;
};

}  // namespace

CheckedLineEdit::CheckedLineEdit(QWidget *parent) : QLineEdit(parent)
{
    // Enter is checked here before the form moves on.
    setProperty("velmoraOwnEnter", true);
}

void CheckedLineEdit::complain()
{
    // The field may be destroyed while the message box is open; after it, members are touched only
    // if the guard still holds.
    QPointer<CheckedLineEdit> self(this);
    const QString why = refusal();
    // Keeps focusOutEvent() quiet while the box takes the focus, or the same text would be
    // reported again.
    m_complaining = true;
    if (m_prompt)
        m_prompt->message(why);
    else
        WidgetPrompt(window()).message(why);
    if (!self)
        return;
    m_complaining = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

// Tab has to be caught here: QWidget::event() moves the focus on Tab before keyPressEvent() would
// see it. A refused text keeps the focus in the field, while an accepted one takes the normal way
// and is settled in focusOutEvent().
bool CheckedLineEdit::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !m_cellEditor) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !refusal().isEmpty()) {
            complain();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CheckedLineEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (m_cellEditor) {
        // The cell's delegate has checked the text; the grid stores it and moves on.
        accepted();
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!refusal().isEmpty()) {
        complain();
        return;
    }
    // If the focus then moves on, focusOutEvent() calls accepted() once more, so an override must
    // bear being run twice for one Enter.
    accepted();
    FocusNextOnEnter(window(), key);
}

void CheckedLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason why = event->reason();
    // Opening a popup such as the calendar, or switching to another window, is not leaving the
    // field. In a cell the delegate does the checking.
    if (m_cellEditor || m_complaining || why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason)
        return;
    if (refusal().isEmpty()) {
        accepted();
        return;
    }
    // A message box opened while the focus is moving would run inside the move: say it after.
    QTimer::singleShot(0, this, [this] {
        // Not when the command that took the focus has told it already.
        if (isVisible() && !m_complaining && !hasFocus() && !refusal().isEmpty())
            complain();
    });
}

// Searches the form at any depth and stops at the first refused field, which gets the focus back.
// Cell editors are passed over, since their delegate answers for them. The list is not used again
// after the message, during which fields might be deleted.
bool checkedEditsAccept(QWidget *form)
{
    const auto edits = form->findChildren<CheckedLineEdit *>();
    for (CheckedLineEdit *e : edits) {
        if (!e->isCellEditor() && !e->refusal().isEmpty()) {
            e->complain();
            return false;
        }
    }
    return true;
}

WholeNumberEdit::WholeNumberEdit(qint64 largest, QWidget *parent) : CheckedLineEdit(parent), m_largest(largest)
{
    // Lets only digits in, and an empty text; whether the number fits is left to refusal().
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), this));
}

// A number too long for 64 bits fails to convert and is refused through `ok`, not through the
// comparison. With a largest value of 999, "999" and an empty field pass and "1000" is refused.
QString WholeNumberEdit::refusal() const
{
    const QString t = text().trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (t.isEmpty() || (ok && n <= m_largest))
        return {};
    return QStringLiteral("\"%1\" bu alana sığmıyor; en çok %2 yazılabilir.")
        .arg(t, QLocale(QLocale::Turkish, QLocale::Turkey).toString(m_largest));
}

NullableDateEdit::NullableDateEdit(QWidget *parent) : CheckedLineEdit(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_calendarButton = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_calendarButton->setToolTip(QStringLiteral("Takvim (Alt+Aşağı Ok)"));
    connect(m_calendarButton, &QAction::triggered, this, &NullableDateEdit::showCalendar);
    // Both typing and setText() come through takeText(), which keeps m_value in step with the
    // text.
    connect(this, &QLineEdit::textChanged, this, &NullableDateEdit::takeText);
}

// The sample is one digit longer than a date, for some slack, and the icon is counted as a square
// of the field's height. The action's visibility is its own setting, so this also works before the
// field is shown.
QSize NullableDateEdit::sizeHint() const
{
    const QSize base = QLineEdit::sizeHint();
    const int icon = m_calendarButton->isVisible() ? base.height() : 0;
    return {fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16 + icon, base.height()};
}

QSize NullableDateEdit::minimumSizeHint() const { return sizeHint(); }

// Brings text and date into line. A changed text already sets the date through takeText(); the
// closing setCurrent() covers an unchanged text and otherwise finds nothing new, so dateChanged
// goes out once. Skipping an equal text also spares the cursor and the undo history.
void NullableDateEdit::setValue(const QDate &d)
{
    const QDate v = d.isValid() && d > NoDate ? d : QDate();
    const QString t = v.isValid() ? v.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    if (text() != t)
        setText(t);
    setCurrent(v);
}

void NullableDateEdit::clear() { setValue(QDate()); }

// Hiding the button also turns off F4 and Alt+Down, which ask for its visibility. The size hint
// depends on it too, hence updateGeometry().
void NullableDateEdit::setCalendarPopup(bool on)
{
    m_calendarButton->setVisible(on);
    updateGeometry();
}

void NullableDateEdit::setCurrent(const QDate &d)
{
    // Listeners hear only of real changes, however often the same date is set.
    if (d == m_value)
        return;
    m_value = d;
    emit dateChanged(d);
}

void NullableDateEdit::takeText(const QString &t)
{
    // Followed while typing, so a command run without leaving the field sees a whole date;
    // a half-typed text keeps the last whole one until it is checked on leaving.
    QDate d;
    if (t.trimmed().isEmpty())
        setCurrent(QDate());
    else if (parseTypedDate(t, d))
        setCurrent(d);
}

// Rewrites a readable text in the full dd.MM.yyyy form through setValue(). On false both the text
// and the last whole date stay as they were.
bool NullableDateEdit::commitText()
{
    QDate d;
    if (text().trimmed().isEmpty()) {
        setValue(QDate());
        return true;
    }
    if (!parseTypedDate(text(), d))
        return false;
    setValue(d);
    return true;
}

// Shared with DateDelegate, so a form field and a grid cell refuse a date in the same words.
QString NullableDateEdit::refusalFor(const QString &text)
{
    return QStringLiteral("\"%1\" geçerli bir tarih değil.\nTarihi gün.ay.yıl olarak yazınız, örneğin 15.03.2021.")
        .arg(text.trimmed());
}

QString NullableDateEdit::refusal() const
{
    QDate d;
    return text().trimmed().isEmpty() || parseTypedDate(text(), d) ? QString() : refusalFor(text());
}

void NullableDateEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Delete empties the whole field, wherever the cursor stands.
    if (key == Qt::Key_Delete) {
        clear();
        return;
    }
    // The key is swallowed even when there is no calendar to open.
    if (key == Qt::Key_F4 || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        if (m_calendarButton->isVisible())
            showCalendar();
        return;
    }
    // Letters are no part of a date; digits and the separators are.
    const QString typed = event->text();
    // Only printable characters are filtered: Backspace, Enter and Ctrl shortcuts carry control
    // characters or no text and must reach the base class.
    if (typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit() && !QStringLiteral(".,/- ").contains(typed[0]))
        return;
    CheckedLineEdit::keyPressEvent(event);
}

// The marking waits for the event loop, because the mouse press that gave the focus is still to be
// handled and would place the cursor, undoing the selection.
void NullableDateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A click into a filled date marks it whole, so what is typed replaces it instead of
    // running into it.
    if (event->reason() == Qt::MouseFocusReason && !text().isEmpty())
        QTimer::singleShot(0, this, [this] {
            // The focus may have moved on before the timer fires.
            if (hasFocus())
                selectAll();
        });
}

void NullableDateEdit::showCalendar()
{
    if (m_popup)
        return;
    auto *popup = new CalendarPopup(this);
    QDate typed;
    // Opens on the date in the text if it can be read, else on the last whole date, else on today.
    const QDate start = parseTypedDate(text(), typed) ? typed : m_value.isValid() ? m_value : QDate::currentDate();
    QCalendarWidget *calendar = popup->calendar();
    calendar->setSelectedDate(start);
    // Closes the popup before the focus goes back to the field. The calendar sending the signal is
    // a child of the popup, which is why its delayed deletion matters here.
    auto choose = [this, popup](const QDate &d) {
        popup->close();
        setValue(d);
        setFocus(Qt::OtherFocusReason);
    };
    // One choice may send both signals; the second run sets the same date again, and setCurrent()
    // ignores it.
    connect(calendar, &QCalendarWidget::clicked, this, choose);
    connect(calendar, &QCalendarWidget::activated, this, choose);
    m_popup = popup;
    popup->adjustSize();
    // Placed under the field, or above it when the screen ends too soon: with the field from 876
    // to 900, a popup 200 high and the room ending at 1039, 900 + 200 is too far, so it goes to
    // 876 - 200 = 676.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *sc = screen()) {
        const QRect room = sc->availableGeometry();
        if (at.y() + popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        // The left edge is applied last, so it wins when the popup is wider than the room.
        at.setX(std::max(room.left(), std::min(at.x(), room.right() - popup->width())));
    }
    popup->move(at);
    popup->show();
    // The popup reason is one focusOutEvent() ignores, so a half-typed date is not refused as the
    // calendar opens.
    calendar->setFocus(Qt::PopupFocusReason);
}

QCalendarWidget *NullableDateEdit::openCalendar() const
{
    return m_popup ? m_popup->findChild<QCalendarWidget *>() : nullptr;
}

// Looks at Enter and Tab before the base class does, which would store the text and close the
// editor. Consuming the key keeps the refused text open for correction; an accepted one goes on to
// the normal handling.
bool CheckedCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    // The message box takes the focus from the editor; that is no leaving the cell.
    if (editor && editor == m_complaining && event->type() == QEvent::FocusOut)
        return true;
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            const QString why = refusal(editor);
            if (!why.isEmpty()) {
                // The editor may be deleted while the message is open, so the focus goes back only
                // if it still exists.
                QPointer<QWidget> keep(editor);
                m_complaining = editor;
                m_prompt.message(why);
                m_complaining = nullptr;
                if (keep) {
                    keep->setFocus(Qt::OtherFocusReason);
                    if (auto *line = qobject_cast<QLineEdit *>(keep.data()))
                        line->selectAll();
                }
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// Called when an editor's text is about to be stored; true lets the caller go on, false means
// nothing may be written to the model.
bool CheckedCellDelegate::acceptOrReport(QWidget *editor) const
{
    const QString why = refusal(editor);
    if (why.isEmpty())
        return true;
    // Silent when eventFilter() is already showing a message for this editor, or when the same one
    // is waiting in the queue.
    if (editor == m_complaining || m_queued == why)
        return false;
    // Called while the grid closes the editor (focus moving, another cell chosen): the message
    // waits until that is over. One leave may store the editor twice; it is said once.
    auto *self = const_cast<CheckedCellDelegate *>(this);
    m_queued = why;
    // The delegate is the context of the queued call, so the call is dropped if the delegate is
    // destroyed first.
    QMetaObject::invokeMethod(
        self,
        [self] {
            // Copied and cleared before the message opens, so a refusal that comes up during or
            // after it can be queued anew.
            const QString text = self->m_queued;
            self->m_queued.clear();
            self->m_prompt.message(text);
        },
        Qt::QueuedConnection);
    return false;
}

// A null amount is shown as an empty field, distinct from zero. setText() also resets the modified
// flag, on which storeMoneyText() relies to tell typed text from shown text.
void showMoneyText(QLineEdit *edit, const RowSource &row, const QString &column)
{
    const QVariant amount = row.value(column);
    edit->setText(amount.isNull() ? QString() : formatMoney(amount.toDouble()));
}

bool storeMoneyText(QLineEdit *edit, RowSource &row, const QString &column, session::Prompt &prompt)
{
    // Only what the user typed: the shown text is rounded to cents.
    if (!edit->isModified())
        return true;
    double amount = 0;
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        // Emptying the field stores null, but a column that is null already is not written again.
        if (!row.value(column).isNull())
            row.setValue(column, QVariant());
        return true;
    }
    // An unreadable amount leaves the row untouched, and false tells the caller to stop.
    if (!parseMoney(text, amount)) {
        prompt.error(QStringLiteral("Tutar geçerli bir sayı değil: \"%1\"").arg(text));
        return false;
    }
    if (amount != row.value(column).toDouble())
        row.setValue(column, amount);
    return true;
}

ChoiceDelegate::ChoiceDelegate(QList<Choice> choices, Options options, QObject *parent)
    : QStyledItemDelegate(parent), m_choices(std::move(choices)), m_options(options)
{
}

// Plain values get no description, so createEditor() lists them by the value alone.
ChoiceDelegate::ChoiceDelegate(const QStringList &values, Options options, QObject *parent)
    : QStyledItemDelegate(parent), m_options(options)
{
    for (const QString &v : values)
        m_choices.append({v, QString()});
}

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(m_options.editable);
    // The list shows "value - description" while the item data holds the bare value, which is what
    // the other two methods search for and store.
    for (const Choice &c : m_choices)
        combo->addItem(c.description.isEmpty() ? c.value : c.value + QStringLiteral(" - ") + c.description, c.value);
    if (m_options.commitOnChoose) {
        auto *self = const_cast<ChoiceDelegate *>(this);
        // activated comes only from the user's choice, not from setCurrentIndex(), so filling the
        // editor does not close it at once.
        QObject::connect(combo, &QComboBox::activated, self, [self, combo] {
            emit self->commitData(combo);
            emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
    }
    return combo;
}

// A value missing from the list is shown as free text in an editable box. Otherwise the first
// entry is offered if the options say so, or else the entry with an empty value; without such an
// entry nothing is selected.
void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QString value = index.data(Qt::EditRole).toString();
    int at = int(combo->findData(value));
    if (at < 0 && m_options.editable) {
        combo->setEditText(value);
        return;
    }
    if (at < 0)
        at = m_options.offerFirst ? 0 : int(combo->findData(QString()));
    combo->setCurrentIndex(at);
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QString text = combo->currentText();
    // Looks the text up again instead of trusting the current index, which in an editable box need
    // not belong to what was typed. A listed "A - Full" stores "A"; a text not in the list is
    // stored as typed, and an empty one as null.
    const int at = int(combo->findText(text));
    const QString value = at >= 0 ? combo->itemData(at).toString() : text;
    model->setData(index, value.isEmpty() ? QVariant() : QVariant(value));
}

QWidget *DateDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *edit = new NullableDateEdit(parent);
    edit->setCalendarPopup(false);
    // Turns off the field's own checks on Tab, Enter and focus loss; this delegate does them, and
    // two checkers would report twice.
    edit->setCellEditor(true);
    edit->setFrame(false);
    return edit;
}

void DateDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<NullableDateEdit *>(editor)->setValue(index.data(Qt::EditRole).toDate());
}

// A refused text is reported and the model keeps its old value. An empty one, where allowed, is
// stored as null.
void DateDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = static_cast<NullableDateEdit *>(editor);
    if (!acceptOrReport(editor) || !edit->commitText())
        return;
    const QDate d = edit->value();
    model->setData(index, d.isValid() ? QVariant(d) : QVariant());
}

QString DateDelegate::refusal(QWidget *editor) const
{
    const QString text = static_cast<NullableDateEdit *>(editor)->text();
    QDate d;
    // Only here does the delegate differ from the form field: an empty date can be refused.
    if (text.trimmed().isEmpty())
        return m_required ? QStringLiteral("Tarih boş bırakılamaz.") : QString();
    return parseTypedDate(text, d) ? QString() : NullableDateEdit::refusalFor(text);
}

QWidget *NumberDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

// Shown without grouping but with the Turkish comma, so 1234567.5 is edited as "1234567,5".
// Fifteen significant digits hide the binary tail of a sum such as 0.1 + 0.2.
void NumberDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant v = index.data(Qt::EditRole);
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QLocale plain = turkish;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    static_cast<QLineEdit *>(editor)->setText(v.isNull() ? QString() : plain.toString(v.toDouble(), 'g', 15));
}

void NumberDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString text = static_cast<QLineEdit *>(editor)->text().trimmed();
    // An empty cell is a valid answer and is stored as null, in line with refusal().
    if (text.isEmpty()) {
        model->setData(index, QVariant());
        return;
    }
    double value = 0;
    if (!acceptOrReport(editor) || !parseMoney(text, value))
        return;
    model->setData(index, value);
}

QString NumberDelegate::refusal(QWidget *editor) const
{
    const QString text = static_cast<QLineEdit *>(editor)->text().trimmed();
    double value = 0;
    return text.isEmpty() || parseMoney(text, value) ? QString() : QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(text);
}

QString MoneyDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // A null number is left blank instead of being shown as a zero amount; text that is no number
    // goes to the base class.
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return {};
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? formatMoney(v) : QStyledItemDelegate::displayText(value, locale);
}

void MoneyDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class comes first, since it fills in the model's own alignment, which is then
    // replaced.
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

FooterGrid::FooterGrid(QWidget *parent) : QWidget(parent), m_view(new QTableView(this)), m_footer(new QWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);
    // The cells are placed under their columns by hand: they follow the row header, column
    // widths and the horizontal scrolling of the grid.
    m_footer->setFixedHeight(QLabel().sizeHint().height() + 6);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // These signals cover what shifts the columns: scrolling, a moved section, and a change in the
    // headers' sizes.
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FooterGrid::updateFooter);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionMoved, this, &FooterGrid::updateFooter);
    connect(m_view->horizontalHeader(), &QHeaderView::geometriesChanged, this, &FooterGrid::updateFooter);
    connect(m_view->verticalHeader(), &QHeaderView::geometriesChanged, this, &FooterGrid::updateFooter);
}

// The child view is deleted by the base destructor, after this class's members are gone. A signal
// reaching updateFooter() then would use destroyed lists.
FooterGrid::~FooterGrid()
{
    // The grid's headers and scroll bar report changes while they are taken down with it.
    m_view->horizontalScrollBar()->disconnect(this);
    m_view->horizontalHeader()->disconnect(this);
    m_view->verticalHeader()->disconnect(this);
    if (m_view->model())
        m_view->model()->disconnect(this);
}

void FooterGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateFooter();
}

// From here on sum() returns the given figures and no longer adds up rows; a column without a
// figure counts as 0.
void FooterGrid::setSums(const QHash<int, double> &sums)
{
    m_sums = sums;
    m_externalSums = true;
    updateFooter();
}

// In this widget's coordinates, not the footer's; an unknown or hidden cell gives an empty
// rectangle.
QRect FooterGrid::footerCellGeometry(int column) const
{
    if (column < 0 || column >= m_cells.size() || !m_cells[column]->isVisible())
        return {};
    return QRect(m_footer->mapTo(this, m_cells[column]->geometry().topLeft()), m_cells[column]->size());
}

void FooterGrid::setModel(QAbstractItemModel *model)
{
    m_view->setModel(model);
    connect(model, &QAbstractItemModel::dataChanged, this, &FooterGrid::updateFooter);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FooterGrid::updateFooter);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FooterGrid::updateFooter);
    connect(model, &QAbstractItemModel::modelReset, this, &FooterGrid::updateFooter);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, &FooterGrid::updateFooter);
    updateFooter();
}

void FooterGrid::setSumColumns(const QList<int> &columns, const QString &caption)
{
    m_sumColumns = columns;
    m_caption = caption;
    updateFooter();
}

// Walks all rows the model has loaded, and updateFooter() asks for it on each call, scrolling
// included. With a large model this is the costly part, which sums given through setSums() avoid.
double FooterGrid::sum(int column) const
{
    const QAbstractItemModel *m = m_view->model();
    double total = 0;
    if (m_externalSums)
        return m_sums.value(column);
    if (!m)
        return 0;
    for (int r = 0; r < m->rowCount(); ++r)
        total += m->index(r, column).data(Qt::EditRole).toDouble();
    return total;
}

QString FooterGrid::footerText(int column) const
{
    // The sum wins when the caption column is also a summed one.
    if (m_sumColumns.contains(column))
        return formatMoney(sum(column));
    return column == m_captionColumn ? m_caption : QString();
}

void FooterGrid::setCaptionColumn(int column)
{
    m_captionColumn = column;
    updateFooter();
}

// Places and fills the footer labels anew from the grid's present state, so it can be called at
// any time and in any order, even before a model is set.
void FooterGrid::updateFooter()
{
    const QAbstractItemModel *m = m_view->model();
    const int columns = m ? m->columnCount() : 0;
    // Labels are only added, never removed; those beyond the present columns are hidden in the
    // loop below.
    while (m_cells.size() < columns) {
        auto *label = new QLabel(m_footer);
        label->setFrameShape(QFrame::StyledPanel);
        m_cells << label;
    }
    const QHeaderView *header = m_view->horizontalHeader();
    // The columns begin after the frame and the row header, and end before the vertical scroll
    // bar.
    const int left = m_view->frameWidth() + (m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0);
    const int right = m_view->width() - m_view->frameWidth() -
                      (m_view->verticalScrollBar()->isVisible() ? m_view->verticalScrollBar()->width() : 0);
    for (int c = 0; c < m_cells.size(); ++c) {
        QLabel *cell = m_cells[c];
        if (c >= columns || m_view->isColumnHidden(c)) {
            cell->setVisible(false);
            continue;
        }
        // The position already includes the scrolling and may be negative: with left 31, a section
        // 100 wide at -120 gives x = -89 and ends at 11, short of 31, so its label is hidden.
        const int x = left + header->sectionViewportPosition(c);
        const int w = header->sectionSize(c);
        // A cell scrolled out of sight is hidden rather than drawn over the row header.
        const bool inView = x + w > left && x < right;
        cell->setVisible(inView);
        cell->setGeometry(x, 0, w, m_footer->height());
        cell->setText(footerText(c));
        cell->setAlignment(m_sumColumns.contains(c) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Wraps the page so that it scrolls when the window is too small. The area takes ownership of the
// page, but has no parent itself until the caller places it.
QWidget *scrollable(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Follows the focus through the whole program, so it must check that the widget lies on this
    // page; `now` is null when no widget has the focus. With the area as context the connection
    // ends with it.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget *, QWidget *now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now))
            area->ensureWidgetVisible(now, 10, 10);
    });
    return area;
}

QWidget *sideBySide(QWidget *parent, const QList<QWidget *> &widgets, const QList<int> &stretches)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without stretches the first widget takes the spare width; a list that is too short gives 0
    // to the rest.
    for (int i = 0; i < widgets.size(); ++i)
        layout->addWidget(widgets[i], stretches.isEmpty() ? (i == 0 ? 1 : 0) : stretches.value(i));
    return row;
}

// Only ever widens: a column already broader than its heading keeps its width.
void widenToHeaders(QTableView *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) < header->sectionSizeHint(c))
            grid->setColumnWidth(c, header->sectionSizeHint(c));
}

void moveToNextCell(QTableView *view)
{
    QAbstractItemModel *model = view->model();
    const QModelIndex at = view->currentIndex();
    int row = at.row();
    int column = at.column() + 1;
    while (column < model->columnCount() && view->isColumnHidden(column))
        ++column;
    if (column >= model->columnCount()) {
        column = 0;
        // Past the last column it goes on to the next row; in the last row it stays there and
        // returns to the first column.
        row = std::min(row + 1, model->rowCount() - 1);
    }
    view->setCurrentIndex(model->index(row, column));
}

// Shrinks the wanted size to the screen and centres the window with its frame. On 1366 x 768 a
// wish for 1400 x 600 becomes 1350 x 600; the frame is then counted as 1366 x 640 and starts at 0,
// 64.
void placeCentred(QWidget *window, const QSize &wanted)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    // Leave room for the window frame and title line.
    const QSize size(std::min(wanted.width(), avail.width() - 16), std::min(wanted.height(), avail.height() - 40));
    window->resize(size);
    QRect frame(QPoint(), size + QSize(16, 40));
    frame.moveCenter(avail.center());
    window->move(frame.topLeft());
}

LookupPopup::LookupPopup(QAbstractItemModel *model, QWidget *parent)
    : QDialog(parent), m_filter(new QLineEdit(this)), m_view(new QTableView(this)), m_proxy(new AllColumnsFilter(this))
{
    m_proxy->setSourceModel(model);
    m_view->setModel(m_proxy);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_filter->setPlaceholderText(QStringLiteral("Filtre"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addWidget(m_view);
    connect(m_filter, &QLineEdit::textChanged, this, &LookupPopup::setFilterText);
    connect(m_view, &QTableView::doubleClicked, this, &LookupPopup::choose);
    // Enter takes the current row, or the first one left by the filter, so typing until the wanted
    // row is on top is enough. With no row left choose() ignores the invalid index.
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        choose(m_view->currentIndex().isValid() ? m_view->currentIndex() : m_proxy->index(0, 0));
    });
    resize(520, 360);
}

// Serves both the typed text and a call from code. Setting the field sends textChanged back here,
// and the comparison ends the circle on the second pass.
void LookupPopup::setFilterText(const QString &text)
{
    static_cast<AllColumnsFilter *>(m_proxy)->setText(text);
    if (m_filter->text() != text)
        m_filter->setText(text);
}

int LookupPopup::visibleRows() const { return m_proxy->rowCount(); }

int LookupPopup::pick(QWidget *parent, const QString &title, const QStringList &headers, const QList<QStringList> &rows)
{
    // Declared before the popup, so it outlives the proxy and view that use it.
    QStandardItemModel model(int(rows.size()), int(headers.size()));
    model.setHorizontalHeaderLabels(headers);
    // A row shorter than the headers is filled up with empty cells.
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < headers.size(); ++c)
            model.setItem(i, c, new QStandardItem(rows[i].value(c)));
    LookupPopup popup(&model, parent);
    popup.setWindowTitle(title);
    popup.view()->horizontalHeader()->setStretchLastSection(true);
    // The model keeps the order of `rows`, so the result is an index into that list; -1 means the
    // dialog was cancelled.
    return popup.exec() == QDialog::Accepted ? popup.chosenRow() : -1;
}

void LookupPopup::choose(const QModelIndex &proxyIndex)
{
    if (!proxyIndex.isValid())
        return;
    // The view counts filtered rows; mapping back gives the row in the caller's model. It is
    // stored before accept() ends the dialog.
    m_chosen = m_proxy->mapToSource(proxyIndex).row();
    accept();
}

}  // namespace shell
