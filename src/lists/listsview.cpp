/*
 * Builds the filter dialog of the student lists and runs the chosen list from it. The constructor
 * fills the drop-downs through StudentListsLogic, filters() gathers the boxes into a ListFilters,
 * and runReport() passes that to the logic and previews the result. The class box can be typed
 * into or filled from a popup tree, which ends in chooseClass(). The list mode is fixed when the
 * logic member is constructed, before any widget is made, so title and order box can rely on it.
 */
#include "listsview.h"

#include "db/dberror.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/focus.h"
#include "shell/screens.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace lists {

namespace {

// For an editable drop-down currentText() is what stands in the box, so typed values count as well
// as picked ones.
Range rangeOf(QComboBox *const boxes[2]) { return {boxes[0]->currentText(), boxes[1]->currentText()}; }
Range rangeOf(QLineEdit *const boxes[2]) { return {boxes[0]->text(), boxes[1]->text()}; }

}  // namespace

StudentListsDialog::StudentListsDialog(shell::ScreenContext &context)
    : QDialog(context.parent), m_context(context),
      m_logic(context.conn, context.session, context.settings, context.prompt)
{
    setObjectName(QStringLiteral("Tfrmraporfihrist"));
    setWindowTitle(lists::windowTitle());

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Sorgu Ekranı"));
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Writes into the current row without moving on. The combos and edits helpers advance the row
    // themselves; single-box rows below do it with row++ where they add their widget.
    auto label = [&](const QString &caption) { grid->addWidget(new QLabel(caption, page), row, 0); };
    auto combos = [&](const QString &caption, QComboBox **boxes, const QStringList &items, const char *name) {
        label(caption);
        for (int i = 0; i < 2; ++i) {
            boxes[i] = new QComboBox(page);
            // The two boxes of a pair are told apart by a final 1 or 2: "adi" gives adi1 for the
            // from box and adi2 for the to box.
            boxes[i]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i + 1));
            boxes[i]->setEditable(true);
            // A blank first entry makes the starting state "no filter", since a pair with an empty
            // side is ignored by the query.
            boxes[i]->addItem(QString());
            boxes[i]->addItems(items);
            boxes[i]->setCurrentIndex(0);
            grid->addWidget(boxes[i], row, 1 + i);
        }
        ++row;
    };
    auto edits = [&](const QString &caption, QLineEdit **boxes, const char *name) {
        label(caption);
        for (int i = 0; i < 2; ++i) {
            boxes[i] = new QLineEdit(page);
            boxes[i]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i + 1));
            grid->addWidget(boxes[i], row, 1 + i);
        }
        ++row;
    };
    session::Prompt &prompt = context.prompt;
    // The items come from database reads made while the dialog is being built. Each read goes
    // through choicesOrNone() with the prompt, unlike the class tree, which is read later and
    // catches its own error.
    combos(QStringLiteral("Öğrenci No"), m_number, shell::choicesOrNone(prompt, [this] { return m_logic.numbers(); }), "ogrenciNo");
    combos(QStringLiteral("Adı"), m_name, shell::choicesOrNone(prompt, [this] { return m_logic.names(); }), "adi");
    combos(QStringLiteral("Soyadı"), m_surname, shell::choicesOrNone(prompt, [this] { return m_logic.surnames(); }), "soyadi");
    edits(QStringLiteral("Sor. Öğretmen"), m_teacher, "ogretmen");
    edits(QStringLiteral("Tc Kimlik"), m_identity, "tcKimlik");
    edits(QStringLiteral("Anne Adı"), m_mother, "anneAdi");
    edits(QStringLiteral("Baba Adı"), m_father, "babaAdi");

    label(QStringLiteral("Kat Sınıf"));
    m_class = new QLineEdit(page);
    m_class->setObjectName(QStringLiteral("katSinif"));
    auto *tree = new QToolButton(page);
    tree->setText(QStringLiteral("..."));
    tree->setToolTip(QStringLiteral("Kat Sınıf ağacından seç (F4)"));
    // Keeps the button out of the Tab order and leaves the focus in the class box when it is
    // clicked.
    tree->setFocusPolicy(Qt::NoFocus);
    connect(tree, &QToolButton::clicked, this, &StudentListsDialog::showClassTree);
    auto *classRow = new QHBoxLayout;
    classRow->addWidget(m_class);
    classRow->addWidget(tree);
    grid->addLayout(classRow, row++, 1, 1, 2);

    edits(QStringLiteral("Ev İli"), m_homeCity, "evIli");
    edits(QStringLiteral("Ev İlçesi"), m_homeDistrict, "evIlce");
    edits(QStringLiteral("İş İli"), m_workCity, "isIli");
    edits(QStringLiteral("İş İlçesi"), m_workDistrict, "isIlce");

    label(QStringLiteral("Grubu"));
    m_group = new QComboBox(page);
    m_group->setObjectName(QStringLiteral("grubu"));
    // This box is not editable, so the blank entry is the way back to no group filter.
    m_group->addItem(QString());
    m_group->addItems(shell::choicesOrNone(prompt, [this] { return m_logic.groups(); }));
    grid->addWidget(m_group, row++, 1, 1, 2);

    label(QStringLiteral("Şöförü"));
    m_driver = new QLineEdit(page);
    m_driver->setObjectName(QStringLiteral("soforu"));
    grid->addWidget(m_driver, row++, 1, 1, 2);

    label(QStringLiteral("Durumu"));
    m_state = new QComboBox(page);
    m_state->setObjectName(QStringLiteral("durumu"));
    m_state->setEditable(true);
    // The blank entry is not "all": buildListQuery() reads an empty state as the enrolled
    // students. The box is editable because the value is matched with LIKE, so a pattern can be
    // typed.
    m_state->addItems({QString(), QStringLiteral("NORMAL"), QStringLiteral("AYRILDI")});
    m_state->setCurrentIndex(0);
    grid->addWidget(m_state, row++, 1, 1, 2);

    label(QStringLiteral("Sıralama Şekli"));
    m_order = new QComboBox(page);
    m_order->setObjectName(QStringLiteral("siralama"));
    // The position in this box is what filters() stores as the order and what the query uses as an
    // index, so the items must stay in the sequence of orderCaptions().
    m_order->addItems(orderCaptions());
    m_order->setCurrentIndex(0);
    // The blood-group list always runs in blood-group order.
    m_order->setEnabled(m_logic.reportMode() != 16);
    grid->addWidget(m_order, row++, 1, 1, 2);

    auto *buttons = new QHBoxLayout;
    m_run = new QPushButton(QStringLiteral("Rapor Al"), this);
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    buttons->addStretch();
    buttons->addWidget(m_run);
    buttons->addWidget(cancel);
    // The dialog closes after a preview was shown; a refused filter or an empty list leaves it
    // open with the values intact.
    connect(m_run, &QPushButton::clicked, this, [this] {
        if (runReport())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(m_logic.title(), this);
    title->setObjectName(QStringLiteral("listeAdi"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(tabs);
    layout->addLayout(buttons);

    // F4 in "Kat Sınıf" opens the tree, as the button does.
    auto *f4 = new QAction(this);
    f4->setShortcut(Qt::Key_F4);
    // Limits the key to the moment the class box itself has the focus; the action is therefore
    // added to that box and not to the dialog.
    f4->setShortcutContext(Qt::WidgetShortcut);
    m_class->addAction(f4);
    connect(f4, &QAction::triggered, this, &StudentListsDialog::showClassTree);

    shell::EnterMovesFocus::install(this);
    m_number[0]->setFocus();
}

// Copies the boxes unchecked and untrimmed. Blank pairs, half-filled pairs and bad numbers are
// dealt with when the query is built.
ListFilters StudentListsDialog::filters() const
{
    ListFilters f;
    f.number = rangeOf(m_number);
    f.name = rangeOf(m_name);
    f.surname = rangeOf(m_surname);
    f.teacher = rangeOf(m_teacher);
    f.identity = rangeOf(m_identity);
    f.mother = rangeOf(m_mother);
    f.father = rangeOf(m_father);
    f.classLabel = m_class->text();
    f.homeCity = rangeOf(m_homeCity);
    f.homeDistrict = rangeOf(m_homeDistrict);
    f.workCity = rangeOf(m_workCity);
    f.workDistrict = rangeOf(m_workDistrict);
    f.group = m_group->currentText();
    f.driver = m_driver->text();
    f.state = m_state->currentText();
    f.order = m_order->currentIndex();
    return f;
}

bool StudentListsDialog::runReport()
{
    // On failure makeReport() has already shown the message, so nothing more is reported here.
    auto report = m_logic.makeReport(filters());
    if (!report)
        return false;
    // Nothing to print keeps the filters on screen so the user can widen them.
    return reports::previewReport(m_context.prompt, *report, {nothingToPrintMessage()}, this);
}

void StudentListsDialog::chooseClass(const QString &label)
{
    m_class->setText(label);
    m_homeCity[0]->setFocus();
}

void StudentListsDialog::showClassTree()
{
    // Read before the popup exists, so a database error ends in a message instead of an empty
    // tree.
    QList<ClassNode> nodes;
    try {
        nodes = m_logic.classTree();
    } catch (const db::DbError &e) {
        m_context.prompt.error(e.message());
        return;
    }
    QDialog popup(this);
    popup.setWindowTitle(QStringLiteral("Kat Sınıf"));
    auto *v = new QVBoxLayout(&popup);
    auto *view = new QTreeWidget(&popup);
    view->setHeaderLabels({QStringLiteral("Kat Adı")});
    v->addWidget(view);
    // Items are created in a first pass and linked in a second, because the rows come sorted by
    // SIRANO and a child may come before its parent.
    QHash<QString, QTreeWidgetItem *> byKey;
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < nodes.size(); ++i) {
        auto *item = new QTreeWidgetItem({nodes[i].name});
        // The tree shows the short name, while the choice needs the full label that the query
        // compares with GRUBU; the label travels with the item.
        item->setData(0, Qt::UserRole, nodes[i].label);
        byKey.insert(nodes[i].key, item);
        items << item;
    }
    for (int i = 0; i < nodes.size(); ++i) {
        // A parent key that matches no node gives a null pointer here, so the node goes to the top
        // level and stays visible. The test below does the same for a node that names itself as
        // its parent.
        QTreeWidgetItem *parent = nodes[i].parentKey.isEmpty() ? nullptr : byKey.value(nodes[i].parentKey);
        if (parent && parent != items[i])
            parent->addChild(items[i]);
        else
            view->addTopLevelItem(items[i]);
    }
    view->expandAll();
    QString chosen;
    auto choose = [&](QTreeWidgetItem *item) {
        if (!item)
            return;
        chosen = item->data(0, Qt::UserRole).toString();
        popup.accept();
    };
    connect(view, &QTreeWidget::itemDoubleClicked, &popup, choose);
    connect(view, &QTreeWidget::itemActivated, &popup, choose);  // Enter on a node
    popup.resize(360, 420);
    // Closing the popup without a choice leaves the class box and the focus as they were.
    if (popup.exec() == QDialog::Accepted)
        chooseClass(chosen);
}

}  // namespace lists
