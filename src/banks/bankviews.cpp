/*
 * Builds the dialogs for bank cards, for movements and for a single transfer, each working through
 * a logic object it owns. The first two extend RecordDialog and hand it an already opened logic,
 * their columns and their editors. The card dialog leads to the movement screen through the screen
 * registry, and the session carries the operation kind and the account number that MovementDialog
 * reads while it is constructed. TransferDialog works in two steps: its constructor makes only the
 * buttons, and start() must open the logic and build the fields before the dialog is shown.
 */
#include "bankviews.h"

#include "session/prompt.h"
#include "session/session.h"
#include "shell/focus.h"
#include "shell/format.h"
#include "shell/recordmodel.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace banks {

namespace {

shell::RecordCaptions toolCaptions()
{ return shell::RecordCaptions::of(shell::CaptionSet::Entry); }

// A null amount shows as an empty box, which keeps it apart from a real zero.
QString moneyText(const QVariant &v) { return v.isNull() ? QString() : shell::formatMoney(v.toDouble()); }

using shell::ChoiceDelegate;

QList<ChoiceDelegate::Choice> described(const QList<QPair<QString, QString>> &items)
{
    QList<ChoiceDelegate::Choice> out;
    for (const auto &[value, description] : items)
        out.append({value, description});
    return out;
}

// Typed names keep what was typed; a list to pick from is taken at once, a new row's cell
// opening on the first choice.
constexpr ChoiceDelegate::Options typed{.editable = true};
constexpr ChoiceDelegate::Options picked{.commitOnChoose = true, .offerFirst = true};

// The text can still be focused, selected and copied; callers that want the box out of the tab
// order set NoFocus themselves.
QLineEdit *readOnlyEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

}  // namespace

// --- "Banka İşlemleri" ---

BankCardDialog::BankCardDialog(shell::ScreenContext &context)
    : BankCardDialog(context, shell::openedLogic(std::make_unique<BankCardLogic>(context.conn, context.prompt)))
{
}

// The base class is constructed before m_logic, so it receives *logic while the parameter still
// owns the object. The later move hands over the pointer without moving the object, so the base's
// reference stays valid. The context is kept by reference and must outlive the dialog.
BankCardDialog::BankCardDialog(shell::ScreenContext &context, std::unique_ptr<BankCardLogic> logic)
    : RecordDialog(*logic, toolCaptions(),
                   {{QStringLiteral("SIRA"), QStringLiteral("Sıra")},
                    {QStringLiteral("BANKANO"), QStringLiteral("Banka No")},
                    {QStringLiteral("BANKAAD"), QStringLiteral("Banka Adı")},
                    {QStringLiteral("SUBE"), QStringLiteral("Şube")},
                    {QStringLiteral("HESAPNO"), QStringLiteral("Hesap No")},
                    {QStringLiteral("TELNO"), QStringLiteral("Tel No")},
                    {QStringLiteral("FAX"), QStringLiteral("Fax")},
                    {QStringLiteral("MUDURAD"), QStringLiteral("Müdür Adı")}},
                   context.parent),
      m_context(context),
      m_logic(std::move(logic))
{
    setWindowTitle(QStringLiteral("Banka İşlemleri"));
    setObjectName(QStringLiteral("frmbanka"));

    // One menu serves both the toolbar and the right click on the dialog.
    QMenu *movementMenu = toolBar()->addMenu(QStringLiteral("Hareket"));
    toolBar()->addCommand(QStringLiteral("Para Yatırma"), [this] { openMovements(Deposit); }, movementMenu);
    toolBar()->addCommand(QStringLiteral("Para Çekme"), [this] { openMovements(Withdrawal); }, movementMenu);
    // Without this policy customContextMenuRequested would not be emitted. The signal gives a
    // position within the dialog, while exec() expects screen coordinates, hence mapToGlobal()
    // below.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, movementMenu](const QPoint &at) { movementMenu->exec(mapToGlobal(at)); });

    auto *editors = new QWidget(this);
    auto *form = new QFormLayout;
    // Pairs of database column and label. The column also becomes the editor's object name, and
    // the labels hold Turkish letters, so they are read as UTF-8.
    const QList<QPair<const char *, const char *>> fields = {
        {"BANKANO", "Banka No"},   {"BANKAAD", "Banka Adı"},         {"SUBE", "Şubesi"},
        {"HESAPNO", "Hesap No"},   {"TELNO", "Telefon No"},          {"FAX", "Fax No"},
        {"MUDURAD", "Müdür Adı"},  {"BORCHESAP", "Muh.Borç Hesabı"}, {"ALACAKHESAP", "Muh.Alacak Hesabı"},
        {"NOT", "Notlar"},
    };
    // Ends up as the BANKANO editor, the first pair of the list.
    QLineEdit *first = nullptr;
    for (const auto &e : fields) {
        auto *edit = new QLineEdit(editors);
        edit->setObjectName(QString::fromLatin1(e.first));
        form->addRow(QString::fromUtf8(e.second), edit);
        binder().bind(QString::fromLatin1(e.first), edit);
        if (!first)
            first = edit;
    }

    auto *totals = new QGroupBox(QStringLiteral("Hareket Detayları"), editors);
    auto *totalsForm = new QFormLayout(totals);
    // The class gives these three pointers no initial value and currentShown() writes through
    // them, so they must be created before anything can call it. They are not bound to the record,
    // since they hold computed totals.
    m_debit = readOnlyEdit(totals);
    m_credit = readOnlyEdit(totals);
    m_remaining = readOnlyEdit(totals);
    for (QLineEdit *e : {m_debit, m_credit, m_remaining}) {
        e->setAlignment(Qt::AlignRight);
        // Keeps Tab from stopping at boxes that cannot be edited.
        e->setFocusPolicy(Qt::NoFocus);
    }
    totalsForm->addRow(QStringLiteral("Borç Toplam"), m_debit);
    totalsForm->addRow(QStringLiteral("Alacak Toplam"), m_credit);
    totalsForm->addRow(QStringLiteral("Kalan"), m_remaining);

    // The fields and the totals share the width 2 to 1; the totals stay at the top instead of
    // stretching to the height of the form.
    auto *top = new QHBoxLayout(editors);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(form, 2);
    top->addWidget(totals, 1, Qt::AlignTop);

    build(QStringLiteral("Banka Kart Tanımı"), editors, first, QSize(900, 580));
}

// Refreshes what the binder does not cover: the focus for a new card and the totals. A new card
// starts at its bank number.
void BankCardDialog::currentShown()
{
    if (m_logic->state() == shell::RecordLogic::State::Insert)
        if (QWidget *first = binder().widget(QStringLiteral("BANKANO")))
            first->setFocus();
    // Called after every move and command, outside the command's own error handling.
    MovementTotals t;
    // The variable is declared outside the lambda, so when totals() fails it keeps its default
    // values and the boxes are still rewritten, instead of showing the previous card's figures.
    shell::runShowingErrors(m_context.prompt, [&] { t = m_logic->totals(); });
    m_debit->setText(moneyText(t.debit));
    m_credit->setText(moneyText(t.credit));
    m_remaining->setText(moneyText(t.remaining));
}

// Returns the formatted texts as displayed, with an empty string for a null total.
QStringList BankCardDialog::totalsShown() const { return {m_debit->text(), m_credit->text(), m_remaining->text()}; }

// The logic prepares the session first and may refuse, in which case no screen is opened. Both
// paths end in showCurrent(), since preparing or editing movements can change what this dialog has
// to show.
void BankCardDialog::openMovements(const QString &kind)
{
    if (!m_logic->prepareMovements(m_context.session, kind)) {
        showCurrent();
        return;
    }
    // This context lives only during the call, with this dialog as the parent. MovementDialog
    // takes what it needs from it while constructing and must not keep a reference to it.
    shell::ScreenContext ctx{m_context.conn, m_context.session, m_context.settings, m_context.prompt, this};
    shell::ScreenRegistry::instance().open(QStringLiteral("Banka Hareket"), ctx, shell::Command{});
    showCurrent();
}

// --- "Banka Hareket" / "Banka Hareketleri" ---

namespace {

// Both layouts show the same data in a different order. With one account the bank number is fixed;
// across all accounts it can be picked, and a currency column is added. The constructor looks
// columns up by name, so a column given a delegate there must exist here.
QList<shell::RecordListModel::Column> movementColumns(const MovementLogic &logic, bool perAccount)
{
    using K = shell::RecordListModel::Kind;
    QList<shell::RecordListModel::Column> columns;
    columns.append({QStringLiteral("ODETAR"), QStringLiteral("Ödeme Tarihi"), K::Date, true});
    if (perAccount) {
        columns.append({QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), K::Text, false});
        columns.append({QStringLiteral("ADSOYAD"), QStringLiteral("Ad Soyad"), K::Text, true});
        columns.append({QStringLiteral("BANKANO"), QStringLiteral("Banka No"), K::Text, false});
    } else {
        columns.append({QStringLiteral("ADSOYAD"), QStringLiteral("Adı Soyadı"), K::Text, true});
        columns.append({QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), K::Text, false});
        columns.append({QStringLiteral("BANKANO"), QStringLiteral("Banka No"), K::Text, true});
    }
    columns.append({QStringLiteral("ACIKLAMA"), QStringLiteral("Ödeme Adı"), K::Text, true});
    columns.append({QStringLiteral("DEKONT"), QStringLiteral("Dekont No"), K::Text, true});
    // The logic decides which amount column is shown and under which caption, so the grid has only
    // one.
    columns.append({logic.amountColumn(), logic.amountCaption(), K::Money, true});
    if (!perAccount)
        columns.append({QStringLiteral("PARABIRIMI"), QStringLiteral("Birimi"), K::Text, true});
    return columns;
}

}  // namespace

// The session's OperationKind, and for one account its SelectedBankNo, must be set before this
// runs, because they are read here once. Without perAccount a null string is passed in place of
// the number.
MovementDialog::MovementDialog(shell::ScreenContext &context, bool perAccount)
    : MovementDialog(context, perAccount,
                     shell::openedLogic(std::make_unique<MovementLogic>(context.conn, context.prompt, context.session.OperationKind,
                                                            perAccount ? context.session.SelectedBankNo : QString())))
{
}

MovementDialog::MovementDialog(shell::ScreenContext &context, bool perAccount, std::unique_ptr<MovementLogic> logic)
    : RecordDialog(*logic, toolCaptions(), movementColumns(*logic, perAccount), context.parent), m_logic(std::move(logic))
{
    setWindowTitle(perAccount ? QStringLiteral("Banka Hareket") : QStringLiteral("Banka Hareketleri"));

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    // The card is read once here and its boxes are not bound, so they do not follow later changes.
    if (perAccount) {
        // The account's own card, for reference.
        const QVariantMap card = m_logic->bankCard();
        auto *box = new QGroupBox(body);
        auto *form = new QFormLayout(box);
        const QList<QPair<const char *, const char *>> fields = {
            {"BANKANO", "Banka No"}, {"BANKAAD", "Banka Adı"},          {"SUBE", "Şubesi"},
            {"MUDURAD", "Müdür Adı"}, {"BORCHESAP", "Muh.Borç Hesabı"}, {"ALACAKHESAP", "Muh.Alacak Hesabı"},
        };
        for (const auto &f : fields) {
            QLineEdit *e = readOnlyEdit(box);
            e->setText(card.value(QString::fromLatin1(f.first)).toString());
            e->setFocusPolicy(Qt::NoFocus);
            form->addRow(QString::fromUtf8(f.second), e);
        }
        layout->addWidget(box);
    }

    QTableView *grid = this->grid();
    shell::RecordListModel *model = this->model();
    // A single click or plain typing only moves between cells; a double click or the platform's
    // edit key opens the editor.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A movement always has its date; an impossible one is refused, never moved to a neighbour.
    grid->setItemDelegateForColumn(model->columnOf(QStringLiteral("ODETAR")),
                                   new shell::DateDelegate(context.prompt, grid, true));
    // A view does not take ownership of a column's delegate, so each one gets the grid as its
    // parent and is deleted with it.
    grid->setItemDelegateForColumn(model->columnOf(QStringLiteral("ACIKLAMA")),
                                   new ChoiceDelegate(m_logic->paymentTypeNames(), typed, grid));
    // Bank and currency choices are collected once, while the dialog is built. A card added
    // afterwards is offered only when the dialog is opened again.
    if (!perAccount) {
        grid->setItemDelegateForColumn(model->columnOf(QStringLiteral("BANKANO")),
                                       new ChoiceDelegate(described(bankChoices(context.conn)), picked, grid));
        grid->setItemDelegateForColumn(model->columnOf(QStringLiteral("PARABIRIMI")),
                                       new ChoiceDelegate(currencies(), picked, grid));
        // After the bank is chosen the slip number comes next.
        connect(grid->itemDelegateForColumn(model->columnOf(QStringLiteral("BANKANO"))),
                &QAbstractItemDelegate::closeEditor, this, [grid, model] {
                    // Goes by the model's current row. Without a current row the index is invalid
                    // and the selection stays where it is.
                    const QModelIndex at = model->index(model->currentRow(), model->columnOf(QStringLiteral("DEKONT")));
                    if (at.isValid())
                        grid->setCurrentIndex(at);
                });
    }
    layout->addWidget(grid, 1);
    // Lets the dialog redraw the current record when the model has read its rows again on its own.
    connect(model, &shell::RecordListModel::rowsReread, this, &MovementDialog::showCurrent);
    build(body, grid, QSize(860, 520));
}

// --- "Banka İşlemi" ---

TransferDialog::TransferDialog(shell::ScreenContext &context)
    : QDialog(context.parent), m_prompt(context.prompt), m_logic(context.conn, context.prompt, context.session)
{
    setWindowTitle(QStringLiteral("Banka İşlemi"));
    auto *layout = new QVBoxLayout(this);
    // An empty placeholder that keeps the fields' place above the buttons; start() fills it,
    // because the fields bind to a record that exists only once the logic is open.
    m_formPlace = new QWidget(this);
    layout->addWidget(m_formPlace);

    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Kaydet"), this);
    auto *remove = new QPushButton(QStringLiteral("Sil"), this);
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(remove);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Buttons in a QDialog are auto-default, so Enter in a field would press one of them. Here
    // Enter has to move to the next field, which start() installs.
    save->setAutoDefault(false);
    remove->setAutoDefault(false);
    cancel->setAutoDefault(false);

    // The date and the amount are checked before anything is saved, and each failure leaves the
    // dialog open.
    connect(save, &QPushButton::clicked, this, [this] {
        // A date box still holding an impossible date would save the date it showed before.
        if (!shell::checkedEditsAccept(this))
            return;
        // Leaving the amount box may already have refused this text and left it standing, so it is
        // tried again before saving.
        if (!commitAmount()) {
            m_amount->setFocus();
            return;
        }
        if (m_logic.save()) {
            accept();
            return;
        }
        // After a refused save the fields show the record's values again, and the user continues
        // at the bank.
        load();
        m_bank->setFocus();
    });
    // The dialog closes only when the logic reports the removal as done.
    connect(remove, &QPushButton::clicked, this, [this] {
        if (m_logic.remove())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_logic.cancel();
        reject();
    });
}

// Until this succeeds m_binder is null and m_bank and m_amount are unset, though the Save button
// uses them. On failure it returns before any field is created.
bool TransferDialog::start()
{
    if (!m_logic.open())
        return false;
    m_binder = new shell::RecordBinder(m_logic.record(), this);
    auto *form = new QFormLayout(m_formPlace);

    auto *date = new shell::NullableDateEdit(m_formPlace);
    date->setPrompt(&m_prompt);
    form->addRow(QStringLiteral("İşlem Tarihi"), date);
    m_binder->bind(QStringLiteral("ODETAR"), date);

    auto *kind = new QComboBox(m_formPlace);
    kind->addItems(transferKinds());
    form->addRow(QStringLiteral("İşlem Tipi"), kind);
    m_binder->bind(QStringLiteral("ISLEMAD"), kind);

    QLineEdit *name = readOnlyEdit(m_formPlace);
    form->addRow(QStringLiteral("Ödeme Adı"), name);
    m_binder->bind(QStringLiteral("ACIKLAMA"), name);

    // Not bound to the record, because the text shown differs from the value stored: number 12
    // with the name Merkez shows as "12 - Merkez" and stores 12. The blank entry at index 0 means
    // no bank, and load() relies on that position.
    m_bank = new QComboBox(m_formPlace);
    m_bank->addItem(QString(), QString());
    for (const auto &b : bankChoices(m_logic.record().connection()))
        m_bank->addItem(b.first + QStringLiteral(" - ") + b.second, b.first);
    form->addRow(QStringLiteral("Banka"), m_bank);
    // activated() is emitted only for a choice by the user, so setting the index in load() does
    // not write back to the record.
    connect(m_bank, &QComboBox::activated, this,
            [this](int at) { m_logic.setValue(QStringLiteral("BANKANO"), m_bank->itemData(at).toString()); });

    for (const auto &f : QList<QPair<const char *, const char *>>{{"SUBE", "Şubesi"}, {"HESAPNO", "Hesap No"}, {"DEKONT", "Dekont No"}}) {
        auto *e = new QLineEdit(m_formPlace);
        form->addRow(QString::fromUtf8(f.second), e);
        m_binder->bind(QString::fromLatin1(f.first), e);
    }

    // The amount is typed as text and has to be parsed, so it goes through commitAmount() instead
    // of the binder. The currency beside it is bound as usual.
    auto *amountRow = new QHBoxLayout;
    m_amount = new QLineEdit(m_formPlace);
    m_amount->setAlignment(Qt::AlignRight);
    auto *currency = new QComboBox(m_formPlace);
    currency->addItems(currencies());
    amountRow->addWidget(m_amount, 1);
    amountRow->addWidget(currency);
    form->addRow(QStringLiteral("Tutar"), amountRow);
    m_binder->bind(QStringLiteral("PARABIRIMI"), currency);
    // The modified mark is cleared only after the amount was stored; a refused text stays marked.
    connect(m_amount, &QLineEdit::editingFinished, this, [this] {
        if (commitAmount())
            m_amount->setModified(false);
    });

    m_name = readOnlyEdit(m_formPlace);
    m_id = readOnlyEdit(m_formPlace);
    form->addRow(QStringLiteral("Adı Soyadı"), m_name);
    form->addRow(QStringLiteral("Sıra"), m_id);
    m_binder->bind(QStringLiteral("ADSOYAD"), m_name);
    m_binder->bind(QStringLiteral("SIRA"), m_id);

    shell::EnterMovesFocus::install(this);
    // Must follow the binding and the filling of the bank list, since findData() can only find
    // entries already added.
    load();
    m_bank->setFocus();
    return true;
}

// Copies the record into the fields. A bank number missing from the list selects the blank entry,
// while the record keeps its own value.
void TransferDialog::load()
{
    m_binder->load();
    const int at = m_bank->findData(m_logic.value(QStringLiteral("BANKANO")).toString());
    m_bank->setCurrentIndex(at >= 0 ? at : 0);
    shell::showMoneyText(m_amount, m_logic, QStringLiteral("BORCTUTAR"));
}

// Stores to the same column that load() displays, so the two must be changed together.
bool TransferDialog::commitAmount()
{
    return shell::storeMoneyText(m_amount, m_logic, QStringLiteral("BORCTUTAR"), m_prompt);
}

}  // namespace banks
