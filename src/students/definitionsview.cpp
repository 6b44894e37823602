#include "definitionsview.h"

#include "shell/focus.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace students {

namespace {

QLineEdit *readOnlyEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(90);
    return e;
}

QLineEdit *textEdit(int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

QComboBox *listBox(const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

}  // namespace

DefinitionDialog::DefinitionDialog(shell::RecordLogic &logic, const shell::RecordCaptions &captions,
                                   QList<shell::RecordListModel::Column> columns, QWidget *parent)
    : QDialog(parent),
      m_logic(logic),
      m_binder(logic),
      m_toolBar(new shell::RecordToolBar(logic, m_binder, captions, this)),
      m_model(new shell::RecordListModel(logic, std::move(columns), this)),
      m_grid(new QTableView(this))
{
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    connect(m_toolBar, &shell::RecordToolBar::exitRequested, this, &QDialog::reject);
    connect(m_toolBar, &shell::RecordToolBar::moved, this, &DefinitionDialog::showCurrent);
    connect(m_toolBar->action(captions.newRecord), &QAction::triggered, this, [this] {
        if (m_first)
            m_first->setFocus();
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing || !current.isValid() || (current.row() == m_logic.currentIndex() && !m_logic.isEditing()))
                    return;
                m_logic.moveTo(current.row());
                showCurrent();
            });
}

void DefinitionDialog::build(const QString &tabCaption, QWidget *editors, QWidget *first)
{
    m_first = first;
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(editors);
    pageLayout->addWidget(m_grid, 1);
    tabs->addTab(page, tabCaption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(tabs, 1);
    resize(640, 480);
    shell::EnterMovesFocus::install(this);
    showCurrent();
    if (first)
        first->setFocus();
}

void DefinitionDialog::showCurrent()
{
    m_syncing = true;
    m_binder.load();
    m_model->refresh();
    // A row being added is not in the list yet.
    if (m_logic.state() == shell::RecordLogic::State::Insert || m_logic.currentIndex() < 0) {
        m_grid->clearSelection();
        m_grid->setCurrentIndex({});
    } else {
        const QModelIndex at = m_model->index(m_logic.currentIndex(), 0);
        m_grid->setCurrentIndex(at);
        m_grid->scrollTo(at);
    }
    m_syncing = false;
}

GroupListDialog::GroupListDialog(GroupListLogic &logic, QWidget *parent)
    : DefinitionDialog(logic, shell::RecordCaptions::of(shell::CaptionSet::Short),
                       {{QStringLiteral("SIRA"), logic.idCaption()},
                        {logic.nameColumn(), QStringLiteral("Grup Adı")},
                        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
                       parent)
{
    setWindowTitle(groupListScreen());
    auto *editors = new QWidget(this);
    auto *form = new QFormLayout(editors);
    m_id = readOnlyEdit(editors);
    m_name = textEdit(80, editors);
    m_description = textEdit(90, editors);
    form->addRow(logic.idCaption(), m_id);
    form->addRow(QStringLiteral("Adı"), m_name);
    form->addRow(QStringLiteral("Açıklama"), m_description);
    binder().bind(QStringLiteral("SIRA"), m_id);
    binder().bind(logic.nameColumn(), m_name);
    binder().bind(QStringLiteral("ACIKLAMA"), m_description);
    build(groupListScreen(), editors, m_name);
}

ObjectivesDialog::ObjectivesDialog(ObjectivesLogic &logic, QWidget *parent)
    : DefinitionDialog(logic,
                       {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
                        QStringLiteral("Son Kayıt"), QStringLiteral("Yeni"), QStringLiteral("Kaydet"),
                        QStringLiteral("Sil"), QStringLiteral("Çıkış")},
                       {{QStringLiteral("GRUP1"), QStringLiteral("Aylık")},
                        {QStringLiteral("GRUP2"), QStringLiteral("Alan")},
                        {QStringLiteral("AMAC"), QStringLiteral("Amaç")},
                        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
                       parent)
{
    setWindowTitle(objectivesScreen());
    auto *editors = new QWidget(this);
    auto *form = new QFormLayout(editors);
    m_id = readOnlyEdit(editors);
    m_ageBand = listBox(ObjectivesLogic::ageBands(), editors);
    m_area = listBox(ObjectivesLogic::areas(), editors);
    m_objective = listBox(ObjectivesLogic::objectives(), editors);
    m_description = textEdit(220, editors);
    form->addRow(QStringLiteral("Sıra No"), m_id);
    form->addRow(QStringLiteral("Aylık"), m_ageBand);
    form->addRow(QStringLiteral("Alan"), m_area);
    form->addRow(QStringLiteral("Amaç"), m_objective);
    form->addRow(QStringLiteral("Açıklama"), m_description);
    binder().bind(QStringLiteral("SIRA"), m_id);
    binder().bind(QStringLiteral("GRUP1"), m_ageBand);
    binder().bind(QStringLiteral("GRUP2"), m_area);
    binder().bind(QStringLiteral("AMAC"), m_objective);
    binder().bind(QStringLiteral("ACIKLAMA"), m_description);
    build(objectivesScreen(), editors, m_ageBand);
}

}  // namespace students
