// The login screen and the server connection screen.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace session {
class LoginLogic;
}

namespace shell {

QString applicationTitle();

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    // `sqlConsole` opens the SQL console; null while that screen is not built.
    LoginDialog(session::LoginLogic &logic, std::function<void()> sqlConsole, QWidget *parent = nullptr);

    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QPushButton *loginButton() const { return m_login; }
    QToolButton *sqlPanel() const { return m_sql; }

    // "Giriş": accepts when the main window may open, rejects (ending the program) otherwise.
    void login();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateSqlPanel();
    session::LoginLogic &m_logic;
    std::function<void()> m_sqlConsole;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QComboBox *m_language;
    QComboBox *m_connection;
    QPushButton *m_login;
    QToolButton *m_sql;
    bool m_shownOnce = false;
};

class ServerDialog : public QDialog {
    Q_OBJECT
public:
    ServerDialog(session::LoginLogic &logic, QWidget *parent = nullptr);
    QLineEdit *addressEdit() const { return m_address; }
    void save();

private:
    session::LoginLogic &m_logic;
    QLineEdit *m_address;
};

}  // namespace shell
