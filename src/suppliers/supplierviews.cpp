/*
 * Builds the Qt dialogs for the supplier card, debt entry, supplier search and supplier groups
 * over logic objects that hold the records. In the card, a move on the tool bar or in the card's
 * grid leads to refreshAccount, which points m_debts at the card's supplier, reads the totals,
 * points m_payments at the same supplier and then redraws both grids. Edits in the debt grid go
 * through its model to m_debts, and the totals are then read again. The debt and payment entry
 * screens get their supplier through the session, so a card has to be handed over before they open
 * and the hand-over ended afterwards. The page builders assign widgets that refreshAccount and the
 * signal handlers use later, so they have to run before the first refresh.
 */
#include "supplierviews.h"

#include "supplierprint.h"

#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/numberedit.h"
#include "shell/pictures.h"
#include "shell/recordbinder.h"
#include "shell/recordmodel.h"
#include "shell/recordtoolbar.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace suppliers {

namespace {

// A free function because the constructors need it while initialising their base, before any
// member exists.
shell::RecordCaptions cardCaptions()
{ return shell::RecordCaptions::of(shell::CaptionSet::Entry); }

// QLineEdit cuts text at maxLength whether it is typed, pasted or set by code, so the callers pass
// the width of the bound column.
QLineEdit *plainBox(int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

// Tells whether an event asks for a pick list: a double click, F4 or Alt+Down. A plain Down key
// returns false, so it keeps its usual use for moving. Both event filters in these dialogs rely on
// this test and pass other events on.
bool opensDropDown(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    return key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
}

// The payment-type names as a pick list; the chosen name, or an empty text.
QString pickName(const QStringList &names, const QString &title, QWidget *parent)
{
    QList<QStringList> rows;
    for (const QString &n : names)
        rows << QStringList{n};
    // value() gives an empty text for an index outside the list, such as -1, where operator[]
    // would be out of bounds. The callers read the empty text as "nothing chosen".
    return names.value(shell::LookupPopup::pick(parent, title, {title}, rows));
}

QLabel *totalPanel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(150);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// --- the card ---

SupplierCardDialog::SupplierCardDialog(shell::ScreenContext &ctx, SupplierCardLogic &logic)
    : RecordDialog(logic, cardCaptions(),
                   {{QStringLiteral("CARIKODU"), QStringLiteral("Firma Kodu")},
                    {QStringLiteral("UNVANI"), QStringLiteral("Firma Adı")},
                    {QStringLiteral("ADI"), QStringLiteral("Adı")},
                    {QStringLiteral("SOYADI"), QStringLiteral("Soyadı")},
                    {QStringLiteral("TEL1"), QStringLiteral("Telefon - 1")}},
                   ctx.parent),
      m_ctx(ctx),
      m_logic(logic),
      m_debts(std::make_unique<SupplierDebtsLogic>(ctx.conn, ctx.prompt, SupplierDebtsLogic::Screen::CardTab, QString())),
      m_payments(std::make_unique<SupplierPaymentsLogic>(ctx.conn, ctx.prompt))
{
    setObjectName(QStringLiteral("Tfrmcari"));
    setWindowTitle(cardScreen());
    // Comes before build(), which is passed m_code, and buildGeneral is what creates that editor.
    QWidget *general = buildGeneral();
    // These three commands go to the supplier logic's own methods; the bar's other commands keep
    // their standard action.
    toolBar()->replace(shell::RecordCommand::New, [this] { m_logic.newSupplier(); });
    toolBar()->replace(shell::RecordCommand::Save, [this] { m_logic.save(); });
    toolBar()->replace(shell::RecordCommand::Delete, [this] { m_logic.deleteSupplier(); });
    connect(toolBar(), &shell::RecordToolBar::moved, this, &SupplierCardDialog::refreshAccount);
    build(QStringLiteral("Genel Bilgiler"), general, m_code, QSize(1240, 700));
    // The general page holds a tab widget of its own, nested deeper. Looking at direct children
    // only makes sure the outer one is taken, which the next lines extend.
    m_tabs = findChild<QTabWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // The debts have to end up at index 1: giveKeys and the currentChanged handler below recognise
    // the debts' tab by that number. A tab placed before it means changing both.
    m_tabs->addTab(buildDebts(), QStringLiteral("Firma Borçları"));
    m_tabs->addTab(buildPayments(), QStringLiteral("Firma Ödemeleri"));
    // buildTotals creates the three labels that refreshAccount writes to, so it has to run before
    // the refresh at the end of this constructor.
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertWidget(1, buildTotals());
    // The debts have a tool bar of their own with the same keys (Ctrl+N, Ctrl+S, ...): the keys
    // belong to the debts' bar on their tab and to the card's bar elsewhere, never to both.
    QHash<QAction *, QKeySequence> keys;
    // The shortcuts are noted once, before any is taken away, because an action stripped of its
    // key can no longer tell what it was. Commands added later by addMenus are not in this list
    // and are not switched.
    for (shell::RecordToolBar *bar : {toolBar(), m_debtBar})
        for (QAction *a : bar->actions())
            if (!a->shortcut().isEmpty())
                keys.insert(a, a->shortcut());
    // The lambda holds its own copy of the keys, since it is called on tab changes long after the
    // constructor has returned.
    auto giveKeys = [this, keys](int index) {
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            const bool debtsBar = it.key()->parent() == m_debtBar;
            // An action gets its key when its bar matches the tab. On index 1 the debts' actions
            // compare true == true and get theirs, while the card's compare false == true and get
            // an empty sequence; on index 0 or 2 it is the other way round. Qt treats one key on
            // two enabled actions in a window as ambiguous and triggers neither.
            it.key()->setShortcut(debtsBar == (index == 1) ? it.value() : QKeySequence());
        }
    };
    // currentChanged is not emitted for a tab that is already showing, so the first distribution
    // of keys is made by hand.
    giveKeys(0);
    // The keys are switched on each change of tab, and entering the debts' tab also refreshes the
    // account, so that the debts belong to the card as it stands at that moment.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this, giveKeys](int index) {
        giveKeys(index);
        if (index == 1)
            refreshAccount();
    });
    // Choosing a row in the card's own grid changes the supplier without the tool bar, so it needs
    // a refresh of its own.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { refreshAccount(); });
    addMenus();
    m_tabs->setCurrentIndex(0);
    refreshAccount();
}

// Defined here and not in the header because m_debtBinder is a unique_ptr to a class the header
// only forward-declares, and destroying it needs the complete type.
SupplierCardDialog::~SupplierCardDialog() = default;

// Lays out the card's editors and binds each to its column through the base dialog's binder, so no
// code here copies values between widgets and record. Sets m_code as a side effect.
QWidget *SupplierCardDialog::buildGeneral()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QTabWidget(page);
    auto *fields = new QWidget(inner);
    auto *grid = new QGridLayout(fields);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    // Column names are plain ASCII, so Latin-1 is enough here; the captions contain Turkish
    // letters and are read as UTF-8 in the lambda below.
    auto bind = [this](const char *column, QWidget *w) { binder().bind(QString::fromLatin1(column), w); };

    m_code = plainBox(30, fields);
    auto *searchButton = new QPushButton(QStringLiteral("Arama"), fields);
    // Push buttons in a QDialog are auto-default, so without this Enter in an editor could press
    // the search button. With no focus policy, a click also leaves the focus in the editor being
    // used.
    searchButton->setAutoDefault(false);
    searchButton->setFocusPolicy(Qt::NoFocus);
    connect(searchButton, &QPushButton::clicked, this, &SupplierCardDialog::search);
    left->addRow(QStringLiteral("Firma Kodu"), shell::sideBySide(fields, {m_code, searchButton}));
    bind("CARIKODU", m_code);
    // The card's plain text editors: caption, column, the column's width.
    auto line = [&](QFormLayout *form, const char *caption, const char *column, int width) {
        auto *e = plainBox(width, fields);
        form->addRow(QString::fromUtf8(caption), e);
        bind(column, e);
    };
    line(left, "Firma Adı", "UNVANI", 80);
    line(left, "Adı", "ADI", 25);
    line(left, "Soyadı", "SOYADI", 25);
    line(left, "Vergi Dairesi", "VERGI_DAIRESI", 30);
    line(left, "Vergi No", "VERGI_NO", 20);

    line(right, "Adres", "ADRESI", 150);
    auto *province = plainBox(20, fields);
    auto *district = plainBox(20, fields);
    right->addRow(QStringLiteral("İli / İlçesi"), shell::sideBySide(fields, {province, district}, {1, 1}));
    bind("ILI", province);
    bind("ILCESI", district);
    line(right, "Telefon - 1", "TEL1", 15);
    line(right, "Telefon 2", "TEL2", 15);
    line(right, "Fax 1", "FAX", 15);
    inner->addTab(fields, QStringLiteral("Firma Bilgileri"));

    auto *notes = new QPlainTextEdit(inner);
    inner->addTab(notes, QStringLiteral("Özel Notlar"));
    bind("ACIKLAMA", notes);
    layout->addWidget(inner, 1);

    auto *pictureGroup = new QGroupBox(QStringLiteral("Resim Ekle"), page);
    auto *pictureLayout = new QVBoxLayout(pictureGroup);
    auto *picture = new shell::PictureBox(m_ctx.prompt, shell::PictureBox::FileKind::BitmapOnly, pictureGroup);
    picture->setMinimumSize(120, 120);
    pictureLayout->addWidget(picture);
    bind("RESIM", picture);
    layout->addWidget(pictureGroup);
    return page;
}

// Creates the totals row above the tabs. The labels start empty and are filled by refreshAccount,
// and by the debt tab's handler after a change to a debt.
QWidget *SupplierCardDialog::buildTotals()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_debt = totalPanel(row);
    m_paid = totalPanel(row);
    m_remaining = totalPanel(row);
    // The pairs copy the pointers, so the three panels have to be created before this list is
    // formed.
    for (auto [caption, panel] : {std::pair{" Toplam Borç : ", m_debt}, std::pair{" Toplam Ödenen : ", m_paid},
                                  std::pair{" Kalan : ", m_remaining}}) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), row));
        layout->addWidget(panel);
    }
    layout->addStretch(1);
    return row;
}

// Builds the debts' tab as an editable grid with its own tool bar, both working on m_debts. A
// change made through either ends in the lambda "after", which brings grid, selection and totals
// back in line without loading the supplier again.
QWidget *SupplierCardDialog::buildDebts()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    // The tool bar is given a reference to this binder, so it is kept in a member and outlives
    // this function. No editors are bound to it here, as the debts are edited in the grid's cells.
    m_debtBinder = std::make_unique<shell::RecordBinder>(*m_debts);
    m_debtBar = new shell::RecordToolBar(*m_debts, *m_debtBinder, shell::RecordCaptions::of(shell::CaptionSet::Short), page);
    // A debt belongs to a supplier's key, and a card still being inserted or without a key has
    // none to give. The user is asked to save the card first and no debt is started.
    m_debtBar->replace(shell::RecordCommand::New, [this] {
        if (m_logic.key().isEmpty() || m_logic.state() == shell::RecordLogic::State::Insert) {
            m_ctx.prompt.message(QStringLiteral("Borç girmek için önce firma kartını kaydediniz."));
            return;
        }
        m_debts->newRecord();
    });
    using Kind = shell::RecordListModel::Kind;
    m_debtModel = new shell::RecordListModel(*m_debts,
                                             {{QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"), Kind::Date, true},
                                              {QStringLiteral("OZELKOD"), QStringLiteral("Ödeme Adı"), Kind::Text, true},
                                              {QStringLiteral("EVRAKNO"), QStringLiteral("Fatura No"), Kind::Text, true},
                                              {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü"), Kind::Text, true},
                                              {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), Kind::Money, true}},
                                             page);
    m_debtGrid = new QTableView(page);
    m_debtGrid->setModel(m_debtModel);
    // The delegates are attached by column number: 0 is the date, 3 the kind and 4 the amount in
    // the list above. eventFilter likewise counts on 1 for the name and pickDebtName on 2 for the
    // invoice, so a change in the column order has to be carried through to all of them.
    m_debtGrid->setItemDelegateForColumn(0, new shell::DateDelegate(m_ctx.prompt, m_debtGrid, true));
    // The document kinds of the debt dialog; a kind of one's own may still be typed.
    m_debtGrid->setItemDelegateForColumn(3, new shell::ChoiceDelegate(debtKinds(), {.editable = true}, m_debtGrid));
    m_debtGrid->setItemDelegateForColumn(4, new shell::NumberDelegate(m_ctx.prompt, m_debtGrid));
    m_debtGrid->horizontalHeader()->setStretchLastSection(true);
    m_debtGrid->horizontalHeader()->setMinimumSectionSize(110);
    m_debtGrid->verticalHeader()->hide();
    // Key presses reach the table itself but mouse events reach its viewport, so the filter is
    // needed on both for F4 and a double click to open the name list.
    m_debtGrid->installEventFilter(this);
    m_debtGrid->viewport()->installEventFilter(this);
    // Reads the label pointers when a signal arrives, not when the lambda is made. That matters
    // because the constructor calls buildTotals only after this function.
    auto after = [this] {
        m_debtModel->refresh();
        selectCurrentRow(m_debtGrid, *m_debts);
        const SupplierTotals t = m_logic.totals();
        m_debt->setText(totalText(t.debt));
        m_paid->setText(totalText(t.paid));
        m_remaining->setText(totalText(t.remaining));
    };
    connect(m_debtBar, &shell::RecordToolBar::moved, this, after);
    connect(m_debtModel, &shell::RecordListModel::rowsReread, this, after);
    // Exit on the debts' bar closes the whole card, as the debts have no window of their own.
    connect(m_debtBar, &shell::RecordToolBar::exitRequested, this, &QDialog::reject);
    // The selection model belongs to the model set above; setModel creates a new one, so this
    // connection has to come after it and would be lost if another model were set.
    connect(m_debtGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &at) {
        // Only a row other than the logic's current one causes a move. selectCurrentRow changes
        // the selection to follow the logic, and without this test that would ask the logic to
        // move again. Rows beyond the logic's count are ignored.
        if (at.isValid() && at.row() != m_debts->currentIndex() && at.row() < m_debts->rowCount())
            shell::runShowingErrors(m_ctx.prompt, [&] { m_debts->moveTo(at.row()); });
    });
    layout->addWidget(m_debtBar);
    layout->addWidget(m_debtGrid, 1);
    return page;
}

// A list for reading only: it has no tool bar or delegates, and editing is switched off. Its rows
// change when refreshAccount passes a supplier to m_payments and refreshes the model.
QWidget *SupplierCardDialog::buildPayments()
{
    using Kind = shell::RecordListModel::Kind;
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    m_paymentModel = new shell::RecordListModel(*m_payments,
                                                {{QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"), Kind::Date},
                                                 {QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı")},
                                                 {QStringLiteral("EVRAKNO"), QStringLiteral("Fatura No")},
                                                 {QStringLiteral("ISLEMTUR"), QStringLiteral("İşlem Türü")},
                                                 {QStringLiteral("ISLEMTUR"), QStringLiteral("Ödeme Tipi")},
                                                 {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), Kind::Money}},
                                                page);
    m_paymentGrid = new QTableView(page);
    m_paymentGrid->setModel(m_paymentModel);
    m_paymentGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_paymentGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_paymentGrid->horizontalHeader()->setStretchLastSection(true);
    m_paymentGrid->horizontalHeader()->setMinimumSectionSize(110);
    m_paymentGrid->verticalHeader()->hide();
    layout->addWidget(m_paymentGrid, 1);
    return page;
}

// Fills the two drop-down menus of the card's bar. Commands made through "add" are also stored in
// m_commands under their caption, which is how they are found again.
void SupplierCardDialog::addMenus()
{
    QMenu *operations = toolBar()->addMenu(QStringLiteral("İşlemler"));
    for (const QString &caption : {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
                                   QStringLiteral("Son Kayıt")}) {
        // The menu entry triggers the bar's existing action, so both run the same code. The action
        // is looked up by caption, so these texts have to match the bar's captions exactly.
        QAction *bar = toolBar()->action(caption);
        operations->addAction(caption, bar, &QAction::trigger);
    }
    operations->addSeparator();
    auto add = [&](QMenu *menu, const QString &caption, const std::function<void()> &run) {
        m_commands.insert(caption, toolBar()->addCommand(caption, run, menu));
    };
    add(operations, QStringLiteral("Firma Arama"), [this] { search(); });
    add(operations, QStringLiteral("Firma Borç Giriş İşlemi"), [this] { openDebtEntry(); });
    add(operations, QStringLiteral("Firma Ödeme Giriş İşlemi"), [this] { openPaymentEntry(); });
    // The payment entry screen is looked up by name in the registry; where it is not registered,
    // the command stays visible but disabled.
    m_commands.value(QStringLiteral("Firma Ödeme Giriş İşlemi"))->setEnabled(shell::ScreenRegistry::instance().has(paymentEntryScreen()));
    operations->addSeparator();
    add(operations, groupsScreen(), [this] {
        // A new context with this card as parent, so the groups open over the card. Nothing is
        // handed over in the session, as the groups do not depend on the current supplier.
        shell::ScreenContext ctx{m_ctx.conn, m_ctx.session, m_ctx.settings, m_ctx.prompt, this};
        shell::ScreenRegistry::instance().open(groupsScreen(), ctx, shell::Command{});
    });
    QMenu *printMenu = toolBar()->addMenu(QStringLiteral("Raporlar {Dökümler}"));
    add(printMenu, QStringLiteral("Firma Borç Ödenen Listesi"), [this] { print(BalanceListReport); });
    add(printMenu, QStringLiteral("Firma Cari Hesap Ekstresi"), [this] { print(StatementReport); });
}

// Returns null for a caption that was not added through addMenus, including the four navigation
// entries, which are not stored in m_commands.
QAction *SupplierCardDialog::command(const QString &caption) const { return m_commands.value(caption); }

// Brings debts, totals and payments in line with the card, and may move the card back instead when
// the debts cannot leave their supplier. It can be called at any time after construction, and an
// unsaved card leads to an empty key.
void SupplierCardDialog::refreshAccount()
{
    shell::runShowingErrors(m_ctx.prompt, [this] {
        // A card being inserted counts as unsaved even if it already has a key, so debts are not
        // shown under it.
        const bool saved = m_logic.state() != shell::RecordLogic::State::Insert && !m_logic.key().isEmpty();
        const QString key = saved ? m_logic.key() : QString();
        // Read before the call below, which may change which supplier the debts belong to.
        const QString debtsOf = m_debts->supplierKey();
        // For example, the card moves from supplier 12 to 15 while a debt of 12 is refused:
        // showSupplier returns false, debtsOf is "12" and key is "15", so the card goes back to
        // 12. If debtsOf is empty there is no supplier to return to, and if it equals key the card
        // is already on the right one.
        if (!m_debts->showSupplier(key, m_logic.currentRow()) && !debtsOf.isEmpty() && debtsOf != key) {
            // A debt still refused (it has no name) keeps its own supplier on the card: the card
            // moved on showed another firm over this one's debts, and new debts went to it.
            m_logic.showSupplier(debtsOf.toLongLong());
            // The logic was moved directly, so the dialog has to be told to show its current
            // record again.
            showCurrent();
        }
        // Read after the possible return to the earlier supplier, so that the sums belong to the
        // card actually shown.
        const SupplierTotals t = m_logic.totals();
        m_debt->setText(totalText(t.debt));
        m_paid->setText(totalText(t.paid));
        m_remaining->setText(totalText(t.remaining));
        // Takes the supplier from the debts and not from key: after a refusal the two differ, and
        // the payments have to stay with the debts.
        m_payments->showSupplier(m_debts->supplierKey());
    });
    // Outside the guarded block on purpose of order: the grids are redrawn even when a step above
    // failed, and show what the logic objects hold by then.
    m_debtModel->refresh();
    m_paymentModel->refresh();
    selectCurrentRow(m_debtGrid, *m_debts);
}

void SupplierCardDialog::search()
{
    // An empty key converts to 0, so a card without one opens the search with no supplier number
    // to preselect.
    SupplierSearchDialog dialog(m_ctx.conn, m_ctx.prompt, m_logic.key().toLongLong(), this);
    dialog.exec();
    // 0 means the search was closed without a choice, and the card then stays where it is.
    if (dialog.chosen() > 0)
        run([&] { m_logic.showSupplier(dialog.chosen()); });
    refreshAccount();
}

void SupplierCardDialog::openDebtEntry() { openHandedOver(debtEntryScreen()); }

void SupplierCardDialog::openPaymentEntry() { openHandedOver(paymentEntryScreen()); }

// Runs in a fixed order: hand the card over, open the screen, end the hand-over, refresh. The
// entry screens find their supplier in the session, and ending the hand-over keeps a later screen
// from picking up this one.
void SupplierCardDialog::openHandedOver(const QString &screen)
{
    // Stays false both when handOver declines and when it fails with an error, so in either case
    // no screen opens.
    bool ready = false;
    run([&] { ready = m_logic.handOver(m_ctx.session); });
    if (!ready)
        return;
    shell::ScreenContext ctx{m_ctx.conn, m_ctx.session, m_ctx.settings, m_ctx.prompt, this};
    shell::ScreenRegistry::instance().open(screen, ctx, shell::Command{});
    SupplierCardLogic::endHandOver(m_ctx.session);
    // The screen may have written debts or payments for this supplier, which the card's grids and
    // totals do not yet show.
    refreshAccount();
}

// The statement is for one supplier and needs a saved card, whose key goes into the filter. The
// balance list covers all suppliers, so it runs with empty filters whatever the card's state.
void SupplierCardDialog::print(const QString &report)
{
    reports::Filters filters;
    if (report == StatementReport) {
        if (m_logic.key().isEmpty() || m_logic.state() == shell::RecordLogic::State::Insert) {
            m_ctx.prompt.message(QStringLiteral("Ekstre basmak için önce firma kartını kaydediniz."));
            return;
        }
        filters.set(SupplierFilter, m_logic.key());
    }
    reports::previewCatalogueReport(m_ctx, report, filters, {NoSupplierMessage}, this);
}

// Puts a name from the list into the current debt. chooseName takes no row: it works on the
// current record of m_debts, which the selection handler in buildDebts keeps in step with the
// grid.
void SupplierCardDialog::pickDebtName()
{
    const QModelIndex at = m_debtGrid->currentIndex();
    if (!at.isValid())
        return;
    const QString name = pickName(m_debts->debtNames(), QStringLiteral("Ödeme Adı"), this);
    if (name.isEmpty())
        return;
    shell::runShowingErrors(m_ctx.prompt, [&] { m_debts->chooseName(name); });
    m_debtModel->refresh();
    // The refresh may make the old index unusable, so a new one is made from its row number.
    // Column 2 is the invoice number, the next cell to fill in after the name.
    m_debtGrid->setCurrentIndex(m_debtModel->index(at.row(), 2));
    m_debtGrid->setFocus();
}

bool SupplierCardDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter walks the debt's cells, and from the last one to the next debt, as in every entry
    // grid (it used to throw the focus out of the grid onto the tabs).
    if (m_debtGrid && watched == m_debtGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true keeps Enter from travelling on to the dialog. With no current cell there
        // is nowhere to move from, and the key takes its normal way.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_debtGrid->currentIndex().isValid()) {
            shell::moveToNextCell(m_debtGrid);
            return true;
        }
    }
    // Column 1 is the debt's name, the one column with this pick list; in the others, F4 and
    // double clicks go on to the normal handling.
    if ((watched == m_debtGrid || (m_debtGrid && watched == m_debtGrid->viewport())) && opensDropDown(event) &&
        m_debtGrid->currentIndex().column() == 1) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The current cell may be in column 1 while the double click lands on empty space
            // below the rows, so the cell under the mouse is checked as well. indexAt expects
            // viewport coordinates, which is what an event from the viewport carries.
            const QModelIndex at = m_debtGrid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (!at.isValid() || at.column() != 1)
                return RecordDialog::eventFilter(watched, event);
            m_debtGrid->setCurrentIndex(at);
        }
        pickDebtName();
        // Consuming the event keeps the table from also opening its in-cell editor on the same
        // double click.
        return true;
    }
    return RecordDialog::eventFilter(watched, event);
}

// --- debt entry ---

DebtEntryDialog::DebtEntryDialog(shell::ScreenContext &ctx, SupplierDebtsLogic &logic)
    : RecordDialog(logic, cardCaptions(),
                   {{QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"), shell::RecordListModel::Kind::Date},
                    {QStringLiteral("OZELKOD"), QStringLiteral("Masraf Adı")},
                    {QStringLiteral("EVRAKNO"), QStringLiteral("Fatura No")},
                    {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü")},
                    {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), shell::RecordListModel::Kind::Money}},
                   ctx.parent),
      m_ctx(ctx),
      m_logic(logic)
{
    setObjectName(QStringLiteral("Tfrmfirmaborc"));
    setWindowTitle(debtEntryScreen());
    auto *editors = new QGroupBox(QStringLiteral("İşlem Detayı"), this);
    auto *form = new QFormLayout(editors);
    auto *date = new shell::NullableDateEdit(editors);
    date->setPrompt(&ctx.prompt);
    form->addRow(QStringLiteral("İşlem Tarihi"), date);
    binder().bind(QStringLiteral("ISLEMTAR"), date);
    m_name = plainBox(90, editors);
    // Lets eventFilter open the name list from this box with F4, Alt+Down or a double click, just
    // as the arrow button beside it does.
    m_name->installEventFilter(this);
    m_name->setToolTip(QStringLiteral("F4: listeden seçiniz"));
    auto *drop = new QToolButton(editors);
    drop->setArrowType(Qt::DownArrow);
    drop->setFocusPolicy(Qt::NoFocus);
    connect(drop, &QToolButton::clicked, this, &DebtEntryDialog::pickName);
    form->addRow(QStringLiteral("Masraf Adı *"), shell::sideBySide(editors, {m_name, drop}));
    binder().bind(QStringLiteral("OZELKOD"), m_name);
    m_invoice = plainBox(40, editors);
    form->addRow(QStringLiteral("Fatura No"), m_invoice);
    binder().bind(QStringLiteral("EVRAKNO"), m_invoice);
    auto *description = plainBox(100, editors);
    form->addRow(QStringLiteral("Açıklama"), description);
    binder().bind(QStringLiteral("ACIKLAMA"), description);
    auto *kind = new QComboBox(editors);
    kind->addItems(debtKinds());
    form->addRow(QStringLiteral("İşlem Türü"), kind);
    binder().bind(QStringLiteral("ISLEMTURU"), kind);
    auto *amount = new shell::NumberEdit(logic, QStringLiteral("TUTAR"), shell::NumberEdit::Kind::Decimal, ctx.prompt, editors);
    amount->setFilterKeys(false);
    amount->setNonNegative(true);
    form->addRow(QStringLiteral("Fiyatı"), amount);
    binder().bind(QStringLiteral("TUTAR"), amount);
    auto *key = idEditor(90, editors);
    auto *supplier = idEditor(400, editors);
    form->addRow(QStringLiteral("Firma"), shell::sideBySide(editors, {key, supplier}, {0, 1}));
    binder().bind(QStringLiteral("BILKOD"), key);
    binder().bind(QStringLiteral("UNVANI"), supplier);
    // After a refused save the focus goes to the name, but only if the name is missing; a text of
    // spaces counts as missing. When the save fails for another reason, the focus is left alone.
    toolBar()->replace(shell::RecordCommand::Save, [this] {
        if (!m_logic.save() && m_logic.value(QStringLiteral("OZELKOD")).toString().trimmed().isEmpty())
            m_name->setFocus();
    });
    build(QStringLiteral("Genel Gider Masraf Girişi"), editors, date, QSize(900, 640));
}

void DebtEntryDialog::pickName()
{
    // The qualifier is needed because this method has the same name and hides the free function;
    // without it the call would not compile.
    const QString name = suppliers::pickName(m_logic.debtNames(), QStringLiteral("Masraf Adı"), this);
    if (name.isEmpty())
        return;
    run([&] { m_logic.chooseName(name); });
    // Moves on to the field after the name, so entry can continue from the keyboard.
    m_invoice->setFocus();
}

bool DebtEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && opensDropDown(event)) {
        pickName();
        return true;
    }
    return RecordDialog::eventFilter(watched, event);
}

// --- search ---

SupplierSearchDialog::SupplierSearchDialog(db::Connection &conn, session::Prompt &prompt, qint64 current, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_prompt(prompt), m_search(new QLineEdit(this)), m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("Tfrmcarisorgu"));
    setWindowTitle(searchScreen());
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral(" Ad Soyad Arama"), this));
    row->addWidget(m_search, 1);
    layout->addLayout(row);
    layout->addWidget(m_grid, 1);
    // fill() casts the grid's model to QStandardItemModel without a check, so a model of another
    // type must not be set here.
    m_grid->setModel(new QStandardItemModel(0, 4, this));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    // Each change of the text runs the search again, so the list narrows while the user types.
    connect(m_search, &QLineEdit::textChanged, this, &SupplierSearchDialog::fill);
    // Enter in the search box moves to the results and does not choose one; a second Enter, on a
    // row, does.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_grid->setFocus(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &at) { chooseRow(at.row()); });
    // Enter on a row chooses it as a double click does.
    connect(m_grid, &QTableView::activated, this, [this](const QModelIndex &at) { chooseRow(at.row()); });
    fill();
    // Marks the supplier the caller is on, if it is among the rows. Both keys are compared as
    // text, and fill() has to have run first to load m_rows.
    for (int i = 0; i < m_rows.size(); ++i)
        if (supplierKeyText(m_rows[i].value(QStringLiteral("BLRSKODU"))) == QString::number(current))
            m_grid->selectRow(i);
    shell::placeCentred(this, QSize(640, 480));
    m_search->setFocus();
}

// Keeps the grid and m_rows in step: row n of the grid is m_rows[n], which is what chooseRow
// relies on. Sorting or filtering the grid by itself would break that link.
void SupplierSearchDialog::fill()
{
    auto *model = static_cast<QStandardItemModel *>(m_grid->model());
    model->clear();
    // clear() drops the headers along with the rows, so they have to be set again each time.
    model->setHorizontalHeaderLabels({QStringLiteral("Cari Kodu"), QStringLiteral("Ünvanı"), QStringLiteral("Adı"), QStringLiteral("Soyadı")});
    // A failed search empties m_rows too, since the grid is already cleared and the rows of the
    // earlier search no longer match it.
    if (!shell::runShowingErrors(m_prompt, [this] { m_rows = searchSuppliers(m_conn, m_search->text()); }))
        m_rows.clear();
    for (const QVariantMap &r : std::as_const(m_rows))
        model->appendRow({new QStandardItem(r.value(QStringLiteral("CARIKODU")).toString()),
                          new QStandardItem(r.value(QStringLiteral("UNVANI")).toString()),
                          new QStandardItem(r.value(QStringLiteral("ADI")).toString()),
                          new QStandardItem(r.value(QStringLiteral("SOYADI")).toString())});
}

// Ignores a row outside the list, leaving the dialog open. m_chosen is set before accept() because
// the caller reads it once exec() returns; closing the dialog any other way leaves it at 0.
void SupplierSearchDialog::chooseRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_chosen = supplierKeyText(m_rows[row].value(QStringLiteral("BLRSKODU"))).toLongLong();
    accept();
}

// --- groups ---

SupplierGroupsDialog::SupplierGroupsDialog(SupplierGroupsLogic &logic, QWidget *parent)
    : RecordDialog(logic, shell::RecordCaptions::of(shell::CaptionSet::Short),
                   {{QStringLiteral("BLCGKODU"), QStringLiteral("Sıra No")},
                    {QStringLiteral("GRUP_ADI"), QStringLiteral("Adı")},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
                   parent)
{
    // This dialog replaces no command, so its tool bar works on the groups' logic in the standard
    // way of the base class.
    setWindowTitle(groupsScreen());
    auto *editors = new QWidget(this);
    auto *form = new QFormLayout(editors);
    auto *id = idEditor(90, editors);
    auto *name = textEditor(25, editors);
    auto *description = textEditor(100, editors);
    form->addRow(QStringLiteral("Sıra No"), id);
    form->addRow(QStringLiteral("Adı"), name);
    form->addRow(QStringLiteral("Açıklama"), description);
    // The names tie each editor to the same columns that the list passed to the base class shows,
    // so a renamed column has to change in both places.
    binder().bind(QStringLiteral("BLCGKODU"), id);
    binder().bind(QStringLiteral("GRUP_ADI"), name);
    binder().bind(QStringLiteral("ACIKLAMA"), description);
    build(groupsScreen(), editors, name, QSize(640, 480));
}

}  // namespace suppliers
