// The login: the server address fallback, the user lookup and the session it starts.
#pragma once

#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace session {

class Prompt;
class Session;
class Settings;

class LoginLogic {
public:
    LoginLogic(db::Connection &conn, Settings &settings, Session &session, Prompt &prompt);

    // The boxes come up filled with the built-in credential while PERSONEL has no row.
    bool shouldPrefill();
    QString builtInCredential() const;
    // The administrator credential typed: the one way to an administrator session.
    bool isAdministratorCredential(const QString &user, const QString &password) const;

    // "Dili" and "Bağlantı" live in the first school row; empty when there is none.
    struct Choices {
        bool hasRow = false;
        QString language;
        QString connection;
    };
    Choices choices();
    void setLanguage(const QString &value);
    void setConnectionMode(const QString &value);

    // The SQL console of the login screen: runs `console` in the administrator's session when the
    // built-in credential is typed, and leaves the session as it was afterwards. False (and
    // nothing run) for any other name and password.
    bool runAsAdministrator(const QString &user, const QString &password, const std::function<void()> &console);

    // "Giriş": true when the main window may open. The session fields are set either way.
    bool login(const QString &user, const QString &password);

    // The server connection screen: the first school row's REGISTER.
    bool hasSchoolRow();
    QString serverAddress();
    void setServerAddress(const QString &address);

    static QString unreachableServerMessage();

private:
    void switchToServerIfSet();
    void setFirstRowColumn(const QString &column, const QString &value);

    db::Connection &m_conn;
    Settings &m_settings;
    Session &m_session;
    Prompt &m_prompt;
};

}  // namespace session
