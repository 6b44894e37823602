/*
 * Builds three dialogs for reaching many people at once: a text message to ticked members, a
 * greeting to one student from a list of coming dates, and a mail to a list of addresses. The
 * first two sit on RecordDialog, where a logic object holds the rows and the grid model has to be
 * refreshed after the logic changes them. The mail dialog keeps its state in its own list widgets
 * and reads it back when sending. The message dialog sends through sendWithProgress(), the
 * greeting goes on to the single-message screen through the session, and the mail is handed to a
 * configured mail command.
 */
#include "bulkviews.h"

#include "smsviews.h"

#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/pictures.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QAction>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace messaging {

namespace {

using Column = shell::RecordListModel::Column;
using Kind = shell::RecordListModel::Kind;

// The lists only show and send: their rows are not added, stored or deleted here.
void hideRowCommands(shell::RecordToolBar *bar, const shell::RecordCaptions &c)
{
    // Actions are found by caption, so the captions passed in must be the ones the toolbar was
    // built with. The commands are hidden and not removed; a caption without an action is skipped.
    for (const QString &caption : {c.newRecord, c.save, c.remove})
        if (QAction *a = bar->action(caption))
            a->setVisible(false);
}

QPlainTextEdit *logEditor(QWidget *parent)
{
    auto *log = new QPlainTextEdit(parent);
    log->setReadOnly(true);
    log->setPlaceholderText(QStringLiteral("Gönderim sonuçları"));
    // The log takes the focus by mouse for copying, but Tab passes it by.
    log->setFocusPolicy(Qt::ClickFocus);
    return log;
}

shell::RecordCaptions bulkCaptions()
{
    shell::RecordCaptions c = shell::RecordCaptions::of(shell::CaptionSet::Long);
    c.exit = QStringLiteral("Kapat");
    return c;
}

shell::RecordCaptions greetingCaptions()
{
    shell::RecordCaptions c = shell::RecordCaptions::of(shell::CaptionSet::Long);
    c.exit = QStringLiteral("Çıkış");
    return c;
}

// The days-left column shows the text of the date it holds.
class DaysLeftDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the logic, which therefore has to outlive the delegate.
    DaysLeftDelegate(const GreetingListLogic &logic, QObject *parent) : QStyledItemDelegate(parent), m_logic(logic) {}
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        // The cell arrives as text, so it is parsed back with the dd.MM.yyyy pattern before the
        // days are worked out; text in another form gives an invalid date, which daysText() then
        // receives.
        return m_logic.daysText(QDate::fromString(value.toString(), QStringLiteral("dd.MM.yyyy")), QDate::currentDate());
    }

private:
    const GreetingListLogic &m_logic;
};

}  // namespace

// The logic and the screen context are kept as references, so both have to live as long as the
// dialog. On opening, the list is filled with all members, after the page and the grid are in
// place.
BulkSmsDialog::BulkSmsDialog(TempSmsLogic &logic, shell::ScreenContext &ctx, QWidget *parent)
    : RecordDialog(logic, bulkCaptions(),
                   {{QStringLiteral("SMS"), QStringLiteral("Seç"), Kind::Check, true},
                    {QStringLiteral("UYENO"), QStringLiteral("Üye No")},
                    {QStringLiteral("AD"), QStringLiteral("Adı")},
                    {QStringLiteral("SOYAD"), QStringLiteral("Soyadı")},
                    {QStringLiteral("CEPTEL"), QStringLiteral("Cep Tel")}},
                   parent),
      m_logic(logic), m_ctx(ctx)
{
    setWindowTitle(bulkSmsCaption());
    hideRowCommands(toolBar(), bulkCaptions());
    toolBar()->addCommand(QStringLiteral("Toplu Sms Gönder"), [this] { sendTicked(); });
    // Kept as the screen always had it, without a use of its own: numbers come from the cards.
    toolBar()->addCommand(QStringLiteral("Telefon Ekle"), [] {})->setEnabled(false);
    // The logic changes its rows behind the model's back, so the refresh is what makes the grid
    // show them. Focus then goes to the message, the next thing to fill in.
    toolBar()->addCommand(QStringLiteral("Tüm Üyeleri Ekle"), [this] {
        m_logic.addAllMembers();
        model()->refresh();
        m_text->setFocus();
    });
    // Empties the list held by the logic; the message text stays, as it has a command of its own.
    toolBar()->addCommand(QStringLiteral("Tüm Üyeleri Sil"), [this] {
        m_logic.removeAll();
        model()->refresh();
    });
    toolBar()->addCommand(QStringLiteral("Sms Metni Sil"), [this] { m_text->clear(); });
    toolBar()->addCommand(QStringLiteral("Borçlulara Hatırlatma"), [this] { remindDebtors(); });

    auto *body = new QTabWidget(this);
    auto *page = new QWidget(body);
    auto *columns = new QHBoxLayout(page);
    auto *left = new QFormLayout;
    m_from = new QLineEdit(page);
    m_from->setReadOnly(true);
    m_from->setFocusPolicy(Qt::ClickFocus);
    m_text = new QPlainTextEdit(page);
    // Tab leaves the message box instead of putting a tab character into the text.
    m_text->setTabChangesFocus(true);
    m_log = logEditor(page);
    left->addRow(QStringLiteral("Kimden"), m_from);
    left->addRow(QStringLiteral("Mesaj"), m_text);
    left->addRow(QStringLiteral("Sonuçlar"), m_log);
    columns->addLayout(left, 1);
    columns->addWidget(grid(), 1);
    grid()->setColumnWidth(0, 40);
    body->addTab(page, QStringLiteral("Toplu Mesaj Gönderme"));

    // A tick is stored as soon as it is set.
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] {
        // The zero timer puts the save off until the signal has been handled and control is back
        // in the event loop, so the row is not stored while the model is still reporting the
        // change. The editing test is made at that later moment and skips changes that left
        // nothing to store, such as a refresh.
        QTimer::singleShot(0, this, [this] {
            if (m_logic.isEditing())
                run([this] { m_logic.save(); });
        });
    });

    m_from->setText(schoolTitle(ctx.conn, ctx.session.ActiveSchoolCode));
    // The message box is passed along with the page; the rows are loaded after this call, and
    // refresh() and showCurrent() then bring grid and current record up to date.
    build(body, m_text, QSize(1340, 620));
    m_logic.addAllMembers();
    model()->refresh();
    showCurrent();
    m_text->setFocus();
}

// Works on the ticks held by the logic, not on the grid's selection.
void BulkSmsDialog::sendTicked()
{
    // Built from the text as typed, before the box is rewritten below with its prepared form.
    const QList<SmsMessage> messages = m_logic.tickedMessages(m_text->toPlainText());
    // Shows the user the prepared text in place of the typed one; pressing send again starts from
    // this version.
    m_text->setPlainText(prepareSmsText(m_text->toPlainText()));
    sendWithProgress(m_ctx, this, messages, m_log);
}

// The message box plays no part here: tickDebtors() returns the messages complete, worked out for
// the active school and today's date, and it changes ticks in the list as it does so.
void BulkSmsDialog::remindDebtors()
{
    const QList<SmsMessage> messages = m_logic.tickDebtors(m_ctx.session.ActiveSchoolCode, QDate::currentDate());
    // Done before the test for an empty result, so the grid shows the new ticks whether or not
    // anything is sent.
    model()->refresh();
    showCurrent();
    if (messages.isEmpty()) {
        m_ctx.prompt.information(QStringLiteral("Listede borçlu öğrenci yok: hatırlatma gönderilmedi."));
        return;
    }
    sendWithProgress(m_ctx, this, messages, m_log);
}

// The first two columns read the same date field. Column 0 is drawn by DaysLeftDelegate as days
// left, column 1 as the plain date, so no extra field is needed. The kind of greeting held by the
// logic picks the captions, the date column and the suggested text.
GreetingListDialog::GreetingListDialog(GreetingListLogic &logic, shell::ScreenContext &ctx, QWidget *parent)
    : RecordDialog(logic, greetingCaptions(),
                   {{logic.dateColumn(), QStringLiteral("Kaç Gün Kaldı"), Kind::Date},
                    {logic.dateColumn(),
                     logic.kind() == Greeting::Birthday ? QStringLiteral("Doğum Tarihi") : QStringLiteral("Evlilik Tarihi"),
                     Kind::Date},
                    {QStringLiteral("CARIKODU"), QStringLiteral("Öğrenci No")},
                    {QStringLiteral("ADI"), QStringLiteral("Adı")},
                    {QStringLiteral("SOYADI"), QStringLiteral("Soyadı")},
                    {QStringLiteral("OZEL_KODU1"), QStringLiteral("Veli Adı Soyadı")},
                    {QStringLiteral("EVCEP"), QStringLiteral("Cep Tel")},
                    {QStringLiteral("E_MAIL"), QStringLiteral("E mail")},
                    {QStringLiteral("GRUBU"), QStringLiteral("Kat Sınıf")}},
                   parent),
      m_logic(logic), m_ctx(ctx)
{
    const bool birthday = logic.kind() == Greeting::Birthday;
    setWindowTitle(birthday ? birthdayCaption() : anniversaryCaption());
    hideRowCommands(toolBar(), greetingCaptions());
    toolBar()->addCommand(QStringLiteral("Kutlama Sms'i Gönder"), [this] { sendGreeting(); });
    // The delegate belongs to column 0 by position; moving that column in the list above means
    // changing this index too. The grid is its parent and deletes it.
    grid()->setItemDelegateForColumn(0, new DaysLeftDelegate(logic, grid()));
    grid()->setColumnWidth(0, 230);

    auto *body = new QWidget(this);
    auto *layout = new QHBoxLayout(body);
    layout->addWidget(grid(), 3);
    auto *detail = new QGroupBox(birthday ? birthdayCaption() : anniversaryCaption(), body);
    auto *form = new QFormLayout(detail);
    m_picture = new shell::PictureBox(ctx.prompt, shell::PictureBox::FileKind::JpegOrBitmap, detail);
    // Shown only: the lists never change a card.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setFixedSize(120, 140);
    form->addRow(m_picture);
    // Adds a caption with a selectable label. With a column name the binder fills the label; with
    // an empty one the caller keeps the returned label, and currentShown() fills it by hand.
    auto shown = [&](const QString &caption, const QString &column) {
        auto *label = new QLabel(detail);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, label);
        if (!column.isEmpty())
            binder().bind(column, label);
        return label;
    };
    shown(QStringLiteral("Öğrenci No"), QStringLiteral("CARIKODU"));
    // Not bound, because the full name is put together from two columns.
    m_fullName = shown(QStringLiteral("Adı Soyadı"), {});
    shown(QStringLiteral("Veli Adı Soyadı"), QStringLiteral("OZEL_KODU1"));
    shown(QStringLiteral("Cep Telefonu"), QStringLiteral("EVCEP"));
    shown(QStringLiteral("E-mail"), QStringLiteral("E_MAIL"));
    // Left unbound so that currentShown() can format the date itself.
    m_date = shown(birthday ? QStringLiteral("Doğum Günü") : QStringLiteral("Evlilik Tarihi"), {});
    m_days = new QLabel(detail);
    m_days->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
    form->addRow(m_days);
    m_greeting = new QPlainTextEdit(detail);
    m_greeting->setTabChangesFocus(true);
    // A suggestion the user may edit. It is set once, so changes stay while moving from student to
    // student.
    m_greeting->setPlainText(birthday ? birthdayGreeting() : anniversaryGreeting());
    form->addRow(new QLabel(QStringLiteral("Gönderilecek Sms Metni"), detail));
    form->addRow(m_greeting);
    detail->setMaximumWidth(420);
    layout->addWidget(detail, 1);
    // The detail panel shows the first student from the start.
    if (logic.currentIndex() < 0 && logic.rowCount() > 0)
        logic.first();
    // Comes last because currentShown() writes to the labels, the picture and the days text
    // without testing them for null; they have to exist before a record is shown.
    build(body, grid(), QSize(1300, 660));
}

// Fills the parts of the detail panel that the binder does not handle, from the logic's current
// record.
void GreetingListDialog::currentShown()
{
    // Both parts are trimmed and then the whole, so a student without a surname gets no trailing
    // blank.
    m_fullName->setText((m_logic.value(QStringLiteral("ADI")).toString().trimmed() + QLatin1Char(' ') +
                         m_logic.value(QStringLiteral("SOYADI")).toString().trimmed())
                            .trimmed());
    // An empty or unreadable value gives an invalid date: the date label is cleared, and
    // daysText() gets the invalid date to word as it does.
    const QDate date = m_logic.value(m_logic.dateColumn()).toDate();
    m_date->setText(date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    m_days->setText(m_logic.daysText(date, QDate::currentDate()));
    m_picture->setPicture(m_logic.value(QStringLiteral("RESIM")).toByteArray());
}

// Sends nothing itself. It passes the greeting on and opens the single-message screen, where
// sending is done.
void GreetingListDialog::sendGreeting()
{
    // With an empty list there is no current record to hand over.
    if (m_logic.currentIndex() < 0) {
        m_ctx.prompt.information(QStringLiteral("Listede seçili öğrenci yok; kutlama mesajı gönderilmedi."));
        return;
    }
    // Has to come before the screen is opened: the command below carries just a caption and a
    // screen name, so the text reaches the other screen through the session.
    m_logic.handOver(m_ctx.session, m_greeting->toPlainText());
    shell::Command command;
    command.caption = singleSmsCaption();
    command.screen = singleSmsCaption();
    shell::ScreenRegistry::instance().open(singleSmsCaption(), m_ctx, command);
}

// Builds the toolbar first, since a button further down triggers one of its actions, then the
// page, and fills the recipients last, when the list, the counter and the body box exist.
BulkMailDialog::BulkMailDialog(shell::ScreenContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(bulkMailCaption());
    auto *layout = new QVBoxLayout(this);
    m_toolBar = new shell::RecordToolBar(ctx.prompt, this);
    m_toolBar->addCommand(QStringLiteral("Kapat"), [this] { reject(); });
    m_toolBar->addCommand(QStringLiteral("Mail Gönder"), [this] { send(); });
    m_toolBar->addCommand(QStringLiteral("Üye Ekle"), [this] { addMember(); });
    m_toolBar->addCommand(QStringLiteral("Tüm Üyeleri Ekle"), [this] { addAllMembers(true); });
    // Kept as a member so that its enabled state can follow the attachment list.
    m_removeFile = m_toolBar->addCommand(QStringLiteral("Dosya Sil"), [this] { removeFile(); });
    // Cancelling the file dialog gives an empty list of names, and nothing is added.
    m_toolBar->addCommand(QStringLiteral("Dosya Ekle"), [this] {
        addFiles(QFileDialog::getOpenFileNames(this, QStringLiteral("Dosya Ekle"), {},
                                               QStringLiteral("All Files (*);;Text Files (*.TXT);;Rich Text Files (*.RTF)")));
    });
    m_toolBar->addCommand(QStringLiteral("Posta Sil"), [this] { removeSelected(); });
    m_toolBar->addCommand(QStringLiteral("Tüm Üyeleri Sil"), [this] { removeAll(); });
    layout->addWidget(m_toolBar);

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *pageLayout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;

    auto *detail = new QGroupBox(QStringLiteral("Mail Detay Bilgi"), page);
    auto *detailForm = new QFormLayout(detail);
    m_from = new QLineEdit(detail);
    m_subject = new QLineEdit(detail);
    m_attachments = new QListWidget(detail);
    auto *fileButtons = new QHBoxLayout;
    auto *addFile = new QPushButton(QStringLiteral("Dosya Ekle"), detail);
    auto *removeFileButton = new QPushButton(QStringLiteral("Dosya Sil"), detail);
    m_removeFileButton = removeFileButton;
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the sender or
    // subject box would press one. Enter is needed there for moving on to the next box.
    for (QPushButton *b : {addFile, removeFileButton})
        b->setAutoDefault(false);
    fileButtons->addWidget(addFile);
    fileButtons->addWidget(removeFileButton);
    fileButtons->addStretch();
    auto *files = new QVBoxLayout;
    files->addWidget(m_attachments);
    files->addLayout(fileButtons);
    detailForm->addRow(QStringLiteral("Kimden"), m_from);
    detailForm->addRow(QStringLiteral("Konu"), m_subject);
    detailForm->addRow(QStringLiteral("Dosya Ekle"), files);
    top->addWidget(detail, 1);

    auto *to = new QGroupBox(QStringLiteral("Gönderilecek E-Mail Adresleri"), page);
    auto *toLayout = new QVBoxLayout(to);
    toLayout->addWidget(new QLabel(QStringLiteral("Kime"), to));
    m_recipients = new QListWidget(to);
    toLayout->addWidget(m_recipients, 1);
    auto *toButtons = new QHBoxLayout;
    auto *addAll = new QPushButton(QStringLiteral("Tüm Üyeleri Ekle"), to);
    auto *removeAllButton = new QPushButton(QStringLiteral("Tüm Üyeleri Sil"), to);
    m_counter = new QLabel(to);
    for (QPushButton *b : {addAll, removeAllButton})
        b->setAutoDefault(false);
    toButtons->addWidget(addAll);
    toButtons->addWidget(removeAllButton);
    toButtons->addStretch();
    toButtons->addWidget(m_counter);
    toLayout->addLayout(toButtons);
    top->addWidget(to, 1);
    pageLayout->addLayout(top, 1);

    m_body = new QPlainTextEdit(page);
    pageLayout->addWidget(m_body, 1);
    tabs->addTab(page, bulkMailCaption());
    layout->addWidget(tabs, 1);

    // The button fires the toolbar's action, so choosing files is written in one place.
    connect(addFile, &QPushButton::clicked, m_toolBar->action(QStringLiteral("Dosya Ekle")), &QAction::trigger);
    connect(removeFileButton, &QPushButton::clicked, this, [this] { removeFile(); });
    // The button appends to the list, while the toolbar command of the same caption replaces it.
    // The members are read from the database, and this click does not pass through the toolbar, so
    // errors are shown through a wrapper of its own.
    connect(addAll, &QPushButton::clicked, this, [this] { shell::runShowingErrors(m_ctx.prompt, [this] { addAllMembers(false); }); });
    connect(removeAllButton, &QPushButton::clicked, this, [this] { removeAll(); });
    // Keeps the toolbar command and the button for removing a file usable just while there is a
    // file to remove.
    auto fileState = [this] {
        const bool any = m_attachments->count() > 0;
        m_removeFile->setEnabled(any);
        m_removeFileButton->setEnabled(any);
    };
    // Listening to the list's model covers every way rows come and go, so the code that adds or
    // removes files need not care about the buttons.
    connect(m_attachments->model(), &QAbstractItemModel::rowsInserted, this, fileState);
    connect(m_attachments->model(), &QAbstractItemModel::rowsRemoved, this, fileState);
    // No signal has come yet for the empty list, so the starting state is set by hand.
    fileState();
    // Enter walks Kimden -> Konu -> the body.
    connect(m_from, &QLineEdit::returnPressed, m_subject, [this] { m_subject->setFocus(); });
    connect(m_subject, &QLineEdit::returnPressed, m_body, [this] { m_body->setFocus(); });

    m_from->setText(schoolMail(ctx.conn, ctx.session.ActiveSchoolCode));
    // The dialog opens with every student mail entry listed; this also sets the counter and puts
    // the focus in the body.
    addAllMembers(true);
    shell::placeCentred(this, QSize(1000, 640));
}

// Returns the rows in list order, unticked ones included, each with its tick. Choosing among them
// is left to the mail functions.
QList<MailEntry> BulkMailDialog::entries() const
{
    QList<MailEntry> out;
    for (int i = 0; i < m_recipients->count(); ++i) {
        const QListWidgetItem *item = m_recipients->item(i);
        out << MailEntry{item->text(), item->checkState() == Qt::Checked};
    }
    return out;
}

void BulkMailDialog::addEntry(const MailEntry &entry)
{
    // Passing the list to the constructor appends the item and makes the list its owner.
    auto *item = new QListWidgetItem(entry.text, m_recipients);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
}

// Counts rows, not ticks: ten entries with three ticked still show 10. It has to be called after
// each change to the list, since no signal does it.
void BulkMailDialog::updateCounter()
{
    m_counter->setText(QStringLiteral("Toplam : ( %1 )").arg(m_recipients->count()));
}

// With replace the old rows go, hand-added ones too. Without it the members are added below what
// is there, so a second press lists them twice, and the focus stays where it was.
void BulkMailDialog::addAllMembers(bool replace)
{
    if (replace)
        m_recipients->clear();
    for (const MailEntry &e : studentMailEntries(m_ctx.conn))
        addEntry(e);
    updateCounter();
    if (replace)
        m_body->setFocus();
}

void BulkMailDialog::addMember()
{
    QString address;
    if (!m_ctx.prompt.textInput(QStringLiteral("Elektronik Posta Ekleme"),
                                QStringLiteral("Eklemek İstediğiniz Posta Adresini Giriniz:"), address))
        return;
    // The trimmed address gets a closing semicolon and starts ticked.
    addEntry({address.trimmed() + QLatin1Char(';'), true});
    updateCounter();
}

// Removes the current row, ticked or not; ticks have no say in what is deleted.
void BulkMailDialog::removeSelected()
{
    const int row = m_recipients->currentRow();
    if (row < 0)
        return;
    // takeItem() gives the item up to the caller, so it has to be deleted here.
    delete m_recipients->takeItem(row);
    // When the last row goes, a blank ticked one takes its place, and the counter then shows 1.
    // removeAll() leaves the list truly empty and shows 0.
    if (m_recipients->count() == 0)
        addEntry({QString(), true});
    // Selects the row above the removed one: after row 3 comes row 2, and after row 0 it stays at
    // 0. Repeated presses thus work their way up the list.
    m_recipients->setCurrentRow(std::max(0, row - 1));
    updateCounter();
}

void BulkMailDialog::removeAll()
{
    m_recipients->clear();
    updateCounter();
}

// Stores the paths as the item texts; send() reads them back from there, so the shown text must
// stay the full path.
void BulkMailDialog::addFiles(const QStringList &paths)
{
    m_attachments->addItems(paths);
}

void BulkMailDialog::removeFile()
{
    // Without a current row the index is -1, takeItem() returns null, and deleting null does
    // nothing.
    delete m_attachments->takeItem(m_attachments->currentRow());
}

// Checks the input first, and on a refusal shows the reason and moves to the field at fault.
// Otherwise it hands the mail over; the dialog stays open either way.
void BulkMailDialog::send()
{
    const QList<MailEntry> list = entries();
    const MailRefusal refusal = bulkMailRefusal(m_from->text(), list, m_subject->text());
    if (refusal.field != MailField::None) {
        m_ctx.prompt.error(refusal.message);
        // The casts bring the three widget types to one common type, which the conditional
        // operator needs. Any refusal that is neither about the sender nor the recipients leads to
        // the subject.
        QWidget *focus = refusal.field == MailField::From         ? static_cast<QWidget *>(m_from)
                         : refusal.field == MailField::Recipients ? static_cast<QWidget *>(m_recipients)
                                                                  : static_cast<QWidget *>(m_subject);
        focus->setFocus();
        return;
    }
    QStringList files;
    for (int i = 0; i < m_attachments->count(); ++i)
        files << m_attachments->item(i)->text();
    // Gets the whole list with its ticks, the same one that was checked above. The outcome is
    // reported just when it failed.
    const MailResult result =
        handOffMail(bulkMail(m_from->text(), m_subject->text(), m_body->toPlainText(), list, files), m_ctx.settings.mailCommand());
    if (!result.ok)
        m_ctx.prompt.error(result.message);
}

}  // namespace messaging
