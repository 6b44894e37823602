/*
 * Checks a user name and password against PERSONEL, fills the shared Session with the outcome, and
 * keeps a few settings in the first KOOPERATIF row. A login first tries to move the connection to
 * the stored server address, so the user is looked up there, or in the local database when no
 * address is set or the server cannot be opened. The configured credential is the other way in:
 * login falls back to it when no row matches, and runAsAdministrator uses it to run a callback
 * under a temporary administrator session.
 */
#include "login.h"

#include "password.h"
#include "prompt.h"
#include "session.h"
#include "settings.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/schema.h"

namespace session {

namespace {

// Readers take the columns by position, so their order matters: BLGLKODU must stay first because
// setFirstRowColumn uses the scalar result as the row's key.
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
    // One configured value must be given as both user name and password; when none is configured,
    // blank fields do not match.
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
    // Copies the four session fields before they are overwritten and puts them back in its
    // destructor, so they return even if console throws. The reference s must stay the first
    // member, since the initializers after it read through it.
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
    // With no row in the table the value is dropped silently; a row is never inserted.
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
    m_session.ServerUnreachable = false;
    if (server.isEmpty())
        return;
    // Starting from the current parameters changes only the server and the path; the local path is
    // used on the server too unless ServerDatabasePath is set.
    db::ConnectionParams remote = m_conn.params();
    remote.server = server;
    remote.database = m_settings.value(QStringLiteral("ServerDatabasePath"), m_settings.databasePath()).toString();
    // Taken before open, so the catch block can return to the database in use until now.
    const db::ConnectionParams local = m_conn.params();
    try {
        m_conn.open(remote);
    } catch (const db::DbError &) {
        m_prompt.message(unreachableServerMessage());
        m_conn.open(local);
        m_session.ServerUnreachable = true;
    }
}

bool LoginLogic::login(const QString &user, const QString &password)
{
    switchToServerIfSet();
    // Resets what an earlier login left, so a failed attempt does not keep the previous user's id
    // or row.
    m_session.UserDisplayName = QStringLiteral("Admin");
    m_session.IsAdministrator = QStringLiteral("False");
    m_session.UserId.clear();
    m_session.UserLogin.clear();
    m_session.UserRow.clear();

    // The matched row itself is kept (its permission flags with it): rows may share a SIRA, and
    // after a school is chosen the program's connection is on another file.
    QStringList columns;
    for (const db::ColumnInfo &c : db::schema::columns(m_conn, QStringLiteral("PERSONEL")))
        if (c.type != QLatin1String("BLOB"))
            columns << c.name;
    db::Query q(m_conn, QStringLiteral("SELECT %1 FROM PERSONEL WHERE KULLANICI = :U ORDER BY SIRA")
                            .arg(columns.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("U"), user);
    q.exec();
    bool found = false;
    QVariantMap row;
    QVariant legacy;
    // Several rows may share a KULLANICI; the first in SIRA order whose password matches wins. The
    // loop stops with that row still in `row`, but without a match `row` holds the last one tried,
    // so it may be used only when found is true.
    while (!found && q.next()) {
        row.clear();
        for (int i = 0; i < q.columnCount(); ++i)
            row.insert(q.columnName(i), q.value(i));
        // The variant is kept beside its text because a null PAROLA also converts to an empty
        // string, which would equal an empty password.
        const QVariant storedValue = row.value(QStringLiteral("PAROLA"));
        const QString stored = storedValue.toString();
        if (isPasswordHash(stored)) {
            found = verifyPassword(password, stored);
        } else if (!storedValue.isNull() && stored == password) {
            // A row from an older database still holds the password as typed: matched once, then
            // kept as a hash from now on.
            found = true;
            legacy = stored;
        }
    }
    const QVariant sira = row.value(QStringLiteral("SIRA"));
    if (found && legacy.isValid()) {
        const QString hash = hashPassword(password);
        // SIRA alone may hit several rows, so the old text is matched as well and rows with
        // another password stay unchanged.
        m_conn.execute(QStringLiteral("UPDATE PERSONEL SET PAROLA = :H WHERE SIRA = :S AND PAROLA = :OLD"),
                       {{QStringLiteral("H"), hash}, {QStringLiteral("S"), sira}, {QStringLiteral("OLD"), legacy}});
        m_conn.commit();
        row.insert(QStringLiteral("PAROLA"), hash);
    }
    m_conn.commit();

    if (found) {
        m_session.UserLogin = row.value(QStringLiteral("KULLANICI")).toString();
        const QString name = row.value(QStringLiteral("AD")).toString() + QLatin1Char(' ')
                             + row.value(QStringLiteral("SOYAD")).toString();
        // With both names empty the joined text is a single space, hence the trim before choosing
        // "Admin".
        m_session.UserDisplayName = name.trimmed().isEmpty() ? QStringLiteral("Admin") : name;
        m_session.UserId = QString::number(sira.toLongLong());
        // The row stays in the session for its other columns, so the password hash is taken out
        // first.
        row.remove(QStringLiteral("PAROLA"));
        m_session.UserRow = row;
        return true;
    }
    m_session.IsAdministrator = QStringLiteral("True");
    return isAdministratorCredential(user, password);
}

}  // namespace session
