/*
 * Puts the widgets over GeneralEntryLogic for both expense and income entry; the logic's kind
 * decides captions, columns, focus order and report lists. The constructor builds the two editor
 * groups, ties editors to row columns through the binder and hands them to the base dialog. Type,
 * supplier and bank are read-only fields filled from popups: a pick method shows the logic's list,
 * passes the chosen index back, and the form is then redrawn. New, Save and Delete run the logic's
 * own commands, after which the amount and the footer sum are refreshed. Definition and report
 * screens are opened by caption through ScreenRegistry, so a caption is also the key that decides
 * whether its button or command is enabled.
 */
#include "generalentryview.h"

#include "vouchers.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/format.h"
#include "shell/numberedit.h"
#include "shell/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace books::expenses {

namespace {

// Takes the logic as a parameter because the constructor calls it while initialising the base
// class, when m_logic is not yet set. The first column follows the kind, since the two tables name
// their date column differently.
QList<shell::RecordListModel::Column> gridColumns(const GeneralEntryLogic &logic)
{
    using Kind = shell::RecordListModel::Kind;
    return {{logic.dateColumn(), QStringLiteral("İşlem Tarihi"), Kind::Date},
            {QStringLiteral("ODEMEAD"), QStringLiteral("Masraf Adı")},
            {QStringLiteral("EVRAKNO"), QStringLiteral("Fatura No")},
            {QStringLiteral("GRUP"), QStringLiteral("Firma")},
            {QStringLiteral("ISLEMTUR"), QStringLiteral("Ödeme Şekli")},
            {QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"), Kind::Money},
            {QStringLiteral("KDV"), QStringLiteral("Kdv")},
            {QStringLiteral("ISKONTO"), QStringLiteral("İndirim")},
            {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), Kind::Money},
            {QStringLiteral("ODEME"), QStringLiteral("İşlem Durumu")},
            {QStringLiteral("PARABIRIMI"), QStringLiteral("Birimi")}};
}

shell::RecordCaptions entryCaptions()
{ return shell::RecordCaptions::of(shell::CaptionSet::Entry); }

// A fixed list that cannot be typed into. Filling the empty box makes its first item current until
// a bound row sets another.
QComboBox *listBox(const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

// For values that are computed or follow from another choice: without focus, Tab passes over the
// field and the keyboard cannot land in it.
QLineEdit *shownOnly(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The shared settings of price, VAT, discount and rate. The expense invoice number has its own
// editor in buildDetails, so a change here does not reach it.
shell::NumberEdit *numberBox(GeneralEntryLogic &logic, const QString &column, shell::NumberEdit::Kind kind,
                             session::Prompt &prompt, QWidget *parent)
{
    auto *e = new shell::NumberEdit(logic, column, kind, prompt, parent);
    e->setNonNegative(true);
    e->setFilterKeys(false);
    return e;
}

}  // namespace

// The order matters: the group builders create the editors, build() places them with the grid, and
// only then can the footer be added to the grid's page.
GeneralEntryDialog::GeneralEntryDialog(shell::ScreenContext &ctx, GeneralEntryLogic &logic)
    : RecordDialog(logic, entryCaptions(), gridColumns(logic), ctx.parent), m_ctx(ctx), m_logic(logic)
{
    setObjectName(logic.kind() == GeneralKind::Expense ? QStringLiteral("frmgenelgider") : QStringLiteral("frmgenelgelir"));
    setWindowTitle(logic.title());
    auto *editors = new QWidget(this);
    auto *layout = new QHBoxLayout(editors);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both builders have to run before build() and afterCommand(): the first creates m_type, which
    // build() receives, the second m_total, which showTotal() writes to.
    layout->addWidget(buildDetails(), 3);
    layout->addWidget(buildPrices(), 2);
    hideColumn(QStringLiteral("PARABIRIMI"));

    toolBar()->replace(shell::RecordCommand::New, [this] { m_logic.newEntry(); });
    // A false result can mean a refused row or an income row stored without a type. The focus goes
    // to the type only when its code is blank, spaces included; after another refusal it stays
    // where it was.
    toolBar()->replace(shell::RecordCommand::Save, [this] {
        if (!m_logic.saveEntry() && m_logic.value(QStringLiteral("ODEMETURU")).toString().trimmed().isEmpty())
            m_type->setFocus();
    });
    toolBar()->replace(shell::RecordCommand::Delete, [this] { m_logic.deleteEntry(); });
    connect(toolBar(), &shell::RecordToolBar::moved, this, &GeneralEntryDialog::afterCommand);
    addReportMenu();

    m_footer = new QLabel(this);
    m_footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The amount field is not bound to a column, so each edit has to redraw it here; the logic may
    // have recomputed TUTAR from the value just entered.
    connect(&binder(), &shell::RecordBinder::edited, this, [this](const QString &) { showTotal(); });

    // The tab text depends on the kind alone, while the window title comes from the logic.
    const QString tab = logic.kind() == GeneralKind::Expense ? expenseScreen() : QStringLiteral("Genel Gelir Girişi");
    build(tab, editors, m_type, QSize(1280, 720));
    // The footer goes below the grid, at the end of the page's vertical layout. If the page got
    // another kind of layout, the cast would give null and the label would be in no layout at all.
    if (auto *page = grid()->parentWidget())
        if (auto *box = qobject_cast<QVBoxLayout *>(page->layout()))
            box->addWidget(m_footer);
    grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid()->horizontalHeader()->setMinimumSectionSize(80);
    // The stretch applies to the last visible column. With PARABIRIMI hidden that is ODEME,
    // although it is not the last one in gridColumns.
    grid()->horizontalHeader()->setStretchLastSection(true);
    // Moving through the rows has to redraw the unbound amount too. The connection belongs to the
    // grid's present selection model; setting another model on the grid would replace that and
    // lose it.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showTotal(); });
    afterCommand();
}

// Besides building the form, this sets the editor members that the pick methods, the event filter
// and the focus moves rely on. The order of the addRow calls is the order on the screen.
QWidget *GeneralEntryDialog::buildDetails()
{
    auto *box = new QGroupBox(QStringLiteral("İşlem Detayı"), this);
    auto *form = new QFormLayout(box);
    const bool expense = m_logic.kind() == GeneralKind::Expense;

    auto *id = idEditor(90, box);
    auto *operation = shownOnly(box);
    form->addRow(QStringLiteral("Sıra No"), shell::sideBySide(box, {id, operation}, {0, 1}));
    binder().bind(QStringLiteral("SIRA"), id);
    binder().bind(QStringLiteral("ISLEMTIPI"), operation);

    auto *date = new shell::NullableDateEdit(box);
    date->setPrompt(&m_ctx.prompt);
    form->addRow(QStringLiteral("İşlem Tarihi"), date);
    binder().bind(m_logic.dateColumn(), date);

    // Read-only but, unlike the name beside it, able to take the focus, so that the keys handled
    // in eventFilter can open the list. The code is thus only changed through pickType, which
    // keeps code and name together.
    m_type = new QLineEdit(box);
    m_type->setReadOnly(true);
    m_type->setToolTip(QStringLiteral("F4: listeden seçiniz"));
    m_typeName = shownOnly(box);
    binder().bind(QStringLiteral("ODEMETURU"), m_type);
    binder().bind(QStringLiteral("ODEMEAD"), m_typeName);
    form->addRow(m_logic.typeCaption() + QStringLiteral(" *"),
                 pickerRow(m_type, &GeneralEntryDialog::pickType, m_typeName, QStringLiteral("Ödeme Tür Tanımları"),
                           [this] { m_logic.reloadTypes(); }));

    if (expense) {
        // The invoice number of an expense is a whole number (BORC.EVRAKNO).
        auto *no = new shell::NumberEdit(m_logic, QStringLiteral("EVRAKNO"), shell::NumberEdit::Kind::Whole, m_ctx.prompt, box);
        no->setFilterKeys(false);
        no->setNonNegative(true);
        no->setAlignment(Qt::AlignLeft);
        m_invoiceNo = no;
    } else {
        // An income row takes its invoice number as text. Either editor ends up in m_invoiceNo, so
        // the row and the binding below serve both kinds.
        m_invoiceNo = textEditor(80, box);
    }
    form->addRow(QStringLiteral("Fatura No"), m_invoiceNo);
    binder().bind(QStringLiteral("EVRAKNO"), m_invoiceNo);

    auto *invoiceKind = listBox(invoiceKinds(), box);
    form->addRow(QStringLiteral("Fatura Tipi"), invoiceKind);
    binder().bind(QStringLiteral("HIZMETTUR"), invoiceKind);

    m_supplier = new QLineEdit(box);
    m_supplier->setReadOnly(true);
    m_supplier->setToolTip(QStringLiteral("F4: listeden seçiniz"));
    binder().bind(QStringLiteral("GRUP"), m_supplier);
    QWidget *supplierRow = pickerRow(m_supplier, &GeneralEntryDialog::pickSupplier, nullptr, QStringLiteral("Firma Kart Tanımı"),
                                     [this] { m_logic.reloadSuppliers(); });
    form->addRow(QStringLiteral("Firma Adı"), supplierRow);
    // The supplier is fixed here. Disabling the row also disables its two buttons; the editor is
    // disabled by itself as well, so enabling the row again would not bring it back.
    if (m_logic.supplierMode()) {
        m_supplier->setEnabled(false);
        supplierRow->setEnabled(false);
    }

    m_description = textEditor(100, box);
    form->addRow(QStringLiteral("Açıklama"), m_description);
    binder().bind(QStringLiteral("ACIKLAMA"), m_description);

    // The logic's list holds the groups alone, so the empty choice is put in front, both here and
    // in the refill below.
    m_group = listBox(QStringList{QString()} + m_logic.groups(), box);
    binder().bind(QStringLiteral("OZELKOD"), m_group);
    const QString groupScreen = expense ? QStringLiteral("Gider Grup Tanım") : QStringLiteral("Gelir Grup Tanım");
    // Made by hand because pickerRow expects a line edit with a popup, whereas the group is a
    // combo box that has to be refilled in place.
    auto *groupButton = new QToolButton(box);
    groupButton->setText(QStringLiteral("..."));
    groupButton->setToolTip(groupScreen);
    groupButton->setFocusPolicy(Qt::NoFocus);
    groupButton->setEnabled(shell::ScreenRegistry::instance().has(groupScreen));
    connect(groupButton, &QToolButton::clicked, this, [this, groupScreen] {
        shell::ScreenContext ctx{m_ctx.conn, m_ctx.session, m_ctx.settings, m_ctx.prompt, this};
        shell::ScreenRegistry::instance().open(groupScreen, ctx, shell::Command{});
        run([this] {
            m_logic.reloadGroups();
            const QString shown = m_group->currentText();
            // Without the blocker, clearing and refilling would send change signals as if the user
            // had chosen another group. The text shown before is then selected again; if it is no
            // longer in the list, the empty first item stays current.
            const QSignalBlocker block(m_group);
            m_group->clear();
            m_group->addItems(QStringList{QString()} + m_logic.groups());
            m_group->setCurrentText(shown);
        });
    });
    m_definitionButtons.insert(groupScreen, groupButton);
    form->addRow(QStringLiteral("Grubu"), shell::sideBySide(box, {m_group, groupButton}));

    m_bank = new QLineEdit(box);
    m_bank->setReadOnly(true);
    m_bank->setToolTip(QStringLiteral("F4: listeden seçiniz"));
    auto *bankName = shownOnly(box);
    binder().bind(QStringLiteral("BANKNO"), m_bank);
    binder().bind(QStringLiteral("BANKAAD"), bankName);
    form->addRow(QStringLiteral("Banka Adı"), pickerRow(m_bank, &GeneralEntryDialog::pickBank, bankName,
                                                        QStringLiteral("Banka İşlemleri"), [this] { m_logic.reloadBanks(); }));

    auto *method = listBox(paymentMethods(m_logic.kind()), box);
    form->addRow(QStringLiteral("Ödeme Şekli"), method);
    binder().bind(QStringLiteral("ISLEMTUR"), method);
    auto *state = listBox(paymentStates(), box);
    form->addRow(QStringLiteral("Ödeme Durumu"), state);
    binder().bind(QStringLiteral("ODEME"), state);
    return box;
}

// Price and rate take decimals, VAT and discount whole numbers. The total is left out of the
// bindings on purpose of display: showTotal() writes it as formatted money.
QWidget *GeneralEntryDialog::buildPrices()
{
    auto *box = new QGroupBox(QStringLiteral("İşlem Fiyat Detayı"), this);
    auto *form = new QFormLayout(box);
    using Kind = shell::NumberEdit::Kind;
    auto *price = numberBox(m_logic, QStringLiteral("FIYATI"), Kind::Decimal, m_ctx.prompt, box);
    auto *vat = numberBox(m_logic, QStringLiteral("KDV"), Kind::Whole, m_ctx.prompt, box);
    auto *discount = numberBox(m_logic, QStringLiteral("ISKONTO"), Kind::Whole, m_ctx.prompt, box);
    auto *currency = listBox(generalCurrencies(), box);
    auto *rate = numberBox(m_logic, QStringLiteral("KUR"), Kind::Decimal, m_ctx.prompt, box);
    // The amount is computed, shown as the staff read amounts.
    m_total = shownOnly(box);
    m_total->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Fiyatı"), price);
    form->addRow(QStringLiteral("Kdv"), vat);
    form->addRow(QStringLiteral("İndirim"), discount);
    form->addRow(QStringLiteral("Para Birimi"), currency);
    form->addRow(QStringLiteral("Kur"), rate);
    form->addRow(QStringLiteral("Toplam"), m_total);
    binder().bind(QStringLiteral("FIYATI"), price);
    binder().bind(QStringLiteral("KDV"), vat);
    binder().bind(QStringLiteral("ISKONTO"), discount);
    binder().bind(QStringLiteral("PARABIRIMI"), currency);
    binder().bind(QStringLiteral("KUR"), rate);
    return box;
}

// Joins an editor with its list button and the button of its definition screen. The filter
// installed here does nothing by itself: a new picker also needs its own branch in eventFilter, or
// the keys and the double click will not open it.
QWidget *GeneralEntryDialog::pickerRow(QLineEdit *editor, void (GeneralEntryDialog::*pick)(), QWidget *beside,
                                       const QString &screen, const std::function<void()> &reload)
{
    QWidget *parent = editor->parentWidget();
    editor->installEventFilter(this);
    auto *drop = new QToolButton(parent);
    drop->setArrowType(Qt::DownArrow);
    drop->setFocusPolicy(Qt::NoFocus);
    connect(drop, &QToolButton::clicked, this, [this, pick] { (this->*pick)(); });
    auto *definition = new QToolButton(parent);
    definition->setText(QStringLiteral("..."));
    definition->setToolTip(screen);
    definition->setFocusPolicy(Qt::NoFocus);
    // A definition screen not built into this program leaves its button disabled.
    definition->setEnabled(shell::ScreenRegistry::instance().has(screen));
    // The logic keeps its lists in memory, so they are read again after the screen was opened, or
    // new entries would be absent from the popup. Caption and reload function are captured by copy
    // because the button outlives this call.
    connect(definition, &QToolButton::clicked, this, [this, screen, reload] {
        shell::ScreenContext ctx{m_ctx.conn, m_ctx.session, m_ctx.settings, m_ctx.prompt, this};
        shell::ScreenRegistry::instance().open(screen, ctx, shell::Command{});
        run(reload);
    });
    m_definitionButtons.insert(screen, definition);
    // The stretch factors let the code and the name share the free width 1 to 2: of 300 spare
    // pixels the code gets about 100 and the name 200, while the buttons get none.
    if (beside)
        return shell::sideBySide(parent, {editor, drop, beside, definition}, {1, 0, 2, 0});
    return shell::sideBySide(parent, {editor, drop, definition});
}

// Gives null for a caption that no button was entered under.
QToolButton *GeneralEntryDialog::definitionButton(const QString &screen) const { return m_definitionButtons.value(screen); }

// Serves the three picker editors; events of other widgets, and those that open nothing, go on to
// the base class.
bool GeneralEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    void (GeneralEntryDialog::*pick)() = nullptr;
    if (watched == m_type)
        pick = &GeneralEntryDialog::pickType;
    else if (watched == m_supplier)
        pick = &GeneralEntryDialog::pickSupplier;
    else if (watched == m_bank)
        pick = &GeneralEntryDialog::pickBank;
    if (pick) {
        bool open = event->type() == QEvent::MouseButtonDblClick;
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Alt is tested as a bit, so Alt+Shift+Down opens the list as well, while Down alone
            // is passed on.
            open = key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) ||
                   key->key() == Qt::Key_Space;
        }
        if (open) {
            (this->*pick)();
            // The event ends here, so the key or double click that opened the list is not handled
            // a second time by the editor.
            return true;
        }
    }
    return RecordDialog::eventFilter(watched, event);
}

// The common end of the three picks. They change the row through the logic and not through an
// editor, so the fields have to be shown afresh before the focus moves on; a null next leaves the
// focus alone.
void GeneralEntryDialog::chosen(QWidget *next)
{
    showCurrent();
    showTotal();
    if (next)
        next->setFocus();
}

void GeneralEntryDialog::pickType()
{
    QList<QStringList> rows;
    // The rows keep the order of types(), because the popup's row number goes straight to
    // chooseType: picking the third line gives 2, the index of the third type. Sorting or leaving
    // out rows here would select the wrong one.
    for (const ledger::PaymentType &t : m_logic.types())
        rows << QStringList{t.code, t.name};
    const QString nameHeader = m_logic.kind() == GeneralKind::Expense ? QStringLiteral("Ödeme Adı") : QStringLiteral("Masraf Adı");
    const int chosenRow = shell::LookupPopup::pick(this, m_logic.typeCaption(), {QStringLiteral("Ödeme Türü"), nameHeader}, rows);
    // A negative number means nothing was chosen; row and focus then stay as they were.
    if (chosenRow < 0)
        return;
    run([&] { m_logic.chooseType(chosenRow); });
    chosen(m_invoiceNo);
}

void GeneralEntryDialog::pickSupplier()
{
    // Holds the supplier fixed whichever way the call comes, not only through the disabled
    // widgets.
    if (m_logic.supplierMode())
        return;
    QList<QStringList> rows;
    for (const Choice &c : m_logic.suppliers())
        rows << c.shown;
    const int chosenRow = shell::LookupPopup::pick(this, QStringLiteral("Firma Adı"), {QStringLiteral("Firma Adı")}, rows);
    if (chosenRow < 0)
        return;
    run([&] { m_logic.chooseSupplier(chosenRow); });
    // For an expense the focus goes on from supplier to bank and from there to the description;
    // for income it goes from supplier straight to the description.
    chosen(m_logic.kind() == GeneralKind::Expense ? static_cast<QWidget *>(m_bank) : m_description);
}

void GeneralEntryDialog::pickBank()
{
    QList<QStringList> rows;
    for (const Choice &c : m_logic.banks())
        rows << c.shown;
    // The three headers must match the order of the texts in Choice::shown for a bank: number,
    // name, branch.
    const int chosenRow = shell::LookupPopup::pick(
        this, QStringLiteral("Banka Adı"), {QStringLiteral("Banka No"), QStringLiteral("Banka Adı"), QStringLiteral("Şube Adı")}, rows);
    if (chosenRow < 0)
        return;
    run([&] { m_logic.chooseBank(chosenRow); });
    chosen(m_logic.kind() == GeneralKind::Expense ? static_cast<QWidget *>(m_description) : m_bank);
}

void GeneralEntryDialog::addReportMenu()
{
    QMenu *menu = toolBar()->addMenu(QStringLiteral("Raporlar {Dökümler}"));
    const bool expense = m_logic.kind() == GeneralKind::Expense;
    toolBar()->addCommand(QStringLiteral("Tahsilat Makbuzu (1 li)"), [this] { printVoucher(1); }, menu);
    toolBar()->addCommand(QStringLiteral("Tahsilat Makbuzu (2 li)"), [this] { printVoucher(2); }, menu);
    // This caption must stay equal to the one in openReportScreen, or the commands would be
    // enabled by one screen and open another.
    const QString reportScreen = expense ? QStringLiteral("Genel Gider Raporları") : QStringLiteral("Genel Gelir Raporları");
    auto screen = [&](const QString &caption, int mode) {
        // The mode is captured by value since the action lives on after this function; the outer
        // lambda may capture by reference because it is only called below.
        QAction *a = toolBar()->addCommand(caption, [this, mode] { openReportScreen(mode); }, menu);
        // The report screen comes with its own piece of work; until then the command is disabled.
        a->setEnabled(shell::ScreenRegistry::instance().has(reportScreen));
    };
    if (expense) {
        screen(QStringLiteral("Genel Giderlerin Listesi"), 1);
        screen(QStringLiteral("Toplam Genel Gider Listesi"), 2);
        screen(QStringLiteral("Ödeme Türlerine Göre Genel Gider Listesi"), 3);
    } else {
        screen(QStringLiteral("Genel Gelirlerin Listesi"), 1);
        screen(QStringLiteral("Toplam Genel Gelir Listesi"), 2);
    }
}

// The row is posted before the preview opens, because the report is given just its SIRA and not
// the values on the form.
void GeneralEntryDialog::printVoucher(int copies)
{
    // An empty list shows no row to print: say so rather than nothing.
    if (m_logic.currentIndex() < 0 && !m_logic.isEditing()) {
        m_ctx.prompt.message(QStringLiteral("Makbuz basılacak bir kayıt yok."));
        return;
    }
    // Zero stands for nothing to print. It also remains when posting does not get as far as the
    // assignment, so no preview opens then.
    qint64 sira = 0;
    run([&] { sira = m_logic.postForVoucher(); });
    if (sira <= 0)
        return;
    reports::Filters filters;
    filters.set(VoucherRowFilter, sira);
    reports::previewCatalogueReport(m_ctx, voucherReport(m_logic.kind(), copies), filters, {NoVoucherMessage}, this);
}

void GeneralEntryDialog::openReportScreen(int mode)
{
    const QString screen =
        m_logic.kind() == GeneralKind::Expense ? QStringLiteral("Genel Gider Raporları") : QStringLiteral("Genel Gelir Raporları");
    // The mode travels through the shared session, as the command passed to open() is empty; it
    // therefore has to be set before the screen opens.
    m_ctx.session.ReportMode = mode;
    shell::ScreenContext ctx{m_ctx.conn, m_ctx.session, m_ctx.settings, m_ctx.prompt, this};
    shell::ScreenRegistry::instance().open(screen, ctx, shell::Command{});
}

// An amount that is null leaves the field empty, which keeps it apart from a real amount of zero.
void GeneralEntryDialog::showTotal()
{
    const QVariant amount = m_logic.value(QStringLiteral("TUTAR"));
    m_total->setText(amount.isNull() ? QString() : shell::formatMoney(amount.toDouble()));
}

// The footer sums stored rows, so it lags behind an edit: with stored rows of 100 and 50, changing
// the 50 to 80 shows 80 as the amount, but the footer stays at 150 until the row is posted and
// this runs again.
void GeneralEntryDialog::afterCommand()
{
    showTotal();
    double total = 0;
    // If the sum cannot be read, total keeps its 0 and the footer is still written.
    shell::runShowingErrors(m_ctx.prompt, [&] { total = m_logic.totalAmount(); });
    m_footer->setText(QStringLiteral("Tutar Toplamı : ") + shell::formatMoney(total));
}

}  // namespace books::expenses
