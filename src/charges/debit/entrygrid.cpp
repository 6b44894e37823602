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
#include <QLocale>
#include <QTableView>

namespace charges::debit {

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->addItems(m_choices);
    return combo;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const int at = int(combo->findText(index.data(Qt::EditRole).toString()));
    combo->setCurrentIndex(at >= 0 ? at : int(m_choices.indexOf(QString())));
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString text = static_cast<QComboBox *>(editor)->currentText();
    model->setData(index, text.isEmpty() ? QVariant() : QVariant(text));
}

void setUpEntryGrid(QTableView *view, const QList<EntryTableModel::Column> &columns, session::Prompt &prompt,
                    QObject *owner)
{
    view->verticalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    for (int c = 0; c < columns.size(); ++c) {
        view->setColumnHidden(c, columns[c].hidden);
        switch (columns[c].kind) {
        case EntryTableModel::Kind::Date:
            view->setItemDelegateForColumn(c, new DateDelegate(prompt, owner));
            break;
        case EntryTableModel::Kind::Money:
        case EntryTableModel::Kind::Number:
            view->setItemDelegateForColumn(c, new NumberDelegate(prompt, owner));
            break;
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
    if (QWidget *editor = view->indexWidget(at)) {
        QAbstractItemDelegate *delegate = view->itemDelegateForIndex(at);
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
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
        row = std::min(row + 1, model->rowCount() - 1);
    }
    view->setCurrentIndex(model->index(row, column));
}

EntryGridCursor::EntryGridCursor(StudentEntryLogic &logic, QTableView *view, EntryTableModel *model, QObject *context)
    : EntryGridCursor(logic, [&logic](int row) { return logic.selectRow(row); }, view, model, context)
{
}

void EntryGridCursor::refresh(int column)
{
    const int keepColumn = column >= 0 ? column : std::max(0, m_view->currentIndex().column());
    m_syncing = true;
    m_model->refresh();
    if (m_logic.currentIndex() >= 0)
        m_view->setCurrentIndex(m_model->index(m_logic.currentIndex(), keepColumn));
    m_syncing = false;
}

void EntryGridCursor::follow(int row)
{
    if (m_syncing || row < 0 || row == m_logic.currentIndex())
        return;
    const bool posting = m_logic.isEditing();
    m_select(row);
    if (!posting)
        return;
    // The post may have reordered the rows, or been refused: show where the logic stands, once
    // the view has finished its own move.
    const int column = m_view->currentIndex().column();
    QMetaObject::invokeMethod(m_context, [this, column] { refresh(column); }, Qt::QueuedConnection);
}

void EntryGridCursor::move(int index)
{
    commitGridEditor(m_view);
    if (index < 0 || index >= m_logic.rowCount())
        return;
    m_select(index);
    refresh();
}

shell::RecordToolBar *entryToolBar(StudentEntryLogic &logic, QDialog *screen)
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
    bar->replace(RecordCommand::First, [&cursor] { cursor.move(0); });
    bar->replace(RecordCommand::Previous, [&cursor, &logic] { cursor.move(logic.currentIndex() - 1); });
    bar->replace(RecordCommand::Next, [&cursor, &logic] { cursor.move(logic.currentIndex() + 1); });
    bar->replace(RecordCommand::Last, [&cursor, &logic] { cursor.move(logic.rowCount() - 1); });
    bar->replace(RecordCommand::New, [view, &cursor, newColumn, newRow] {
        commitGridEditor(view);
        if (newRow())
            cursor.refresh(newColumn);
    });
    bar->replace(RecordCommand::Save, [view, &cursor, save] {
        commitGridEditor(view);
        save();
        cursor.refresh();
    });
    bar->replace(RecordCommand::Delete, [view, &cursor, &logic] {
        commitGridEditor(view);
        logic.deleteRecord();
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
        edit->setText(v.isNull() ? QString() : v.toString());
    }
}

}  // namespace charges::debit
