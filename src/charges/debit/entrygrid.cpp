/*
 * Ties the grid of an entry screen to its record logic: cell editors by column kind, key and mouse
 * handling, the payment-type drop-down, the tool bar's commands and the read-only student fields.
 * A record command from the tool bar commits the open cell editor, runs on the logic, and then
 * lets EntryGridCursor reread the model and put the cursor back on the logic's current row. In the
 * other direction, a cursor move made by the user reaches the logic through follow(). The
 * m_syncing flag keeps the cursor's own repositioning from being taken for such a move.
 */
#include "entrygrid.h"

#include "session/prompt.h"
#include "studententry.h"
#include "shell/format.h"
#include "shell/recordtoolbar.h"
#include "shell/widgets.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>

namespace charges::debit {

void setUpEntryGrid(QTableView *view, const QList<EntryTableModel::Column> &columns, session::Prompt &prompt,
                    QObject *owner)
{
    view->verticalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // The loop index is both the position in `columns` and the view's column, so the list has to
    // be the one the view's model was built from. The model must be set on the view first, because
    // a view ignores hiding a column it does not have yet.
    for (int c = 0; c < columns.size(); ++c) {
        view->setColumnHidden(c, columns[c].hidden);
        switch (columns[c].kind) {
        case EntryTableModel::Kind::Date:
            // A view does not take ownership of its delegates, so `owner` has to live as long as
            // the view uses them.
            view->setItemDelegateForColumn(c, new DateDelegate(prompt, owner));
            break;
        case EntryTableModel::Kind::Money:
        case EntryTableModel::Kind::Number:
            view->setItemDelegateForColumn(c, new NumberDelegate(prompt, owner));
            break;
        // The remaining kinds keep the view's default delegate.
        default:
            break;
        }
    }
}

void commitGridEditor(QTableView *view)
{
    const QModelIndex at = view->currentIndex();
    if (!at.isValid())
        return;
    // For a cell being edited this is its open editor; with none open it is null and the call does
    // nothing, so callers need not check first.
    if (QWidget *editor = view->indexWidget(at)) {
        QAbstractItemDelegate *delegate = view->itemDelegateForIndex(at);
        // The commit has to come before the close: it hands the typed value to the model's
        // setData(), while closing alone would drop it. NoHint leaves the cursor on the same cell.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool handleEntryGridEvent(QTableView *view, QObject *watched, QEvent *event, int typeColumn,
                          const std::function<void()> &pick)
{
    // Mouse events arrive at the viewport and key events at the view itself, so a screen has to
    // install its event filter on both.
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex at = view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (at.isValid() && at.column() == typeColumn) {
            // choosePaymentType() writes into the logic's current row, so the clicked cell is made
            // current before the drop-down opens. Returning true then keeps the double click from
            // also opening a cell editor.
            view->setCurrentIndex(at);
            pick();
            return true;
        }
    }
    if (watched == view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A plain Down is left to the view, which moves the cursor one row with it.
        const bool dropDown = key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier);
        if (dropDown && view->currentIndex().column() == typeColumn) {
            pick();
            return true;
        }
        // Enter moves to the next cell, and from the last one to the next row's first.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && view->currentIndex().isValid()) {
            moveToNextCell(view);
            return true;
        }
    }
    return false;
}

int pickPaymentTypeRow(const QList<LookupItem> &types, bool withCode, QWidget *parent)
{
    QStandardItemModel model(int(types.size()), withCode ? 2 : 1);
    model.setHorizontalHeaderLabels(withCode ? QStringList{QStringLiteral("Tür No"), QStringLiteral("Açıklama")}
                                             : QStringList{QStringLiteral("Ödeme Adı")});
    for (int i = 0; i < types.size(); ++i) {
        if (withCode)
            model.setItem(i, 0, new QStandardItem(types[i].code));
        // The name goes to column 1 beside a code and to column 0 when it stands alone.
        model.setItem(i, withCode ? 1 : 0, new QStandardItem(types[i].name));
    }
    // Declared after the model so that it is destroyed before it. The model's rows are in the
    // order of `types`, which lets the chosen row index that list.
    shell::LookupPopup popup(&model, parent);
    popup.setWindowTitle(QStringLiteral("Ödeme Türü"));
    popup.view()->horizontalHeader()->setStretchLastSection(true);
    return popup.exec() == QDialog::Accepted ? popup.chosenRow() : -1;
}

void choosePaymentType(StudentEntryLogic &logic, EntryTableModel *model, QTableView *view, int row, int nextColumn)
{
    const QList<LookupItem> &types = logic.paymentTypes();
    // This also absorbs the -1 that pickPaymentTypeRow() gives for a cancelled drop-down.
    if (row < 0 || row >= types.size() || logic.currentIndex() < 0)
        return;
    // Done before the choice is written, since an editor still open could otherwise commit its old
    // text over the new type afterwards.
    commitGridEditor(view);
    logic.choosePaymentType(types[row].code);
    // The whole row is redrawn, because the type's name is derived from the code and other cells
    // may follow from it too.
    model->rowChanged(logic.currentIndex());
    view->setCurrentIndex(model->index(logic.currentIndex(), nextColumn));
    view->setFocus();
}

void EntryGridCursor::refresh(int column)
{
    // Read before the model reset below, which clears the view's current index. For example
    // refresh(3) goes to column 3, refresh() with the cursor in column 5 stays in 5, and without a
    // cursor the column of -1 becomes 0.
    const int keepColumn = column >= 0 ? column : std::max(0, m_view->currentIndex().column());
    // Moving the cursor here can call follow() again; while the flag is set, follow() returns at
    // once and the logic is not asked to select a row.
    m_syncing = true;
    m_model->refresh();
    // A negative row means the logic has no current row, and the view is then left without a
    // cursor.
    if (m_model->currentGridRow() >= 0)
        m_view->setCurrentIndex(m_model->index(m_model->currentGridRow(), keepColumn));
    m_syncing = false;
}

void EntryGridCursor::follow(int row)
{
    // Ignores moves made by refresh(), a lost cursor (-1) and moves within the current row, for
    // instance from one cell to the next. Without the last check, stepping through the cells of an
    // edited row would post it.
    if (m_syncing || row < 0 || row == m_model->currentGridRow())
        return;
    // Has to be read before selectRow(), because posting the row ends the editing state.
    const bool posting = m_logic.isEditing();
    m_logic.selectRow(row);
    // When nothing was being edited no row was posted, so the view already stands where it should.
    if (!posting)
        return;
    // The post may have reordered the rows, or been refused: show where the logic stands, once
    // the view has finished its own move.
    const int column = m_view->currentIndex().column();
    // Being queued on m_context, the call is dropped if the screen is destroyed first. It captures
    // `this`, so the cursor object has to live as long as the screen.
    QMetaObject::invokeMethod(m_context, [this, column] { refresh(column); }, Qt::QueuedConnection);
}

void EntryGridCursor::move(int index)
{
    // Runs ahead of the range check, so typed text is kept even when there is no row to move to.
    commitGridEditor(m_view);
    // Stops "previous" on row 0, which asks for -1, "next" on the last row, and every move in an
    // empty grid, where even index 0 is not below the count of 0.
    if (index < 0 || index >= m_logic.rowCount())
        return;
    m_logic.selectRow(index);
    refresh();
}

shell::RecordToolBar *entryToolBar(shell::RecordLogic &logic, QDialog *screen)
{
    return new shell::RecordToolBar(logic,
                                    {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
                                     QStringLiteral("Son Kayıt"), QStringLiteral("Yeni Kayıt"), QStringLiteral("Kaydet"),
                                     QStringLiteral("Sil"), QStringLiteral("Çıkış")},
                                    screen);
}

void routeThroughCursor(shell::RecordToolBar *bar, shell::RecordLogic &logic, QDialog *screen, QTableView *view,
                        EntryGridCursor &cursor, int newColumn, std::function<bool()> newRow, std::function<void()> save)
{
    using shell::RecordCommand;
    // The handlers hold `cursor` and `logic` by reference, so both have to outlive the tool bar.
    // `newRow` and `save` are copied into theirs.
    bar->replace(RecordCommand::First, [&cursor] { cursor.move(0); });
    // The target index is worked out at the click, not when the handler is installed, so it
    // follows the logic's current row.
    bar->replace(RecordCommand::Previous, [&cursor, &logic] { cursor.move(logic.currentIndex() - 1); });
    bar->replace(RecordCommand::Next, [&cursor, &logic] { cursor.move(logic.currentIndex() + 1); });
    bar->replace(RecordCommand::Last, [&cursor, &logic] { cursor.move(logic.rowCount() - 1); });
    bar->replace(RecordCommand::New, [view, &cursor, newColumn, newRow] {
        commitGridEditor(view);
        // When no row was added the grid is left alone, with the cursor where it was.
        if (newRow())
            cursor.refresh(newColumn);
    });
    bar->replace(RecordCommand::Save, [view, &cursor, save] {
        // Without this the save would miss the text still standing in an open cell editor.
        commitGridEditor(view);
        save();
        cursor.refresh();
    });
    bar->replace(RecordCommand::Delete, [view, &cursor, &logic] {
        commitGridEditor(view);
        logic.deleteRecord();
        // Refreshes whether or not the record was deleted, so the grid shows the row the logic now
        // stands on.
        cursor.refresh();
    });
    bar->replace(RecordCommand::Exit, [screen] { screen->reject(); });
}

QHash<QString, QLineEdit *> buildStudentFields(QWidget *page)
{
    QHash<QString, QLineEdit *> edits;
    auto *form = new QFormLayout(page);
    const QList<std::pair<QString, QString>> fields{
        {QStringLiteral("Öğrenci No"), QStringLiteral("CARIKODU")}, {QStringLiteral("Adı"), QStringLiteral("ADI")},
        {QStringLiteral("Soyadı"), QStringLiteral("SOYADI")},       {QStringLiteral("Sor. Öğretmen"), QStringLiteral("UNVANI")},
        {QStringLiteral("Ev Tel"), QStringLiteral("EVTEL")},        {QStringLiteral("Kat Sınıf"), QStringLiteral("GRUBU")},
        {QStringLiteral("Cep Tel"), QStringLiteral("EVCEP")},       {QStringLiteral("Grubu"), QStringLiteral("OZEL_KODU3")},
        {QStringLiteral("E-Mail"), QStringLiteral("E_MAIL")}};
    for (const auto &[label, column] : fields) {
        auto *edit = new QLineEdit(page);
        edit->setReadOnly(true);
        // The column name travels with the widget as a dynamic property, which showStudentFields()
        // reads back. The returned hash therefore needs only the captions as keys.
        edit->setProperty("column", column);
        form->addRow(label, edit);
        edits.insert(label, edit);
    }
    return edits;
}

void showStudentFields(const QHash<QString, QLineEdit *> &fields, const QVariantMap &student)
{
    for (QLineEdit *edit : fields) {
        const QVariant v = student.value(edit->property("column").toString());
        // A column that is null or absent from the map clears its field, so nothing of the student
        // shown before remains.
        edit->setText(v.isNull() ? QString() : v.toString());
    }
}

}  // namespace charges::debit
