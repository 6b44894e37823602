#include "paymenttypesview.h"

#include "shell/focus.h"
#include "shell/widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace charges {

namespace {

QLineEdit *textEdit(int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

}  // namespace

PaymentTypesDialog::PaymentTypesDialog(PaymentTypesLogic &logic, QWidget *parent)
    : QDialog(parent),
      m_logic(logic),
      m_binder(logic),
      m_toolBar(new shell::RecordToolBar(logic, m_binder, shell::RecordCaptions::of(shell::CaptionSet::Short), this)),
      m_model(new shell::RecordListModel(logic,
                                         {{QStringLiteral("TURAD"), QStringLiteral("Ödeme Türü")},
                                          {QStringLiteral("ACIKLAMA"), QStringLiteral("Ödeme Adı")},
                                          {QStringLiteral("TIPI"), QStringLiteral("Tipi")},
                                          {QStringLiteral("SIRA"), QStringLiteral("Sıra No")},
                                          {QStringLiteral("RENGI"), QStringLiteral("Rengi")}},
                                         this)),
      m_grid(new QTableView(this))
{
    setWindowTitle(paymentTypesScreen());
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *editors = new QWidget(page);
    auto *grid = new QGridLayout(editors);

    m_code = textEdit(80, editors);
    m_id = new QLineEdit(editors);
    m_id->setReadOnly(true);
    m_id->setFocusPolicy(Qt::NoFocus);
    m_id->setMaximumWidth(80);
    m_name = textEdit(90, editors);
    m_kind = new QComboBox(editors);
    m_kind->addItems(PaymentTypesLogic::kinds());
    m_accountCode = textEdit(40, editors);
    m_accountButton = new QToolButton(editors);
    m_accountButton->setText(QStringLiteral("..."));
    m_accountButton->setToolTip(QStringLiteral("Hesap Planı (F4)"));
    m_accountButton->setFocusPolicy(Qt::NoFocus);
    m_accountName = textEdit(140, editors);
    m_loadChart = new QPushButton(QStringLiteral("Hesapları Aktar"), editors);
    m_loadChart->setAutoDefault(false);

    grid->addWidget(new QLabel(QStringLiteral("Ödeme Tür No"), editors), 0, 0);
    grid->addWidget(m_code, 0, 1);
    grid->addWidget(m_id, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ödeme Tür Adı"), editors), 1, 0);
    grid->addWidget(m_name, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ödeme Tipi"), editors), 2, 0);
    grid->addWidget(m_kind, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Hesap Kodu"), editors), 3, 0);
    grid->addWidget(m_accountCode, 3, 1);
    grid->addWidget(m_accountButton, 3, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Hesap Adı"), editors), 4, 0);
    grid->addWidget(m_accountName, 4, 1);
    grid->addWidget(m_loadChart, 4, 2);
    grid->setColumnStretch(1, 1);

    m_binder.bind(QStringLiteral("SIRA"), m_id);
    m_binder.bind(QStringLiteral("TURAD"), m_code);
    m_binder.bind(QStringLiteral("ACIKLAMA"), m_name);
    m_binder.bind(QStringLiteral("TIPI"), m_kind);
    m_binder.bind(QStringLiteral("HESAPKODU"), m_accountCode);
    m_binder.bind(QStringLiteral("HESAPADI"), m_accountName);

    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnHidden(m_model->columnOf(QStringLiteral("SIRA")), true);
    m_grid->setColumnHidden(m_model->columnOf(QStringLiteral("RENGI")), true);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(editors);
    pageLayout->addWidget(m_grid, 1);
    tabs->addTab(page, paymentTypesScreen());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(tabs, 1);
    resize(680, 520);

    connect(m_toolBar, &shell::RecordToolBar::exitRequested, this, &QDialog::reject);
    connect(m_toolBar, &shell::RecordToolBar::moved, this, &PaymentTypesDialog::showCurrent);
    connect(m_toolBar->action(QStringLiteral("Yeni")), &QAction::triggered, this, [this] { m_code->setFocus(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (m_syncing || !current.isValid() || (current.row() == m_logic.currentIndex() && !m_logic.isEditing()))
            return;
        m_logic.moveTo(current.row());
        showCurrent();
    });
    connect(m_accountButton, &QToolButton::clicked, this, &PaymentTypesDialog::pickAccount);
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), m_accountCode, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f4, &QShortcut::activated, this, &PaymentTypesDialog::pickAccount);
    connect(m_loadChart, &QPushButton::clicked, this, [this] {
        // Some seconds without a sign looked like a program that hangs: a busy window says it
        // works (the run itself ends without a message).
        QProgressDialog busy(QStringLiteral("Hesap planı aktarılıyor..."), QString(), 0, 0, this);
        busy.setWindowTitle(QStringLiteral("Hesapları Aktar"));
        busy.setWindowModality(Qt::WindowModal);
        busy.setMinimumDuration(0);
        busy.setCancelButton(nullptr);
        busy.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        m_logic.loadChart();
    });

    shell::EnterMovesFocus::install(this);
    showCurrent();
    m_code->setFocus();
}

void PaymentTypesDialog::pickAccount()
{
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Hesap Kodu"), QStringLiteral("Hesap Adı")});
    for (const Account &a : m_logic.accounts())
        model.appendRow({new QStandardItem(a.code), new QStandardItem(a.name)});
    shell::LookupPopup popup(&model, this);
    popup.setWindowTitle(QStringLiteral("Hesap Kodu"));
    popup.view()->horizontalHeader()->setStretchLastSection(true);
    popup.view()->verticalHeader()->hide();
    popup.filterEdit()->setFocus();
    if (popup.exec() != QDialog::Accepted || popup.chosenRow() < 0)
        return;
    m_logic.chooseAccount(popup.chosenRow());
    m_binder.load();
    m_accountName->setFocus();
}

void PaymentTypesDialog::showCurrent()
{
    m_syncing = true;
    m_binder.load();
    m_model->refresh();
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

}  // namespace charges
