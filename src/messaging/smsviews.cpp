/*
 * Builds the SMS account dialog and the single-SMS dialog, and runs a sending with progress,
 * cancelling and a result log. The single-SMS dialog reads its number and text from the session
 * while it is constructed, so the session has to be filled first. Its send() turns the number list
 * into messages and passes them to sendWithProgress, which checks the account and the texts before
 * handing over to sendSms.
 */
#include "smsviews.h"

#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/focus.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace messaging {

// Both refusals come before the first request and return an empty SmsRun, leaving the log
// untouched. One blank text among 200 messages therefore stops all 200. On a real run the result
// is shown to the user and also returned.
SmsRun sendWithProgress(shell::ScreenContext &ctx, QWidget *parent, const QList<SmsMessage> &messages,
                        QPlainTextEdit *log)
{
    const std::optional<SmsAccount> account = loadSmsAccount(ctx.conn);
    if (!account) {
        ctx.prompt.error(noSmsAccountMessage());
        return {};
    }
    // Every message is charged by the provider: an empty one is a slip, not something to send.
    for (const SmsMessage &m : messages)
        if (m.text.trimmed().isEmpty()) {
            ctx.prompt.error(QStringLiteral("Mesaj metni boş: önce gönderilecek metni yazınız. Mesaj gönderilmedi."));
            return {};
        }
    QProgressDialog progress(QStringLiteral("Mesajlar gönderiliyor..."), QStringLiteral("İptal"), 0,
                             static_cast<int>(messages.size()), parent);
    progress.setWindowTitle(QStringLiteral("Sms Gönderimi"));
    // Blocks the parent window while sendSms waits in its event loop, so a second sending cannot
    // be started from it; the cancel button still receives clicks.
    progress.setWindowModality(Qt::WindowModal);
    // Without this, Qt would hold the dialog back for a few seconds, and a short run would show no
    // progress or cancel button.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    SmsOptions options;
    // Captures the dialog by reference, which holds because sendSms returns before the dialog goes
    // out of scope. After a cancel it returns false, and sendSms leaves the remaining messages
    // unsent.
    options.progress = [&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    const SmsRun run = sendSms(*account, SmsEndpoints::fromSettings(ctx.settings), messages, options);
    // Closes the progress dialog before the summary appears, also when the run ended early and the
    // bar never reached its maximum.
    progress.reset();
    // Lines are added below those of earlier sendings, and only once the whole run is over.
    for (const SmsResult &r : run.results)
        log->appendPlainText(r.logLine());
    ctx.prompt.information(run.summary());
    return run;
}

SmsAccountDialog::SmsAccountDialog(SmsAccountLogic &logic, QWidget *parent)
    // No grid of the rows: it would show the password.
    : RecordDialog(logic, shell::RecordCaptions::of(shell::CaptionSet::Short), parent)
{
    setWindowTitle(smsAccountCaption());
    auto *editors = new QWidget(this);
    auto *form = new QFormLayout(editors);
    m_id = idEditor(90, editors);
    m_user = textEditor(20, editors);
    m_password = textEditor(20, editors);
    m_password->setEchoMode(QLineEdit::Password);
    m_client = textEditor(20, editors);
    m_origin = new QComboBox(editors);
    // Has to come before lineEdit() is used below: a combo box that is not editable has no line
    // edit, and the call would return null.
    m_origin->setEditable(true);
    m_origin->addItems(SmsAccountLogic::origins());
    m_origin->lineEdit()->setMaxLength(30);
    form->addRow(QStringLiteral("Sıra"), m_id);
    form->addRow(QStringLiteral("Kullanıcı Adı"), m_user);
    form->addRow(QStringLiteral("Password"), m_password);
    form->addRow(QStringLiteral("Bayi Kodu"), m_client);
    form->addRow(QStringLiteral("Sms Tipi"), m_origin);
    // The names are the SMSCONNECT columns that loadSmsAccount's result is filled from, so an
    // editor bound to the wrong one changes what is sent to the provider.
    binder().bind(QStringLiteral("SIRA"), m_id);
    binder().bind(QStringLiteral("KULLANICI"), m_user);
    binder().bind(QStringLiteral("SIFRE"), m_password);
    binder().bind(QStringLiteral("CLIENT"), m_client);
    binder().bind(QStringLiteral("ORGIN"), m_origin);
    build(smsAccountCaption(), editors, m_user, QSize(680, 320));
}

// Creates the widgets first, then connects them, and fills in the session's values last.
SingleSmsDialog::SingleSmsDialog(shell::ScreenContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(singleSmsCaption());
    auto *layout = new QVBoxLayout(this);
    m_toolBar = new shell::RecordToolBar(ctx.prompt, this);
    m_toolBar->addCommand(QStringLiteral("Sms Gönder"), [this] { send(); });
    m_toolBar->addCommand(QStringLiteral("Kapat"), [this] { reject(); });
    layout->addWidget(m_toolBar);

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    auto *group = new QGroupBox(QStringLiteral("Telefon Numarası"), page);
    auto *groupLayout = new QVBoxLayout(group);
    auto *numberRow = new QHBoxLayout;
    auto *numberLabel = new QLabel(QStringLiteral("Telefon Numarası"), group);
    m_number = new QLineEdit(group);
    m_number->setMaxLength(30);
    numberLabel->setBuddy(m_number);
    auto *add = new QPushButton(QStringLiteral("Ekle"), group);
    auto *remove = new QPushButton(QStringLiteral("Çıkar"), group);
    // Enter in the number editor adds the number; no button takes it as the dialog's default.
    add->setAutoDefault(false);
    remove->setAutoDefault(false);
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(m_number, 1);
    numberRow->addWidget(add);
    numberRow->addWidget(remove);
    groupLayout->addLayout(numberRow);
    auto *help = new QLabel(QStringLiteral("Bu Kısma Oporotörün kodu ile telefon numarasını giriniz. Örneğin 542 XXXXXXX  "
                                           "(10 haneli)  Eğer mesajı birden fazla numaraya göndermek isstiyorsanız "
                                           "göndermek istediğiniz numaraları sağ taraftaki listeye ekleyiniz.  "),
                            group);
    help->setWordWrap(true);
    groupLayout->addWidget(help);
    left->addWidget(group);
    auto *form = new QFormLayout;
    m_text = new QPlainTextEdit(page);
    // Tab moves on to the next field instead of putting a tab character into the message.
    m_text->setTabChangesFocus(true);
    m_sender = new QLineEdit(page);
    m_sender->setReadOnly(true);
    // Tab skips the read-only sender, but a click still allows its text to be selected and copied.
    m_sender->setFocusPolicy(Qt::ClickFocus);
    form->addRow(QStringLiteral("Mesaj"), m_text);
    form->addRow(QStringLiteral("Gönderen"), m_sender);
    left->addLayout(form, 1);
    m_log = new QPlainTextEdit(page);
    m_log->setReadOnly(true);
    m_log->setPlaceholderText(QStringLiteral("Gönderim sonuçları"));
    left->addWidget(m_log, 1);
    columns->addLayout(left, 2);
    m_numbers = new QListWidget(page);
    columns->addWidget(m_numbers, 1);
    tabs->addTab(page, QStringLiteral("Tek Sms Yollama"));
    layout->addWidget(tabs, 1);

    connect(m_number, &QLineEdit::returnPressed, this, &SingleSmsDialog::addNumber);
    connect(add, &QPushButton::clicked, this, &SingleSmsDialog::addNumber);
    connect(remove, &QPushButton::clicked, this, &SingleSmsDialog::removeNumber);

    m_sender->setText(schoolTitle(ctx.conn, ctx.session.ActiveSchoolCode));
    // The session's number becomes the first list entry and the current one, so "Çıkar" can remove
    // it without a selection being made.
    m_numbers->addItem(ctx.session.PersonMobile);
    m_numbers->setCurrentRow(0);
    m_text->setPlainText(preWrittenSms(ctx.session, QDate::currentDate()));
    m_number->setFocus();
    shell::placeCentred(this, QSize(900, 560));
}

// A blank entry is ignored. There is no check for duplicates: a number added twice stands twice in
// the list and gets two messages.
void SingleSmsDialog::addNumber()
{
    if (m_number->text().trimmed().isEmpty())
        return;
    m_numbers->addItem(m_number->text().trimmed());
    m_number->clear();
    m_number->setFocus();
}

// takeItem hands the item over to the caller, hence the delete. With no current row it returns
// null, and deleting null does nothing.
void SingleSmsDialog::removeNumber()
{
    // Removes the number only; the screen stays open for the message.
    delete m_numbers->takeItem(m_numbers->currentRow());
}

// Writes the prepared text back into the editor, so the user sees the wording that goes out. Only
// numbers in the list are used; one still standing in the number editor is not sent. A blank text
// is refused in sendWithProgress.
void SingleSmsDialog::send()
{
    const QString text = prepareSmsText(m_text->toPlainText());
    m_text->setPlainText(text);
    QList<SmsMessage> messages;
    for (int i = 0; i < m_numbers->count(); ++i)
        messages << SmsMessage{m_numbers->item(i)->text().trimmed(), text};
    sendWithProgress(m_ctx, this, messages, m_log);
}

}  // namespace messaging
