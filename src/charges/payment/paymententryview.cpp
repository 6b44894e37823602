/*
 * Shows the payment logic as a dialog: a tool bar, a tab with the student's fields and the grid of
 * payments. The grid's cursor and the logic's current row are kept in step by the EntryGridCursor,
 * which followCursor() and refresh() call. Commands that work on the current row first commit the
 * open cell editor, then call the logic, then bring the grid up to date; without the commit, a
 * value still being typed would be missed. The cell buttons are only painted, so eventFilter()
 * turns clicks and keys into their actions.
 */
#include "paymententryview.h"

#include "paymententry.h"
#include "paymentmodel.h"

#include "charges/debit/entrygrid.h"
#include "charges/debit/instalmentdialog.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/focus.h"
#include "shell/format.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace charges::payment {

namespace {

using charges::debit::NumberDelegate;

// The small "..." button of a cell: the whole cell for the document button, its right edge
// for the receipt number's. The dialog handles a click on this rectangle.
QRect buttonRect(const QRect &cell, bool wholeCell)
{
    if (wholeCell)
        return cell.adjusted(1, 1, -1, -1);
    // At most 18 pixels and never more than half the cell: a cell 60 wide gets 18, one 30 wide
    // gets 15. Painting and the click test both use this rectangle, so what the user sees is what
    // reacts.
    const int w = std::min(cell.width() / 2, 18);
    return QRect(cell.right() - w, cell.top() + 1, w, cell.height() - 2);
}

void drawButton(QPainter *painter, const QStyleOptionViewItem &option, bool wholeCell)
{
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect, wholeCell);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    // An option without a widget falls back to the application's style.
    const QWidget *widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

// Paints the button alone; the index is ignored, so no text of the cell appears.
class DocumentButtonDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        drawButton(painter, option, true);
    }
};

class ReceiptNumberDelegate : public NumberDelegate {
public:
    using NumberDelegate::NumberDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem text = option;
        // The number is drawn only up to the left edge of the button, which would otherwise cover
        // its last digits.
        text.rect.setRight(buttonRect(option.rect, false).left() - 1);
        NumberDelegate::paint(painter, text, index);
        drawButton(painter, option, false);
    }
};

}  // namespace

// The order of construction matters: the menu needs the tool bar, the cursor needs the grid's view
// and the model, and the event filter reads m_grid, so it is installed after the grid exists.
PaymentEntryDialog::PaymentEntryDialog(PaymentEntryLogic &logic, shell::ScreenContext &ctx, ReceiptPrinter printer,
                                       QWidget *parent)
    : QDialog(parent), m_logic(logic), m_ctx(ctx), m_printer(std::move(printer))
{
    setObjectName(QStringLiteral("frmodeme"));
    setWindowTitle(caption());
    shell::placeCentred(this, QSize(1300, 620));
    m_toolBar = charges::debit::entryToolBar(logic, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    m_toolBar->addCommand(QStringLiteral("Dağıtım"), [this] { distribute(); });
    m_receiptMenu = m_toolBar->addMenu(QStringLiteral("Makbuz Bas"));
    buildReceiptMenu();

    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs, 1);
    auto *studentPage = new QWidget(m_tabs);
    buildStudentTab(studentPage);
    m_tabs->addTab(studentPage, QStringLiteral("Üye Bilgileri"));

    m_grid = new shell::FooterGrid(m_tabs);
    m_model = new PaymentTableModel(logic, this);
    m_cursor = std::make_unique<charges::debit::EntryGridCursor>(logic, m_grid->view(), m_model, this);
    m_grid->setModel(m_model);
    // Hands the tool bar's record commands to the cursor, with this screen's own way to add and to
    // save a payment.
    charges::debit::routeThroughCursor(
        m_toolBar, logic, this, m_grid->view(), *m_cursor, PaymentTableModel::columnOf(QStringLiteral("ODEMETURU")),
        [this] { return m_logic.newPayment(); }, [this] { m_logic.savePayment(); });
    m_tabs->addTab(m_grid, QStringLiteral("Ödeme Girişi"));
    m_tabs->setCurrentWidget(m_grid);

    QTableView *view = m_grid->view();
    charges::debit::setUpEntryGrid(view, PaymentTableModel::columnList(), ctx.prompt, this);
    // The hidden columns stay hidden: the header offers no way to show them.
    view->horizontalHeader()->setContextMenuPolicy(Qt::PreventContextMenu);
    // Set after the shared grid set-up, so that these delegates hold for their columns whatever
    // that set-up assigned.
    view->setItemDelegateForColumn(PaymentTableModel::columnOf(QStringLiteral("DEKONTNO")),
                                   new charges::debit::ChoiceDelegate(paymentMethods(), this));
    view->setItemDelegateForColumn(PaymentTableModel::columnOf(QStringLiteral("PARABIRIMI")),
                                   new charges::debit::ChoiceDelegate(paymentCurrencies(), this));
    view->setItemDelegateForColumn(PaymentTableModel::columnOf(PaymentTableModel::DocumentColumn),
                                   new DocumentButtonDelegate(this));
    view->setItemDelegateForColumn(PaymentTableModel::columnOf(QStringLiteral("MAKBUZNO")),
                                   new ReceiptNumberDelegate(ctx.prompt, this));
    view->setColumnWidth(PaymentTableModel::columnOf(PaymentTableModel::DocumentColumn), 26);
    view->setColumnWidth(PaymentTableModel::columnOf(QStringLiteral("ACIKLAMA")), 220);
    view->setColumnWidth(PaymentTableModel::columnOf(QStringLiteral("ODEMEAD")), 180);
    m_grid->setSumColumns({PaymentTableModel::columnOf(QStringLiteral("TUTAR"))}, QStringLiteral("Toplam"));
    m_grid->setCaptionColumn(PaymentTableModel::columnOf(QStringLiteral("DEKONTNO")));
    // Both are watched because Qt delivers mouse events to the viewport and key presses to the
    // view itself.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    // The selection model belongs to the model set above. Setting another model on the view later
    // would bring a new selection model, and this connection would no longer follow the cursor.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { followCursor(current.row()); });

    shell::EnterMovesFocus::install(this);
    showStudent();
    refresh();
}

QAction *PaymentEntryDialog::action(const QString &caption) const { return m_toolBar->action(caption); }

// The order of the calls at the end is the order in the menu. Forms are printed here through
// m_printer; the other entries open a registered screen.
void PaymentEntryDialog::buildReceiptMenu()
{
    auto form = [this](ReceiptForm f) {
        const ReceiptFormInfo &info = receiptFormInfo(f);
        QAction *a = m_toolBar->addCommand(info.command, [this, f] {
            commitEditor();
            // The id is 0 without a row or after a refused post, and then nothing is printed. The
            // refresh comes in between so that the grid shows the outcome of the post in either
            // case.
            const qint64 id = m_logic.postForReceipt();
            refresh();
            if (id > 0 && m_printer)
                m_printer(f, id, this);
        }, m_receiptMenu);
        a->setEnabled(bool(m_printer));
    };
    auto screen = [this](const QString &caption, const QString &target, int mode) {
        QAction *a = m_toolBar->addCommand(
            caption, [this, target, mode] { openReceiptScreen(target, mode); }, m_receiptMenu);
        // The receipt screens come with their own subsystems; until then the command is disabled.
        a->setEnabled(shell::ScreenRegistry::instance().has(target));
    };
    const QString receiptScreen = QStringLiteral("Makbuz Basımı");
    form(ReceiptForm::A);
    screen(QStringLiteral("Makbuz Bas (2 li)"), receiptScreen, 2);
    screen(QStringLiteral("Makbuz Bas (3 li)"), receiptScreen, 1);
    screen(QStringLiteral("Toplu Makbuz Basımı"), receiptScreen, 3);
    // The -1 means that this screen has no report mode of its own; openReceiptScreen() then keeps
    // the session's.
    screen(QStringLiteral("Tahakkuk Makbuzu"), QStringLiteral("Tahakkuk Makbuzu"), -1);
    screen(QStringLiteral("Makbuz Bas (2 li) Özel"), receiptScreen, 4);
    form(ReceiptForm::F);
    form(ReceiptForm::B);
    form(ReceiptForm::C);
    form(ReceiptForm::D);
    form(ReceiptForm::E);
}

void PaymentEntryDialog::openReceiptScreen(const QString &screen, int reportMode)
{
    commitEditor();
    // Mode 2 is written to the session as 2, while -1 writes the session's present mode back, so
    // only ReceiptStudentId can change.
    if (reportMode >= 0)
        m_logic.prepareReceiptScreen(reportMode);
    else
        m_logic.prepareReceiptScreen(m_ctx.session.ReportMode);
    // The same connection, session, settings and prompt, but with this dialog as the parent
    // instead of the main screen's.
    shell::ScreenContext ctx{m_ctx.conn, m_ctx.session, m_ctx.settings, m_ctx.prompt, this};
    shell::ScreenRegistry::instance().open(screen, ctx, shell::Command{});
}

void PaymentEntryDialog::buildStudentTab(QWidget *page) { m_studentFields = charges::debit::buildStudentFields(page); }

void PaymentEntryDialog::showStudent() { charges::debit::showStudentFields(m_studentFields, m_logic.student()); }

void PaymentEntryDialog::commitEditor() { charges::debit::commitGridEditor(m_grid->view()); }

void PaymentEntryDialog::refresh(int column) { m_cursor->refresh(column); }

void PaymentEntryDialog::followCursor(int row) { m_cursor->follow(row); }

void PaymentEntryDialog::distribute()
{
    // Goes before the run because the logic posts the row being edited ahead of the instalments,
    // and a value still in the editor would not be part of it.
    commitEditor();
    charges::debit::runInstalmentDialog(m_ctx.conn, m_ctx.session.Plan, m_ctx.prompt, this);
    // A dialog closed with "Kapat" leaves a plan of no instalments, which writes nothing.
    m_logic.distribute(m_ctx.session.Plan);
    refresh();
}

// Runs the two halves of the hand-over around the document screen. takeDocumentResult() reads the
// session right after open(), so the document screen has to be finished when open() returns.
void PaymentEntryDialog::pressDocumentButton()
{
    commitEditor();
    const QString screen = m_logic.prepareDocument();
    // Needed even when no screen follows, because prepareDocument() may have posted the row.
    refresh();
    // Empty when there is no row, when the post was refused or when the method has no document.
    if (screen.isEmpty())
        return;
    shell::ScreenContext ctx{m_ctx.conn, m_ctx.session, m_ctx.settings, m_ctx.prompt, this};
    if (!shell::ScreenRegistry::instance().open(screen, ctx, shell::Command{})) {
        m_ctx.prompt.message(QStringLiteral("\"%1\" ekranı bu kurulumda yok.").arg(screen));
        return;
    }
    m_logic.takeDocumentResult();
    // Puts the cursor on the price, which the document may just have changed.
    refresh(PaymentTableModel::columnOf(PaymentEntryLogic::priceColumn()));
    m_grid->view()->setFocus();
}

void PaymentEntryDialog::pressReceiptNumberButton()
{
    commitEditor();
    // On failure the row is unchanged and the logic has shown the database's message, so there is
    // nothing to repaint.
    if (m_logic.proposeReceiptNumber())
        m_model->rowChanged(m_logic.currentIndex());
}

void PaymentEntryDialog::choosePaymentType(int row)
{
    const QList<LookupItem> &types = m_logic.paymentTypes();
    // `row` is an index into paymentTypes(); one out of range, such as -1 for no choice, changes
    // nothing.
    if (row < 0 || row >= types.size() || m_logic.currentIndex() < 0)
        return;
    // Closes an open editor first; committed later, its old text would overwrite the chosen code.
    commitEditor();
    m_logic.choosePaymentType(types[row].code);
    m_model->rowChanged(m_logic.currentIndex());
    QTableView *view = m_grid->view();
    // The cursor goes on to the method of payment, the next thing to fill in.
    const QModelIndex next = m_model->index(m_logic.currentIndex(), PaymentTableModel::columnOf(QStringLiteral("DEKONTNO")));
    view->setCurrentIndex(next);
    view->setFocus();
}

void PaymentEntryDialog::pickPaymentType()
{
    if (m_logic.currentIndex() < 0)
        return;
    // The rows are built in the order of paymentTypes(), since the popup's chosen row is used as
    // an index into that list. Sorting this model alone would pick the wrong code. The popup is
    // declared after the model and so is destroyed before it.
    QStandardItemModel model(int(m_logic.paymentTypes().size()), 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Tür No"), QStringLiteral("Açıklama")});
    for (int i = 0; i < m_logic.paymentTypes().size(); ++i) {
        model.setItem(i, 0, new QStandardItem(m_logic.paymentTypes()[i].code));
        model.setItem(i, 1, new QStandardItem(m_logic.paymentTypes()[i].name));
    }
    shell::LookupPopup popup(&model, this);
    popup.setWindowTitle(QStringLiteral("Ödeme Türü"));
    popup.view()->horizontalHeader()->setStretchLastSection(true);
    if (popup.exec() == QDialog::Accepted)
        choosePaymentType(popup.chosenRow());
}

// Returning true keeps the event from the grid, so a handled click or key does not also start its
// normal action there. What is not handled goes on to QDialog.
bool PaymentEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *view = m_grid->view();
    const int typeColumn = PaymentTableModel::columnOf(QStringLiteral("ODEMETURU"));
    const int documentColumn = PaymentTableModel::columnOf(PaymentTableModel::DocumentColumn);
    const int receiptColumn = PaymentTableModel::columnOf(QStringLiteral("MAKBUZNO"));
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex at = view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (at.isValid() && at.column() == typeColumn) {
            // The choice is written to the current row, so the clicked cell must become current
            // before the list opens.
            view->setCurrentIndex(at);
            pickPaymentType();
            return true;
        }
    }
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex at = view->indexAt(pos);
        const bool document = at.isValid() && at.column() == documentColumn;
        // Only the painted button reacts; a click on the rest of the cell goes to the grid, so
        // that the number can be selected and typed as usual.
        const bool receipt = at.isValid() && at.column() == receiptColumn &&
                             buttonRect(view->visualRect(at), false).contains(pos);
        if (document || receipt) {
            view->setCurrentIndex(at);
            // Changing the current index makes the logic follow through followCursor(). If it did
            // not arrive on the clicked row, the button would act on another payment, so nothing
            // is done, though the click is still consumed.
            if (m_logic.currentIndex() == at.row()) {
                if (document)
                    pressDocumentButton();
                else
                    pressReceiptNumberButton();
            }
            return true;
        }
    }
    if (watched == view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int column = view->currentIndex().column();
        // F4 and Alt+Down are the usual keys for opening a drop-down; here they also press the two
        // cell buttons.
        const bool dropDown = key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier);
        if (dropDown && column == typeColumn) {
            pickPaymentType();
            return true;
        }
        if (dropDown && column == receiptColumn) {
            pressReceiptNumberButton();
            return true;
        }
        // Space works as on a real button, but only in the document column; in the receipt column
        // it is left to the grid.
        if ((dropDown || key->key() == Qt::Key_Space) && column == documentColumn) {
            pressDocumentButton();
            return true;
        }
        // Enter moves to the next cell, and from the last one to the next row's first.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && view->currentIndex().isValid()) {
            charges::debit::moveToNextCell(view);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape and the window's close button come here as well, since QDialog sends both to reject().
void PaymentEntryDialog::reject()
{
    // Leaving the screen drops a change that was not saved, as on every record screen.
    m_logic.discard();
    QDialog::reject();
}

}  // namespace charges::payment
