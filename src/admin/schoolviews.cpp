/*
 * Builds two dialogs over the logic classes of schools.h: one that edits school records on three
 * tabs, and one that picks the active school from a grid. In the first, a binder ties input
 * widgets to row columns; a toolbar command runs on the logic and refresh() then reloads the
 * widgets from the current row. In the second, the grid is a copy of the logic's school list, and
 * a grid row number is passed back as the index into that list, so the grid is refilled after a
 * reload. Database errors from loading and from commands are shown through the prompt, and the
 * dialog stays open.
 */
#include "schoolviews.h"

#include "fields.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "shell/focus.h"
#include "shell/pictures.h"
#include "shell/recordtoolbar.h"
#include "shell/widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace admin {


// m_prompt wraps the context's prompt and must be built before m_logic, which receives it. The
// logic's messages therefore pass through the wrapper that createSchool() informs about its
// progress window.
SchoolDefinitionDialog::SchoolDefinitionDialog(shell::ScreenContext &context)
    : QDialog(context.parent),
      m_context(context),
      m_prompt(context.prompt),
      m_logic(context.conn, m_prompt, context.settings),
      m_binder(new shell::RecordBinder(m_logic, this)),
      m_mailRecipient(new QLineEdit(this))
{
    setObjectName(QStringLiteral("SchoolDefinitionDialog"));
    setWindowTitle(schoolDefinitionCaption());

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A number the row cannot hold is never stored as another one.
    auto add = [&](const QString &caption, const std::function<void()> &run) {
        // The check runs before the command. When it fails, the command is skipped, but the
        // refresh() in addCommand() still follows. run is captured by value because the lambda
        // outlives this constructor.
        bar->addAction(addCommand(caption, [this, run] {
            if (shell::checkedEditsAccept(this))
                run();
        }));
    };
    add(QStringLiteral("İlk Kayıt"), [this] { m_logic.first(); });
    add(QStringLiteral("Önceki Kayıt"), [this] { m_logic.previous(); });
    add(QStringLiteral("Sonraki Kayıt"), [this] { m_logic.next(); });
    add(QStringLiteral("Son Kayıt"), [this] { m_logic.last(); });
    bar->addSeparator();
    add(QStringLiteral("Yeni Kayıt"), [this] { createSchool(); });
    add(QStringLiteral("Kaydet"), [this] { m_logic.save(); });
    add(QStringLiteral("Sil"), [this] { m_logic.deleteRecord(); });
    bar->addSeparator();
    // Leaving goes through addCommand() directly, without the check of the number fields: the row
    // is dropped anyway, so an unacceptable number must not keep the user in the dialog.
    QAction *exit = addCommand(QStringLiteral("Çıkış"), [this] {
        m_logic.discard();
        accept();
    });
    bar->addAction(exit);

    auto *tabs = new QTabWidget(this);

    // "AnaOkulu Kreş Bilgileri"
    auto *info = new QWidget;
    // The form has no parent yet. It is adopted by infoLayout further down, and its widgets then
    // become children of the info page.
    auto *infoForm = new QFormLayout;
    auto text = [&](const QString &column) {
        auto *e = new QLineEdit;
        m_binder->bind(column, e);
        return e;
    };
    auto *code = text(QStringLiteral("BLGLKODU"));
    // The number is shown but not typed: a new row gets it from the logic, and schoolFileName()
    // builds the name of the school's database file from it.
    code->setReadOnly(true);
    infoForm->addRow(QStringLiteral("Sıra"), code);
    infoForm->addRow(QStringLiteral("Ünvanı"), text(QStringLiteral("UNVANI")));
    infoForm->addRow(QStringLiteral("Yönetici Adı Soyadı"), text(QStringLiteral("ADI_SOYADI")));
    infoForm->addRow(QStringLiteral("TC Kimlik"), text(QStringLiteral("TCKIMLIK")));
    infoForm->addRow(QStringLiteral("Mahkeme Adı"), text(QStringLiteral("DOGYER")));
    auto *birth = new shell::NullableDateEdit;
    m_binder->bind(QStringLiteral("DOGTAR"), birth);
    infoForm->addRow(QStringLiteral("Doğum Tarihi"), birth);
    infoForm->addRow(QStringLiteral("Vergi Dairesi"), text(QStringLiteral("VERGI_DR")));
    infoForm->addRow(QStringLiteral("Vergi No"), text(QStringLiteral("VERGINO")));
    // ODA is the path that choosing the school connects to; a school without one uses the main
    // file.
    infoForm->addRow(QStringLiteral("Database"), text(QStringLiteral("ODA")));
    infoForm->addRow(QStringLiteral("Telefonu"), text(QStringLiteral("TEL")));
    infoForm->addRow(QStringLiteral("Telefonu"), text(QStringLiteral("TEL2")));
    infoForm->addRow(QStringLiteral("Telefonu"), text(QStringLiteral("TEL3")));
    infoForm->addRow(QStringLiteral("Cep Telefonu"), text(QStringLiteral("CEP")));
    auto *address = new QPlainTextEdit;
    address->setMaximumHeight(70);
    m_binder->bind(QStringLiteral("ADRESI"), address);
    infoForm->addRow(QStringLiteral("Adres"), address);

    auto *picture = new shell::PictureBox(context.prompt, shell::PictureBox::FileKind::BitmapOnly);
    picture->setMinimumSize(160, 120);
    picture->setFrameShape(QFrame::Box);
    m_binder->bind(QStringLiteral("RESIM"), picture);
    auto *logo = new shell::PictureBox(context.prompt, shell::PictureBox::FileKind::BitmapOnly);
    logo->setMinimumSize(160, 120);
    logo->setFrameShape(QFrame::Box);
    m_binder->bind(QStringLiteral("LOGO"), logo);
    auto *addLogoButton = new QPushButton(QStringLiteral("Logo Ekle"));
    // Push buttons in a QDialog are auto-default, so Enter in an input field could otherwise open
    // the file dialog.
    addLogoButton->setAutoDefault(false);
    connect(addLogoButton, &QPushButton::clicked, this, &SchoolDefinitionDialog::addLogo);
    auto *pictures = new QVBoxLayout;
    pictures->addWidget(picture);
    pictures->addWidget(logo);
    pictures->addWidget(addLogoButton);
    pictures->addStretch();
    auto *infoLayout = new QHBoxLayout(info);
    infoLayout->addLayout(infoForm, 1);
    infoLayout->addLayout(pictures);
    tabs->addTab(info, QStringLiteral("AnaOkulu Kreş Bilgileri"));

    // "AnaOkulu Kreş Genel Tanımları"
    auto *general = new QWidget;
    auto *generalForm = new QFormLayout(general);
    auto *interestType = new QComboBox;
    interestType->addItems(SchoolDefinitionLogic::interestTypes());
    m_binder->bind(QStringLiteral("FAIZTIPI"), interestType);
    generalForm->addRow(QStringLiteral("Faiz Tipi"), interestType);
    auto number = [&](const QString &column, NumberEdit::Kind kind) {
        // NumberEdit gets the logic and its column in addition to being bound. Kind separates
        // fields that take fractions, such as the rate, from whole counts, such as the option
        // days.
        auto *e = new NumberEdit(m_logic, column, kind, m_context.prompt);
        e->setObjectName(column);
        m_binder->bind(column, e);
        return e;
    };
    generalForm->addRow(QStringLiteral("Faiz Oranı"), number(QStringLiteral("FAIZORANI"), NumberEdit::Kind::Decimal));
    generalForm->addRow(QStringLiteral("Opsiyon Gün Sayısı"), number(QStringLiteral("OPSIYONGUN"), NumberEdit::Kind::Whole));
    generalForm->addRow(QStringLiteral("Makbuz No"), number(QStringLiteral("SAYAC"), NumberEdit::Kind::Whole));
    generalForm->addRow(QStringLiteral("Oran"), number(QStringLiteral("INDIRIM"), NumberEdit::Kind::Decimal));
    tabs->addTab(general, QStringLiteral("AnaOkulu Kreş Genel Tanımları"));

    // "E-Mail SMTP Ayarları"
    auto *mail = new QWidget;
    auto *mailForm = new QFormLayout(mail);
    mailForm->addRow(QStringLiteral("Kullanıcı"), text(QStringLiteral("EMAIL")));
    mailForm->addRow(new QLabel(QStringLiteral("Örnek: okulunuz@alanadi.com.tr")));
    // The mail password is kept in the column named FAX. The echo mode only masks what is
    // displayed; the widget's text stays the real value.
    auto *mailPassword = text(QStringLiteral("FAX"));
    mailPassword->setEchoMode(QLineEdit::Password);
    mailForm->addRow(QStringLiteral("Parola"), mailPassword);
    mailForm->addRow(new QLabel(QStringLiteral("Örnek: e-posta hesabınızın parolası (Parola123)")));
    // The first tab's "Mahkeme Adı" edits the same column.
    connect(m_mailRecipient, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_logic.setValue(QStringLiteral("DOGYER"), t);
        if (auto *first = qobject_cast<QLineEdit *>(m_binder->widget(QStringLiteral("DOGYER"))))
            first->setText(t);
    });
    if (auto *first = qobject_cast<QLineEdit *>(m_binder->widget(QStringLiteral("DOGYER"))))
        connect(first, &QLineEdit::textEdited, m_mailRecipient, &QLineEdit::setText);
    mailForm->addRow(QStringLiteral("Gönderilecek Adres 1"), m_mailRecipient);
    tabs->addTab(mail, QStringLiteral("E-Mail SMTP Ayarları"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(tabs);

    shell::EnterMovesFocus::install(this);
    // With no schools yet, this starts a row numbered 1. An error is caught here so that the
    // dialog still opens, and refresh() then shows whatever row the logic holds.
    try {
        m_logic.show();
    } catch (const db::DbError &e) {
        context.prompt.error(e.message());
    }
    refresh();
    resize(720, sizeHint().height());
}

// Creates an action, files it under its caption for action(), and wraps its command. The DbError
// is caught inside the slot because an exception must not travel through Qt's signal delivery.
// refresh() runs after success and failure alike, so the widgets show the row as the logic now has
// it.
QAction *SchoolDefinitionDialog::addCommand(const QString &caption, const std::function<void()> &run)
{
    auto *a = new QAction(caption, this);
    m_actions.insert(caption, a);
    connect(a, &QAction::triggered, this, [this, run] {
        try {
            run();
        } catch (const db::DbError &e) {
            m_context.prompt.error(e.message());
        }
        refresh();
    });
    return a;
}

// An unknown caption gives a null pointer. The key is the exact Turkish caption, so rewording a
// button changes the key too.
QAction *SchoolDefinitionDialog::action(const QString &caption) const { return m_actions.value(caption); }

QWidget *SchoolDefinitionDialog::field(const QString &column) const { return m_binder->widget(column); }

// Copies the current row into the widgets. The recipient field and the empty interest type need
// their own steps after load(): the first is not bound, and the second has no matching item in the
// combo box.
void SchoolDefinitionDialog::refresh()
{
    m_binder->load();
    m_mailRecipient->setText(m_logic.value(QStringLiteral("DOGYER")).toString());
    // A row without an interest type shows none, not the previous row's.
    if (auto *type = qobject_cast<QComboBox *>(m_binder->widget(QStringLiteral("FAIZTIPI")));
        type && m_logic.value(QStringLiteral("FAIZTIPI")).toString().isEmpty()) {
        // Clearing the selection is display only; with signals blocked, no listener can take it
        // for a choice by the user.
        const QSignalBlocker quiet(type);
        type->setCurrentIndex(-1);
    }
}

// Runs the creation of a school under a progress window. The copy is synchronous, so the window is
// kept alive from the progress callback. The result is not looked at here: the "Yeni Kayıt"
// command refreshes the dialog afterwards in either case.
void SchoolDefinitionDialog::createSchool()
{
    // The range 0 to 0 gives a moving bar without a percentage, as only the bytes copied so far
    // are known. The window has no cancel button, and a minimum duration of 0 drops the usual
    // delay before it appears.
    QProgressDialog progress(QStringLiteral("Yeni okulun veritabanı hazırlanıyor..."), QString(), 0, 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setCancelButton(nullptr);
    progress.show();
    m_prompt.setBusyWindow(&progress);
    m_logic.createSchool([&](qint64 bytes) {
        // Integer division gives whole kilobytes: 1,000,000 bytes show as 976 KB.
        progress.setLabelText(QStringLiteral("Yeni okulun veritabanı hazırlanıyor... (%1 KB)").arg(bytes / 1024));
        // Lets the window repaint during the copy. User input is excluded so that a click or key
        // cannot start another command while this one is still running.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    m_prompt.setBusyWindow(nullptr);
    progress.close();
    if (auto *name = m_binder->widget(QStringLiteral("UNVANI")))
        name->setFocus();
}

void SchoolDefinitionDialog::addLogo()
{
    const QString path = QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("Bitmaps (*.bmp)"));
    // An empty path means the file dialog was cancelled, so the row keeps its logo.
    if (path.isEmpty())
        return;
    const QByteArray bytes = shell::pictureBytesFromFile(path);
    if (bytes.isEmpty()) {
        m_context.prompt.error(QStringLiteral("Resim dosyası okunamadı: %1").arg(path));
        return;
    }
    // The button is connected directly and not through addCommand(), so it needs its own error
    // handling and refresh(). The logo is only set on the row here and is stored on save.
    try {
        m_logic.setLogo(bytes);
    } catch (const db::DbError &e) {
        m_context.prompt.error(e.message());
    }
    refresh();
}

void SchoolDefinitionDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves like "Çıkış": the unsaved row is dropped.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(), without dropping the row first. Handling the
        // key here gives the same result code as the toolbar command.
        m_logic.discard();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------

SchoolSelectionDialog::SchoolSelectionDialog(shell::ScreenContext &context)
    : QDialog(context.parent),
      m_context(context),
      m_logic(context.conn, context.session, context.settings, context.prompt),
      m_prompt(context.prompt),
      m_grid(new QTableView(this)),
      m_model(new QStandardItemModel(0, 3, this))
{
    setObjectName(QStringLiteral("SchoolSelectionDialog"));
    setWindowTitle(schoolSelectionCaption());
    m_model->setHorizontalHeaderLabels({QStringLiteral("Sıra"), QStringLiteral("Ünvanı"), QStringLiteral("Oda")});
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    // Keys go to the focused grid first, so Enter has to be caught there by eventFilter().
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { chooseRow(index.row()); });

    auto *definition = new QPushButton(QStringLiteral("Okul Tanımını Aç"), this);
    auto *quit = new QPushButton(QStringLiteral("Programı Kapat"), this);
    definition->setObjectName(QStringLiteral("openDefinition"));
    quit->setObjectName(QStringLiteral("closeProgram"));
    for (QPushButton *b : {definition, quit})
        b->setAutoDefault(false);
    connect(definition, &QPushButton::clicked, this, &SchoolSelectionDialog::openDefinition);
    connect(quit, &QPushButton::clicked, this, &SchoolSelectionDialog::closeProgram);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(definition);
    buttons->addStretch();
    buttons->addWidget(quit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    shell::EnterMovesFocus::install(this);

    try {
        m_logic.load();
    } catch (const db::DbError &e) {
        context.prompt.error(e.message());
    }
    fill();
    resize(640, 360);
}

// Rebuilds the grid in the order of schools(), which chooseRow() depends on: grid row 2 must be
// element 2 of the list. Sorting the view would break that. removeRows() keeps the column headers,
// which clear() would remove.
void SchoolSelectionDialog::fill()
{
    m_model->removeRows(0, m_model->rowCount());
    for (const SchoolSelectionLogic::School &s : m_logic.schools()) {
        auto *code = new QStandardItem(schoolCodeText(s.code));
        code->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_model->appendRow({code, new QStandardItem(s.name), new QStandardItem(s.file)});
    }
    m_grid->resizeColumnsToContents();
    // Selecting the first row lets Enter choose a school at once; an empty list has no current
    // row.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void SchoolSelectionDialog::chooseRow(int row)
{
    // Stays false when select() throws, so the dialog closes only after the school has become
    // active.
    bool chosen = false;
    try {
        chosen = m_logic.select(row);
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
    }
    if (chosen)
        QDialog::accept();
}

bool SchoolSelectionDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a row chooses it, as a double click does.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Without a valid current row, as in an empty grid, the key goes on to the normal
        // handling. Otherwise true is returned, so the grid does not process the key as well.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentIndex().isValid()) {
            chooseRow(m_grid->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape and the window's close button both arrive here. canClose() shows its message and refuses
// until a school is active.
void SchoolSelectionDialog::reject()
{
    if (m_logic.canClose())
        QDialog::reject();
}

void SchoolSelectionDialog::openDefinition()
{
    {
        // The inner block destroys the definition dialog, with its logic and binder, before the
        // list is read again. The reload is needed because schools may have been added, renamed or
        // deleted there.
        SchoolDefinitionDialog definition(m_context);
        definition.exec();
    }
    try {
        m_logic.load();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
    }
    fill();
    m_grid->setFocus();
}

void SchoolSelectionDialog::closeProgram()
{
    // Calls the base reject() directly to get past canClose(), so the program can be left without
    // an active school. The result code equals that of an ordinary close; the flag tells the two
    // apart and is set first, so it already holds when the dialog ends.
    m_closeProgram = true;
    QDialog::reject();
}

}  // namespace admin
