/*
 * Builds the login dialog and the small dialog for the server address, both thin layers over one
 * LoginLogic that checks, reads and stores the values. The login dialog ends with accept or
 * reject, which is its whole answer to the caller, while changes of language and connection go to
 * the logic as soon as they are made. The order in the constructor matters: stored choices are put
 * into the boxes before the boxes are connected to the setters. Database errors in logging in and
 * in saving the address are caught here and shown in a message box.
 */
#include "loginview.h"

#include "focus.h"

#include "db/dberror.h"
#include "session/login.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

QString applicationTitle() { return QStringLiteral("Velmora Anaokulu ve Kreş Yönetim Programı"); }

LoginDialog::LoginDialog(session::LoginLogic &logic, std::function<void()> sqlConsole, QWidget *parent)
    : QDialog(parent),
      m_logic(logic),
      m_sqlConsole(std::move(sqlConsole)),
      m_user(new QLineEdit(this)),
      m_password(new QLineEdit(this)),
      m_language(new QComboBox(this)),
      m_connection(new QComboBox(this)),
      m_login(new QPushButton(QStringLiteral("Giriş"), this)),
      m_sql(new QToolButton(this))
{
    setObjectName(QStringLiteral("frmlogin"));
    setWindowTitle(applicationTitle());
    auto *title = new QLabel(applicationTitle(), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    m_password->setEchoMode(QLineEdit::Password);
    // These texts are data as well as labels: setLanguage receives the chosen text and the stored
    // choice is looked up by it. A reworded entry would no longer match a value stored earlier,
    // and the box would stay on its first entry.
    m_language->addItems({QStringLiteral("TÜRKÇE"), QStringLiteral("İNGİLİZCE"), QStringLiteral("ALMANCA"), QStringLiteral("ARAPÇA")});
    m_connection->addItems({QStringLiteral("ONLİNE"), QStringLiteral("OFLİNE")});

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı"), m_user);
    form->addRow(QStringLiteral("Parola"), m_password);
    form->addRow(QStringLiteral("Dili"), m_language);
    form->addRow(QStringLiteral("Bağlantı"), m_connection);

    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    auto *server = new QPushButton(QStringLiteral("Ana Makina Bağlantısı"), this);
    // A QDialog passes Enter on to a default or auto-default button. With that off for all four
    // buttons, Enter in the password box runs login() once, through returnPressed, and presses no
    // button besides.
    m_login->setDefault(false);
    m_login->setAutoDefault(false);
    close->setAutoDefault(false);
    server->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(server);
    buttons->addStretch();
    buttons->addWidget(m_login);
    buttons->addWidget(close);

    auto *status = new QStatusBar(this);
    m_sql->setText(QStringLiteral("Sql"));
    m_sql->setAutoRaise(true);
    status->addPermanentWidget(m_sql);
    status->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(status);

    connect(m_user, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, &LoginDialog::login);
    connect(m_login, &QPushButton::clicked, this, &LoginDialog::login);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog stores the address itself, so the result of exec() is not needed here.
    connect(server, &QPushButton::clicked, this, [this] {
        ServerDialog dialog(m_logic, this);
        dialog.exec();
    });
    connect(m_user, &QLineEdit::textChanged, this, &LoginDialog::updateSqlPanel);
    connect(m_password, &QLineEdit::textChanged, this, &LoginDialog::updateSqlPanel);
    connect(m_sql, &QToolButton::clicked, this, [this] {
        // The console runs any statement: only for the administrator credential, in the
        // administrator's session.
        m_logic.runAsAdministrator(m_user->text(), m_password->text(), m_sqlConsole);
    });
    // Both boxes have a returnPressed handler above; the property marks them before the general
    // Enter handling is installed on the dialog.
    m_user->setProperty("velmoraOwnEnter", true);
    m_password->setProperty("velmoraOwnEnter", true);
    EnterMovesFocus::install(this);

    // Filled in before the two currentTextChanged connections below, so showing the stored choices
    // does not write them back. An empty stored value leaves the first entry, TÜRKÇE or ONLİNE,
    // selected.
    const session::LoginLogic::Choices choices = m_logic.choices();
    if (choices.hasRow) {
        if (!choices.language.isEmpty())
            m_language->setCurrentText(choices.language);
        if (!choices.connection.isEmpty())
            m_connection->setCurrentText(choices.connection);
    } else {
        // Without a row the boxes show their first entries and cannot be changed, so neither
        // setter is called from them.
        m_language->setEnabled(false);
        m_connection->setEnabled(false);
    }
    connect(m_language, &QComboBox::currentTextChanged, this, [this](const QString &t) { m_logic.setLanguage(t); });
    connect(m_connection, &QComboBox::currentTextChanged, this, [this](const QString &t) { m_logic.setConnectionMode(t); });
    // textChanged comes only with a change, so the button's first state has to be set by hand.
    updateSqlPanel();
    resize(420, sizeHint().height());
}

void LoginDialog::updateSqlPanel()
{
    // Runs at each change of either box. Without a console the test stops at the first half and
    // the credential is not looked at.
    m_sql->setEnabled(bool(m_sqlConsole) && m_logic.isAdministratorCredential(m_user->text(), m_password->text()));
    if (!m_sqlConsole)
        m_sql->setToolTip(QStringLiteral("SQL ekranı bu sürümde henüz yok."));
}

void LoginDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown; the flag keeps a later one from
    // overwriting what the user has typed or moving the focus.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_logic.shouldPrefill()) {
        m_user->setText(m_logic.builtInCredential());
        m_password->setText(m_logic.builtInCredential());
    }
    m_user->setFocus();
}

void LoginDialog::login()
{
    try {
        if (m_logic.login(m_user->text(), m_password->text()))
            accept();
        else
            reject();
    } catch (const db::DbError &e) {
        // An error ends the dialog just as a refused login does, but only after the user has read
        // the message.
        QMessageBox::critical(this, applicationTitle(), e.message());
        reject();
    }
}

ServerDialog::ServerDialog(session::LoginLogic &logic, QWidget *parent)
    : QDialog(parent), m_logic(logic), m_address(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmserver"));
    setWindowTitle(QStringLiteral("Ana Makina Bağlantısı"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Ana Makinanın IP Adresi"), m_address);
    auto *save = new QPushButton(QStringLiteral("Kaydet"), this);
    form->addRow(save);
    m_address->setText(m_logic.serverAddress());
    if (!m_logic.hasSchoolRow()) {
        // The address is kept in the first school's row; there is none before a school is defined.
        save->setEnabled(false);
        m_address->setEnabled(false);
        m_address->setPlaceholderText(QStringLiteral("Önce bir anaokulu tanımlayın"));
    }
    connect(save, &QPushButton::clicked, this, &ServerDialog::save);
    connect(m_address, &QLineEdit::returnPressed, this, &ServerDialog::save);
}

void ServerDialog::save()
{
    try {
        m_logic.setServerAddress(m_address->text());
        // Reached only when the address was stored; after an error the dialog stays open with the
        // typed text, ready for another try.
        accept();
    } catch (const db::DbError &e) {
        QMessageBox::critical(this, windowTitle(), e.message());
    }
}

}  // namespace shell
