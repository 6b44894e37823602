/*
 * Builds the common frame of a filter dialog and runs its report. A derived screen makes its
 * editors with pickList(), codePickList() and dateEdit(), places them with addRow() and calls
 * finish() last, because that works on the rows and captions added by then. The report action
 * leads to pressReport(), which checks the edits, calls the screen's runReport() and closes the
 * dialog only when that succeeds.
 */
#include "queryscreen.h"

#include "commandlook.h"
#include "focus.h"
#include "widgets.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

QueryDialog::QueryDialog(const QString &title, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(title);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_report = m_toolBar->addAction(QStringLiteral("Rapor Al"));
    decorate(m_report, ToolCommand::Print);
    m_cancel = m_toolBar->addAction(QStringLiteral("Vazgeç"));
    decorate(m_cancel, ToolCommand::Exit);
    connect(m_report, &QAction::triggered, this, &QueryDialog::pressReport);
    connect(m_cancel, &QAction::triggered, this, &QDialog::reject);

    auto *tabs = new QTabWidget(this);
    m_page = new QWidget(tabs);
    tabs->addTab(m_page, QStringLiteral("Sorgu Ekranı"));
    m_grid = new QGridLayout(m_page);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(tabs);
}

bool QueryDialog::pressReport()
{
    // A date typed wrong says so and keeps its box; nothing is built from it.
    if (!checkedEditsAccept(this))
        return false;
    if (!runReport())
        return false;
    accept();
    return true;
}

void QueryDialog::addRow(const QString &caption, QWidget *first, QWidget *second)
{
    auto *label = new QLabel(caption, m_page);
    label->setBuddy(first);
    m_grid->addWidget(label, m_rows, 0);
    if (second) {
        m_grid->addWidget(first, m_rows, 1);
        m_grid->addWidget(second, m_rows, 2);
    } else {
        // A lone editor spans columns 1 and 2 to line up with the pairs; finish() then meets the
        // same widget at both positions.
        m_grid->addWidget(first, m_rows, 1, 1, 2);
    }
    ++m_rows;
}

QComboBox *QueryDialog::pickList(const QStringList &items, bool editable)
{
    auto *box = new QComboBox(m_page);
    box->setEditable(editable);
    // The empty item shifts the list by one: items[0] sits at index 1, and index 0 means nothing
    // is picked.
    box->addItem(QString());
    box->addItems(items);
    box->setCurrentIndex(0);
    return box;
}

QComboBox *QueryDialog::codePickList(const QList<QPair<QString, QString>> &items, const QStringList &headers)
{
    auto *box = new QComboBox(m_page);
    box->setEditable(true);
    box->addItem(QString());
    // Parented to the box, so it lives as long as the F4 handler that captures it. It has no empty
    // row: model row 0 is box index 1.
    auto *model = new QStandardItemModel(0, 2, box);
    model->setHorizontalHeaderLabels(headers);
    for (const auto &item : items) {
        box->addItem(item.first);
        box->setItemData(box->count() - 1, item.second, Qt::ToolTipRole);
        model->appendRow({new QStandardItem(item.first), new QStandardItem(item.second)});
    }
    box->setCurrentIndex(0);
    auto *f4 = new QAction(box);
    f4->setShortcut(Qt::Key_F4);
    // In an editable box the typing happens in a child line edit, so the shortcut has to cover
    // children; each code box answers F4 for itself.
    f4->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    box->addAction(f4);
    connect(f4, &QAction::triggered, box, [box, model] {
        LookupPopup popup(model, box->window());
        // Read when F4 is pressed, since finish() sets the property only after the box is made.
        popup.setWindowTitle(box->property("caption").toString());
        popup.resize(420, 360);
        if (popup.exec() == QDialog::Accepted && popup.chosenRow() >= 0)
            box->setCurrentText(model->item(popup.chosenRow(), 0)->text());
    });
    return box;
}

NullableDateEdit *QueryDialog::dateEdit()
{
    auto *edit = new NullableDateEdit(m_page);
    edit->setValue(QDate());
    return edit;
}

void QueryDialog::finish(QWidget *first, const QSize &wanted)
{
    // m_rows is the first free row: after 4 calls of addRow(), rows 0 to 3 are filled and row 4
    // takes the spare height, keeping the fields at the top.
    m_grid->setRowStretch(m_rows, 1);
    auto at = [this](int r, int c) {
        QLayoutItem *item = m_grid->itemAtPosition(r, c);
        return item ? item->widget() : nullptr;
    };
    for (int r = 0; r < m_rows; ++r) {
        // A caption for the pop-up grids of the code pickers: the label of their row.
        auto *label = qobject_cast<QLabel *>(at(r, 0));
        for (int c = 1; c <= 2; ++c) {
            QWidget *w = at(r, c);
            if (!w || (c == 2 && w == at(r, 1)))
                continue;
            if (label)
                w->setProperty("caption", label->text());
        }
    }
    EnterMovesFocus::install(this);
    placeCentred(this, wanted);
    if (first)
        first->setFocus();
}

// A null box and the empty first item both read as an empty string.
QString pickedText(const QComboBox *box) { return box ? box->currentText() : QString(); }

}  // namespace shell
