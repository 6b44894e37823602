/*
 * The invoice screen: a header of bound editors for the invoice, a grid for its lines, and a tool
 * bar for each. A command first takes the text of a cell still being typed in, then runs on the
 * logic, and the tool bar's moved signal brings the lines, payments and editors in step with the
 * invoice now current. Cells are written through the lines' setCell, so amounts follow quantity,
 * price and rate. The event filter adds the keyboard and mouse ways into the student and payment
 * lists. The dialog keeps a reference to the logic, which must outlive it.
 */
#include "invoiceview.h"

#include "invoicelogic.h"
#include "studentpopup.h"

#include "charges/debit/entrygrid.h"
#include "charges/debit/entrymodel.h"
#include "session/prompt.h"
#include "shell/format.h"
#include "shell/recordlogic.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QAction>
#include <QCompleter>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace invoices {

using Column = charges::debit::EntryTableModel::Column;
using Kind = charges::debit::EntryTableModel::Kind;

// The lines grid over the lines' logic: what is typed goes through the line arithmetic.
class InvoiceLineModel : public charges::debit::EntryTableModel {
public:
    // Keeps its own reference to the lines, because writeCell needs setCell, which belongs to
    // InvoiceLinesLogic.
    InvoiceLineModel(InvoiceLinesLogic &lines, QObject *parent) : EntryTableModel(lines, columnList(), parent), m_lines(lines) {}

    static const QList<Column> &columnList()
    {
        // The position in this list is the column number in the grid. The rest of the code looks
        // columns up by name through columnOf, so the order can change without touching it.
        static const QList<Column> columns{
            {QStringLiteral("STOKKODU"), QStringLiteral("Ödeme Tür No"), Kind::Text},
            {QStringLiteral("STOKADI"), QStringLiteral("Ödeme Adı"), Kind::Text},
            {QStringLiteral("MIKTARI"), QStringLiteral("Miktarı"), Kind::Number},
            {QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"), Kind::Money},
            {QStringLiteral("KDV"), QStringLiteral("Kdv"), Kind::Number},
            {QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), Kind::Money},
            {QStringLiteral("SIRA"), QStringLiteral("Sıra"), Kind::Number, false, true},
        };
        return columns;
    }
    static int columnOf(const QString &name) { return columnIn(columnList(), name); }

protected:
    QString typeName(const QString &) const override { return {}; }
    // Goes through setCell and not setValue, otherwise TUTARI would keep its old amount after a
    // new quantity, price or rate.
    void writeCell(const QString &column, const QVariant &value) override { m_lines.setCell(column, value); }

private:
    InvoiceLinesLogic &m_lines;
};

namespace {

// A cell whose text is read by one of the line rules (a whole quantity, a VAT rate), refused
// with the rule's message and never stored when it does not fit.
class RuleCellDelegate : public shell::CheckedCellDelegate {
public:
    // One rule serves both for the refusal message and for the value stored, so the two cannot
    // disagree. The offered texts are suggestions and may be empty.
    RuleCellDelegate(session::Prompt &prompt, std::function<CellValue(const QString &)> rule, QStringList offered,
                     QObject *parent)
        : CheckedCellDelegate(prompt, parent), m_rule(std::move(rule)), m_offered(std::move(offered))
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!m_offered.isEmpty()) {
            auto *completer = new QCompleter(m_offered, edit);
            // Unfiltered, so the list shows each offered rate whatever has been typed. Another
            // rate can still be entered, since the rule alone decides.
            completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
            edit->setCompleter(completer);
            edit->setToolTip(m_offered.join(QStringLiteral(", ")));
        }
        return edit;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        // A null opens as an empty editor and not as 0, so an untouched empty cell stays empty.
        static_cast<QLineEdit *>(editor)->setText(v.isNull() ? QString() : QString::number(v.toLongLong()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // A refused text ends here and leaves the model as it was.
        if (!acceptOrReport(editor))
            return;
        // The text has passed the rule, so its value can be used directly. An emptied editor gives
        // an invalid value, which clears the cell.
        model->setData(index, m_rule(static_cast<QLineEdit *>(editor)->text()).value);
    }

protected:
    QString refusal(QWidget *editor) const override { return m_rule(static_cast<QLineEdit *>(editor)->text()).refusal; }

private:
    std::function<CellValue(const QString &)> m_rule;
    QStringList m_offered;
};

shell::RecordCaptions upperCaptions()
{
    return {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
            QStringLiteral("Son Kayıt"),  QStringLiteral("Yeni Kayıt"),   QStringLiteral("Kaydet"),
            QStringLiteral("Sil"),        QStringLiteral("Çıkış")};
}

shell::RecordCaptions lowerCaptions()
{
    shell::RecordCaptions c = shell::RecordCaptions::of(shell::CaptionSet::Long);
    c.exit = QStringLiteral("Çıkış");
    return c;
}

// Shortcuts of a tool bar act where its part of the window has the focus: both bars have "Yeni
// Kayıt" (Ctrl+N) and saving, one for the invoice and one for its lines.
void limitShortcuts(QToolBar *bar, QWidget *part)
{
    for (QAction *a : bar->actions()) {
        // Qt triggers neither of two actions whose equal shortcuts are both active. With this
        // context a shortcut works only while the focus is in the widget the action was added to
        // or in one of its children, so Ctrl+N means a new invoice in the header and a new line in
        // the grid.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        part->addAction(a);
    }
}

// F4 and Alt+Down, the usual keys of a drop-down. Down without Alt is not taken, so it still moves
// through the grid.
bool isDropDownKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
}

}  // namespace

InvoiceDialog::InvoiceDialog(InvoiceLogic &logic, shell::ScreenContext &ctx, Commands commands, QWidget *parent)
    : RecordDialog(logic, upperCaptions(), parent), m_logic(logic), m_ctx(ctx), m_commands(std::move(commands))
{
    setObjectName(QStringLiteral("Tfrmfatura"));
    setWindowTitle(caption() + QStringLiteral(" - ") + logic.book());
    // Comes before limitShortcuts below, which goes through the actions the bar has at that
    // moment.
    addUpperCommands();

    // One invoice at a time, as on the form; the tool bar moves through the book.
    auto *tabs = new QTabWidget(this);
    auto *content = new QWidget(tabs);
    auto *layout = new QVBoxLayout(content);
    // Creates m_studentNo, which build and the event filter need further down.
    QWidget *header = buildHeader();
    layout->addWidget(header);
    // Creates the grid and its cursor; refreshAll uses the cursor, so the lines have to be built
    // before it is called.
    layout->addWidget(buildLines(), 1);
    tabs->addTab(content, logic.book());
    limitShortcuts(toolBar(), header);
    build(tabs, m_studentNo, QSize(1260, 700));
    m_studentNo->installEventFilter(this);
    refreshAll();
    m_studentNo->setFocus();
}

InvoiceDialog::~InvoiceDialog() = default;

QTableView *InvoiceDialog::linesView() const { return m_grid->view(); }

void InvoiceDialog::addUpperCommands()
{
    using shell::RecordCommand;
    shell::RecordToolBar *bar = toolBar();
    // The list is local to this method, so each handler below takes its own copy of its move.
    const QList<std::pair<RecordCommand, std::function<void()>>> moves{
        {RecordCommand::First, [this] { m_logic.first(); }},
        {RecordCommand::Previous, [this] { m_logic.previous(); }},
        {RecordCommand::Next, [this] { m_logic.next(); }},
        {RecordCommand::Last, [this] { m_logic.last(); }},
    };
    // A cell still being typed in belongs to the line on screen: it is taken before the invoice
    // changes (and the line is stored as the screen moves on).
    for (const auto &[command, move] : moves)
        bar->replace(command, [this, move] {
            commitLines();
            move();
        });
    bar->replace(RecordCommand::New, [this] {
        // The text in the open cell has to reach the logic first, because newInvoice posts only
        // what the logic already holds as an edit.
        commitLines();
        m_logic.newInvoice();
    });
    bar->replace(RecordCommand::Save, [this] {
        commitLines();
        m_logic.saveInvoice();
    });
    bar->replace(RecordCommand::Delete, [this] {
        // Closes the cell editor, so its text becomes part of the edit that the next line drops.
        // Discarding comes before the delete: a pending line would otherwise wait to be posted for
        // an invoice that is gone.
        commitLines();
        m_logic.lines().discard();
        m_logic.deleteRecord();
    });
    connect(bar, &shell::RecordToolBar::moved, this, [this] {
        // The logic catches up before the screen is redrawn, since refreshAll shows the lines that
        // followCurrent has just read.
        shell::runShowingErrors(m_logic.prompt(), [this] { m_logic.followCurrent(); });
        refreshAll();
    });

    auto add = [&](const QString &text, const std::function<void(InvoiceDialog &)> &run, QMenu *menu) {
        QAction *a = bar->addCommand(text, [this, run] {
            commitLines();
            run(*this);
        }, menu);
        // A command the caller did not supply keeps its place in the bar but is disabled.
        a->setEnabled(bool(run));
    };
    add(QStringLiteral("Fatura Dizayn İşlemi"), m_commands.design, nullptr);
    add(QStringLiteral("Fatura Basım İşlemi"), m_commands.print, nullptr);
    m_listMenu = bar->addMenu(QStringLiteral("Fatura Listesi"));
    for (const auto &[text, mode] : {std::pair{QStringLiteral("Fatura Detay Listesi"), 1},
                                     std::pair{QStringLiteral("Fatura Bazlı Fatura Detay Listesi"), 3},
                                     std::pair{QStringLiteral("Öğrenci Bazlı Fatura Detay Listesi"), 2}}) {
        std::function<void(InvoiceDialog &)> open;
        // Without a list command the function stays empty, and add then disables the entry. The
        // mode number is passed on as it stands; the menu order is not the order of the numbers.
        if (m_commands.lists)
            open = [lists = m_commands.lists, mode](InvoiceDialog &d) { lists(d, mode); };
        add(text, open, m_listMenu);
    }
}

QWidget *InvoiceDialog::buildHeader()
{
    auto *header = new QWidget(this);
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    // Creates an editor, binds it to its column and files it under the column's name, which is how
    // chooseStudent finds the field to go to next. The lengths given below for the fields a
    // student fills match the widths chooseStudent cuts to, for example 100 for UNVANI and 40 for
    // AD.
    auto text = [&](const QString &column, int maxLength) {
        QLineEdit *e = textEditor(maxLength, header);
        binder().bind(column, e);
        m_editors.insert(column, e);
        return e;
    };
    auto label = [&](const QString &caption, int row, int column) {
        grid->addWidget(new QLabel(caption, header), row, column);
    };

    label(QStringLiteral("Öğrenci No"), 0, 0);
    m_studentNo = text(QStringLiteral("CARIKOD"), 40);
    m_studentNo->setMaximumWidth(140);
    m_studentNo->setToolTip(QStringLiteral("F4: öğrenci listesi"));
    // The mouse's way to the list that F4 opens from the keyboard.
    QAction *pick = m_studentNo->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(pick, &QAction::triggered, this, [this] { pickStudent(); });
    grid->addWidget(m_studentNo, 0, 1);
    grid->addWidget(text(QStringLiteral("UNVANI"), 100), 0, 2, 1, 5);

    label(QStringLiteral("Fatura İrsaliye No"), 1, 0);
    grid->addWidget(text(QStringLiteral("FATURANO"), 40), 1, 1);
    label(QStringLiteral("Fatura Sıra No"), 1, 2);
    grid->addWidget(text(QStringLiteral("TESLIMNO"), 40), 1, 3);

    auto date = [&](const QString &column, int row, int col) {
        auto *e = new shell::NullableDateEdit(header);
        e->setPrompt(&m_ctx.prompt);
        binder().bind(column, e);
        grid->addWidget(e, row, col);
    };
    auto time = [&](const QString &column, int row, int col) {
        auto *e = new QTimeEdit(header);
        e->setDisplayFormat(QStringLiteral("HH:mm"));
        e->setMaximumWidth(90);
        binder().bind(column, e);
        grid->addWidget(e, row, col);
    };
    label(QStringLiteral("Fatura Tarihi"), 2, 0);
    date(QStringLiteral("FATURATAR"), 2, 1);
    label(QStringLiteral("Fatura Saati"), 2, 2);
    time(QStringLiteral("FATURASAAT"), 2, 3);
    label(QStringLiteral("Fiili Sevk Tarihi"), 2, 4);
    date(QStringLiteral("TESLIMTAR"), 2, 5);
    label(QStringLiteral("Sevk Saati"), 2, 6);
    time(QStringLiteral("SEVKSAAT"), 2, 7);

    label(QStringLiteral("Adı"), 3, 0);
    grid->addWidget(text(QStringLiteral("AD"), 40), 3, 1);
    label(QStringLiteral("Soyadı"), 3, 2);
    grid->addWidget(text(QStringLiteral("SOYAD"), 40), 3, 3);

    label(QStringLiteral("Adresi"), 4, 0);
    // Bound to ISADRES, the address cut to 40 characters. ADRES, which takes up to 120, is filled
    // by choosing a student but has no editor here.
    grid->addWidget(text(QStringLiteral("ISADRES"), 40), 4, 1, 1, 3);
    label(QStringLiteral("İlçe"), 4, 4);
    grid->addWidget(text(QStringLiteral("ISILCE"), 40), 4, 5);
    label(QStringLiteral("İl"), 4, 6);
    grid->addWidget(text(QStringLiteral("ISIL"), 40), 4, 7);

    label(QStringLiteral("Vergi Dairesi"), 5, 0);
    grid->addWidget(text(QStringLiteral("VERGI_DAIRESI"), 80), 5, 1, 1, 3);
    label(QStringLiteral("Vergi Numarası"), 5, 4);
    grid->addWidget(text(QStringLiteral("VERGI_NO"), 80), 5, 5, 1, 3);
    // Labels sit in the even columns and editors start in the odd ones, so only the odd ones take
    // up spare width.
    for (int c = 1; c < 8; c += 2)
        grid->setColumnStretch(c, 1);
    return header;
}

QWidget *InvoiceDialog::buildLines()
{
    auto *part = new QWidget(this);
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    InvoiceLinesLogic &lines = m_logic.lines();
    m_linesBar = new shell::RecordToolBar(lines, lowerCaptions(), part);
    layout->addWidget(m_linesBar);
    m_grid = new shell::FooterGrid(part);
    m_model = new InvoiceLineModel(lines, this);
    // The model is set before the cursor is made and the selection connected: a view gets a new
    // selection model with its model, and a connection to an earlier one would be lost.
    m_grid->setModel(m_model);
    layout->addWidget(m_grid, 1);
    QTableView *view = m_grid->view();
    m_cursor = std::make_unique<charges::debit::EntryGridCursor>(lines, view, m_model, this);
    charges::debit::setUpEntryGrid(view, InvoiceLineModel::columnList(), m_ctx.prompt, this);
    view->horizontalHeader()->setContextMenuPolicy(Qt::PreventContextMenu);
    // Set after setUpEntryGrid, so that for quantity and VAT rate these delegates are the ones in
    // force, whatever the general set-up chose.
    view->setItemDelegateForColumn(InvoiceLineModel::columnOf(QStringLiteral("MIKTARI")),
                                   new RuleCellDelegate(m_ctx.prompt, quantityCell, {}, this));
    view->setItemDelegateForColumn(InvoiceLineModel::columnOf(QStringLiteral("KDV")),
                                   new RuleCellDelegate(m_ctx.prompt, vatCell, vatChoices(), this));
    view->setColumnWidth(InvoiceLineModel::columnOf(QStringLiteral("STOKKODU")), 110);
    view->setColumnWidth(InvoiceLineModel::columnOf(QStringLiteral("STOKADI")), 380);
    view->horizontalHeader()->setStretchLastSection(true);
    // Adds up TUTARI in the footer; the caption goes under KDV, the column just before it.
    m_grid->setSumColumns({InvoiceLineModel::columnOf(QStringLiteral("TUTARI"))}, QStringLiteral("Toplam"));
    m_grid->setCaptionColumn(InvoiceLineModel::columnOf(QStringLiteral("KDV")));
    // Both are watched because Qt sends mouse events to the viewport and key events to the view
    // itself.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    // Selecting another row makes it the logic's current line, which is what choosing a payment
    // then writes to.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_cursor->follow(current.row()); });

    // The line bar's commands work through the grid cursor, with these two as its ways to add and
    // save a line. The lambdas hold a reference to the lines owned by m_logic, not to anything
    // local to this method.
    charges::debit::routeThroughCursor(
        m_linesBar, lines, this, view, *m_cursor, InvoiceLineModel::columnOf(QStringLiteral("STOKKODU")),
        [&lines] { return lines.newLine(); }, [&lines] { lines.save(); });
    connect(m_linesBar, &shell::RecordToolBar::moved, this, [this] { m_grid->view()->setFocus(); });
    limitShortcuts(m_linesBar, part);
    return part;
}

// Hands the text of a cell editor still open to the model. Call it before anything that moves,
// saves or replaces a line, since the logic knows nothing of text that is still in an editor.
void InvoiceDialog::commitLines() { charges::debit::commitGridEditor(m_grid->view()); }

void InvoiceDialog::refreshAll()
{
    showCurrent();
    // The header and the lines belong to two record logics, so the grid has to be refreshed
    // separately.
    m_cursor->refresh();
}

void InvoiceDialog::pickStudent(const QString &filter)
{
    if (!m_logic.hasInvoice()) {
        m_ctx.prompt.message(InvoiceLogic::noInvoiceMessage());
        return;
    }
    // The first call reads the list from the database, so it is made inside run. The call below
    // then gets the list already kept.
    if (!run([this] { m_logic.students(); }))
        return;
    // The qualified name is needed because this method hides the free function of the same name. A
    // negative result means nobody was chosen.
    const int chosen = invoices::pickStudent(m_logic.students(), this, filter);
    if (chosen >= 0)
        chooseStudent(chosen);
}

void InvoiceDialog::chooseStudent(int index)
{
    if (!run([&] { m_logic.chooseStudent(index); }))
        return;
    if (QLineEdit *next = m_editors.value(QStringLiteral("FATURANO")))
        next->setFocus();
}

void InvoiceDialog::pickPayment()
{
    // Tests the stored number and not hasInvoice, because the logic's choosePayment does nothing
    // while the number is 0.
    if (m_logic.currentId() == 0) {
        m_ctx.prompt.message(InvoiceLogic::noInvoiceMessage());
        return;
    }
    const ledger::Rows &payments = m_logic.payments();
    // Rows are filled in the order of payments(), which lets the chosen row be used as an index
    // into it. The model is declared before the popup that shows it, so it is destroyed after it.
    QStandardItemModel model(int(payments.size()), 6);
    model.setHorizontalHeaderLabels({QStringLiteral("Ödeme Tarihi"), QStringLiteral("Kodu"), QStringLiteral("Ödeme Adı"),
                                     QStringLiteral("Kdv"), QStringLiteral("Fiyatı"), QStringLiteral("Tutar")});
    auto money = [](const QVariant &v) {
        // A missing price or amount is left blank and not shown as 0.
        auto *item = new QStandardItem(v.isNull() ? QString() : shell::formatMoney(v.toDouble()));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    for (int i = 0; i < payments.size(); ++i) {
        const QVariantMap &p = payments[i];
        model.setItem(i, 0, new QStandardItem(shownValue(p.value(QStringLiteral("ODEMETARIHI")))));
        model.setItem(i, 1, new QStandardItem(shownValue(p.value(QStringLiteral("ODEMETURU")))));
        model.setItem(i, 2, new QStandardItem(shownValue(p.value(QStringLiteral("TURACIKLAMA")))));
        model.setItem(i, 3, new QStandardItem(shownValue(p.value(QStringLiteral("KDV")))));
        model.setItem(i, 4, money(p.value(QStringLiteral("FIYATI"))));
        model.setItem(i, 5, money(p.value(QStringLiteral("TUTAR"))));
    }
    shell::LookupPopup popup(&model, this);
    popup.setWindowTitle(QStringLiteral("Öğrencinin Ödemeleri"));
    popup.view()->horizontalHeader()->setStretchLastSection(true);
    popup.resize(700, 400);
    if (popup.exec() == QDialog::Accepted)
        choosePayment(popup.chosenRow());
}

void InvoiceDialog::choosePayment(int index)
{
    // Closes an open cell first, so that its text cannot be written over what the payment brings.
    commitLines();
    run([&] { m_logic.choosePayment(index); });
    m_cursor->refresh(InvoiceLineModel::columnOf(QStringLiteral("TUTARI")));
    m_grid->view()->setFocus();
}

bool InvoiceDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The grid may not exist yet when an event arrives while the dialog is being built, so each
    // use of the view below checks it.
    QTableView *view = m_grid ? m_grid->view() : nullptr;
    const int typeColumn = InvoiceLineModel::columnOf(QStringLiteral("STOKKODU"));
    if (watched == m_studentNo && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isDropDownKey(key)) {
            pickStudent();
            return true;
        }
        // Enter on a typed student number fills the invoice from that student (once); a number
        // of no student opens the list on what was typed.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QString typed = m_studentNo->text().trimmed();
            if (!typed.isEmpty()) {
                const ledger::Rows &students = m_logic.students();
                for (int i = 0; i < students.size(); ++i) {
                    const QVariantMap &s = students[i];
                    // Compared as shown text, so a number stored as another type still matches
                    // what was typed. The first match ends the search.
                    if (shownValue(s.value(QStringLiteral("CARIKODU"))) != typed)
                        continue;
                    // The names already on the invoice tell that this student was filled in
                    // before. Enter then goes on to the normal handling, and an address or tax
                    // number corrected by hand is not overwritten.
                    const bool filled = shownValue(m_logic.value(QStringLiteral("AD"))) == shownValue(s.value(QStringLiteral("ADI"))) &&
                                        shownValue(m_logic.value(QStringLiteral("SOYAD"))) == shownValue(s.value(QStringLiteral("SOYADI")));
                    if (filled)
                        return RecordDialog::eventFilter(watched, event);
                    chooseStudent(i);
                    return true;
                }
                pickStudent(typed);
                return true;
            }
        }
    }
    if (view && watched == view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex at = view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (at.isValid() && at.column() == typeColumn) {
            // Makes the clicked line current before the list opens, so the payment goes to that
            // line and not to the one selected before. Returning true keeps the double click from
            // reaching the view as well.
            view->setCurrentIndex(at);
            pickPayment();
            return true;
        }
    }
    if (view && watched == view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // With no current cell the column is -1, so on an empty grid the key falls through.
        if (isDropDownKey(key) && view->currentIndex().column() == typeColumn) {
            pickPayment();
            return true;
        }
        // Enter steps on to the next cell, for typing a line without the mouse. Without a current
        // cell it is left to the view.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && view->currentIndex().isValid()) {
            charges::debit::moveToNextCell(view);
            return true;
        }
    }
    return RecordDialog::eventFilter(watched, event);
}

void InvoiceDialog::reject()
{
    // Leaving the screen drops what was not saved, as on every record screen.
    m_logic.lines().discard();
    m_logic.discard();
    RecordDialog::reject();
}

}  // namespace invoices
