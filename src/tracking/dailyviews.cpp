/*
 * Builds the entry screens for assets, shuttle runs, weekly and monthly menus and events, and the
 * small dialog that asks for the shuttle report filters. An entry screen's constructor creates the
 * editors, binds them to columns of its logic object and finishes with build(). Picked rows travel
 * from the logic through pickRow() to a choose method, which writes them into the logic and then
 * redraws, because the editors show only what the logic holds. Printing registers the reports and
 * previews one from the catalogue; the menu and event screens store the row being typed before
 * that. The event screen runs a second logic, the participants, which must follow the event shown.
 */
#include "dailyviews.h"

#include "trackingprint.h"
#include "reports/view/catalogpreview.h"
#include "session/session.h"
#include "shell/focus.h"
#include "shell/format.h"
#include "shell/numberedit.h"
#include "shell/queryscreen.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracking {

namespace {

// A line the user can neither type in nor reach by Tab or mouse. It serves columns that are filled
// in another way: ISCARIKODU by picking a card, for example, or ISLEMAD by the default set for a
// new asset.
QLineEdit *shownOnly(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A button that opens a drop-down, also on F4 anywhere in the screen. The list is read when
// first opened: a database error then is told, not let out of the click.
QToolButton *pickButton(QWidget *screen, QWidget *parent, const QString &text, session::Prompt &prompt,
                        const std::function<void()> &open)
{
    // The callback is copied into the lambda because the parameter is gone once this function
    // returns. The prompt is held by reference, so it has to outlive the screen.
    const auto pick = [&prompt, open] { shell::runShowingErrors(prompt, open); };
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(QStringLiteral("Listeyi açar (F4)"));
    QObject::connect(b, &QToolButton::clicked, screen, pick);
    // An action's shortcut works only after the action is added to a widget. With the default
    // context it then answers in the whole window, so a second F4 action of the same reach would
    // make the key ambiguous and Qt would trigger neither. Call this once per screen.
    auto *shortcut = new QAction(screen);
    shortcut->setShortcut(Qt::Key_F4);
    screen->addAction(shortcut);
    QObject::connect(shortcut, &QAction::triggered, screen, pick);
    return b;
}

// After a refused save the field the check named gets the focus.
void focusRefused(const shell::RecordLogic &logic, const shell::RecordBinder &binder, const QString &refused)
{
    // The name counts only while the record is being edited, so one left over from earlier does
    // not pull the focus away. A column without an editor gives a null widget and is passed over.
    if (logic.isEditing() && !refused.isEmpty())
        if (QWidget *w = binder.widget(refused))
            w->setFocus();
}

// A multi-line editor a few lines high: Tab leaves it, Enter starts a new line.
QPlainTextEdit *multiLine(QWidget *parent, int lines)
{
    // Without setTabChangesFocus() a plain text editor takes Tab as a character, and the keyboard
    // user would be stuck in it. The height is fixed from the font: at a line spacing of 16, two
    // lines give 16 * 2 + 12 = 44 pixels, and longer text scrolls.
    auto *e = new QPlainTextEdit(parent);
    e->setTabChangesFocus(true);
    e->setFixedHeight(e->fontMetrics().lineSpacing() * lines + 12);
    return e;
}

// Rewrites the editor only when the column holds a real time, so five past nine reads "09:05". A
// value of another type, such as text still being typed or null, leaves the editor as it is.
void showTime(QLineEdit *editor, const QVariant &value)
{
    if (value.typeId() == QMetaType::QTime)
        editor->setText(value.toTime().toString(QStringLiteral("HH:mm")));
}

// A value, fee or quantity box: any key is taken, and a text that is no number is refused with
// a message on leaving the box and on saving.
shell::NumberEdit *numberBox(shell::RecordLogic &logic, const QString &column, shell::NumberEdit::Kind kind,
                             session::Prompt &prompt, QWidget *parent)
{
    // The column given here ties the box to the logic for its number check; callers also pass the
    // box to bind() and must name the same column there. Negative amounts are ruled out for every
    // box made this way.
    auto *e = new shell::NumberEdit(logic, column, kind, prompt, parent);
    e->setFilterKeys(false);
    e->setNonNegative(true);
    return e;
}

// The record commands of the daily logs: the entry screens' captions with a plain "Yeni".
shell::RecordCaptions dailyCaptions()
{
    shell::RecordCaptions c = shell::RecordCaptions::of(shell::CaptionSet::Entry);
    c.newRecord = QStringLiteral("Yeni");
    return c;
}

// Columns and captions belong together by position, so an entry added to one list needs its
// partner in the other. The shuttle and the event screen share both lists for their student pick.
const QStringList StudentColumns = {QStringLiteral("CARIKODU"), QStringLiteral("ADI"), QStringLiteral("SOYADI"),
                                    QStringLiteral("OZEL_KODU1")};
const QStringList StudentCaptions = {QStringLiteral("Öğrenci No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                                     QStringLiteral("Veli Adı Soyadı")};

}  // namespace

// Shows the rows in a modal popup and returns the index of the one chosen, or -1 when the popup is
// cancelled. The model is filled in the order of the rows, and callers use the result as an index
// into the same rows. Columns and captions must have equal length and order.
int pickRow(const ledger::Rows &rows, const QStringList &columns, const QStringList &captions, const QString &title,
            QWidget *parent)
{
    QStandardItemModel model(int(rows.size()), int(columns.size()));
    model.setHorizontalHeaderLabels(captions);
    // The cells are plain text made with toString(), so a null value or a column the row lacks
    // shows as an empty cell. The model takes ownership of the items.
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < columns.size(); ++c)
            model.setItem(i, c, new QStandardItem(rows[i].value(columns[c]).toString()));
    // The popup works on the local model by pointer. The model is declared first and so is
    // destroyed after the popup.
    shell::LookupPopup popup(&model, parent);
    popup.setWindowTitle(title);
    return popup.exec() == QDialog::Accepted ? popup.chosenRow() : -1;
}

// --- "Demirbaş İşlemleri" ---

AssetDialog::AssetDialog(shell::ScreenContext &context)
    : AssetDialog(context, shell::openedLogic(std::make_unique<AssetLogic>(context.conn, context.prompt)))
{
}

// The base class is initialised before the members, so it takes its reference from the parameter
// while that still owns the logic. The move into m_logic then changes the owner but not the
// object's address, and the reference stays good. From there on the parameter is null, which is
// why the body uses m_logic. The other record dialogs here follow the same pattern.
AssetDialog::AssetDialog(shell::ScreenContext &context, std::unique_ptr<AssetLogic> logic)
    : RecordDialog(*logic,
                   shell::RecordCaptions::of(shell::CaptionSet::Entry),
                   {{QStringLiteral("ALISTARIHI"), QStringLiteral("İşlem Tarihi"), shell::RecordListModel::Kind::Date},
                    {QStringLiteral("ADI"), QStringLiteral("Demirbaş Adı")},
                    {QStringLiteral("ISUNVANI"), QStringLiteral("Ad Soyad")},
                    {QStringLiteral("CINSI"), QStringLiteral("Cinsi")},
                    {QStringLiteral("ZIMMETLI"), QStringLiteral("Zimmetleyen Kişi")},
                    {QStringLiteral("SERINO"), QStringLiteral("Seri No")},
                    {QStringLiteral("BELGENO"), QStringLiteral("Belge No")},
                    {QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), shell::RecordListModel::Kind::Money}},
                   context.parent),
      m_context(context),
      m_logic(std::move(logic))
{
    setObjectName(QStringLiteral("Tfrmdem"));
    setWindowTitle(AssetsScreen);
    toolBar()->addCommand(QStringLiteral("Rapor"), [this] { print(); });

    auto *page = new QWidget(this);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *idRow = new QHBoxLayout;
    idRow->addStretch();
    idRow->addWidget(new QLabel(QStringLiteral("Sıra"), page));
    auto *id = idEditor(80, page);
    // SIRAKODU is the key column named in assetTable().
    binder().bind(QStringLiteral("SIRAKODU"), id);
    idRow->addWidget(id);
    outer->addLayout(idRow);

    auto *columns = new QHBoxLayout;
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(16);
    columns->addLayout(right, 1);
    outer->addLayout(columns);

    auto *date = new shell::NullableDateEdit(page);
    date->setCalendarPopup(true);
    binder().bind(QStringLiteral("ALISTARIHI"), date);
    left->addRow(QStringLiteral("İşlem Tarihi"), date);
    // The lengths given to textEditor() on this page equal those listed for the same columns in
    // assetTable(): 50 here, 30 for SERINO, 40 for BELGENO. Change both places together, or the
    // editor and the check will disagree on how much text fits.
    auto *name = textEditor(50, page);
    binder().bind(QStringLiteral("ADI"), name);
    left->addRow(QStringLiteral("Demirbaş Adı"), name);

    // Number and name are display only because they belong to one card. Picking a card sets both
    // along with ISNO, which has no editor on this page; typing over one of them would part it
    // from that id.
    auto *cardNo = shownOnly(page);
    cardNo->setMaximumWidth(90);
    auto *cardName = shownOnly(page);
    binder().bind(QStringLiteral("ISCARIKODU"), cardNo);
    binder().bind(QStringLiteral("ISUNVANI"), cardName);
    auto *cardRow = new QHBoxLayout;
    cardRow->addWidget(pickButton(this, page, QStringLiteral("Seç…"), context.prompt, [this] { pickCard(); }));
    cardRow->addWidget(cardNo);
    cardRow->addWidget(cardName, 1);
    left->addRow(QStringLiteral("Daire No"), cardRow);

    auto *kind = textEditor(50, page);
    binder().bind(QStringLiteral("CINSI"), kind);
    left->addRow(QStringLiteral("Cinsi"), kind);
    auto *holder = textEditor(50, page);
    binder().bind(QStringLiteral("ZIMMETLI"), holder);
    left->addRow(QStringLiteral("Zimmetleyen"), holder);

    auto *serial = textEditor(30, page);
    binder().bind(QStringLiteral("SERINO"), serial);
    right->addRow(QStringLiteral("Seri No"), serial);
    auto *document = textEditor(40, page);
    binder().bind(QStringLiteral("BELGENO"), document);
    right->addRow(QStringLiteral("Belge No"), document);
    // The two number boxes mirror the value rules in assetTable(): ADEDI is a whole number, TUTARI
    // takes decimals as money.
    auto *quantity = numberBox(*m_logic, QStringLiteral("ADEDI"), shell::NumberEdit::Kind::Whole, context.prompt, page);
    binder().bind(QStringLiteral("ADEDI"), quantity);
    right->addRow(QStringLiteral("Adedi"), quantity);
    auto *value = numberBox(*m_logic, QStringLiteral("TUTARI"), shell::NumberEdit::Kind::Decimal, context.prompt, page);
    binder().bind(QStringLiteral("TUTARI"), value);
    right->addRow(QStringLiteral("Tutarı"), value);
    auto *remark = textEditor(50, page);
    binder().bind(QStringLiteral("ACIKLAMA"), remark);
    right->addRow(QStringLiteral("Açıklama"), remark);

    auto *kindOfRow = shownOnly(page);
    binder().bind(QStringLiteral("ISLEMAD"), kindOfRow);
    auto *foot = new QFormLayout;
    foot->addRow(QStringLiteral("İşlem"), kindOfRow);
    outer->addLayout(foot);

    // Takes the grid out of the Tab chain, so Tab moves among the editors, while a click still
    // gives it the focus.
    grid()->setFocusPolicy(Qt::ClickFocus);
    build(QStringLiteral("Demirbaş İşlemi"), page, date, QSize(1100, 640));
}

void AssetDialog::currentShown() { focusRefused(*m_logic, binder(), m_logic->refusedColumn()); }

void AssetDialog::pickCard()
{
    // Captions match columns by position, not by name: GRUBU is headed "Konumu", and the heading
    // "Grubu" stands over OZEL_KODU3.
    const int row = pickRow(m_logic->cards(),
                            {QStringLiteral("CARIKODU"), QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("GRUBU"),
                             QStringLiteral("OZEL_KODU3")},
                            {QStringLiteral("Daire No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Konumu"),
                             QStringLiteral("Grubu")},
                            QStringLiteral("Kart Seç"), this);
    chooseCard(row);
}

// Takes over the card at the given index, without a popup of its own. The -1 of a cancelled pick
// and an index past the end both stop at the range check and change nothing. The index fits
// because the logic keeps the list it read the first time.
void AssetDialog::chooseCard(int row)
{
    const ledger::Rows &cards = m_logic->cards();
    if (row < 0 || row >= cards.size())
        return;
    m_logic->chooseCard(cards[row]);
    // The logic has the new card now, but the editors still show the old one until this redraw.
    // Focus then goes to CINSI, the first editable field after the card.
    showCurrent();
    if (QWidget *w = binder().widget(QStringLiteral("CINSI")))
        w->setFocus();
}

bool AssetDialog::print()
{
    registerReports();  // a no-op once the program registered its reports
    // No filter is passed, so the row shown on the screen has no influence on the report;
    // NoAssetMessage is handed over for the preview to use.
    return reports::previewCatalogueReport(m_context, AssetListReport, {}, {NoAssetMessage}, this);
}

// --- "Öğrenci Servis Takip İşlemi" ---

ShuttleDialog::ShuttleDialog(shell::ScreenContext &context)
    : ShuttleDialog(context, shell::openedLogic(std::make_unique<ShuttleLogic>(context.conn, context.prompt)))
{
}

ShuttleDialog::ShuttleDialog(shell::ScreenContext &context, std::unique_ptr<ShuttleLogic> logic)
    : RecordDialog(*logic,
                   dailyCaptions(),
                   {{QStringLiteral("SIRA"), QStringLiteral("Sıra")},
                    {QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"), shell::RecordListModel::Kind::Date},
                    {QStringLiteral("OGRENCINO"), QStringLiteral("Öğrenci No")},
                    {QStringLiteral("OGRENCIADSOYAD"), QStringLiteral("Öğrenci Adı Soyadı")},
                    {QStringLiteral("VELIADSOYAD"), QStringLiteral("Veli Adı Soyadı")},
                    {QStringLiteral("SORUMLUOGRETMEN"), QStringLiteral("Sorumlu Öğretmen")},
                    {QStringLiteral("KARSILAYANKISI"), QStringLiteral("Karşılayan Kişi")},
                    {QStringLiteral("KARSILAYANKISITEL"), QStringLiteral("Karşılayan Kişi Tel")},
                    {QStringLiteral("SOFOR"), QStringLiteral("Şöför")},
                    {QStringLiteral("SERVISADI"), QStringLiteral("Servis Adı")},
                    {QStringLiteral("SOFORTEL"), QStringLiteral("Şöför Tel")},
                    {QStringLiteral("ARACPLAKASI"), QStringLiteral("Araç Plakası")},
                    {QStringLiteral("GUZERGAH"), QStringLiteral("Güzergah")}},
                   context.parent),
      m_context(context),
      m_logic(std::move(logic))
{
    setObjectName(QStringLiteral("Tfrmservis"));
    setWindowTitle(ShuttleScreen);
    QMenu *reportsMenu = toolBar()->addMenu(QStringLiteral("Servis Raporları"));
    const QList<QPair<QString, ShuttleReport>> lists = {
        {QStringLiteral("Öğrenci Servis Takip Listesi"), ShuttleReport::TrackingList},
        {QStringLiteral("Öğrenci Servis Telefon Listesi"), ShuttleReport::PhoneList},
        {QStringLiteral("Servis Yoklama Listesi {Şöför Adına Göre}"), ShuttleReport::FormByDriver},
        {QStringLiteral("Servis Yoklama Listesi {Güzergahına Göre}"), ShuttleReport::FormByRoute}};
    // The report is copied into a local before the lambda takes it. The loop variable refers into
    // a list that is gone when the constructor ends, while the command runs much later.
    for (const auto &l : lists) {
        const ShuttleReport report = l.second;
        toolBar()->addCommand(l.first, [this, report] { openQuery(report); }, reportsMenu);
    }

    auto *page = new QWidget(this);
    auto *columns = new QHBoxLayout(page);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(16);
    columns->addLayout(right, 1);

    auto *id = idEditor(70, page);
    binder().bind(QStringLiteral("SIRA"), id);
    auto *kind = shownOnly(page);
    binder().bind(QStringLiteral("ISLEM"), kind);
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(id);
    idRow->addWidget(kind, 1);
    left->addRow(QStringLiteral("Sıra"), idRow);
    auto *date = new shell::NullableDateEdit(page);
    date->setCalendarPopup(true);
    binder().bind(QStringLiteral("ISLEMTAR"), date);
    left->addRow(QStringLiteral("Tarih"), date);

    // The student number can't be typed here, only shown, while the name next to it is an ordinary
    // editor. Typing a name therefore goes to OGRENCIADSOYAD alone; the pick is the way to take
    // over a student as a whole.
    auto *number = shownOnly(page);
    number->setMaximumWidth(70);
    binder().bind(QStringLiteral("OGRENCINO"), number);
    auto *name = textEditor(90, page);
    binder().bind(QStringLiteral("OGRENCIADSOYAD"), name);
    auto *studentRow = new QHBoxLayout;
    studentRow->addWidget(pickButton(this, page, QStringLiteral("Seç…"), context.prompt, [this] { pickStudent(); }));
    studentRow->addWidget(number);
    studentRow->addWidget(name, 1);
    left->addRow(QStringLiteral("Öğrenci Adı"), studentRow);

    // One entry per plain text field, so a new field needs only a line here. The last member
    // selects the form: SOFORTEL, with 20 and true, becomes a 20 character editor in the right
    // one. The left entries come first, and as Qt's default Tab order follows creation, Tab runs
    // down the left side before the right.
    const struct {
        const char *column;
        const char *caption;
        int length;
        bool right;
    } texts[] = {{"VELIADSOYAD", "Veli Adı Soyadı", 90, false},
                 {"SORUMLUOGRETMEN", "Sorumlu Öğretmen", 90, false},
                 {"KARSILAYANKISI", "Karşılayan Kişi", 90, false},
                 {"KARSILAYANKISITEL", "Karşılayan Kişi Tel", 30, false},
                 {"SERVISADI", "Servis Adı", 90, true},
                 {"SOFOR", "Şöför Adı Soyadı", 90, true},
                 {"SOFORTEL", "Şöför Telefonu", 20, true},
                 {"ARACPLAKASI", "Araç Plakası", 30, true},
                 {"GUZERGAH", "Güzergah", 150, true}};
    for (const auto &t : texts) {
        auto *e = textEditor(t.length, page);
        // Column names are plain ASCII, so Latin-1 is enough for them. The captions contain
        // Turkish letters and must be read as UTF-8; as Latin-1, "Şöför" would come out garbled.
        binder().bind(QString::fromLatin1(t.column), e);
        (t.right ? right : left)->addRow(QString::fromUtf8(t.caption), e);
    }

    grid()->setFocusPolicy(Qt::ClickFocus);
    build(ShuttleScreen, page, date, QSize(1200, 660));
}

void ShuttleDialog::currentShown() { focusRefused(*m_logic, binder(), m_logic->refusedColumn()); }

void ShuttleDialog::pickStudent()
{
    // A cancelled pick passes on its -1, which chooseStudent() ignores.
    chooseStudent(pickRow(m_logic->students(), StudentColumns, StudentCaptions, QStringLiteral("Öğrenci Seç"), this));
}

void ShuttleDialog::chooseStudent(int row)
{
    // The row number refers to the list the popup was filled from, so students() has to give the
    // same rows in the same order on this second call.
    const ledger::Rows &students = m_logic->students();
    if (row < 0 || row >= students.size())
        return;
    m_logic->chooseStudent(students[row]);
    showCurrent();
    // Focus passes over VELIADSOYAD, which stands between the student and this field.
    if (QWidget *w = binder().widget(QStringLiteral("SORUMLUOGRETMEN")))
        w->setFocus();
}

// The choice is kept twice: as a number in the session, and as the dialog's own copy, which alone
// decides what runReport() prints. The dialog is modal and lives only for this call, so its
// filters start empty each time.
void ShuttleDialog::openQuery(ShuttleReport report)
{
    m_context.session.ReportMode = static_cast<int>(report);
    ShuttleQueryDialog d(m_context, report);
    d.exec();
}

// --- "Servis Sorgula" ---

ShuttleQueryDialog::ShuttleQueryDialog(shell::ScreenContext &context, ShuttleReport report)
    : QueryDialog(QStringLiteral("Servis Sorgula"), context.parent), m_context(context), m_report(report)
{
    setObjectName(QStringLiteral("Tfrmservissorgula"));
    // The limits are those of the GUZERGAH and SOFOR editors on the shuttle screen, 150 and 90, so
    // a value entered there in full can also be typed as a filter.
    m_route = new QLineEdit(page());
    m_route->setMaxLength(150);
    m_route->setToolTip(QStringLiteral("Boş bırakılırsa bütün güzergahlar; % her metne uyar"));
    addRow(QStringLiteral("Güzergah"), m_route);
    m_driver = new QLineEdit(page());
    m_driver->setMaxLength(90);
    m_driver->setToolTip(QStringLiteral("Boş bırakılırsa bütün şoförler; % her metne uyar"));
    addRow(QStringLiteral("Şöför Adı Soyadı"), m_driver);
    finish(m_route, QSize(520, 200));
}

// Trimming makes a field of only blanks the same as an empty one, which the tooltips describe as
// no restriction. A "%" goes through unchanged. The route stands first and the driver second
// because the braces fill ShuttleFilters by position.
ShuttleFilters ShuttleQueryDialog::filters() const { return {m_route->text().trimmed(), m_driver->text().trimmed()}; }

// One dialog serves all the shuttle reports: m_report gives the catalogue name, and the two fields
// give the filters. The result of the preview is passed on as it is.
bool ShuttleQueryDialog::runReport()
{
    registerReports();  // a no-op once the program registered its reports
    return reports::previewCatalogueReport(m_context, shuttleReportName(m_report), shuttleFilters(filters()),
                                           {NoShuttleMessage}, this);
}

// --- "Yemek Takip İşlemi" ---

namespace {

// Starts with three fixed columns and adds three for each day, so seven days would give 3 + 7 * 3
// = 24. The meal names rely on each day's columns being ordered morning, noon, evening: index 1 of
// a day gets that day's caption followed by "Öğle".
QList<shell::RecordListModel::Column> weeklyColumns()
{
    using K = shell::RecordListModel::Kind;
    QList<shell::RecordListModel::Column> out = {{QStringLiteral("BASTAR"), QStringLiteral("Başlangıç Tarihi"), K::Date},
                                                 {QStringLiteral("BITTAR"), QStringLiteral("Bitiş Tarihi"), K::Date},
                                                 {QStringLiteral("MENUHAZIRLAYAN"), QStringLiteral("Menüyü Hazırlayan")}};
    const QStringList meals = {QStringLiteral("Sabah"), QStringLiteral("Öğle"), QStringLiteral("Akşam")};
    for (const MenuDay &day : menuDays())
        for (int m = 0; m < 3; ++m)
            out.append({day.columns[m], day.caption + QLatin1Char(' ') + meals[m]});
    return out;
}

// The printouts read the database, so a row being typed is stored first. False when refused.
bool saveBeforePrinting(shell::RecordDialog &dialog, shell::RecordLogic &logic)
{
    // A box still refusing its text (an impossible date) would print the stored value it hides.
    if (!shell::checkedEditsAccept(&dialog))
        return false;
    // Without an edit, or with a new row nobody has typed in, there is nothing to store, and
    // printing may go ahead. Saving an untouched row here would create an empty record or be
    // refused for no reason the user can see.
    if (!logic.isEditing() || logic.isUntouchedNew())
        return true;
    const bool saved = logic.save();
    // Redraws after either outcome: a stored row shows what the logic now holds, and a refused one
    // gives the screen its chance to lead the user to the field at fault.
    dialog.showCurrent();
    return saved;
}

}  // namespace

WeeklyMenuDialog::WeeklyMenuDialog(shell::ScreenContext &context)
    : WeeklyMenuDialog(context, shell::openedLogic(std::make_unique<WeeklyMenuLogic>(context.conn, context.prompt)))
{
}

WeeklyMenuDialog::WeeklyMenuDialog(shell::ScreenContext &context, std::unique_ptr<WeeklyMenuLogic> logic)
    : RecordDialog(*logic,
                   dailyCaptions(),
                   weeklyColumns(), context.parent),
      m_context(context),
      m_logic(std::move(logic))
{
    setObjectName(QStringLiteral("Tfrmyemek"));
    setWindowTitle(WeeklyMenuScreen);
    toolBar()->addCommand(QStringLiteral("Haftalık Yemek Listesi"), [this] { print(); });

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *header = new QFormLayout;
    auto *id = idEditor(70, body);
    // Only the header fields and the meals are bound here; the grid below gets its columns from
    // weeklyColumns(), which walks the same menuDays(). A day added to that list therefore appears
    // both as a tab and in the grid.
    binder().bind(QStringLiteral("SIRA"), id);
    header->addRow(QStringLiteral("Sıra"), id);
    auto *from = new shell::NullableDateEdit(body);
    auto *to = new shell::NullableDateEdit(body);
    from->setCalendarPopup(true);
    to->setCalendarPopup(true);
    binder().bind(QStringLiteral("BASTAR"), from);
    binder().bind(QStringLiteral("BITTAR"), to);
    auto *week = new QHBoxLayout;
    week->addWidget(from);
    week->addWidget(new QLabel(QStringLiteral("-"), body));
    week->addWidget(to);
    week->addStretch();
    header->addRow(QStringLiteral("Başlangıç - Bitiş Tarihi"), week);
    auto *cook = textEditor(90, body);
    binder().bind(QStringLiteral("MENUHAZIRLAYAN"), cook);
    header->addRow(QStringLiteral("Menü Hazırlayan"), cook);
    layout->addLayout(header);

    m_days = new QTabWidget(body);
    const QStringList meals = mealCaptions();
    // The editors of all days are created and bound at once, not when a tab is opened, so a record
    // is shown and saved complete whichever tab is in front. The captions are taken by index, so
    // mealCaptions() must supply at least three in the order of each day's columns.
    for (const MenuDay &day : menuDays()) {
        auto *page = new QWidget(m_days);
        auto *form = new QFormLayout(page);
        for (int m = 0; m < 3; ++m) {
            auto *e = textEditor(150, page);
            binder().bind(day.columns[m], e);
            form->addRow(meals[m], e);
        }
        m_days->addTab(page, day.caption);
    }
    layout->addWidget(m_days);
    grid()->setFocusPolicy(Qt::ClickFocus);
    // The grid is placed in the body by hand, with the stretch that gives it the spare height.
    // This is why build() is called here without the title that the asset and shuttle screens pass
    // along with a page of editors only.
    layout->addWidget(grid(), 1);
    build(body, from, QSize(1200, 700));
}

void WeeklyMenuDialog::currentShown()
{
    // A refused meal shows its day's tab.
    const QString refused = m_logic->refusedColumn();
    // The tab is changed before the focus is set, since a field on a hidden page can't show the
    // cursor. A refused header field such as BASTAR belongs to no day, so the tab stays and only
    // the focus moves.
    for (int d = 0; d < menuDays().size(); ++d)
        if (m_logic->isEditing() && menuDays()[d].columns.contains(refused))
            m_days->setCurrentIndex(d);
    focusRefused(*m_logic, binder(), refused);
}

bool WeeklyMenuDialog::print()
{
    if (!saveBeforePrinting(*this, *m_logic))
        return false;
    registerReports();  // a no-op once the program registered its reports
    // An untouched new row arrives here still in the Insert state. It has no stored record, so 0
    // goes to menuFilters() in place of a number. Otherwise SIRA is read through double, which
    // turns 12.0 into 12.
    const qint64 id = m_logic->state() == shell::RecordLogic::State::Insert
                          ? 0
                          : static_cast<qint64>(m_logic->value(QStringLiteral("SIRA")).toDouble());
    return reports::previewCatalogueReport(m_context, WeeklyMenuReport, menuFilters(id), {NoMenuMessage}, this);
}

// --- "Aylık Yemek Listesi" ---

MonthlyMenuDialog::MonthlyMenuDialog(shell::ScreenContext &context)
    : MonthlyMenuDialog(context, shell::openedLogic(std::make_unique<MonthlyMenuLogic>(context.conn, context.prompt)))
{
}

// Saves and prints like the weekly screen, but a record has one set of three meals and no tabs.
// The list heads AKSAM with "İkindi", whereas the editors below take their labels from
// mealCaptions().
MonthlyMenuDialog::MonthlyMenuDialog(shell::ScreenContext &context, std::unique_ptr<MonthlyMenuLogic> logic)
    : RecordDialog(*logic,
                   dailyCaptions(),
                   {{QStringLiteral("SIRA"), QStringLiteral("Sıra")},
                    {QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"), shell::RecordListModel::Kind::Date},
                    {QStringLiteral("ISLEM"), QStringLiteral("İşlem Tipi")},
                    {QStringLiteral("SABAH"), QStringLiteral("Sabah")},
                    {QStringLiteral("OGLE"), QStringLiteral("Öğle")},
                    {QStringLiteral("AKSAM"), QStringLiteral("İkindi")}},
                   context.parent),
      m_context(context),
      m_logic(std::move(logic))
{
    setObjectName(QStringLiteral("Tfrmaylikyemek"));
    setWindowTitle(MonthlyMenuScreen);
    toolBar()->addCommand(QStringLiteral("Aylık Yemek Listesi"), [this] { print(); });

    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    auto *id = idEditor(70, page);
    binder().bind(QStringLiteral("SIRA"), id);
    auto *kind = shownOnly(page);
    binder().bind(QStringLiteral("ISLEM"), kind);
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(id);
    idRow->addWidget(kind, 1);
    form->addRow(QStringLiteral("Sıra"), idRow);
    auto *date = new shell::NullableDateEdit(page);
    date->setCalendarPopup(true);
    binder().bind(QStringLiteral("TARIH"), date);
    form->addRow(QStringLiteral("İşlem Tarihi"), date);
    auto *cook = textEditor(70, page);
    // Going by its label, MENU holds who prepared the menu; the meals themselves are in the three
    // columns bound below.
    binder().bind(QStringLiteral("MENU"), cook);
    form->addRow(QStringLiteral("Menü Hazırlayan"), cook);
    const QStringList meals = mealCaptions();
    const QStringList columns = {QStringLiteral("SABAH"), QStringLiteral("OGLE"), QStringLiteral("AKSAM")};
    // Column and caption are paired by index, so both lists must keep the same order. These are
    // multi-line editors, and a meal's text may therefore contain line breaks.
    for (int m = 0; m < 3; ++m) {
        auto *e = multiLine(page, 2);
        binder().bind(columns[m], e);
        form->addRow(meals[m], e);
    }
    grid()->setFocusPolicy(Qt::ClickFocus);
    build(MonthlyMenuScreen, page, date, QSize(1000, 660));
}

void MonthlyMenuDialog::currentShown() { focusRefused(*m_logic, binder(), m_logic->refusedColumn()); }

bool MonthlyMenuDialog::print()
{
    if (!saveBeforePrinting(*this, *m_logic))
        return false;
    registerReports();  // a no-op once the program registered its reports
    // Unlike the weekly printout, this one gets no filter, so it does not depend on which row is
    // current. The save above still matters, because the report would otherwise miss what was just
    // typed.
    return reports::previewCatalogueReport(m_context, MonthlyMenuReport, {}, {NoMenuMessage}, this);
}

// --- "Organizasyon Takip İşlemi" ---

EventDialog::EventDialog(shell::ScreenContext &context)
    : EventDialog(context, shell::openedLogic(std::make_unique<EventLogic>(context.conn, context.prompt)))
{
}

// Joins two records in one window: the event, edited through the base class and m_logic, and its
// participants, edited in the grid through m_participants. Each has its own tool bar and its own
// editing state, so one can be in the middle of an edit while the other is not. The base gets no
// column list here, and the only table built is that of the participants.
EventDialog::EventDialog(shell::ScreenContext &context, std::unique_ptr<EventLogic> logic)
    : RecordDialog(*logic,
                   dailyCaptions(),
                   context.parent),
      m_context(context),
      m_logic(std::move(logic)),
      m_participants(context.conn, context.prompt)
{
    setObjectName(QStringLiteral("Tfrmorganizasyon"));
    setWindowTitle(EventsScreen);
    QMenu *lists = toolBar()->addMenu(QStringLiteral("Organizasyon Listesi"));
    toolBar()->addCommand(QStringLiteral("Organizasyon Listesi"), [this] { print(); }, lists);

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *groups = new QHBoxLayout;
    layout->addLayout(groups);

    auto *info = new QGroupBox(QStringLiteral("Organizasyon Bilgileri"), body);
    auto *infoForm = new QFormLayout(info);
    auto *kind = new QComboBox(info);
    kind->addItems(eventKinds());
    binder().bind(QStringLiteral("ORGANIZASYONADI"), kind);
    infoForm->addRow(QStringLiteral("Organizasyon Tipi"), kind);
    auto *name = textEditor(300, info);
    // The columns are not what their names suggest: the kind from the drop-down goes to
    // ORGANIZASYONADI, and the event's name is kept in NOT1.
    binder().bind(QStringLiteral("NOT1"), name);
    infoForm->addRow(QStringLiteral("Organizasyon Adı"), name);
    auto *from = new shell::NullableDateEdit(info);
    auto *to = new shell::NullableDateEdit(info);
    from->setCalendarPopup(true);
    to->setCalendarPopup(true);
    binder().bind(QStringLiteral("BASLANGICTARIHI"), from);
    binder().bind(QStringLiteral("BITISTARIHI"), to);
    auto *days = new QHBoxLayout;
    days->addWidget(from);
    days->addWidget(to);
    infoForm->addRow(QStringLiteral("Başlangıç Bitiş Tarihi"), days);
    // Both editors are kept as members because currentShown() rewrites their text as hours and
    // minutes. Five characters are just enough for a time such as "09:05".
    m_start = textEditor(5, info);
    m_end = textEditor(5, info);
    m_start->setPlaceholderText(QStringLiteral("SS:DD"));
    m_end->setPlaceholderText(QStringLiteral("SS:DD"));
    binder().bind(QStringLiteral("BASTIME"), m_start);
    binder().bind(QStringLiteral("BITTIME"), m_end);
    auto *hours = new QHBoxLayout;
    hours->addWidget(m_start);
    hours->addWidget(m_end);
    infoForm->addRow(QStringLiteral("Başlangıç Bitiş Saati"), hours);
    groups->addWidget(info, 3);

    auto *detail = new QGroupBox(QStringLiteral("Organizasyon Detayı"), body);
    auto *detailForm = new QFormLayout(detail);
    auto *fee = numberBox(*m_logic, QStringLiteral("ATKINLIKUCRETI"), shell::NumberEdit::Kind::Decimal, context.prompt, detail);
    binder().bind(QStringLiteral("ATKINLIKUCRETI"), fee);
    detailForm->addRow(QStringLiteral("Etkinlik Ücreti"), fee);
    auto *organiser = textEditor(60, detail);
    // Labelled as the organiser of the event, although the column is called UCRETITESLIMALAN.
    binder().bind(QStringLiteral("UCRETITESLIMALAN"), organiser);
    detailForm->addRow(QStringLiteral("Etkinliği Düzenleyen"), organiser);
    auto *count = numberBox(*m_logic, QStringLiteral("KATILIMSAYISI"), shell::NumberEdit::Kind::Whole, context.prompt, detail);
    binder().bind(QStringLiteral("KATILIMSAYISI"), count);
    detailForm->addRow(QStringLiteral("Katılımcı Sayısı"), count);
    // The casts give the list a single element type; a mix of number boxes and line editors would
    // not compile in a range loop.
    for (QLineEdit *e : {static_cast<QLineEdit *>(fee), organiser, static_cast<QLineEdit *>(count)})
        e->setMinimumWidth(140);
    groups->addWidget(detail, 2);

    auto *content = new QGroupBox(QStringLiteral("Organizasyon İçeriği"), body);
    auto *contentForm = new QFormLayout(content);
    auto *note = multiLine(content, 2);
    binder().bind(QStringLiteral("ETKINLIKACIKLAMA"), note);
    contentForm->addRow(QStringLiteral("Not"), note);
    auto *programme = multiLine(content, 2);
    binder().bind(QStringLiteral("EKINLIKICERIGI"), programme);
    contentForm->addRow(QStringLiteral("Etkinlik İçeriği"), programme);
    note->setMinimumWidth(220);
    programme->setMinimumWidth(220);
    groups->addWidget(content, 3);

    // The participants: their own record commands over an editable grid.
    using C = shell::RecordListModel::Column;
    using K = shell::RecordListModel::Kind;
    // OGRENCINO is the one column whose last flag is false. The number comes with a picked
    // student, and a double click on it opens the student list.
    m_model = new shell::RecordListModel(m_participants,
                                         {C{QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), K::Date, true},
                                          C{QStringLiteral("OGRENCINO"), QStringLiteral("Öğrenci No"), K::Text, false},
                                          C{QStringLiteral("ADSOYAD"), QStringLiteral("Ad Soyad"), K::Text, true},
                                          C{QStringLiteral("VELIADSOYAD"), QStringLiteral("Veli Adı Soyadı"), K::Text, true},
                                          C{QStringLiteral("VELITEL"), QStringLiteral("Veli Tel"), K::Text, true},
                                          C{QStringLiteral("VELIADRES"), QStringLiteral("Veli Adres"), K::Text, true},
                                          C{QStringLiteral("VELIIZNI"), QStringLiteral("Veli İzni"), K::Text, true},
                                          C{QStringLiteral("UCRETI"), QStringLiteral("Ücreti"), K::Money, true},
                                          C{QStringLiteral("ODEDI"), QStringLiteral("Ödedi"), K::Text, true},
                                          C{QStringLiteral("TESLIMALAN"), QStringLiteral("Teslim Alan"), K::Text, true},
                                          C{QStringLiteral("TESLIMEDEN"), QStringLiteral("Teslim Eden"), K::Text, true},
                                          C{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), K::Text, true}},
                                         this);
    // This bar works on m_participants; the bar at the top of the dialog belongs to the event.
    m_bar = new shell::RecordToolBar(m_participants,
                                     dailyCaptions(),
                                     body);
    m_bar->replace(shell::RecordCommand::New, [this] {
        // A participant needs its event stored: an event being typed is saved first.
        if (m_logic->isEditing() && !m_logic->isUntouchedNew() && !m_logic->save())
            return;
        // Comes between the save and the new row. A just stored event has only now received its
        // id, and currentShown() passes that id to the participants; without this step the new
        // participant would be started under the event set before.
        showCurrent();
        m_participants.newParticipant();
    });
    m_bar->addCommand(QStringLiteral("Öğrenci Seç"), [this] { pickStudent(); });
    connect(m_bar, &shell::RecordToolBar::moved, this, &EventDialog::showParticipants);
    connect(m_bar, &shell::RecordToolBar::exitRequested, this, &QDialog::reject);
    layout->addWidget(m_bar);

    m_grid = new QTableView(body);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->hide();
    // The view does not take ownership of a delegate, so each is given the grid as its parent.
    // Columns are found by name, which lets the list above be reordered without touching these
    // calls.
    m_grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("ISLEMTARIHI")),
                                     new shell::DateDelegate(context.prompt, m_grid));
    m_grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("UCRETI")),
                                     new shell::NumberDelegate(context.prompt, m_grid));
    m_grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("VELIIZNI")),
                                     new shell::ChoiceDelegate(consentChoices(), m_grid));
    m_grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("ODEDI")), new shell::ChoiceDelegate(paidChoices(), m_grid));
    // The address stays in the model and is only left out of view. Hiding has to follow
    // setModel(), because before that the view has no columns to hide.
    m_grid->setColumnHidden(m_model->columnOf(QStringLiteral("VELIADRES")), true);
    // A click asks the logic to move instead of just marking a row. If the move fails,
    // runParticipants() redraws from the logic, so the selection returns to the row that is really
    // current.
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex &i) { runParticipants([this, i] { m_participants.moveTo(i.row()); }); });
    // The first click of the pair has already moved the record, so the student goes into the row
    // under the mouse.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == m_model->columnOf(QStringLiteral("OGRENCINO")))
            pickStudent();
    });
    connect(m_model, &shell::RecordListModel::rowsReread, this, &EventDialog::showParticipants);
    auto *pick = new QAction(this);
    pick->setShortcut(Qt::Key_F4);
    // Limits F4 to the grid and the cell editor inside it. Window-wide, it would take the key from
    // the kind drop-down, where F4 opens the list.
    pick->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_grid->addAction(pick);
    connect(pick, &QAction::triggered, this, [this] { shell::runShowingErrors(m_context.prompt, [this] { pickStudent(); }); });
    layout->addWidget(m_grid, 1);

    build(body, kind, QSize(1280, 700));
}

// Runs a command on the participants and redraws afterwards even when it failed, since the error
// is reported inside runShowingErrors(). The grid then shows the state the logic was left in, not
// the one the command was meant to reach.
void EventDialog::runParticipants(const std::function<void()> &command)
{
    shell::runShowingErrors(m_context.prompt, command);
    showParticipants();
}

// Brings the grid in line with the logic. The refresh comes first, because the selection must
// refer to the rows as they are now. When browsing, the current index is selected; for a new row,
// the model says where it stands. In the remaining cases nothing is selected, for example when an
// event has no participants and the index is -1.
void EventDialog::showParticipants()
{
    m_model->refresh();
    if (m_participants.state() == shell::RecordLogic::State::Browse && m_participants.currentIndex() >= 0)
        m_grid->selectRow(m_participants.currentIndex());
    else if (m_participants.state() == shell::RecordLogic::State::Insert)
        m_grid->selectRow(m_model->currentRow());
    else
        m_grid->clearSelection();
}

void EventDialog::currentShown()
{
    showTime(m_start, m_logic->value(QStringLiteral("BASTIME")));
    showTime(m_end, m_logic->value(QStringLiteral("BITTIME")));
    // The participants are switched only when the event's id differs from theirs, so redrawing the
    // same event does not disturb a participant being typed. A new event that has just been saved
    // counts as a change, because its stored id is then different.
    if (m_participants.eventId() != m_logic->storedId())
        runParticipants([this] { m_participants.setEvent(m_logic->storedId()); });
    focusRefused(*m_logic, binder(), m_logic->refusedColumn());
}

void EventDialog::pickStudent()
{
    // Without an edit and without a current row there is no participant to receive the student, so
    // the list does not open. A first participant being entered passes, as it counts as editing
    // even if no stored row is current.
    if (!m_participants.isEditing() && m_participants.currentIndex() < 0)
        return;
    const int row = pickRow(m_participants.students(), StudentColumns, StudentCaptions, QStringLiteral("Öğrenci Seç"), this);
    chooseStudent(row);
}

void EventDialog::chooseStudent(int row)
{
    const ledger::Rows &students = m_participants.students();
    if (row < 0 || row >= students.size())
        return;
    m_participants.chooseStudent(students[row]);
    showParticipants();
    // On to "Veli İzni".
    const QModelIndex consent = m_model->index(m_model->currentRow(), m_model->columnOf(QStringLiteral("VELIIZNI")));
    m_grid->setFocus();
    m_grid->setCurrentIndex(consent);
}

bool EventDialog::print()
{
    // The save has to come before storedId() is read below: a new event gets its id by being
    // stored, and the form is filtered by that id.
    if (!saveBeforePrinting(*this, *m_logic))
        return false;
    registerReports();  // a no-op once the program registered its reports
    return reports::previewCatalogueReport(m_context, EventFormReport, eventFilters(m_logic->storedId()), {NoEventMessage},
                                           this);
}

}  // namespace tracking
