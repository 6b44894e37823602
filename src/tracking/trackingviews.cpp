#include "trackingviews.h"

#include "trackingprint.h"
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
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracking {

namespace {

QTableView *listView(QAbstractItemModel *model, QWidget *parent)
{
    auto *v = new QTableView(parent);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

QLineEdit *readOnly(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A multi-line editor a few lines high: Tab leaves it, Enter starts a new line.
QPlainTextEdit *multiLine(QWidget *parent, int lines = 2)
{
    auto *e = new QPlainTextEdit(parent);
    e->setTabChangesFocus(true);
    e->setFixedHeight(e->fontMetrics().lineSpacing() * lines + 12);
    return e;
}

// After a move, a refused save or a new row: the grid follows the current row, and the field a
// check complained about gets the focus.
void follow(shell::RecordLogic &logic, shell::RecordListModel *model, QTableView *list, const shell::RecordBinder &binder,
            const QString &refusedColumn, const QString &firstColumn)
{
    model->refresh();
    if (logic.currentIndex() >= 0 && logic.state() != shell::RecordLogic::State::Insert)
        list->selectRow(logic.currentIndex());
    if (logic.isEditing() && !refusedColumn.isEmpty()) {
        if (QWidget *w = binder.widget(refusedColumn))
            w->setFocus();
    } else if (logic.isUntouchedNew()) {
        if (QWidget *w = binder.widget(firstColumn))
            w->setFocus();
    }
}

void centre(QDialog *d, const QSize &size)
{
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
    binder.bind(QStringLiteral("ISLEMAD"), kindBox);
    binder.bind(QStringLiteral("SIRAKOD"), number);
    auto *row = new QHBoxLayout;
    row->addWidget(date);
    row->addWidget(kindBox, 1);
    row->addWidget(number);
    form->addRow(QStringLiteral("Tarih"), row);
}

// Exit closes the screen, Enter moves through the fields, and the screen opens centred.
void finish(QDialog *d, shell::RecordToolBar *toolBar, const QSize &size)
{
    QObject::connect(toolBar, &shell::RecordToolBar::exitRequested, d, &QDialog::reject);
    shell::EnterMovesFocus::install(d);
    centre(d, size);
}

}  // namespace

// --- "Telefon Görüşmesi" ---

PhoneCallDialog::PhoneCallDialog(shell::ScreenContext &context)
    : QDialog(context.parent),
      m_context(context),
      m_logic(context.conn, context.prompt, context.session.OperationKind.isEmpty() ? IncomingCalls : context.session.OperationKind,
              context.session.MovementDirection.isEmpty() ? Incoming : context.session.MovementDirection)
{
    setObjectName(QStringLiteral("Tfrmtelefon"));
    setWindowTitle(m_logic.title());
    m_logic.open();

    m_binder = new shell::RecordBinder(m_logic, this);
    m_toolBar = new shell::RecordToolBar(
        m_logic, *m_binder,
        {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki kayıt"), QStringLiteral("Sonraki Kayıt"), QStringLiteral("Son Kayıt"),
         QStringLiteral("Yeni"), QStringLiteral("Bilgileri Kaydet"), QStringLiteral("Kayıt Sil"), QStringLiteral("Kapat")},
        this);
    auto *listAction = new QAction(QStringLiteral("Telefon Listesi"), m_toolBar);
    m_toolBar->insertAction(m_toolBar->action(QStringLiteral("Kapat")), listAction);
    connect(listAction, &QAction::triggered, this, &PhoneCallDialog::openList);

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, IncomingCalls);
    auto *form = new QFormLayout;

    addDateRow(form, *m_binder, page);

    auto *student = new QToolButton(page);
    student->setText(QStringLiteral("Öğrenci Seç…"));
    student->setToolTip(QStringLiteral("Öğrenci listesini açar (F4)"));
    student->setObjectName(QStringLiteral("UYEKOD"));
    auto *name = new QLineEdit(page);
    name->setMaxLength(50);
    m_binder->bind(QStringLiteral("ADI"), name);
    connect(student, &QToolButton::clicked, this, &PhoneCallDialog::pickStudent);
    auto *pickShortcut = new QAction(this);
    pickShortcut->setShortcut(Qt::Key_F4);
    addAction(pickShortcut);
    connect(pickShortcut, &QAction::triggered, this, &PhoneCallDialog::pickStudent);
    auto *studentRow = new QHBoxLayout;
    studentRow->addWidget(student);
    studentRow->addWidget(name, 1);
    form->addRow(QStringLiteral("Öğr. Adı Soyadı"), studentRow);

    auto *parentName = new QLineEdit(page);
    parentName->setMaxLength(80);
    m_binder->bind(QStringLiteral("SOYADI"), parentName);
    form->addRow(QStringLiteral("Veli Adı Soyadı"), parentName);
    auto *subject = multiLine(page, 3);
    m_binder->bind(QStringLiteral("ACIKLAMA"), subject);
    form->addRow(QStringLiteral("Konu"), subject);
    const QList<QPair<const char *, const char *>> texts = {
        {"ILGILIKISIAD", "İşlemi Yapan"}, {"GORUSULENKISI", "Görüşülen Kişi"}, {"FAX", "Görüşülen Telefon"}};
    const QList<int> lengths = {100, 50, 40};
    for (int i = 0; i < texts.size(); ++i) {
        auto *e = new QLineEdit(page);
        e->setMaxLength(lengths[i]);
        m_binder->bind(QString::fromLatin1(texts[i].first), e);
        form->addRow(QString::fromUtf8(texts[i].second), e);
    }

    m_model = new shell::RecordListModel(m_logic,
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
                                         this);
    m_list = listView(m_model, page);
    m_list->setColumnHidden(m_model->columnOf(QStringLiteral("SIRAKOD")), true);
    m_list->setFocusPolicy(Qt::ClickFocus);
    connect(m_list, &QTableView::clicked, this, [this](const QModelIndex &i) {
        m_logic.moveTo(i.row());
        m_binder->load();
        showCurrent();
    });

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(form);
    pageLayout->addWidget(m_list, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(tabs);

    connect(m_toolBar, &shell::RecordToolBar::moved, this, &PhoneCallDialog::showCurrent);
    finish(this, m_toolBar, QSize(1000, 640));
    m_binder->load();
    showCurrent();
}

void PhoneCallDialog::showCurrent()
{
    follow(m_logic, m_model, m_list, *m_binder, m_logic.refusedColumn(), QStringLiteral("TARIH"));
}

void PhoneCallDialog::pickStudent()
{
    const ledger::Rows &students = m_logic.students();
    QStandardItemModel model(int(students.size()), 4);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Öğrenci No"), QStringLiteral("Tc Kimlik No"), QStringLiteral("Adı"), QStringLiteral("Soyadı")});
    for (int i = 0; i < students.size(); ++i) {
        int c = 0;
        for (const char *col : {"CARIKODU", "TCKIMLIKNO", "ADI", "SOYADI"})
            model.setItem(i, c++, new QStandardItem(students[i].value(QString::fromLatin1(col)).toString()));
    }
    shell::LookupPopup popup(&model, this);
    popup.setWindowTitle(QStringLiteral("Öğrenci Seç"));
    if (popup.exec() == QDialog::Accepted)
        chooseStudent(popup.chosenRow());
}

void PhoneCallDialog::chooseStudent(int row)
{
    const ledger::Rows &students = m_logic.students();
    if (row < 0 || row >= students.size())
        return;
    m_logic.chooseStudent(students[row]);
    m_binder->load();
    showCurrent();
    if (QWidget *w = m_binder->widget(QStringLiteral("SOYADI")))
        w->setFocus();
}

void PhoneCallDialog::openList()
{
    PhoneListDialog d(m_context, m_logic.kind());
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
    auto *period = new QHBoxLayout;
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("-"), page));
    period->addWidget(m_to);
    period->addStretch();
    form->addRow(QStringLiteral("İşlem Tarihi"), period);
    m_kind = new QComboBox(page);
    m_kind->setEditable(true);
    m_kind->addItems({IncomingCalls, OutgoingCalls});
    m_kind->setCurrentText(kind);
    form->addRow(QStringLiteral("Görüşme"), m_kind);
    m_order = new QComboBox(page);
    m_order->addItems(phoneOrderNames());
    m_order->setCurrentIndex(0);
    form->addRow(QStringLiteral("Sıralama Şekli"), m_order);

    auto *run = new QPushButton(QStringLiteral("Rapor Al"), this);
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    run->setDefault(true);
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
    return {m_from->value(), m_to->value(), m_kind->currentText().trimmed(), m_order->currentIndex()};
}

bool PhoneListDialog::runReport()
{
    registerReports();  // a no-op once the program registered its reports
    return reports::previewCatalogueReport(m_context, PhoneListReport, phoneListFilters(filters()), {NoCallMessage}, this);
}

// --- "Toplantı Karar Defteri" ---

DecisionDialog::DecisionDialog(shell::ScreenContext &context)
    : QDialog(context.parent),
      m_context(context),
      m_logic(context.conn, context.prompt, context.session.OperationKind.isEmpty() ? DecisionBook : context.session.OperationKind,
              context.session.MovementDirection.isEmpty() ? Incoming : context.session.MovementDirection)
{
    setObjectName(QStringLiteral("Tfrmkarar"));
    setWindowTitle(DecisionBook);
    m_logic.open();

    m_binder = new shell::RecordBinder(m_logic, this);
    m_toolBar = new shell::RecordToolBar(
        m_logic, *m_binder,
        {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"), QStringLiteral("Son Kayıt"),
         QStringLiteral("Yeni Karar"), QStringLiteral("Kararı Kaydet"), QStringLiteral("Karar Sil"), QStringLiteral("Çıkış")},
        this);
    auto *printAction = new QAction(QStringLiteral("Karar Defteri Yazdır"), m_toolBar);
    m_toolBar->insertAction(m_toolBar->action(QStringLiteral("Çıkış")), printAction);
    connect(printAction, &QAction::triggered, this, &DecisionDialog::print);

    m_tabs = new QTabWidget(this);
    auto *page = new QWidget(m_tabs);
    m_tabs->addTab(page, QStringLiteral("Toplantı İşlemi"));
    auto *form = new QFormLayout(page);

    addDateRow(form, *m_binder, page);

    auto *type = new QComboBox(page);
    type->setEditable(true);
    type->addItems(meetingTypes());
    m_binder->bind(QStringLiteral("TUR1"), type);
    form->addRow(QStringLiteral("Toplantı Tipi"), type);
    auto *state = new QComboBox(page);
    state->addItems(meetingStates());
    m_binder->bind(QStringLiteral("TUR2"), state);
    form->addRow(QStringLiteral("Toplantının Durumu"), state);

    const QList<QPair<QString, QString>> texts = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Karar No")},
                                                  {SubjectColumn, QStringLiteral("Toplantı Konusu")},
                                                  {MembersColumn, QStringLiteral("Azaların Adı ve Soyadı")},
                                                  {QStringLiteral("ADRES"), QStringLiteral("Toplantı Gündemi")},
                                                  {QStringLiteral("KURUMAD"), QStringLiteral("Nereye Gönderildi")}};
    for (const auto &t : texts) {
        auto *e = multiLine(page);
        m_binder->bind(t.first, e);
        form->addRow(t.second, e);
    }

    m_text = new QTextEdit(m_tabs);
    m_text->setAcceptRichText(true);
    m_text->setTabChangesFocus(true);
    m_binder->bind(QStringLiteral("KONU"), m_text);
    m_tabs->addTab(m_text, QStringLiteral("Toplantı Kararları"));

    m_model = new shell::RecordListModel(m_logic,
                                         {{QStringLiteral("SIRAKOD"), QStringLiteral("Sıra")},
                                          {QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"), shell::RecordListModel::Kind::Date},
                                          {QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi")},
                                          {QStringLiteral("ACIKLAMA"), QStringLiteral("Karar No")},
                                          {QStringLiteral("ISLEMAD"), QStringLiteral("İşlem Adı")},
                                          {QStringLiteral("KURUMAD"), QStringLiteral("Nereye Gönderildi")}},
                                         this);
    m_list = listView(m_model, this);
    m_list->setFocusPolicy(Qt::ClickFocus);
    connect(m_list, &QTableView::clicked, this, [this](const QModelIndex &i) {
        m_logic.moveTo(i.row());
        m_binder->load();
        showCurrent();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_tabs, 3);
    layout->addWidget(m_list, 2);

    connect(m_toolBar, &shell::RecordToolBar::moved, this, &DecisionDialog::showCurrent);
    finish(this, m_toolBar, QSize(1000, 700));
    m_binder->load();
    showCurrent();
}

void DecisionDialog::showCurrent()
{
    const QString refused = m_logic.refusedColumn();
    if (m_logic.isEditing() && refused == QStringLiteral("KONU"))
        m_tabs->setCurrentWidget(m_text);
    else if (m_logic.isEditing() && !refused.isEmpty())
        m_tabs->setCurrentIndex(0);
    follow(m_logic, m_model, m_list, *m_binder, refused, QStringLiteral("TARIH"));
}

bool DecisionDialog::print()
{
    // The page is read from the database, so what is on screen is stored first.
    if (m_logic.isEditing() && !m_logic.isUntouchedNew()) {
        const bool saved = m_logic.save();
        m_binder->load();
        showCurrent();
        if (!saved)
            return false;
    }
    registerReports();  // a no-op once the program registered its reports
    return reports::previewCatalogueReport(m_context, DecisionReport,
                                           decisionFilters(m_logic.kind(), m_logic.value(QStringLiteral("SIRAKOD")).toLongLong()),
                                           {NoDecisionMessage}, this);
}

}  // namespace tracking
