#include "login.h"

#include "password.h"
#include "prompt.h"
#include "session.h"
#include "settings.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"

namespace session {

namespace {

const QString FirstSchoolRow = QStringLiteral("SELECT FIRST 1 BLGLKODU, TEL3, TEL1, REGISTER FROM KOOPERATIF");

}  // namespace

LoginLogic::LoginLogic(db::Connection &conn, Settings &settings, Session &session, Prompt &prompt)
    : m_conn(conn), m_settings(settings), m_session(session), m_prompt(prompt)
{
}

QString LoginLogic::unreachableServerMessage()
{
    return QStringLiteral("Verilen IP Adresiniz Ulaşılamıyor Network Bağlantınızı ve Client Makinanın IP "
                          "Numaranızı Kontrol Ediniz!!!");
}

bool LoginLogic::shouldPrefill()
{
    return m_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM PERSONEL")).toInt() == 0;
}

QString LoginLogic::builtInCredential() const { return m_settings.firstRunCredential(); }

bool LoginLogic::isAdministratorCredential(const QString &user, const QString &password) const
{
    const QString credential = builtInCredential();
    return !credential.isEmpty() && user == credential && password == credential;
}

LoginLogic::Choices LoginLogic::choices()
{
    db::Query q(m_conn, FirstSchoolRow);
    q.exec();
    Choices c;
    if (q.next()) {
        c.hasRow = true;
        c.language = q.value(1).toString();
        c.connection = q.value(2).toString();
    }
    return c;
}

bool LoginLogic::runAsAdministrator(const QString &user, const QString &password, const std::function<void()> &console)
{
    if (!console || !isAdministratorCredential(user, password))
        return false;
    struct Restore {
        Session &s;
        QString admin = s.IsAdministrator, name = s.UserDisplayName, id = s.UserId, login = s.UserLogin;
        ~Restore()
        {
            s.IsAdministrator = admin;
            s.UserDisplayName = name;
            s.UserId = id;
            s.UserLogin = login;
        }
    } restore{m_session};
    m_session.IsAdministrator = QStringLiteral("True");
    m_session.UserDisplayName = QStringLiteral("Admin");
    m_session.UserId.clear();
    m_session.UserLogin.clear();
    console();
    return true;
}

void LoginLogic::setFirstRowColumn(const QString &column, const QString &value)
{
    const QVariant key = m_conn.scalar(FirstSchoolRow);
    if (!key.isValid())
        return;
    // Column names come from this class only, never from input.
    m_conn.execute(QStringLiteral("UPDATE KOOPERATIF SET %1 = :V WHERE BLGLKODU = :K").arg(column),
                   {{QStringLiteral("V"), value}, {QStringLiteral("K"), key}});
    m_conn.commit();
}

void LoginLogic::setLanguage(const QString &value) { setFirstRowColumn(QStringLiteral("TEL3"), value); }

void LoginLogic::setConnectionMode(const QString &value) { setFirstRowColumn(QStringLiteral("TEL1"), value); }

bool LoginLogic::hasSchoolRow() { return m_conn.scalar(FirstSchoolRow).isValid(); }

QString LoginLogic::serverAddress()
{
    db::Query q(m_conn, FirstSchoolRow);
    q.exec();
    return q.next() ? q.value(3).toString() : QString();
}

void LoginLogic::setServerAddress(const QString &address)
{
    setFirstRowColumn(QStringLiteral("REGISTER"), address.trimmed());
}

void LoginLogic::switchToServerIfSet()
{
    const QString server = serverAddress().trimmed();
    m_conn.commit();
    if (server.isEmpty())
        return;
    db::ConnectionParams remote = m_conn.params();
    remote.server = server;
    remote.database = m_settings.value(QStringLiteral("ServerDatabasePath"), m_settings.databasePath()).toString();
    const db::ConnectionParams local = m_conn.params();
    try {
        m_conn.open(remote);
    } catch (const db::DbError &) {
        m_prompt.message(unreachableServerMessage());
        m_conn.open(local);
    }
}

bool LoginLogic::login(const QString &user, const QString &password)
{
    switchToServerIfSet();
    m_session.UserDisplayName = QStringLiteral("Admin");
    m_session.IsAdministrator = QStringLiteral("False");
    m_session.UserId.clear();
    m_session.UserLogin.clear();

    db::Query q(m_conn, QStringLiteral("SELECT SIRA, KULLANICI, AD, SOYAD, PAROLA FROM PERSONEL "
                                       "WHERE KULLANICI = :U ORDER BY SIRA"));
    q.bind(QStringLiteral("U"), user);
    q.exec();
    bool found = false;
    QVariant sira, login, firstName, surname, legacy;
    while (!found && q.next()) {
        const QString stored = q.value(4).toString();
        if (isPasswordHash(stored)) {
            found = verifyPassword(password, stored);
        } else if (!q.value(4).isNull() && stored == password) {
            // A row from an older database still holds the password as typed: matched once, then
            // kept as a hash from now on.
            found = true;
            legacy = stored;
        }
        if (found) {
            sira = q.value(0);
            login = q.value(1);
            firstName = q.value(2);
            surname = q.value(3);
        }
    }
    if (found && legacy.isValid()) {
        m_conn.execute(QStringLiteral("UPDATE PERSONEL SET PAROLA = :H WHERE SIRA = :S AND PAROLA = :OLD"),
                       {{QStringLiteral("H"), hashPassword(password)}, {QStringLiteral("S"), sira},
                        {QStringLiteral("OLD"), legacy}});
        m_conn.commit();
    }

    if (found) {
        m_session.UserLogin = login.toString();
        const QString name = (firstName.toString() + QLatin1Char(' ') + surname.toString());
        m_session.UserDisplayName = name.trimmed().isEmpty() ? QStringLiteral("Admin") : name;
        m_session.UserId = QString::number(sira.toLongLong());
        return true;
    }
    m_session.IsAdministrator = QStringLiteral("True");
    return isAdministratorCredential(user, password);
}

}  // namespace session
