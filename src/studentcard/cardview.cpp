/*
 * Builds the student card window and ties its widgets to the record logic. Each editor is bound to
 * a column name through a RecordBinder, so values reach the widgets when a record is shown.
 * currentShown then rewrites the heading and makes the three child tabs follow the student's id.
 * Prints, hand-overs and list screens first leave their values in the session and only then open
 * the preview or screen. In the constructor the tabs and editors have to exist before the groups
 * are filled and the first student is shown.
 */
#include "cardview.h"

#include "searchdialog.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "ledger/students.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/commandlook.h"
#include "shell/commands.h"
#include "shell/focus.h"
#include "shell/pictures.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"
#include "reports/view/catalogpreview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <limits>

namespace studentcard {

namespace {

// Zero keeps QLineEdit's own limit of 32767 characters. With a positive length the box takes no
// characters beyond it.
QLineEdit *lineEdit(QWidget *parent, int maxLength = 0)
{
    auto *e = new QLineEdit(parent);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// The card's number columns are INTEGER: a longer number is refused with a message, not cut.
QLineEdit *numberEdit(QWidget *parent) { return new shell::WholeNumberEdit(std::numeric_limits<qint32>::max(), parent); }

// The box is not made editable, so the user can choose only from the given values, in the order
// they are passed.
QComboBox *listBox(QWidget *parent, const QStringList &values)
{
    auto *c = new QComboBox(parent);
    c->addItems(values);
    return c;
}

const QString NothingToPrint = QStringLiteral("Yazdırılacak kayıt bulunamadı.");

}  // namespace

// ---- child tabs ----

ChildTab::ChildTab(db::Connection &conn, session::Prompt &prompt, ChildTable table, const QString &boxCaption,
                   QList<shell::RecordListModel::Column> columns, QWidget *parent)
    : QWidget(parent), m_prompt(prompt), m_logic(conn, prompt, std::move(table))
{
    // Binder, model and tool bar all work on the one m_logic. The binder has to exist before the
    // tool bar, which takes a reference to it, and before addField, which binds the editors.
    m_binder = new shell::RecordBinder(m_logic, this);
    m_model = new shell::RecordListModel(m_logic, std::move(columns), this);
    auto *layout = new QVBoxLayout(this);
    // The captions go by position: the four moves, then new, save, delete and exit. Swapping two
    // of them would put one command's name on another.
    m_toolBar = new shell::RecordToolBar(m_logic, *m_binder,
                                         {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"),
                                          QStringLiteral("Sonraki Kayıt"), QStringLiteral("Son Kayıt"), QStringLiteral("Yeni"),
                                          QStringLiteral("Kaydet"), QStringLiteral("Sil"), QStringLiteral("Çıkış")},
                                         this);
    connect(m_toolBar, &shell::RecordToolBar::moved, this, &ChildTab::refresh);
    connect(m_toolBar, &shell::RecordToolBar::exitRequested, this, &ChildTab::exitRequested);
    layout->addWidget(m_toolBar);

    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Leaving the row posts it: not with the date shown before an impossible one in its box.
        if (!shell::checkedEditsAccept(this)) {
            // The click has already moved the selection in the grid, while the logic is still on
            // its old row. The refresh selects that row again, so the grid and the editors agree.
            refresh();
            return;
        }
        // i.row() is used as the index in the logic, so the model has to list the rows in the
        // logic's own order, as refresh also assumes when it selects currentIndex().
        run([this, i] { m_logic.moveTo(i.row()); });
    });
    // The rows beside their editors, so both stay on a 768-pixel screen.
    auto *rows = new QHBoxLayout;
    rows->addWidget(m_grid, 3);
    auto *box = new QGroupBox(boxCaption, this);
    // addField casts this layout back to QFormLayout without a test, so the box must keep a layout
    // of that type.
    box->setLayout(new QFormLayout);
    m_box = box;
    rows->addWidget(box, 2);
    layout->addLayout(rows, 1);
}

// Takes an editor that may have been created without a parent. The group box becomes its owner and
// deletes it, and the binding ties it to the column of the tab's current row. Called once for each
// field while the card is being built.
void ChildTab::addField(const QString &caption, const QString &column, QWidget *editor)
{
    editor->setParent(m_box);
    static_cast<QFormLayout *>(m_box->layout())->addRow(caption, editor);
    m_binder->bind(column, editor);
}

void ChildTab::run(const std::function<void()> &command)
{
    // The logic reports refused rows itself; what is caught here is a read that failed.
    shell::runShowingErrors(m_prompt, command);
    // Runs after a failed command too, so that the tab shows where the logic really stands and not
    // where the click wanted to go.
    refresh();
}

// Moves the tab to another student's rows. The logic takes the id first, because refresh only
// displays what the logic holds. An id of 0 stands for a card without a stored student, and
// passing it on keeps the tab from showing the previous student's rows.
void ChildTab::follow(qint64 studentId)
{
    m_logic.setStudent(studentId);
    refresh();
}

void ChildTab::refresh()
{
    m_model->refresh();
    // A row is marked only while browsing with a current row. In another state, or with a negative
    // index, the selection is cleared. selectRow does not emit clicked, so this cannot lead back
    // into the click handler above.
    if (m_logic.state() == ChildRowsLogic::State::Browse && m_logic.currentIndex() >= 0)
        m_grid->selectRow(m_logic.currentIndex());
    else
        m_grid->clearSelection();
    m_binder->load();
    // With no current row and no edit under way the editors have nothing to write to, so the whole
    // box is disabled. isEditing keeps it open for the first new row of an empty list, when there
    // is no stored row to stand on yet.
    m_box->setEnabled(m_logic.isEditing() || m_logic.currentIndex() >= 0);
}

// ---- the card ----

StudentCardDialog::StudentCardDialog(shell::ScreenContext &context)
    : StudentCardDialog(context, std::make_unique<StudentCardLogic>(context.conn, context.session, context.prompt))
{
}

// The other constructor delegates here with a finished logic, because the base class needs a
// reference to it before a member of this class exists. The base is initialised first, while the
// parameter still owns the object; the pointer is moved into m_ownLogic afterwards. The move does
// not relocate the object, so the reference held by the base stays valid. m_ownLogic must stay
// declared before m_logic, which refers to what it owns.
StudentCardDialog::StudentCardDialog(shell::ScreenContext &context, std::unique_ptr<StudentCardLogic> logic)
    : RecordDialog(*logic,
                   {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
                    QStringLiteral("Son Kayıt"), QStringLiteral("Yeni"), QStringLiteral("Bilgileri Kaydet"),
                    QStringLiteral("Kayıt Sil"), QStringLiteral("Kapat")},
                   context.parent),
      m_ctx(context),
      m_ownLogic(std::move(logic)),
      m_logic(*m_ownLogic),
      m_binder(&binder())
{
    setObjectName(QStringLiteral("frmkart"));
    setWindowTitle(cardCaption());
    // The heading is made of these two columns, so an edit of either rewrites it at once instead
    // of waiting for a save. Edits of other columns leave it alone.
    connect(m_binder, &shell::RecordBinder::edited, this, [this](const QString &column) {
        if (column == QLatin1String("ADI") || column == QLatin1String("SOYADI"))
            m_heading->setText(m_logic.heading());
    });

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *menu = new QMenuBar(this);

    shell::RecordToolBar *tools = toolBar();
    // Replaces the tool bar's own New so that the cursor lands in the number box, on the first
    // tab, as soon as the new card is open.
    tools->replace(shell::RecordCommand::New, [this] {
        m_logic.newRecord();
        focusNumber();
    });
    // Editors that check their text are asked first. If one refuses, for example an impossible
    // date, nothing is saved and the record stays open for correction.
    tools->replace(shell::RecordCommand::Save, [this] {
        if (shell::checkedEditsAccept(this))
            m_logic.save();
    });
    tools->insertCommand(QStringLiteral("Yeni"), QStringLiteral("Kayıt Arama"), [this] { searchStudent(); });
    tools->addCommand(QStringLiteral("Öğrenci Bilgilerini Yazdır"), [this] { print(CardReport::InfoCard); });
    QAction *close = tools->action(QStringLiteral("Kapat"));

    QMenu *ops = menu->addMenu(QStringLiteral("İşlemler"));
    // The menu takes the tool bar's own action rather than a second one, so both places share its
    // command and its enabled state.
    ops->addAction(tools->action(QStringLiteral("Yeni")));
    ops->addAction(tools->action(QStringLiteral("Bilgileri Kaydet")));
    // The menu words delete and search differently from the tool bar, so these two are actions of
    // their own. The captions must stay different: action() looks in the tool bar first and would
    // return its action for a shared caption.
    ops->addAction(addAction(QStringLiteral("Üye Kaydını Sil"), [this] { m_logic.deleteRecord(); }));
    ops->addAction(addAction(QStringLiteral("Kayıt Arama..."), [this] { searchStudent(); }));
    ops->addAction(close);
    const std::pair<QString, Handover> handovers[] = {{QStringLiteral("Aile Giriş İşlemi"), Handover::Family},
                                                      {QStringLiteral("Öğrenci Ödeme Giriş İşlemi"), Handover::Payment},
                                                      {QStringLiteral("Öğrenci Borç Giriş İşlemi"), Handover::Debit},
                                                      {QStringLiteral("Tahakkuk İşlemi (Borç-Ödeme-Faiz)"), Handover::Accrual}};
    for (const auto &[caption, kind] : handovers) {
        // Before C++20 a lambda could not capture a structured binding by its name, hence the
        // plain copy. Held by value it also outlives the local array, which is gone when the
        // action is triggered.
        const Handover k = kind;
        QAction *a = addAction(caption, [this, k] { handOver(k); });
        // The screen it opens comes with its own subsystem; until then the command is disabled.
        a->setEnabled(shell::ScreenRegistry::instance().has(handoverScreen(k)));
        // These four go on the menu bar itself, beside its drop-down menus, and not into one of
        // them.
        menu->addAction(a);
    }
    QMenu *reports = menu->addMenu(QStringLiteral("Raporlar {Dökümler}"));
    const std::pair<QString, CardReport> menuPrints[] = {
        {QStringLiteral("Öğrenci Bilgileri Yazdır"), CardReport::InfoCard},
        {QStringLiteral("Öğrenci Kişisel Bilgiler Formu"), CardReport::PersonalForm},
        {QStringLiteral("Öğrencinin Geçirdiği Kaza Listesi"), CardReport::Accidents},
        {QStringLiteral("Öğrencinin Kullandığı İlaçların Listesi"), CardReport::Medicines},
        {QStringLiteral("Öğrenci Gelişim Tablosu"), CardReport::Development}};
    for (const auto &[caption, kind] : menuPrints) {
        const CardReport k = kind;
        reports->addAction(addAction(caption, [this, k] { print(k); }));
    }
    reports->addSeparator();
    // Each number is the mode that openList writes to the session before it opens the one list
    // screen. The numbers do not follow the order of the menu, so a new entry needs the mode of
    // its list and not the next position.
    const std::pair<QString, int> lists[] = {
        {QStringLiteral("Öğrenci Listesi"), 6},          {QStringLiteral("Öğrenci Fihrist Listesi"), 1},
        {QStringLiteral("Öğrenci Hazirun Listesi"), 2},  {QStringLiteral("Öğrenci Telefon Listesi"), 3},
        {QStringLiteral("Öğrenci Ev Adresi Listesi"), 4}, {QStringLiteral("Veli İş Adresi Listesi"), 5},
        {QStringLiteral("Öğrenci Doğum Tarihi Listesi"), 12}, {QStringLiteral("Veli Evlilik Yıldönümü Listesi"), 13},
        {QStringLiteral("Adres Etiket Listesi"), 10}};
    // The lists share one screen, so a single test enables or disables all of them. findCommand
    // may return null, which is tested before the pointer is used.
    const shell::Command *listCommand = shell::findCommand(QStringLiteral("Öğrenci Listesi"));
    const bool listsBuilt = listCommand && shell::ScreenRegistry::instance().has(listCommand->screen);
    for (const auto &[caption, mode] : lists) {
        const int m = mode;
        QAction *a = addAction(caption, [this, m] { openList(m); });
        a->setEnabled(listsBuilt);
        reports->addAction(a);
    }

    m_heading = new QLabel(this);
    QFont f = m_heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    m_heading->setFont(f);
    layout->addWidget(m_heading);

    m_tabs = new QTabWidget(this);
    // buildGeneralTab creates m_groups and m_nameSearch besides the bound editors. fillGroups uses
    // m_groups without a test, so the tabs must be built before the first fill further down.
    m_tabs->addTab(shell::scrollable(buildGeneralTab()), QStringLiteral("Genel Özellikler"));
    m_tabs->addTab(shell::scrollable(buildPersonalTab()), QStringLiteral("Kişisel Bilgileri"));

    using C = shell::RecordListModel::Column;
    // The column list decides what the grid shows, and the addField calls after it decide what can
    // be edited. Both name columns of the same child table, so a renamed column has to change in
    // both places. The other two child tabs are built in the same way.
    m_accidents = new ChildTab(m_ctx.conn, m_ctx.prompt, ChildTable::accidents(), QStringLiteral("Kaza Bilgileri"),
                               {C{QStringLiteral("SIRAKODU"), QStringLiteral("Sıra")}, C{QStringLiteral("TARIH"), QStringLiteral("Kaza Tarihi")},
                                C{QStringLiteral("SAAT"), QStringLiteral("Kaza Saati")}, C{QStringLiteral("NEREDE"), QStringLiteral("Nerede")},
                                C{QStringLiteral("ORADAKIHOCA"), QStringLiteral("Oradaki Hoca")}, C{QStringLiteral("OLAY"), QStringLiteral("Olay")},
                                C{QStringLiteral("YAPILANMUDAHALE"), QStringLiteral("Yapılan Müdahale")},
                                C{QStringLiteral("BILGIVERILEN"), QStringLiteral("Bilgi Verilen Kişi")}},
                               m_tabs);
    // Bound to a label, so the row's number can be read on the form but not typed.
    m_accidents->addField(QStringLiteral("Sıra"), QStringLiteral("SIRAKODU"), new QLabel);
    m_accidents->addField(QStringLiteral("Kaza Tarihi"), QStringLiteral("TARIH"), new shell::NullableDateEdit);
    // With the format HH:mm the box has no section for seconds, so hours and minutes are all the
    // user can enter.
    auto *time = new QTimeEdit;
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_accidents->addField(QStringLiteral("Saati"), QStringLiteral("SAAT"), time);
    m_accidents->addField(QStringLiteral("Kazanın Yaşandığı Yer"), QStringLiteral("NEREDE"), lineEdit(nullptr, 80));
    m_accidents->addField(QStringLiteral("Oradaki Hoca"), QStringLiteral("ORADAKIHOCA"), lineEdit(nullptr, 60));
    m_accidents->addField(QStringLiteral("Olay"), QStringLiteral("OLAY"), lineEdit(nullptr, 260));
    m_accidents->addField(QStringLiteral("Yapılan Müdahale"), QStringLiteral("YAPILANMUDAHALE"), lineEdit(nullptr, 260));
    m_accidents->addField(QStringLiteral("Bilgi Verilen Kişi"), QStringLiteral("BILGIVERILEN"), lineEdit(nullptr, 260));
    m_tabs->addTab(m_accidents, QStringLiteral("Geçirdiği Kazalar"));

    m_medicines = new ChildTab(m_ctx.conn, m_ctx.prompt, ChildTable::medicines(), QStringLiteral("İlaç Bilgileri"),
                               {C{QStringLiteral("ILACADI"), QStringLiteral("İlaç Adı")}, C{QStringLiteral("MIKTARI"), QStringLiteral("Miktarı")},
                                C{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
                               m_tabs);
    m_medicines->addField(QStringLiteral("İlacın Adı"), QStringLiteral("ILACADI"), lineEdit(nullptr, 150));
    // A whole number with an upper limit of 2147483647, the largest 32-bit value, whereas the
    // other two fields of this tab are free text.
    m_medicines->addField(QStringLiteral("Miktarı"), QStringLiteral("MIKTARI"), numberEdit(nullptr));
    m_medicines->addField(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), lineEdit(nullptr, 180));
    m_tabs->addTab(m_medicines, QStringLiteral("Kullandığı İlaçlar"));

    m_development = new ChildTab(m_ctx.conn, m_ctx.prompt, ChildTable::development(), QStringLiteral("Gelişim Bilgileri"),
                                 {C{QStringLiteral("TARIH"), QStringLiteral("Tarih")}, C{QStringLiteral("BOY"), QStringLiteral("Boy")},
                                  C{QStringLiteral("KILO"), QStringLiteral("Kilo")}, C{QStringLiteral("PSIKOLOG"), QStringLiteral("Doktoru")},
                                  C{QStringLiteral("GELISIM1"), QStringLiteral("Değerlendirme 1")},
                                  C{QStringLiteral("GELISIM2"), QStringLiteral("Değerlendirme 2")},
                                  C{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
                                 m_tabs);
    m_development->addField(QStringLiteral("Tarih"), QStringLiteral("TARIH"), new shell::NullableDateEdit);
    // BOY and KILO are plain text boxes, so an entry such as "112 cm" or "18,5" is taken as it is
    // typed.
    m_development->addField(QStringLiteral("Boy"), QStringLiteral("BOY"), lineEdit(nullptr, 80));
    m_development->addField(QStringLiteral("Kilo"), QStringLiteral("KILO"), lineEdit(nullptr, 60));
    m_development->addField(QStringLiteral("Doktoru"), QStringLiteral("PSIKOLOG"), lineEdit(nullptr, 100));
    m_development->addField(QStringLiteral("Değerlendirme 1"), QStringLiteral("GELISIM1"), lineEdit(nullptr, 180));
    m_development->addField(QStringLiteral("Değerlendirme 2"), QStringLiteral("GELISIM2"), lineEdit(nullptr, 180));
    m_development->addField(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), lineEdit(nullptr, 260));
    m_tabs->addTab(m_development, QStringLiteral("Gelişim Süreci"));
    // reject is virtual, so connecting QDialog::reject still calls the card's own version. Leaving
    // a child tab by its exit button therefore closes the whole card and drops an unsaved record
    // like the other ways out.
    for (ChildTab *tab : {m_accidents, m_medicines, m_development})
        connect(tab, &ChildTab::exitRequested, this, &QDialog::reject);

    layout->addWidget(m_tabs, 1);
    // Refused numbers and dates are told like every other message of the card.
    for (shell::CheckedLineEdit *e : findChildren<shell::CheckedLineEdit *>())
        e->setPrompt(&m_ctx.prompt);

    // The groups go in first: the box needs its entries before the first student's OZEL_KODU3 is
    // loaded into it. Both steps read the database, so they go through run as the commands do.
    // currentShown uses the heading and the three child tabs, which is another reason why this
    // comes after them.
    run([this] {
        fillGroups();
        m_logic.show();
    });
    build(body, field(QStringLiteral("CARIKODU")), QSize(1180, 720));
    // The local variable named layout belongs to the body and hides the method, hence this->. The
    // menu bar goes into the dialog's own layout, above its content.
    this->layout()->setMenuBar(menu);
    focusNumber();
}

StudentCardDialog::~StudentCardDialog() = default;

// The tool bar is searched first, then the actions made by addAction. An unknown caption gives
// null, so a caller has to test the result unless it knows the caption exists.
QAction *StudentCardDialog::action(const QString &caption) const
{
    QAction *a = toolBar()->action(caption);
    return a ? a : m_actions.value(caption);
}

// The caption is the key under which action() finds the result. A second action with the same
// caption takes over that key, although the first keeps working where it was placed. The command
// is copied into the connection and goes through run; with an empty function the action is created
// but does nothing when triggered.
QAction *StudentCardDialog::addAction(const QString &caption, const std::function<void()> &command)
{
    auto *a = new QAction(caption, this);
    shell::decorate(a, caption);
    if (command)
        connect(a, &QAction::triggered, this, [this, command] { run(command); });
    m_actions.insert(caption, a);
    return a;
}

QWidget *StudentCardDialog::field(const QString &column) const { return m_binder->widget(column); }

// Builds the first tab as a grid. The upper row holds the general data, the picture and the
// parent's data; below, the inner tabs span two columns, with the name search and the print
// buttons beside them. Rows with extra buttons are put together by hand, because add places a
// single editor. No values are set here: they arrive when a record is shown.
QWidget *StudentCardDialog::buildGeneralTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *general = new QGroupBox(QStringLiteral("Genel Bilgiler"), page);
    auto *gf = new QFormLayout(general);
    // The column name alone connects an editor to its field, while the caption is only the text
    // beside it. Captions may therefore repeat: "İl" stands beside EVIL in one box and beside ILI
    // in another.
    auto add = [this](QFormLayout *form, QWidget *parent, const QString &caption, const QString &column, QWidget *editor) {
        editor->setParent(parent);
        form->addRow(caption, editor);
        m_binder->bind(column, editor);
        return editor;
    };
    add(gf, general, QStringLiteral("Öğrenci No"), QStringLiteral("CARIKODU"), numberEdit(general));
    // The child rows and the student's prints are looked up by SIRA, so the card shows it in a
    // label and offers no way to type over it.
    add(gf, general, QStringLiteral("Sıra"), QStringLiteral("SIRA"), new QLabel(general));
    add(gf, general, QStringLiteral("Tc Kimlik No"), QStringLiteral("TCKIMLIKNO"), lineEdit(general, 11));
    add(gf, general, QStringLiteral("Adı"), QStringLiteral("ADI"), lineEdit(general, 25));
    add(gf, general, QStringLiteral("Soyadı"), QStringLiteral("SOYADI"), lineEdit(general, 25));
    add(gf, general, QStringLiteral("Sor. Öğretmen"), QStringLiteral("UNVANI"), lineEdit(general, 80));
    add(gf, general, QStringLiteral("Şöförü"), QStringLiteral("EVEMAIL"), lineEdit(general, 40));
    {
        auto *row = new QWidget(general);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto *cls = lineEdit(row, 300);
        h->addWidget(cls, 1);
        auto *tree = new QPushButton(QStringLiteral("..."), row);
        // The button stays out of the Tab order, and a click on it does not take the focus from
        // the editor being filled in.
        tree->setFocusPolicy(Qt::NoFocus);
        tree->setToolTip(QStringLiteral("Kat / Sınıf Seç (F4)"));
        // From the keyboard: F4 in the class box opens the tree.
        auto *key = new QShortcut(QKeySequence(Qt::Key_F4), cls, nullptr, nullptr, Qt::WidgetShortcut);
        // The shortcut has widget context: F4 opens the tree only while the class box itself has
        // the focus, and the key stays free for the other editors.
        connect(key, &QShortcut::activated, this, [this] { showClassTree(); });
        connect(tree, &QPushButton::clicked, this, [this] { showClassTree(); });
        h->addWidget(tree);
        auto *def = new QPushButton(QStringLiteral("Tanım"), row);
        def->setFocusPolicy(Qt::NoFocus);
        // Enabled only when the definition screen is registered, since openDefinition has nothing
        // else to open. The name has to be the same in both lines.
        def->setEnabled(shell::ScreenRegistry::instance().has(QStringLiteral("Kat-Sınıf Tanımlama")));
        connect(def, &QPushButton::clicked, this, [this] { openDefinition(QStringLiteral("Kat-Sınıf Tanımlama")); });
        h->addWidget(def);
        gf->addRow(QStringLiteral("Kat / Sınıf"), row);
        m_binder->bind(QStringLiteral("GRUBU"), cls);
    }
    add(gf, general, QStringLiteral("Okul Şekli"), QStringLiteral("NOT1"), listBox(general, attendancePatterns()));
    {
        auto *row = new QWidget(general);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        // Left empty here. fillGroups adds the blank entry and the group names before the first
        // student is shown, and again after a definition screen has been opened.
        m_groups = new QComboBox(row);
        h->addWidget(m_groups, 1);
        auto *def = new QPushButton(QStringLiteral("Tanım"), row);
        def->setFocusPolicy(Qt::NoFocus);
        def->setEnabled(shell::ScreenRegistry::instance().has(QStringLiteral("Grup Tanım")));
        connect(def, &QPushButton::clicked, this, [this] { openDefinition(QStringLiteral("Grup Tanım")); });
        h->addWidget(def);
        gf->addRow(QStringLiteral("Grubu"), row);
        m_binder->bind(QStringLiteral("OZEL_KODU3"), m_groups);
    }
    add(gf, general, QStringLiteral("Servis Tipi"), QStringLiteral("BELGE4"), listBox(general, shuttleTypes()));
    grid->addWidget(general, 0, 0);

    auto *pictureBox = new QGroupBox(page);
    auto *pv = new QVBoxLayout(pictureBox);
    auto *picture = new shell::PictureBox(m_ctx.prompt, shell::PictureBox::FileKind::JpegOrBitmap, pictureBox);
    picture->setMinimumSize(160, 180);
    pv->addWidget(picture, 1);
    m_binder->bind(QStringLiteral("RESIM"), picture);
    const std::pair<QString, void (shell::PictureBox::*)()> pictureCommands[] = {
        {QStringLiteral("Resim Ekle"), &shell::PictureBox::addFromFile},
        {QStringLiteral("Resim Sil"), &shell::PictureBox::clearPicture},
        {QStringLiteral("Resmi Panoya Gönder"), &shell::PictureBox::copyToClipboard},
        {QStringLiteral("Panodaki Resmi Al"), &shell::PictureBox::pasteFromClipboard}};
    for (const auto &[caption, method] : pictureCommands) {
        auto *b = new QPushButton(caption, pictureBox);
        b->setFocusPolicy(Qt::NoFocus);
        auto m = method;
        // The table pairs each caption with a method of the picture box, called here through its
        // member pointer. The picture is also the receiver of the connection, so the connection
        // ends when the picture is destroyed.
        connect(b, &QPushButton::clicked, picture, [picture, m] { (picture->*m)(); });
        pv->addWidget(b);
    }
    m_state = new QLabel(pictureBox);
    m_state->setAlignment(Qt::AlignCenter);
    pv->addWidget(m_state);
    // ISLEM appears under the picture as a label, so the card shows its value without letting the
    // user edit it there.
    m_binder->bind(QStringLiteral("ISLEM"), m_state);
    grid->addWidget(pictureBox, 0, 1);

    auto *parent = new QGroupBox(QStringLiteral("Diğer Bilgileri"), page);
    auto *pf = new QFormLayout(parent);
    add(pf, parent, QStringLiteral("Veli Adı Soyadı"), QStringLiteral("KIRACIADSOYAD"), lineEdit(parent, 50));
    add(pf, parent, QStringLiteral("Ev Adresi"), QStringLiteral("EVADRESI"), lineEdit(parent, 150));
    add(pf, parent, QStringLiteral("İlçe"), QStringLiteral("EVILCE"), lineEdit(parent, 30));
    add(pf, parent, QStringLiteral("İl"), QStringLiteral("EVIL"), lineEdit(parent, 30));
    add(pf, parent, QStringLiteral("Ev Tel"), QStringLiteral("EVTEL"), lineEdit(parent, 30));
    add(pf, parent, QStringLiteral("Mail"), QStringLiteral("E_MAIL"), lineEdit(parent, 100));
    add(pf, parent, QStringLiteral("Cep Telefonu"), QStringLiteral("EVCEP"), lineEdit(parent, 30));
    add(pf, parent, QStringLiteral("İş Tel"), QStringLiteral("ISTEL"), lineEdit(parent, 30));
    add(pf, parent, QStringLiteral("Yakınlık Derecesi"), QStringLiteral("UYELIKDURUMU"), listBox(parent, relations()));
    add(pf, parent, QStringLiteral("İş Adresi"), QStringLiteral("ISADRES"), lineEdit(parent, 100));
    add(pf, parent, QStringLiteral("Aile Hekimi"), QStringLiteral("ADA"), lineEdit(parent, 15));
    grid->addWidget(parent, 0, 2);

    auto *sub = new QTabWidget(page);
    auto *identity = new QWidget;
    auto *idf = new QFormLayout(identity);
    add(idf, identity, QStringLiteral("Seri"), QStringLiteral("KIMLIKSERI"), lineEdit(identity, 3));
    add(idf, identity, QStringLiteral("No"), QStringLiteral("KIMLIKNO"), lineEdit(identity, 15));
    add(idf, identity, QStringLiteral("Baba Adı"), QStringLiteral("BABAADI"), lineEdit(identity, 25));
    add(idf, identity, QStringLiteral("Ana Adı"), QStringLiteral("ANAADI"), lineEdit(identity, 25));
    add(idf, identity, QStringLiteral("Doğum Yeri"), QStringLiteral("DOGUMYERI"), lineEdit(identity, 25));
    add(idf, identity, QStringLiteral("Doğum Tarihi"), QStringLiteral("DOGUMTARIHI"), new shell::NullableDateEdit(identity));
    add(idf, identity, QStringLiteral("Medeni Hali"), QStringLiteral("MEDENIHALI"), listBox(identity, maritalStates()));
    add(idf, identity, QStringLiteral("Kan Grubu"), QStringLiteral("KABULSAYI"), listBox(identity, bloodGroups()));
    add(idf, identity, QStringLiteral("İl"), QStringLiteral("ILI"), lineEdit(identity, 20));
    add(idf, identity, QStringLiteral("İlçe"), QStringLiteral("ILCESI"), lineEdit(identity, 20));
    add(idf, identity, QStringLiteral("Mahalle-Köy"), QStringLiteral("MAHALLEKOY"), lineEdit(identity, 25));
    add(idf, identity, QStringLiteral("Cilt No"), QStringLiteral("CILTNO"), lineEdit(identity, 10));
    add(idf, identity, QStringLiteral("Aile Sıra No"), QStringLiteral("AILESIRANO"), lineEdit(identity, 10));
    add(idf, identity, QStringLiteral("Sıra No"), QStringLiteral("SIRANO"), lineEdit(identity, 10));
    add(idf, identity, QStringLiteral("Verildiği Yer"), QStringLiteral("VERILDIGIYER"), lineEdit(identity, 25));
    add(idf, identity, QStringLiteral("Veriliş Nedeni"), QStringLiteral("VERILISNEDENI"), listBox(identity, issueReasons()));
    add(idf, identity, QStringLiteral("Veriliş Tarihi"), QStringLiteral("VERILISTARIHI"), new shell::NullableDateEdit(identity));
    sub->addTab(identity, QStringLiteral("Öğrenci Kimlik Bilgileri"));

    auto *other = new QWidget;
    auto *of = new QFormLayout(other);
    add(of, other, QStringLiteral("Kayıt Tarihi"), QStringLiteral("BASVURUTAR"), new shell::NullableDateEdit(other));
    add(of, other, QStringLiteral("Başvuru No"), QStringLiteral("BASVURUNO"), lineEdit(other, 40));
    add(of, other, QStringLiteral("Kuruluş Tarihi"), QStringLiteral("KURULUSTAR"), new shell::NullableDateEdit(other));
    add(of, other, QStringLiteral("Çıkış Tarihi"), QStringLiteral("CIKISTAR"), new shell::NullableDateEdit(other));
    add(of, other, QStringLiteral("Çıkış Karar No"), QStringLiteral("CIKISNO"), lineEdit(other, 30));
    add(of, other, QStringLiteral("Karar No"), QStringLiteral("KARARNO"), lineEdit(other, 20));
    add(of, other, QStringLiteral("Bankası"), QStringLiteral("BANKA"), lineEdit(other, 25));
    add(of, other, QStringLiteral("Şubesi"), QStringLiteral("BELGE3"), lineEdit(other, 10));
    add(of, other, QStringLiteral("Hesap No"), QStringLiteral("HESAPNO"), lineEdit(other, 25));
    add(of, other, QStringLiteral("Vergi Dairesi"), QStringLiteral("VERGI_DAIRESI"), lineEdit(other, 30));
    add(of, other, QStringLiteral("Sicil No"), QStringLiteral("VERGI_NO"), lineEdit(other, 20));
    add(of, other, QStringLiteral("Web"), QStringLiteral("WEB"), lineEdit(other, 100));
    add(of, other, QStringLiteral("Faiz Durumu"), QStringLiteral("OZEL_KODU2"), listBox(other, interestStates()));
    // The marks the status screen's warned, sued and enforcement lists select by ("True"/"False").
    add(of, other, QString(), QStringLiteral("BELGE7"), new QCheckBox(QStringLiteral("İhtar Edildi")));
    // The form's own caption stays empty because the check box carries the text itself.
    add(of, other, QString(), QStringLiteral("BELGE5"), new QCheckBox(QStringLiteral("Dava Edildi")));
    add(of, other, QString(), QStringLiteral("BELGE6"), new QCheckBox(QStringLiteral("İcraya Verildi")));
    sub->addTab(other, QStringLiteral("Öğrenci Diğer Bilgiler"));

    auto *notes = new QTextEdit;
    // OZELNOT is kept with its formatting, so the editor accepts rich text. cardReport reduces the
    // same field to plain text before it prints.
    notes->setAcceptRichText(true);
    m_binder->bind(QStringLiteral("OZELNOT"), notes);
    sub->addTab(notes, QStringLiteral("Özel Notlar"));
    grid->addWidget(sub, 1, 0, 1, 2);

    auto *side = new QWidget(page);
    auto *sv = new QVBoxLayout(side);
    auto *searchLabel = new QLabel(QStringLiteral(" Ad Soyad Arama"), side);
    m_nameSearch = new QLineEdit(side);
    // Typed on past the name columns' width, every key said the text does not fit.
    m_nameSearch->setMaxLength(ledger::StudentNameLength);
    searchLabel->setBuddy(m_nameSearch);
    // textChanged fires at each change of the text, so the filter follows the typing without
    // Enter, and emptying the box counts as a change too. The text is copied into the inner
    // lambda, which hands it to the logic.
    connect(m_nameSearch, &QLineEdit::textChanged, this, [this](const QString &t) { run([this, t] { m_logic.setNameFilter(t); }); });
    sv->addWidget(searchLabel);
    sv->addWidget(m_nameSearch);
    const std::pair<QString, CardReport> buttonPrints[] = {
        {QStringLiteral("Öğrenci Cari Hesap Ekstresi"), CardReport::Statement},
        {QStringLiteral("Öğrenci Ödeme Raporu"), CardReport::PaymentReport},
        {QStringLiteral("Aile Katılım Soru Formu Yazdır "), CardReport::FamilyForm},
        {QStringLiteral("Başvuru Formu Yazdır"), CardReport::ApplicationForm},
        {QStringLiteral("Veli Sözleşmesi Yazdır"), CardReport::ParentContract},
        {QStringLiteral("Öğrenci Kayıt Sözleşmesi"), CardReport::RegistrationContract}};
    for (const auto &[caption, kind] : buttonPrints) {
        auto *b = new QPushButton(caption, side);
        b->setFocusPolicy(Qt::NoFocus);
        // The button only triggers an action, so these prints go through run like those in the
        // menu and action() can find them. The caption is the key exactly as written, including
        // the blank at the end of "Aile Katılım Soru Formu Yazdır ".
        QAction *a = addAction(caption, [this, k = kind] { print(k); });
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        sv->addWidget(b);
    }
    const std::pair<QString, QString> documents[] = {{QStringLiteral("Öğrenci Tanıma Formu Yazdır"), QStringLiteral("OFORMU.doc")},
                                                     {QStringLiteral("Acil Durumlarda Başvuru Formu Yazdır"), QStringLiteral("ADURUMFORMU.doc")}};
    for (const auto &[caption, file] : documents) {
        auto *b = new QPushButton(caption, side);
        const QString name = file;
        // These two open finished files from the data folder, not reports. They need no stored
        // student, so they go past print and its test of the id, and they are not entered in
        // m_actions.
        connect(b, &QPushButton::clicked, this, [this, name] { openDocument(name); });
        sv->addWidget(b);
    }
    sv->addStretch(1);
    grid->addWidget(side, 1, 2);
    return page;
}

// Builds the second tab in the same manner as the first: it creates the editors and binds them,
// and the values come with the record. Its editors are part of the same record, so the card's one
// Save covers both tabs.
QWidget *StudentCardDialog::buildPersonalTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto add = [this](QFormLayout *form, QWidget *parent, const QString &caption, const QString &column, QWidget *editor) {
        editor->setParent(parent);
        form->addRow(caption, editor);
        m_binder->bind(column, editor);
    };
    auto *detail = new QGroupBox(QStringLiteral("Detay Bilgileri"), page);
    auto *df = new QFormLayout(detail);
    add(df, detail, QStringLiteral("Doğduğu Hastane"), QStringLiteral("DOGDUGUHASTANE"), lineEdit(detail, 140));
    add(df, detail, QStringLiteral("Doğum Şekli"), QStringLiteral("DOGUMSEKLI"), lineEdit(detail, 40));
    add(df, detail, QStringLiteral("Kilo"), QStringLiteral("KILO"), lineEdit(detail, 15));
    add(df, detail, QStringLiteral("Boy"), QStringLiteral("BOY"), lineEdit(detail, 15));
    add(df, detail, QStringLiteral("Yürüme Yaşı"), QStringLiteral("YURUMEYASI"), numberEdit(detail));
    add(df, detail, QStringLiteral("Konuşma Yaşı"), QStringLiteral("KONUSMAYASI"), numberEdit(detail));
    add(df, detail, QStringLiteral("Tuvalet Eğitim Yaşı"), QStringLiteral("TUVEGYAS"), numberEdit(detail));
    add(df, detail, QStringLiteral("Beslenme Şekli"), QStringLiteral("BESLENMESEKLI"), lineEdit(detail, 140));
    add(df, detail, QStringLiteral("Rahatsızlıkları"), QStringLiteral("RAHATSIZLIKLARI"), lineEdit(detail, 80));
    add(df, detail, QStringLiteral("Kronik Hastalıkları"), QStringLiteral("KRONIKHASTA"), lineEdit(detail, 50));
    add(df, detail, QStringLiteral("Kullandığı Protez"), QStringLiteral("KULLANDIGIPROTEZ"), lineEdit(detail, 50));
    add(df, detail, QStringLiteral("Fobileri"), QStringLiteral("FOBILERI"), lineEdit(detail, 50));
    add(df, detail, QStringLiteral("Geçirdiği Ameliyatlar?"), QStringLiteral("GECIRDIGIAMELIYAT"), lineEdit(detail, 50));
    add(df, detail, QStringLiteral("Diğer Çocuklarla Etklşm."), QStringLiteral("DIGERCOCUK"), lineEdit(detail, 50));
    // Spans two grid rows, so that the personal data and the food boxes can stand one above the
    // other beside it. The survey then takes the full width in the third row.
    grid->addWidget(detail, 0, 0, 2, 1);

    auto *personal = new QGroupBox(QStringLiteral("Kişisel Bilgileri"), page);
    auto *pf = new QFormLayout(personal);
    add(pf, personal, QStringLiteral("Kiminle Yaşıyor?"), QStringLiteral("KIMLEYASIYOR"), lineEdit(personal, 30));
    add(pf, personal, QStringLiteral("Çocuğa Kim Bakıyor?"), QStringLiteral("COCUKAKIMBAK"), lineEdit(personal, 30));
    add(pf, personal, QStringLiteral("Nereden Geliyor?"), QStringLiteral("NEREDENGELIYOR"), lineEdit(personal, 30));
    add(pf, personal, QStringLiteral("Okula Kim Getiriyor?"), QStringLiteral("OKULAKIMGETIRIYOR"), lineEdit(personal, 30));
    add(pf, personal, QStringLiteral("Daha Önce Gittiği Kurum"), QStringLiteral("ONCEKIKURUM"), lineEdit(personal, 50));
    add(pf, personal, QStringLiteral("Ailenin Toplam Geliri"), QStringLiteral("AILETOPLAMGELIR"), lineEdit(personal, 30));
    add(pf, personal, QStringLiteral("Oda Sayısı"), QStringLiteral("ODASAYISI"), lineEdit(personal, 50));
    add(pf, personal, QStringLiteral("Oturduğu Ev Kira mı?"), QStringLiteral("OTURDUGUEVKIRAMI"), lineEdit(personal, 30));
    add(pf, personal, QStringLiteral("Anne Öz mü?"), QStringLiteral("ANNEOZMU"), lineEdit(personal, 30));
    add(pf, personal, QStringLiteral("Baba Öz mü?"), QStringLiteral("BABAOZMU"), lineEdit(personal, 30));
    grid->addWidget(personal, 0, 1);

    auto *foods = new QWidget(page);
    auto *fv = new QHBoxLayout(foods);
    fv->setContentsMargins(0, 0, 0, 0);
    for (const auto &[caption, column] : {std::pair{QStringLiteral("Sevdiği Yemekler"), QStringLiteral("SEVDIGIYEMEK")},
                                          std::pair{QStringLiteral("Sevmediği Yemekler"), QStringLiteral("SEVMEDIGIYEMEK")}}) {
        auto *box = new QGroupBox(caption, foods);
        auto *bl = new QVBoxLayout(box);
        // Several lines of plain text, with no maximum length set here, unlike the line editors
        // around them.
        auto *text = new QPlainTextEdit(box);
        bl->addWidget(text);
        m_binder->bind(column, text);
        fv->addWidget(box);
    }
    grid->addWidget(foods, 1, 1);

    auto *survey = new QGroupBox(QStringLiteral("Mini Anket"), page);
    auto *sg = new QGridLayout(survey);
    // These are the same eight columns that printSurveyAsBoxes turns into ticked or empty boxes. A
    // question added here needs its column there as well, or a form that prints it shows the
    // stored word.
    const std::pair<QString, QString> checks[] = {
        {QStringLiteral("Davranış Bozukluğu Var mı?"), QStringLiteral("DAVRANISBOZUKLUGU")},
        {QStringLiteral("Konuşma Bozukluğu Var mı?"), QStringLiteral("KONUSMABOZUKLUGU")},
        {QStringLiteral("Sağlık Sigortası Var mı?"), QStringLiteral("SAGLIKSIGORTASI")},
        {QStringLiteral("Yürüme Bozukluğu Var mı?"), QStringLiteral("YURUMEBOZUKLUGU")},
        {QStringLiteral("Anne Baba Beraber mi?"), QStringLiteral("ANNEBABABERABER")},
        {QStringLiteral("Kendisine Ait Odası Var mı?"), QStringLiteral("KENDINEAITODA")},
        {QStringLiteral("Alerjisi Var mı?"), QStringLiteral("ALERJISI")},
        {QStringLiteral("Görme Bozukluğu Var mı?"), QStringLiteral("GORME")}};
    int i = 0;
    for (const auto &[caption, column] : checks) {
        auto *c = new QCheckBox(caption, survey);
        // Fills two columns row by row: i = 0 goes to row 0, column 0, i = 1 to row 0, column 1,
        // and i = 5 to row 2, column 1. Eight questions take four rows.
        sg->addWidget(c, i / 2, i % 2);
        m_binder->bind(column, c);
        ++i;
    }
    grid->addWidget(survey, 2, 0, 1, 2);
    return page;
}

void StudentCardDialog::refresh() { showCurrent(); }

void StudentCardDialog::currentShown()
{
    m_heading->setText(m_logic.heading());
    const qint64 id = m_logic.currentId();
    for (ChildTab *tab : {m_accidents, m_medicines, m_development}) {
        // Another student means loading other rows; for the same one a refresh is enough, and the
        // tab keeps its place. Going from 12 to 15 calls follow, and staying on 12 calls refresh.
        // Id 0 always calls follow, because two unsaved cards in a row both have 0 and the
        // comparison alone would miss the change.
        if (tab->logic().student() != id || id == 0)
            tab->follow(id);
        else
            tab->refresh();
    }
}

// QDialog sends Escape and the window's close button through reject as well. The discard therefore
// sits here, before the dialog closes, and not in a single command.
void StudentCardDialog::reject()
{
    // Closing drops an unsaved card without asking.
    m_logic.discard();
    QDialog::reject();
}

void StudentCardDialog::focusNumber()
{
    // CARIKODU is on the first tab. Without the switch the focus would go to an editor on a hidden
    // page, and the user would see no cursor.
    m_tabs->setCurrentIndex(0);
    if (QWidget *w = field(QStringLiteral("CARIKODU")))
        w->setFocus();
}

void StudentCardDialog::searchStudent()
{
    const qint64 id = SearchStudent(m_ctx.conn, this);
    // Only a positive id is followed; the && keeps goToStudent from reopening the table for
    // anything else. When the move fails the card is still on its old student, so nothing is shown
    // again and the focus stays where it was.
    if (id > 0 && m_logic.goToStudent(id)) {
        refresh();
        focusNumber();
    }
}

void StudentCardDialog::handOver(Handover kind)
{
    // The logic tests the permission and fills the session fields first, so the screen opened
    // below finds them in place. A refusal ends here and no screen opens.
    if (!m_logic.handOver(kind, m_logic.userRow()))
        return;
    // A command made for this one call, with only a caption and a screen. Both are the text from
    // handoverScreen, the name the constructor also asks the registry for when it enables the
    // action.
    shell::Command command;
    command.caption = handoverScreen(kind);
    command.screen = handoverScreen(kind);
    shell::ScreenRegistry::instance().open(command.screen, m_ctx, command);
}

// Once open returns, the group list is read again. The class tree needs no such step, because
// showClassTree reads it afresh each time it is opened.
void StudentCardDialog::openDefinition(const QString &screen)
{
    shell::Command command;
    command.caption = screen;
    command.screen = screen;
    shell::ScreenRegistry::instance().open(screen, m_ctx, command);
    // The lists may have changed there.
    fillGroups();
}

void StudentCardDialog::fillGroups()
{
    // The text is remembered and not the index, because positions shift. With the entries blank, A
    // and C the choice C has index 2; once B is added it has index 3, and findText still finds it.
    const QString current = m_groups->currentText();
    // Clearing and refilling the box changes its current entry. Blocking the signals keeps whoever
    // listens to the box from taking these steps for a choice by the user.
    const QSignalBlocker block(m_groups);
    m_groups->clear();
    m_groups->addItem(QString());
    m_groups->addItems(m_logic.groups());
    const int i = m_groups->findText(current);
    // A group that no longer exists gives -1 and falls back to index 0, the blank entry added
    // first. The same happens on the first call, when the box is still empty and the remembered
    // text is too.
    m_groups->setCurrentIndex(i < 0 ? 0 : i);
}

void StudentCardDialog::showClassTree()
{
    QList<ClassNode> nodes;
    // The button and F4 call this method directly and not through run, so a failed read has to be
    // caught here. An exception must not escape from a slot into Qt's event loop.
    try {
        nodes = m_logic.classTree();
    } catch (const db::DbError &e) {
        m_ctx.prompt.error(e.message());
        return;
    }
    QDialog popup(this);
    popup.setWindowTitle(QStringLiteral("Kat / Sınıf"));
    auto *v = new QVBoxLayout(&popup);
    auto *tree = new QTreeWidget(&popup);
    tree->setHeaderLabels({QStringLiteral("Tanım")});
    v->addWidget(tree);
    QHash<QString, QTreeWidgetItem *> byKey;
    QList<QPair<int, QTreeWidgetItem *>> items;
    for (int i = 0; i < nodes.size(); ++i) {
        auto *item = new QTreeWidgetItem({nodes[i].name});
        // The item carries its index into nodes, so the double click finds the whole node, with
        // the label the card stores, and does not have to search by the visible name.
        item->setData(0, Qt::UserRole, i);
        // If two nodes share a key, the later one takes the entry and with it the children. Both
        // are still placed in the tree, because the second pass walks items and not this map.
        byKey.insert(nodes[i].key, item);
        items.append({i, item});
    }
    // A second pass, because a child may be listed before its parent. If key "12" with parent "1"
    // comes ahead of "1", the parent has no item yet while the first loop is at the child; now all
    // of them exist.
    for (const auto &[i, item] : items) {
        // No parent key, a key that belongs to no node, or a node that names itself as parent: in
        // each case the item goes to the top level and can still be chosen.
        QTreeWidgetItem *parent = nodes[i].parentKey.isEmpty() ? nullptr : byKey.value(nodes[i].parentKey);
        if (parent && parent != item)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
    tree->expandAll();
    // Captures by reference, which holds because exec returns before nodes and popup leave their
    // scope. The class is written to the record first, and then the popup closes as accepted.
    connect(tree, &QTreeWidget::itemDoubleClicked, &popup, [&](QTreeWidgetItem *item) {
        m_logic.chooseClass(nodes[item->data(0, Qt::UserRole).toInt()]);
        popup.accept();
    });
    popup.resize(360, 420);
    // Only the double click accepts the popup. The refresh brings the new GRUBU from the record
    // into the class box; closing the popup in another way changes nothing.
    if (popup.exec() == QDialog::Accepted) {
        refresh();
        if (QWidget *w = field(QStringLiteral("GRUBU")))
            w->setFocus();
    }
}

void StudentCardDialog::openList(int mode)
{
    const shell::Command *list = shell::findCommand(QStringLiteral("Öğrenci Listesi"));
    if (!list)
        return;
    // Has to be set before the screen is opened, since the command is the same for each of the
    // lists and the mode is what tells them apart.
    m_ctx.session.ReportMode = mode;
    // findCommand gives a pointer to a constant entry, so a copy is changed. Its hand-overs are
    // emptied, and the screen starts from the mode just set in the session.
    shell::Command command = *list;
    command.handovers.clear();
    shell::ScreenRegistry::instance().open(list->screen, m_ctx, command);
}

// Prints the stored student: the report reads the row from the database, so edits not yet saved
// are missing from it. A card without a stored student has id 0 and gets a message to save first.
void StudentCardDialog::print(CardReport kind)
{
    const qint64 id = m_logic.currentId();
    if (id <= 0) {
        m_ctx.prompt.message(saveStudentFirstMessage());
        return;
    }
    // The id goes to two places: the session, and below the report filter of the same name. The
    // builder in the catalogue takes it from the filter.
    m_ctx.session.CurrentStudentId = QString::number(id);
    registerReports();  // a no-op once the program registered its reports
    reports::Filters filters;
    filters.set(StudentFilter, QString::number(id));
    // The card prints with its own school, which may differ from the active one.
    const reports::BuildContext context{m_ctx.conn, m_ctx.settings.dataFolder(), m_logic.value(QStringLiteral("KOOPID")).toString(),
                                        m_ctx.session.UserLogin, QDateTime::currentDateTime()};
    // The catalogue knows each report by its template name, so that name is enough to find the
    // builder. The reports must be registered by then.
    reports::previewCatalogueReport(m_ctx.prompt, templateName(kind), context, filters, {NothingToPrint}, this);
}

void StudentCardDialog::openDocument(const QString &fileName)
{
    const QString path = QDir(m_ctx.settings.dataFolder()).filePath(fileName);
    // Tested separately from opening, so the user learns whether the file is missing or the system
    // could not open it. Both messages show the full path in the platform's own notation.
    if (!QFileInfo::exists(path)) {
        m_ctx.prompt.warning(QStringLiteral("Belge bulunamadı: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        m_ctx.prompt.warning(QStringLiteral("Belge açılamadı: %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace studentcard
