/*
 * Builds the phone-call and decision dialogs and the query screen of the phone list. Each record
 * dialog owns its logic; editors are bound to columns by name through the binder, and build() ends
 * the construction once they are bound. currentShown() moves the focus to a column that a save
 * refused. Picking a student changes the logic first and then redraws the editors. Printing goes
 * through the report catalogue, so registerReports() has to run before a preview.
 */
#include "trackingviews.h"

#include "trackingprint.h"
#include "dailyviews.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/focus.h"
#include "shell/recordmodel.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracking {

namespace {

QLineEdit *readOnly(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    // Without focus, Tab and clicks skip the field, though a bound value still shows in it.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A multi-line editor a few lines high: Tab leaves it, Enter starts a new line.
QPlainTextEdit *multiLine(QWidget *parent, int lines = 2)
{
    auto *e = new QPlainTextEdit(parent);
    e->setTabChangesFocus(true);
    // The height follows the font: with a line spacing of 16 pixels, two lines give 2 * 16 + 12 =
    // 44.
    e->setFixedHeight(e->fontMetrics().lineSpacing() * lines + 12);
    return e;
}

// After a refused save the field the check complained about gets the focus, and on a new row
// that nothing was typed into yet the date does.
void focusRefused(const shell::RecordLogic &logic, const shell::RecordBinder &binder, const QString &refusedColumn)
{
    // A refused column wins even when it has no widget here: the focus then stays where it is and
    // the date is not tried.
    if (logic.isEditing() && !refusedColumn.isEmpty()) {
        if (QWidget *w = binder.widget(refusedColumn))
            w->setFocus();
    } else if (logic.isUntouchedNew()) {
        if (QWidget *w = binder.widget(QStringLiteral("TARIH")))
            w->setFocus();
    }
}

void centre(QDialog *d, const QSize &size)
{
    // Resized first, because rect() below must already have the final size. For 520 by 220 its
    // centre is (259, 109), so a parent centred on (800, 450) puts the dialog at (541, 341).
    d->resize(size);
    if (QWidget *p = d->parentWidget())
        d->move(p->geometry().center() - d->rect().center());
}

// "Tarih" with the kind and the row's number beside it, read-only.
void addDateRow(QFormLayout *form, shell::RecordBinder &binder, QWidget *page)
{
    auto *date = new shell::NullableDateEdit(page);
    date->setCalendarPopup(true);
    binder.bind(QStringLiteral("TARIH"), date);
    auto *kindBox = readOnly(page);
    auto *number = readOnly(page);
    number->setMaximumWidth(80);
    // Bound like editors, so the kind and number follow the shown row, but the user cannot change
    // them.
    binder.bind(QStringLiteral("ISLEMAD"), kindBox);
    binder.bind(QStringLiteral("SIRAKOD"), number);
    auto *row = new QHBoxLayout;
    row->addWidget(date);
    row->addWidget(kindBox, 1);
    row->addWidget(number);
    form->addRow(QStringLiteral("Tarih"), row);
}

}  // namespace

// --- "Telefon Görüşmesi" ---

PhoneCallDialog::PhoneCallDialog(shell::ScreenContext &context)
    : PhoneCallDialog(context, shell::openedLogic(std::make_unique<PhoneCallLogic>(
                                   context.conn, context.prompt,
                                   context.session.OperationKind.isEmpty() ? IncomingCalls : context.session.OperationKind,
                                   context.session.MovementDirection.isEmpty() ? Incoming : context.session.MovementDirection)))
{
}

// The base class takes the logic by reference before m_logic takes ownership. That works because
// moving a unique_ptr leaves the object at the same address.
PhoneCallDialog::PhoneCallDialog(shell::ScreenContext &context, std::unique_ptr<PhoneCallLogic> logic)
    : RecordDialog(*logic,
                   {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki kayıt"), QStringLiteral("Sonraki Kayıt"),
                    QStringLiteral("Son Kayıt"), QStringLiteral("Yeni"), QStringLiteral("Bilgileri Kaydet"),
                    QStringLiteral("Kayıt Sil"), QStringLiteral("Kapat")},
                   {{QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"), shell::RecordListModel::Kind::Date},
                    {QStringLiteral("ISLEMAD"), QStringLiteral("İşlem Adı")},
                    {QStringLiteral("UYEKOD"), QStringLiteral("Öğrenci No")},
                    {QStringLiteral("ADI"), QStringLiteral("Adı Soyadı")},
                    {QStringLiteral("SOYADI"), QStringLiteral("Veli Adı Soyadı")},
                    {QStringLiteral("FAX"), QStringLiteral("Telefon")},
                    {QStringLiteral("ILGILIKISIAD"), QStringLiteral("İşlemi Yapan")},
                    {QStringLiteral("GORUSULENKISI"), QStringLiteral("Görüşülen Kişi")},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                    {QStringLiteral("SIRAKOD"), QStringLiteral("Sıra")}},
                   context.parent),
      m_context(context),
      m_logic(std::move(logic))
{
    setObjectName(QStringLiteral("Tfrmtelefon"));
    setWindowTitle(m_logic->title());
    toolBar()->addCommand(QStringLiteral("Telefon Listesi"), [this] { openList(); });

    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);

    addDateRow(form, binder(), page);

    // The button is not bound to a column. A pick goes through the logic, and the name beside it
    // stays an ordinary editor, so a name that is not in the list can be typed in.
    auto *student = new QToolButton(page);
    student->setText(QStringLiteral("Öğrenci Seç…"));
    student->setToolTip(QStringLiteral("Öğrenci listesini açar (F4)"));
    student->setObjectName(QStringLiteral("UYEKOD"));
    auto *name = new QLineEdit(page);
    name->setMaxLength(50);
    binder().bind(QStringLiteral("ADI"), name);
    connect(student, &QToolButton::clicked, this, &PhoneCallDialog::pickStudent);
    auto *pickShortcut = new QAction(this);
    pickShortcut->setShortcut(Qt::Key_F4);
    // A shortcut works only once its action belongs to a widget; added to the dialog, F4 opens the
    // same list as the button.
    addAction(pickShortcut);
    connect(pickShortcut, &QAction::triggered, this, &PhoneCallDialog::pickStudent);
    auto *studentRow = new QHBoxLayout;
    studentRow->addWidget(student);
    studentRow->addWidget(name, 1);
    form->addRow(QStringLiteral("Öğr. Adı Soyadı"), studentRow);

    auto *parentName = new QLineEdit(page);
    parentName->setMaxLength(80);
    binder().bind(QStringLiteral("SOYADI"), parentName);
    form->addRow(QStringLiteral("Veli Adı Soyadı"), parentName);
    auto *subject = multiLine(page, 3);
    binder().bind(QStringLiteral("ACIKLAMA"), subject);
    form->addRow(QStringLiteral("Konu"), subject);
    // Column names are plain ASCII and are read as Latin-1; the captions hold Turkish letters and
    // must be read as UTF-8.
    const QList<QPair<const char *, const char *>> texts = {
        {"ILGILIKISIAD", "İşlemi Yapan"}, {"GORUSULENKISI", "Görüşülen Kişi"}, {"FAX", "Görüşülen Telefon"}};
    // Runs parallel to texts: ILGILIKISIAD takes 100 characters, GORUSULENKISI 50 and FAX 40. A
    // new entry above needs a length here, or lengths[i] goes out of range.
    const QList<int> lengths = {100, 50, 40};
    for (int i = 0; i < texts.size(); ++i) {
        auto *e = new QLineEdit(page);
        e->setMaxLength(lengths[i]);
        binder().bind(QString::fromLatin1(texts[i].first), e);
        form->addRow(QString::fromUtf8(texts[i].second), e);
    }

    hideColumn(QStringLiteral("SIRAKOD"));
    // Tab passes the grid by and stays in the form; a click can still give it the focus.
    grid()->setFocusPolicy(Qt::ClickFocus);
    // Called last: widget() finds the date only after addDateRow() has bound it.
    build(IncomingCalls, page, binder().widget(QStringLiteral("TARIH")), QSize(1000, 640));
}

// This form is a single page, so the focus can move at once; DecisionDialog has to bring the right
// tab forward first.
void PhoneCallDialog::currentShown() { focusRefused(*m_logic, binder(), m_logic->refusedColumn()); }

void PhoneCallDialog::pickStudent()
{
    // The cards are read when the list first opens: a database error then is told.
    const ledger::Rows *students = nullptr;
    // The lambda hands the rows out through the pointer. If reading fails, the method ends here
    // and the pointer, still null, is not used.
    if (!shell::runShowingErrors(m_context.prompt, [&] { students = &m_logic->students(); }))
        return;
    // Column names and captions pair up by position. The index that comes back is not checked
    // here, since chooseStudent() ignores one outside the rows.
    chooseStudent(pickRow(*students,
                          {QStringLiteral("CARIKODU"), QStringLiteral("TCKIMLIKNO"), QStringLiteral("ADI"), QStringLiteral("SOYADI")},
                          {QStringLiteral("Öğrenci No"), QStringLiteral("Tc Kimlik No"), QStringLiteral("Adı"), QStringLiteral("Soyadı")},
                          QStringLiteral("Öğrenci Seç"), this));
}

void PhoneCallDialog::chooseStudent(int row)
{
    const ledger::Rows &students = m_logic->students();
    if (row < 0 || row >= students.size())
        return;
    m_logic->chooseStudent(students[row]);
    // The logic changed the values behind the editors, so they are redrawn. The focus moves to the
    // parent's name only afterwards, because redrawing may set it elsewhere.
    showCurrent();
    if (QWidget *w = binder().widget(QStringLiteral("SOYADI")))
        w->setFocus();
}

void PhoneCallDialog::openList()
{
    PhoneListDialog d(m_context, m_logic->kind());
    d.exec();
}

// --- "Telefon Rapor Listesi" ---

PhoneListDialog::PhoneListDialog(shell::ScreenContext &context, const QString &kind)
    : QDialog(context.parent), m_context(context)
{
    setObjectName(QStringLiteral("Tfrmraportelefon"));
    setWindowTitle(QStringLiteral("Telefon Rapor Listesi"));
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Sorgu Ekranı"));
    auto *form = new QFormLayout(page);
    m_from = new shell::NullableDateEdit(page);
    m_to = new shell::NullableDateEdit(page);
    m_from->setCalendarPopup(true);
    m_to->setCalendarPopup(true);
    m_from->setPrompt(&context.prompt);
    m_to->setPrompt(&context.prompt);
    auto *period = new QHBoxLayout;
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("-"), page));
    period->addWidget(m_to);
    period->addStretch();
    form->addRow(QStringLiteral("İşlem Tarihi"), period);
    m_kind = new QComboBox(page);
    // Editable so that the kind can be cleared, which lists every kind, or given as a text outside
    // the two entries.
    m_kind->setEditable(true);
    m_kind->addItems({IncomingCalls, OutgoingCalls});
    // In an editable box this sets the text even when no entry matches, so a kind handed in by the
    // caller is not lost.
    m_kind->setCurrentText(kind);
    form->addRow(QStringLiteral("Görüşme"), m_kind);
    m_order = new QComboBox(page);
    // The index in this box is passed on as the order, so the entries must stay exactly as
    // phoneOrderNames() gives them.
    m_order->addItems(phoneOrderNames());
    m_order->setCurrentIndex(0);
    form->addRow(QStringLiteral("Sıralama Şekli"), m_order);

    auto *run = new QPushButton(QStringLiteral("Rapor Al"), this);
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    run->setDefault(true);
    // Closes only when runReport() returns true; otherwise the screen stays open with its filters
    // for another try.
    connect(run, &QPushButton::clicked, this, [this] {
        if (runReport())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    shell::EnterMovesFocus::install(this);
    centre(this, QSize(520, 220));
}

PhoneListFilters PhoneListDialog::filters() const
{
    // By position: from, to, kind, order. Trimming turns a kind of blanks into an empty one, which
    // means every kind.
    return {m_from->value(), m_to->value(), m_kind->currentText().trimmed(), m_order->currentIndex()};
}

bool PhoneListDialog::runReport()
{
    if (!shell::checkedEditsAccept(this))
        return false;
    registerReports();  // a no-op once the program registered its reports
    return reports::previewCatalogueReport(m_context, PhoneListReport, phoneListFilters(filters()), {NoCallMessage}, this);
}

// --- "Toplantı Karar Defteri" ---

DecisionDialog::DecisionDialog(shell::ScreenContext &context)
    : DecisionDialog(context, shell::openedLogic(std::make_unique<DecisionLogic>(
                                  context.conn, context.prompt,
                                  context.session.OperationKind.isEmpty() ? DecisionBook : context.session.OperationKind,
                                  context.session.MovementDirection.isEmpty() ? Incoming : context.session.MovementDirection)))
{
}

DecisionDialog::DecisionDialog(shell::ScreenContext &context, std::unique_ptr<DecisionLogic> logic)
    : RecordDialog(*logic,
                   {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
                    QStringLiteral("Son Kayıt"), QStringLiteral("Yeni Karar"), QStringLiteral("Kararı Kaydet"),
                    QStringLiteral("Karar Sil"), QStringLiteral("Çıkış")},
                   {{QStringLiteral("SIRAKOD"), QStringLiteral("Sıra")},
                    {QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"), shell::RecordListModel::Kind::Date},
                    {QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi")},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Karar No")},
                    {QStringLiteral("ISLEMAD"), QStringLiteral("İşlem Adı")},
                    {QStringLiteral("KURUMAD"), QStringLiteral("Nereye Gönderildi")}},
                   context.parent),
      m_context(context),
      m_logic(std::move(logic))
{
    setObjectName(QStringLiteral("Tfrmkarar"));
    setWindowTitle(DecisionBook);
    toolBar()->addCommand(QStringLiteral("Karar Defteri Yazdır"), [this] { print(); });

    auto *body = new QWidget(this);
    m_tabs = new QTabWidget(body);
    auto *page = new QWidget(m_tabs);
    m_tabs->addTab(page, QStringLiteral("Toplantı İşlemi"));
    auto *form = new QFormLayout(page);

    addDateRow(form, binder(), page);

    auto *type = new QComboBox(page);
    // Other meeting types can be typed in; the state below is not editable and is picked from its
    // list.
    type->setEditable(true);
    type->addItems(meetingTypes());
    binder().bind(QStringLiteral("TUR1"), type);
    form->addRow(QStringLiteral("Toplantı Tipi"), type);
    auto *state = new QComboBox(page);
    state->addItems(meetingStates());
    binder().bind(QStringLiteral("TUR2"), state);
    form->addRow(QStringLiteral("Toplantının Durumu"), state);

    // The captions do not follow the column names: the decision number goes into ACIKLAMA and the
    // agenda into ADRES.
    const QList<QPair<QString, QString>> texts = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Karar No")},
                                                  {SubjectColumn, QStringLiteral("Toplantı Konusu")},
                                                  {MembersColumn, QStringLiteral("Azaların Adı ve Soyadı")},
                                                  {QStringLiteral("ADRES"), QStringLiteral("Toplantı Gündemi")},
                                                  {QStringLiteral("KURUMAD"), QStringLiteral("Nereye Gönderildi")}};
    for (const auto &t : texts) {
        auto *e = multiLine(page);
        binder().bind(t.first, e);
        form->addRow(t.second, e);
    }

    m_text = new QTextEdit(m_tabs);
    // Pasted text may keep its formatting, since KONU is printed as formatted text.
    m_text->setAcceptRichText(true);
    m_text->setTabChangesFocus(true);
    binder().bind(QStringLiteral("KONU"), m_text);
    m_tabs->addTab(m_text, QStringLiteral("Toplantı Kararları"));

    grid()->setFocusPolicy(Qt::ClickFocus);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs, 3);
    // The stretches 3 and 2 share the height: of 500 pixels the tabs get about 300 and the grid
    // 200.
    layout->addWidget(grid(), 2);
    build(body, binder().widget(QStringLiteral("TARIH")), QSize(1000, 700));
}

void DecisionDialog::currentShown()
{
    const QString refused = m_logic->refusedColumn();
    // KONU sits on the second tab, and a field on a hidden tab cannot be seen taking the focus. So
    // the tab is switched before focusRefused() runs; without a refusal the user's tab stays.
    if (m_logic->isEditing() && refused == QStringLiteral("KONU"))
        m_tabs->setCurrentWidget(m_text);
    else if (m_logic->isEditing() && !refused.isEmpty())
        m_tabs->setCurrentIndex(0);
    focusRefused(*m_logic, binder(), refused);
}

bool DecisionDialog::print()
{
    // The page is read from the database, so what is on screen is stored first.
    if (!shell::checkedEditsAccept(this))
        return false;
    // A new row that nothing was typed into is not stored, as printing would otherwise leave
    // behind a decision nobody filled in.
    if (m_logic->isEditing() && !m_logic->isUntouchedNew()) {
        const bool saved = m_logic->save();
        // Redrawn after either outcome: a stored row may have new values, and a refused one needs
        // the focus on the field at fault.
        showCurrent();
        if (!saved)
            return false;
    }
    registerReports();  // a no-op once the program registered its reports
    // The number is read after the save, so one that changes on saving is looked up in its new
    // form. An empty SIRAKOD turns into 0.
    return reports::previewCatalogueReport(m_context, DecisionReport,
                                           decisionFilters(m_logic->kind(), m_logic->value(QStringLiteral("SIRAKOD")).toLongLong()),
                                           {NoDecisionMessage}, this);
}

}  // namespace tracking
