/*
 * Shows the class tree beside a form of the focused node and passes the user's actions to the
 * logic. Toolbar commands, typed names and tree clicks go to ClassTreeLogic; after a command or a
 * click, showCurrent() rebuilds the tree widget and the fields from its state. Items are therefore
 * short-lived, and a node is identified by the SIRANO its item carries. m_syncing keeps the
 * rebuild from being taken for a click.
 */
#include "classtreeview.h"

#include "shell/focus.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace students {

void fillClassTree(QTreeWidget *widget, const ClassTree &tree)
{
    widget->clear();
    QList<QTreeWidgetItem *> items(tree.size(), nullptr);
    // Parents come first in this order, so items[n.parent] is already filled when a child needs
    // it.
    for (int i : tree.displayOrder()) {
        const ClassNode &n = tree.node(i);
        QTreeWidgetItem *item = n.parent >= 0 ? new QTreeWidgetItem(items[n.parent]) : new QTreeWidgetItem(widget);
        item->setText(0, n.name);
        item->setData(0, Qt::UserRole, n.siraNo);
        item->setData(0, Qt::UserRole + 1, n.label);
        items[i] = item;
    }
    widget->expandAll();
}

QTreeWidgetItem *findClassItem(QTreeWidget *widget, int siraNo)
{
    for (QTreeWidgetItemIterator it(widget); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == siraNo)
            return *it;
    return nullptr;
}

ClassTreeDialog::ClassTreeDialog(ClassTreeLogic &logic, QWidget *parent)
    : QDialog(parent),
      m_logic(logic),
      m_tree(new QTreeWidget(this)),
      m_siraNo(new QLineEdit(this)),
      m_key(new QLineEdit(this)),
      m_name(new QLineEdit(this)),
      m_label(new QLineEdit(this)),
      m_parentKey(new QLineEdit(this))
{
    setWindowTitle(classTreeScreen());
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [this, bar](const QString &caption, std::function<bool()> command, bool focusName) {
        QAction *a = bar->addAction(caption);
        m_actions << a;
        connect(a, &QAction::triggered, this, [this, command, focusName] {
            const bool done = command();
            // The refresh runs even after a failed command, which may have posted a pending row
            // and reloaded the tree before failing.
            showCurrent();
            if (done && focusName)
                m_name->setFocus();
        });
    };
    add(QStringLiteral("Üst Grup Ekle"), [this] { return m_logic.addTopLevel(); }, true);
    add(QStringLiteral("Alt Grup Ekle"), [this] { return m_logic.addChild(); }, true);
    add(QStringLiteral("Kaydet"), [this] { return m_logic.save(); }, false);
    add(QStringLiteral("Sil"), [this] { return m_logic.remove(); }, false);
    bar->addSeparator();
    QAction *exit = bar->addAction(QStringLiteral("Çıkış"));
    m_actions << exit;
    connect(exit, &QAction::triggered, this, [this] {
        // The logic is only referenced and can outlive the dialog, so the draft is dropped here
        // before closing.
        m_logic.discard();
        reject();
    });

    for (QLineEdit *e : {m_siraNo, m_key, m_label, m_parentKey}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    m_name->setMaxLength(100);
    // textEdited fires for the user's typing only; with textChanged, filling the field in
    // showCurrent() would put an untouched row into edit mode.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) { m_logic.setName(text); });

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Sıra No"), m_siraNo);
    form->addRow(QStringLiteral("Tanım No"), m_key);
    form->addRow(QStringLiteral("Tanım"), m_name);
    form->addRow(QStringLiteral("Açıklama"), m_label);
    form->addRow(QString(), m_parentKey);
    tabs->addTab(page, QStringLiteral("Genel Bilgiler"));

    m_tree->setHeaderLabel(QStringLiteral("Tanım"));
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (m_syncing || !item)
            return;
        // Posts a pending row first. If that fails, the logic's focus has not moved and the
        // refresh shows the unsaved row again.
        m_logic.select(item->data(0, Qt::UserRole).toInt());
        showCurrent();
    });

    auto *body = new QHBoxLayout;
    body->addWidget(tabs, 1);
    body->addWidget(m_tree, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
    resize(720, 420);
    shell::EnterMovesFocus::install(this);
    // Nothing is read from the database here: the dialog shows what the logic holds, so its open()
    // has to run beforehand for stored nodes to appear.
    showCurrent();
}

QAction *ClassTreeDialog::action(const QString &caption) const
{
    for (QAction *a : m_actions)
        if (a->text() == caption)
            return a;
    return nullptr;
}

void ClassTreeDialog::showCurrent()
{
    // Set before the refill, as clearing the tree and setting the current item can both emit
    // currentItemChanged.
    m_syncing = true;
    fillClassTree(m_tree, m_logic.tree());
    const ClassNode &row = m_logic.current();
    const bool any = m_logic.hasCurrent();
    // Without a current row the draft is a default ClassNode with id 0; the field stays blank
    // instead of showing that 0.
    m_siraNo->setText(any ? QString::number(row.siraNo) : QString());
    m_key->setText(row.key);
    m_name->setText(row.name);
    m_label->setText(row.label);
    m_parentKey->setText(row.parentKey);
    m_name->setEnabled(any);
    // A node being added is not in the tree yet.
    QTreeWidgetItem *item =
        m_logic.state() == ClassTreeLogic::State::Insert ? nullptr : findClassItem(m_tree, row.siraNo);
    m_tree->setCurrentItem(item);
    if (!item)
        m_tree->clearSelection();
    m_syncing = false;
}

}  // namespace students
