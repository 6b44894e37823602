/*
 * Gives the browser dialogs their panel, buttons, student pop-up and grid. A dialog adds its
 * fields and then calls finish(); text fields, drop-downs, boxes and buttons are kept in tables
 * under their captions, so later code finds them by that text. A new list goes through relist():
 * check the typed values, detach the grid, run the command, then showListed(), where a dialog can
 * hand rows and sums to showRows() and showSumsLater(). The grid's model works on the logic's
 * query by reference, so it must be gone before that query is replaced.
 */
#include "searchscreen.h"

#include "db/dberror.h"
#include "ledger/students.h"
#include "session/prompt.h"
#include "shell/chunkedquery.h"
#include "shell/focus.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace accrual::browser {

namespace {

// F4 and Alt+Down on the student number open its pop-up, as on a drop-down.
class PopupKeys : public QObject {
public:
    // Owned by the editor as its QObject child, so nobody has to keep a pointer and the filter
    // goes with the editor.
    PopupKeys(QLineEdit *edit, std::function<void()> open) : QObject(edit), m_open(std::move(open))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            m_open();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_open;
};

}  // namespace

SearchScreen::SearchScreen(shell::ScreenContext &context, const QString &title, bool withGrid)
    : QDialog(context.parent), m_context(context)
{
    setWindowTitle(title);
    auto *tabs = new QTabWidget(this);
    m_panel = new QWidget;
    m_form = new QFormLayout(m_panel);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    tabs->addTab(shell::scrollable(m_panel), QStringLiteral("İşlem Arama Ekranı"));
    m_commandsRow = new QWidget(this);
    auto *commands = new QHBoxLayout(m_commandsRow);
    commands->setContentsMargins(0, 0, 0, 0);

    auto *left = new QVBoxLayout;
    left->addWidget(tabs, 1);
    left->addWidget(m_commandsRow);
    auto *layout = new QHBoxLayout(this);
    // With a grid the panel is held at 360 pixels and the grid takes the width left; without one
    // the same column of tabs and buttons fills the dialog.
    if (withGrid) {
        auto *side = new QWidget(this);
        side->setLayout(left);
        side->setFixedWidth(360);
        left->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(side);
        m_grid = new shell::FooterGrid(this);
        QTableView *view = m_grid->view();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setStretchLastSection(true);
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        layout->addWidget(m_grid, 1);
    } else {
        layout->addLayout(left);
    }
}

SearchScreen::~SearchScreen()
{
    // The grid's view must let go of the model before it goes.
    if (m_grid)
        m_grid->view()->setModel(nullptr);
}

void SearchScreen::addRow(const QString &caption, QWidget *editor)
{
    editor->setObjectName(caption);
    m_form->addRow(caption, editor);
}

QLineEdit *SearchScreen::addText(const QString &caption, int maxLength)
{
    auto *e = new QLineEdit(m_panel);
    e->setMaxLength(maxLength);
    addRow(caption, e);
    // A second text field with the same caption would take the first one's place in the table, so
    // captions must differ within a kind.
    m_texts.insert(caption, e);
    return e;
}

QComboBox *SearchScreen::addChoice(const QString &caption, const QStringList &items)
{
    auto *c = new QComboBox(m_panel);
    c->addItems(items);
    c->setCurrentIndex(0);
    addRow(caption, c);
    m_choices.insert(caption, c);
    return c;
}

QCheckBox *SearchScreen::addCheck(const QString &caption)
{
    auto *c = new QCheckBox(caption, m_panel);
    c->setObjectName(caption);
    m_form->addRow(c);
    m_checks.insert(caption, c);
    return c;
}

void SearchScreen::addDateRange(const QString &caption, shell::NullableDateEdit *&from, shell::NullableDateEdit *&to)
{
    auto *pair = new QWidget(m_panel);
    auto *h = new QHBoxLayout(pair);
    h->setContentsMargins(0, 0, 0, 0);
    from = new shell::NullableDateEdit(pair);
    to = new shell::NullableDateEdit(pair);
    from->setPrompt(&m_context.prompt);
    to->setPrompt(&m_context.prompt);
    from->setObjectName(caption + QStringLiteral(" 1"));
    to->setObjectName(caption + QStringLiteral(" 2"));
    h->addWidget(from);
    h->addWidget(to);
    m_form->addRow(caption, pair);
}

void SearchScreen::addPrice(const QString &caption, const QStringList &operators)
{
    auto *pair = new QWidget(m_panel);
    auto *h = new QHBoxLayout(pair);
    h->setContentsMargins(0, 0, 0, 0);
    // One price pair per screen: after a second call priceText() would read the new pair only.
    m_priceOperator = new QComboBox(pair);
    m_priceOperator->addItems(operators);
    m_priceOperator->setObjectName(caption + QStringLiteral(" İşareti"));
    m_price = new QLineEdit(pair);
    m_price->setMaxLength(20);
    m_price->setObjectName(caption);
    m_price->setAlignment(Qt::AlignRight);
    h->addWidget(m_priceOperator);
    h->addWidget(m_price, 1);
    m_form->addRow(caption, pair);
}

// Gives the form readPrice() in statusbrowser.cpp takes apart: ">" and " 100 " become ">100". An
// operator without an amount gives an empty text, hence no condition, while an amount without an
// operator is passed on as it is, which readPrice() refuses.
QString SearchScreen::priceText() const
{
    if (!m_price || m_price->text().trimmed().isEmpty())
        return {};
    return m_priceOperator->currentText() + m_price->text().trimmed();
}

QLineEdit *SearchScreen::addStudentPicker(const QString &caption, std::function<QList<ledger::StudentHit>()> students,
                                          const QString &teacherCaption, const QString &nextCaption)
{
    // The captions are looked up only when a student is picked, so the teacher editor and the next
    // drop-down may be added after this call. There is one set of these members, so one picker per
    // screen.
    m_readStudents = std::move(students);
    m_teacherCaption = teacherCaption;
    m_nextCaption = nextCaption;
    QLineEdit *number = addText(caption, 12);
    QAction *open = number->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    open->setToolTip(QStringLiteral("Öğrenci Listesi (F4)"));
    connect(open, &QAction::triggered, this, [this, number] { pickStudent(number); });
    new PopupKeys(number, [this, number] { pickStudent(number); });
    return number;
}

void SearchScreen::pickStudent(QLineEdit *number)
{
    try {
        m_students = m_readStudents();
    } catch (const db::DbError &e) {
        m_context.prompt.error(e.message());
        return;
    }
    // Declared before the pop-up so that it outlives it; both are gone when this method returns.
    QStandardItemModel model(int(m_students.size()), 5);
    model.setHorizontalHeaderLabels({QStringLiteral("Öğrenci No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                                     QStringLiteral("Sınıfı"), QStringLiteral("Grubu")});
    for (int i = 0; i < m_students.size(); ++i) {
        const ledger::StudentHit &s = m_students[i];
        const QStringList cells{s.number.toString(), s.name, s.surname, s.className, s.group};
        for (int c = 0; c < cells.size(); ++c)
            model.setItem(i, c, new QStandardItem(cells[c]));
    }
    shell::LookupPopup popup(&model, this);
    popup.setWindowTitle(QStringLiteral("Öğrenci Listesi"));
    popup.view()->horizontalHeader()->setStretchLastSection(true);
    popup.view()->verticalHeader()->hide();
    popup.resize(640, 420);
    // A row reported without acceptance still counts; only leaving with neither ends here.
    if (popup.exec() != QDialog::Accepted && popup.chosenRow() < 0)
        return;
    const int row = popup.chosenRow();
    if (row < 0 || row >= m_students.size())
        return;
    const ledger::StudentHit &s = m_students[row];
    number->setText(s.number.toString());
    // text() gives null for an unknown caption, so a screen without one of these editors just
    // skips it.
    if (QLineEdit *e = text(QStringLiteral("Adı")))
        e->setText(s.name);
    if (QLineEdit *e = text(m_teacherCaption))
        e->setText(s.teacher);
    if (QLineEdit *e = text(QStringLiteral("Soyadı")))
        e->setText(s.surname);
    if (QWidget *next = m_choices.value(m_nextCaption))
        next->setFocus();
}

QPushButton *SearchScreen::addCommand(const QString &caption)
{
    auto *b = new QPushButton(caption, m_commandsRow);
    b->setObjectName(caption);
    // A dialog's buttons are otherwise auto-default and react to Enter, which finish() sets up to
    // move through the fields.
    b->setAutoDefault(false);
    m_commandsRow->layout()->addWidget(b);
    m_commands.insert(caption, b);
    return b;
}

QPushButton *SearchScreen::addMenuCommand(const QString &caption, const QStringList &items, std::function<void(int)> run)
{
    QPushButton *b = addCommand(caption);
    auto *menu = new QMenu(b);
    // run is copied into each item's connection together with the item's position, so the order of
    // items fixes what the caller's index means.
    for (int i = 0; i < items.size(); ++i)
        connect(menu->addAction(items[i]), &QAction::triggered, this, [run, i] { run(i); });
    b->setMenu(menu);
    m_menus.insert(caption, menu);
    return b;
}

void SearchScreen::finish(const QSize &wanted)
{
    shell::EnterMovesFocus::install(this);
    shell::placeCentred(this, wanted);
}

QString SearchScreen::textOf(const QString &caption) const
{
    const QLineEdit *e = text(caption);
    return e ? e->text().trimmed() : QString();
}

QString SearchScreen::choiceOf(const QString &caption) const
{
    const QComboBox *c = choice(caption);
    return c ? c->currentText() : QString();
}

bool SearchScreen::fieldsAccepted() { return shell::checkedEditsAccept(m_panel); }

void SearchScreen::relist(const std::function<bool()> &command)
{
    // An unreadable value stops here, before the grid gives up its rows.
    if (!fieldsAccepted())
        return;
    detachRows();
    // The result is not looked at: a SearchListLogic::list() that fails keeps the former rows, and
    // showListed() is called either way, so the emptied grid can show them again.
    command();
    showListed();
}

void SearchScreen::detachRows()
{
    if (!m_grid)
        return;
    m_grid->setSums({});
    m_grid->setSumColumns({});
    // The view has to drop the model before reset() destroys it, and the model has to go before
    // the query it reads.
    m_grid->view()->setModel(nullptr);
    m_model.reset();
}

void SearchScreen::showRows(shell::ChunkedQuery *rows, const QList<shell::RecordListModel::Column> &columns)
{
    if (!m_grid || !rows)
        return;
    auto model = std::make_unique<shell::RecordListModel>(*rows, columns);
    // The grid switches to the new model before the assignment below destroys the old one.
    m_grid->setModel(model.get());
    m_model = std::move(model);
    m_grid->setSums({});
    m_grid->setSumColumns({});
    // Widths from the heading and the first screenful: the view's own measuring would read
    // every chunk of a grid not shown yet.
    QTableView *view = m_grid->view();
    const QFontMetrics metrics = view->fontMetrics();
    // At most 40 rows are measured. A widest text of 100 pixels gives a column of 116, and
    // anything from 304 up is held at 320.
    const int sample = std::min(m_model->rowCount(), 40);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int width = view->horizontalHeader()->fontMetrics().horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < sample; ++r)
            width = std::max(width, metrics.horizontalAdvance(m_model->index(r, c).data().toString()));
        view->setColumnWidth(c, std::min(width + 16, 320));
    }
}

void SearchScreen::showSums(const QVariantMap &sums, const QHash<QString, QString> &sumUnder)
{
    if (!m_grid || !m_model)
        return;
    QHash<int, double> at;
    QList<int> sumColumns;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        // A name without an entry in sumUnder goes under the column of its own name; a sum whose
        // column the grid does not have is left out.
        const int column = m_model->columnOf(sumUnder.value(it.key(), it.key()));
        if (column < 0)
            continue;
        at.insert(column, it.value().toDouble());
        sumColumns << column;
    }
    // The map runs in order of names, not of columns, so the positions are put in ascending order
    // here.
    std::sort(sumColumns.begin(), sumColumns.end());
    m_grid->setSums(at);
    m_grid->setSumColumns(sumColumns);
    // A column is at least as wide as the sum under it.
    QTableView *view = m_grid->view();
    for (int column : std::as_const(sumColumns)) {
        // Only widens, and may pass the 320 pixels showRows() allows, so that a long sum has room.
        const int wanted = view->fontMetrics().horizontalAdvance(m_grid->footerText(column)) + 16;
        if (view->columnWidth(column) < wanted)
            view->setColumnWidth(column, wanted);
    }
}

void SearchScreen::showSumsLater(std::function<QVariantMap()> read, QHash<QString, QString> sumUnder)
{
    // Runs once control is back in the event loop. With the screen as context object, the call is
    // dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this, read = std::move(read), sumUnder = std::move(sumUnder)] {
        try {
            showSums(read(), sumUnder);
        } catch (const db::DbError &e) {
            m_context.prompt.error(e.message());
        }
    });
}

}  // namespace accrual::browser
