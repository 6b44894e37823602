/*
 * Puts one student's debit rows on screen and passes the commands on to the logic object, which
 * holds the rows. The grid's cursor and the logic's current row are two positions kept in step
 * through EntryGridCursor: followCursor() reports a move in the grid, and refresh() brings the
 * grid up to date after a command. Dağıtım, the two print commands and the choice of a payment
 * type commit the open cell editor first, so they work with the value just typed. A second,
 * smaller dialog asks for a date range and hands it to a print function.
 */
#include "debitentryview.h"

#include "debitentry.h"
#include "debitmodel.h"
#include "entrygrid.h"
#include "instalmentdialog.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/focus.h"
#include "shell/recordtoolbar.h"
#include "shell/format.h"
#include "shell/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace charges::debit {

// The logic, connection, session and prompt are kept as references, so they must outlive the
// dialog; the print functions are moved in and belong to it.
DebitEntryDialog::DebitEntryDialog(DebitEntryLogic &logic, db::Connection &conn, session::Session &session,
                                   session::Prompt &prompt, DebitPrinting printing, QWidget *parent)
    : QDialog(parent), m_logic(logic), m_conn(conn), m_session(session), m_prompt(prompt), m_printing(std::move(printing))
{
    setWindowTitle(caption());
    shell::placeCentred(this, QSize(1240, 600));
    m_toolBar = entryToolBar(logic, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    m_toolBar->addCommand(QStringLiteral("Dağıtım"), [this] { distribute(); });
    m_toolBar->addCommand(QStringLiteral("Borç Listesi"), [this] {
        commitEditor();
        if (m_printing.debtList)
            m_printing.debtList(this);
    });
    // This command stays enabled without a print function, since the dialog it opens disables its
    // own print button. The dialog lives on the stack, and exec() holds it there until it is
    // closed.
    m_toolBar->addCommand(QStringLiteral("Toplu Senet Bas"), [this] {
        commitEditor();
        PromissoryNoteDialog notes(m_printing.promissoryNotes, this);
        notes.exec();
    });
    // The command is looked up by its caption, so this text must stay the same as the one given to
    // addCommand above.
    action(QStringLiteral("Borç Listesi"))->setEnabled(bool(m_printing.debtList));

    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs, 1);
    auto *studentPage = new QWidget(m_tabs);
    buildStudentTab(studentPage);
    m_tabs->addTab(studentPage, QStringLiteral("Öğrenci Bilgileri"));

    m_grid = new shell::FooterGrid(m_tabs);
    m_model = new DebitTableModel(logic, this);
    // The cursor has to exist before the routing, the row-change connection and the first
    // refresh() below, which all dereference it.
    m_cursor = std::make_unique<charges::debit::EntryGridCursor>(logic, m_grid->view(), m_model, this);
    m_grid->setModel(m_model);
    routeThroughCursor(m_toolBar, logic, this, m_grid->view(), *m_cursor, DebitTableModel::columnOf(QStringLiteral("ODEMETURU")),
                       [this] { return m_logic.newDebit(); }, [this] { m_logic.save(); });
    m_tabs->addTab(m_grid, QStringLiteral("Borç Girişi"));
    m_tabs->setCurrentWidget(m_grid);

    QTableView *view = m_grid->view();
    setUpEntryGrid(view, DebitTableModel::columnList(), prompt, this);
    // A delegate set for a column takes precedence over the view's general one, so these two
    // columns offer a list while the others keep their usual editor. Columns are found by field
    // name, so moving one in the column list needs no change here.
    view->setItemDelegateForColumn(DebitTableModel::columnOf(QStringLiteral("ISLEMTUR")),
                                   new ChoiceDelegate(debitPaymentMethods(), this));
    view->setItemDelegateForColumn(DebitTableModel::columnOf(QStringLiteral("PARABIRIMI")),
                                   new ChoiceDelegate(debitCurrencies(), this));
    view->setColumnWidth(DebitTableModel::columnOf(QStringLiteral("ACIKLAMA")), 220);
    view->setColumnWidth(DebitTableModel::columnOf(QStringLiteral("ODEMEAD")), 180);
    m_grid->setSumColumns({DebitTableModel::columnOf(QStringLiteral("TUTAR"))});
    // Two filters are needed because Qt delivers mouse events to the viewport and key events to
    // the view itself.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    // The connection follows setModel() because a view gets a new selection model with each model;
    // one made earlier would not hear of moves in this grid.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { followCursor(current.row()); });

    shell::EnterMovesFocus::install(this);
    showStudent();
    refresh();
}

QAction *DebitEntryDialog::action(const QString &caption) const { return m_toolBar->action(caption); }

void DebitEntryDialog::buildStudentTab(QWidget *page) { m_studentFields = buildStudentFields(page); }

void DebitEntryDialog::showStudent() { showStudentFields(m_studentFields, m_logic.student()); }

void DebitEntryDialog::commitEditor() { commitGridEditor(m_grid->view()); }

void DebitEntryDialog::refresh(int column) { m_cursor->refresh(column); }

void DebitEntryDialog::followCursor(int row) { m_cursor->follow(row); }

void DebitEntryDialog::distribute()
{
    // A value still in the editor goes into its row before the run adds rows and the grid is
    // reread.
    commitEditor();
    // The dialog leaves its result in the session's Plan, and the next call reads it from there.
    runInstalmentDialog(m_conn, m_session.Plan, m_prompt, this);
    // A dialog closed with "Kapat" leaves a plan of no instalments, which writes nothing.
    m_logic.distribute(m_session.Plan);
    refresh();
}

void DebitEntryDialog::choosePaymentType(int row)
{
    // The row is an index into this list. A row outside it, or a logic without a current row,
    // changes nothing.
    const QList<LookupItem> &types = m_logic.paymentTypes();
    if (row < 0 || row >= types.size() || m_logic.currentIndex() < 0)
        return;
    // Committing comes before the new type is written; an editor closed afterwards could put its
    // old text back over the choice.
    commitEditor();
    m_logic.choosePaymentType(types[row].code);
    // The whole row is announced as changed because the type's name in ODEMEAD depends on the code
    // just stored.
    m_model->rowChanged(m_logic.currentIndex());
    QTableView *view = m_grid->view();
    // The cursor goes on to ISLEMTUR, passing over ODEMEAD, which only shows the name of the
    // chosen type.
    const QModelIndex next = m_model->index(m_logic.currentIndex(), DebitTableModel::columnOf(QStringLiteral("ISLEMTUR")));
    view->setCurrentIndex(next);
    view->setFocus();
}

void DebitEntryDialog::pickPaymentType()
{
    if (m_logic.currentIndex() < 0)
        return;
    // The popup's rows follow the order of paymentTypes(), because chosenRow() is then used as an
    // index into that list. The model is declared before the popup and so outlives it.
    QStandardItemModel model(int(m_logic.paymentTypes().size()), 1);
    model.setHorizontalHeaderLabels({QStringLiteral("Ödeme Adı")});
    for (int i = 0; i < m_logic.paymentTypes().size(); ++i)
        model.setItem(i, 0, new QStandardItem(m_logic.paymentTypes()[i].name));
    shell::LookupPopup popup(&model, this);
    popup.setWindowTitle(QStringLiteral("Ödeme Türü"));
    popup.view()->horizontalHeader()->setStretchLastSection(true);
    if (popup.exec() == QDialog::Accepted)
        choosePaymentType(popup.chosenRow());
}

// Adds the payment type drop-down and the Enter key to the grid. Returning true ends the event
// here, so the view does not also act on it, for instance by opening its own editor on a double
// click; the rest goes to QDialog.
bool DebitEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *view = m_grid->view();
    const int typeColumn = DebitTableModel::columnOf(QStringLiteral("ODEMETURU"));
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The event's position is relative to the viewport, which is what indexAt() expects. A
        // click below the last row gives an invalid index and is left to the view.
        const QModelIndex at = view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (at.isValid() && at.column() == typeColumn) {
            view->setCurrentIndex(at);
            pickPaymentType();
            return true;
        }
    }
    if (watched == view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // F4 and Alt+Down are the usual drop-down keys; on other columns they fall through to the
        // view's own handling.
        const bool dropDown = key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier);
        if (dropDown && view->currentIndex().column() == typeColumn) {
            pickPaymentType();
            return true;
        }
        // Enter moves to the next cell, and from the last one to the next row's first.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && view->currentIndex().isValid()) {
            moveToNextCell(view);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog sends both Esc and the window's close button through reject(), so discarding here covers
// those ways out too.
void DebitEntryDialog::reject()
{
    // Leaving the screen drops a change that was not saved, as on every record screen.
    m_logic.discard();
    QDialog::reject();
}

PromissoryNoteDialog::PromissoryNoteDialog(std::function<void(const QDate &, const QDate &, QWidget *)> print, QWidget *parent)
    : QDialog(parent), m_printNotes(std::move(print))
{
    setWindowTitle(caption());
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Sorgu Ekranı"));
    auto *range = new QGroupBox(QStringLiteral("İşlem Tarihi"), page);
    auto *dates = new QHBoxLayout(range);
    m_from = new shell::NullableDateEdit(range);
    m_to = new shell::NullableDateEdit(range);
    dates->addWidget(m_from);
    dates->addWidget(m_to);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(range);
    pageLayout->addStretch(1);

    m_printButton = new QPushButton(QStringLiteral("Senet Bas"), this);
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    // Buttons in a QDialog are auto-default, so Enter in a date field would press one; here Enter
    // is meant to move the focus.
    m_printButton->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // Without a report engine the notes cannot be printed; the command shows so.
    m_printButton->setEnabled(bool(m_printNotes));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_printButton);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dates are passed on unchecked, so a range left open is for the print function to
    // interpret. Printing comes before accept(), so this dialog is still open while it serves as
    // the parent window.
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        if (!m_printNotes)
            return;
        m_printNotes(m_from->value(), m_to->value(), this);
        accept();
    });
    shell::EnterMovesFocus::install(this);
    m_from->setFocus();
}

}  // namespace charges::debit
