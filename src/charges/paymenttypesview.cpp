/*
 * Puts the payment type editors on a RecordDialog: the constructor creates the boxes, ties them by
 * column name to the record through the binder, and hands the finished panel to build(). Account
 * data reaches the record by two ways, both through PaymentTypesLogic: a pop-up list from which
 * one account is picked, and a bulk load started by a button. After a pick the logic changes the
 * record first and the binder then refreshes the boxes, so the account boxes are not written
 * directly here.
 */
#include "paymenttypesview.h"

#include "shell/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace charges {

PaymentTypesDialog::PaymentTypesDialog(PaymentTypesLogic &logic, QWidget *parent)
    : RecordDialog(logic, shell::RecordCaptions::of(shell::CaptionSet::Short),
                   {{QStringLiteral("TURAD"), QStringLiteral("Ödeme Türü")},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Ödeme Adı")},
                    {QStringLiteral("TIPI"), QStringLiteral("Tipi")},
                    {QStringLiteral("SIRA"), QStringLiteral("Sıra No")},
                    {QStringLiteral("RENGI"), QStringLiteral("Rengi")}},
                   parent),
      m_logic(logic)
{
    setWindowTitle(paymentTypesScreen());
    auto *editors = new QWidget(this);
    auto *grid = new QGridLayout(editors);

    m_code = textEditor(80, editors);
    m_id = idEditor(80, editors);
    m_name = textEditor(90, editors);
    m_kind = new QComboBox(editors);
    m_kind->addItems(PaymentTypesLogic::kinds());
    m_accountCode = textEditor(40, editors);
    m_accountButton = new QToolButton(editors);
    m_accountButton->setText(QStringLiteral("..."));
    m_accountButton->setToolTip(QStringLiteral("Hesap Planı (F4)"));
    // A click leaves the focus in the box being edited, and Tab passes over the button on its way
    // to the next box.
    m_accountButton->setFocusPolicy(Qt::NoFocus);
    m_accountName = textEditor(140, editors);
    m_loadChart = new QPushButton(QStringLiteral("Hesapları Aktar"), editors);
    // In a QDialog a push button is auto-default, so Enter in an edit box could start the load by
    // accident.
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

    binder().bind(QStringLiteral("SIRA"), m_id);
    binder().bind(QStringLiteral("TURAD"), m_code);
    binder().bind(QStringLiteral("ACIKLAMA"), m_name);
    binder().bind(QStringLiteral("TIPI"), m_kind);
    binder().bind(QStringLiteral("HESAPKODU"), m_accountCode);
    binder().bind(QStringLiteral("HESAPADI"), m_accountName);
    // Both columns are in the list given to the base constructor, so they have to be hidden by
    // name; SIRA stays visible in its own box above the list.
    hideColumn(QStringLiteral("SIRA"));
    hideColumn(QStringLiteral("RENGI"));

    connect(m_accountButton, &QToolButton::clicked, this, &PaymentTypesDialog::pickAccount);
    // WidgetShortcut limits F4 to the time the account code box itself has the focus; elsewhere in
    // the dialog the key keeps its other uses.
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), m_accountCode, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f4, &QShortcut::activated, this, &PaymentTypesDialog::pickAccount);
    connect(m_loadChart, &QPushButton::clicked, this, [this] {
        // Some seconds without a sign looked like a program that hangs: a busy window says it
        // works (the run itself ends without a message).
        QProgressDialog busy(QStringLiteral("Hesap planı aktarılıyor..."), QString(), 0, 0, this);
        busy.setWindowTitle(QStringLiteral("Hesapları Aktar"));
        busy.setWindowModality(Qt::WindowModal);
        // By default QProgressDialog waits some seconds before it appears; zero shows it at once.
        // Its range of 0 to 0 gives the moving bar without a percentage.
        busy.setMinimumDuration(0);
        busy.setCancelButton(nullptr);
        busy.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The load blocks this thread, so the window must be painted before it starts. User input
        // is held back during this call; otherwise a second click could start another load from
        // inside it.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Restores the cursor however the slot is left, by an exception too; each override needs
        // exactly one restore.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        m_logic.loadChart();
    });

    build(paymentTypesScreen(), editors, m_code, QSize(680, 520));
}

void PaymentTypesDialog::pickAccount()
{
    // Rows are added in the order of accounts(), because the row number is all that goes back to
    // the logic: row 2 stands for the third account.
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
    // Cancelling, or accepting with no row chosen, has returned before this point and leaves the
    // record as it was.
    m_logic.chooseAccount(popup.chosenRow());
    binder().load();
    m_accountName->setFocus();
}

}  // namespace charges
