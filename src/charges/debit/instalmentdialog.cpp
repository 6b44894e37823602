/*
 * Shows the instalment dialog and carries its values into the caller's plan. runInstalmentDialog()
 * clears the plan, loads the lists and opens the dialog, whose constructor fills the widgets from
 * the logic's editors. On "Dağıt" the way back is widgets, then editors, then plan, and only then
 * is the dialog accepted. The two code fields can be typed into directly or filled from a
 * drop-down grid.
 */
#include "instalmentdialog.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "shell/focus.h"
#include "shell/widgets.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace charges::debit {

bool runInstalmentDialog(db::Connection &conn, session::InstalmentPlan &plan, session::Prompt &prompt, QWidget *parent)
{
    // Comes before the load, so that a failed load also leaves the caller with a plan of no
    // instalments.
    resetPlanForDialog(plan);
    InstalmentDialogLogic logic(conn);
    try {
        logic.load();
    } catch (const db::DbError &e) {
        prompt.error(e.message());
        return false;
    }
    InstalmentDialog dialog(logic, plan, parent);
    // True only after distribute() has filled the plan; closing the dialog in another way gives
    // false.
    return dialog.exec() == QDialog::Accepted;
}

namespace {

// A code edit with a button (and F4) that opens a drop-down grid with a filter row.
QWidget *withPicker(QLineEdit *edit, const std::function<void()> &pick, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Adding the edit to this layout makes `box` its parent, whatever parent it was created with.
    row->addWidget(edit, 1);
    auto *button = new QToolButton(box);
    button->setText(QStringLiteral("…"));
    // The button neither takes the focus on a click nor stops the Tab key, so the cursor stays in
    // the edit.
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    QObject::connect(button, &QToolButton::clicked, box, pick);
    // Bound to this edit alone: the page has two such fields, and F4 opens the list of the one
    // that has the focus.
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), edit, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(f4, &QShortcut::activated, box, pick);
    return box;
}

QStandardItemModel *itemsModel(const QList<LookupItem> &items, const QString &codeCaption, const QString &nameCaption,
                               QObject *parent)
{
    // Rows keep the order of `items`, so a row chosen from the model can index the logic's list
    // directly.
    auto *model = new QStandardItemModel(int(items.size()), 2, parent);
    model->setHorizontalHeaderLabels({codeCaption, nameCaption});
    for (int i = 0; i < items.size(); ++i) {
        model->setItem(i, 0, new QStandardItem(items[i].code));
        model->setItem(i, 1, new QStandardItem(items[i].name));
    }
    return model;
}

QComboBox *namesCombo(const QStringList &names, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    // Editable, so a name that is not in the list can be typed; the empty first entry allows
    // choosing none.
    combo->setEditable(true);
    combo->addItem(QString());
    combo->addItems(names);
    return combo;
}

}  // namespace

// The logic and the plan are held by reference and have to outlive the dialog. The drop-down lists
// are copied into the widgets here, so the logic must be loaded before.
InstalmentDialog::InstalmentDialog(InstalmentDialogLogic &logic, session::InstalmentPlan &plan, QWidget *parent)
    : QDialog(parent), m_logic(logic), m_plan(plan)
{
    setWindowTitle(caption());
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Dağıtım İşlemi"));
    auto *form = new QFormLayout(page);

    m_firstDate = new shell::NullableDateEdit(page);
    m_count = new QSpinBox(page);
    m_count->setRange(0, 999);
    m_monthStep = new QSpinBox(page);
    m_monthStep->setRange(0, 120);
    m_dayStep = new QSpinBox(page);
    m_dayStep->setRange(0, 3650);
    m_amount = new QDoubleSpinBox(page);
    m_amount->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_amount->setDecimals(2);
    m_amount->setRange(0, 1e11);
    m_amount->setGroupSeparatorShown(true);
    m_amount->setAlignment(Qt::AlignRight);
    m_currency = new QComboBox(page);
    m_currency->addItems(InstalmentDialogLogic::currencies());
    m_type = new QLineEdit(page);
    m_bank = new QLineEdit(page);
    m_group = namesCombo(logic.groups(), page);
    m_class = namesCombo(logic.classes(), page);
    m_description = new QLineEdit(page);
    m_description->setMaxLength(100);
    m_method = new QComboBox(page);
    m_method->addItems(InstalmentDialogLogic::paymentMethods());

    // `field` is what the form shows and `editor` what is registered under the caption. They
    // differ for the two picker fields, where the form gets the box with the button and m_editors
    // the line edit inside it.
    auto add = [&](const QString &label, QWidget *field, QWidget *editor) {
        form->addRow(label, field);
        m_editors.insert(label, editor);
    };
    add(QStringLiteral("İlk İşlem Tarihi"), m_firstDate, m_firstDate);
    add(QStringLiteral("Ay Adedi"), m_count, m_count);
    add(QStringLiteral("Ay Aralığı"), m_monthStep, m_monthStep);
    add(QStringLiteral("Gün"), m_dayStep, m_dayStep);
    add(QStringLiteral("Aylık Tutar"), m_amount, m_amount);
    add(QStringLiteral("Birimi"), m_currency, m_currency);
    add(QStringLiteral("Ödeme Türü"), withPicker(m_type, [this] { pickPaymentType(); }, page), m_type);
    add(QStringLiteral("Banka"), withPicker(m_bank, [this] { pickBank(); }, page), m_bank);
    add(QStringLiteral("Grubu"), m_group, m_group);
    add(QStringLiteral("Kat Sınıf"), m_class, m_class);
    add(QStringLiteral("Açıklama"), m_description, m_description);
    add(QStringLiteral("Ödeme Tipi"), m_method, m_method);

    m_distribute = new QPushButton(QStringLiteral("Dağıt"), this);
    m_close = new QPushButton(QStringLiteral("Kapat"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an editor
    // would then press one of them instead of moving the focus.
    m_distribute->setAutoDefault(false);
    m_close->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_distribute);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    connect(m_distribute, &QPushButton::clicked, this, &InstalmentDialog::distribute);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // Has to follow the filling of the combo boxes, as the currency and the method of payment are
    // found by their text in the lists.
    showEditors();
    shell::EnterMovesFocus::install(this);
    m_firstDate->setFocus();
}

// Null for a caption that was not registered.
QWidget *InstalmentDialog::editor(const QString &caption) const { return m_editors.value(caption); }

void InstalmentDialog::showEditors()
{
    const InstalmentEditors &e = m_logic.editors;
    m_firstDate->setValue(e.firstDate);
    m_count->setValue(e.instalmentCount);
    m_monthStep->setValue(e.monthStep);
    m_dayStep->setValue(e.dayStep);
    m_amount->setValue(e.instalmentAmount);
    // findText() gives -1 for a text not in the list; raising it to 0 selects the first entry,
    // here "TL". The method of payment below falls back to "Nakit" in the same way.
    m_currency->setCurrentIndex(std::max(0, int(m_currency->findText(e.currencyCode))));
    m_type->setText(e.paymentTypeCode);
    m_bank->setText(e.bankNo);
    // The group and class boxes are editable, so a text missing from their lists is still shown.
    m_group->setCurrentText(e.group);
    m_class->setCurrentText(e.className);
    m_description->setText(e.description);
    m_method->setCurrentIndex(std::max(0, int(m_method->findText(e.paymentMethod))));
}

void InstalmentDialog::readEditors()
{
    InstalmentEditors &e = m_logic.editors;
    e.firstDate = m_firstDate->value();
    e.instalmentCount = m_count->value();
    e.monthStep = m_monthStep->value();
    e.dayStep = m_dayStep->value();
    e.instalmentAmount = m_amount->value();
    e.currencyCode = m_currency->currentText();
    // Typed codes lose surrounding spaces but are not compared with the lists, so a code without a
    // match passes through.
    e.paymentTypeCode = m_type->text().trimmed();
    e.bankNo = m_bank->text().trimmed();
    e.group = m_group->currentText();
    e.className = m_class->currentText();
    e.description = m_description->text();
    e.paymentMethod = m_method->currentText();
}

void InstalmentDialog::distribute()
{
    // An impossible first date still in its box would distribute from the date shown before.
    if (!shell::checkedEditsAccept(this))
        return;
    // The order matters: copyToPlan() reads the logic's editors, not the widgets, so without this
    // step the plan would get the values the dialog opened with.
    readEditors();
    m_logic.copyToPlan(m_plan);
    accept();
}

void InstalmentDialog::choosePaymentType(int row)
{
    // A row out of the list changes neither the text nor the focus. After a valid choice the focus
    // goes on to the next field of the form.
    if (row < 0 || row >= m_logic.paymentTypes().size())
        return;
    m_type->setText(m_logic.paymentTypes()[row].code);
    m_bank->setFocus();
}

void InstalmentDialog::chooseBank(int row)
{
    if (row < 0 || row >= m_logic.banks().size())
        return;
    m_bank->setText(m_logic.banks()[row].code);
    m_group->setFocus();
}

void InstalmentDialog::pickPaymentType()
{
    auto *model = itemsModel(m_logic.paymentTypes(), QStringLiteral("Tür No"), QStringLiteral("Açıklama"), this);
    shell::LookupPopup popup(model, this);
    popup.setWindowTitle(QStringLiteral("Ödeme Türü"));
    if (popup.exec() == QDialog::Accepted)
        choosePaymentType(popup.chosenRow());
    // The popup still refers to the model until this method returns, so the deletion is left to
    // the event loop. Without it, each opening would leave one more model behind until the dialog
    // itself is destroyed.
    model->deleteLater();
}

void InstalmentDialog::pickBank()
{
    auto *model = itemsModel(m_logic.banks(), QStringLiteral("Banka No"), QStringLiteral("Banka Adı"), this);
    shell::LookupPopup popup(model, this);
    popup.setWindowTitle(QStringLiteral("Banka"));
    // A cancelled popup leaves the bank number as it was typed.
    if (popup.exec() == QDialog::Accepted)
        chooseBank(popup.chosenRow());
    model->deleteLater();
}

}  // namespace charges::debit
