/*
 * Keeps staff rows of PERSONEL through the generic record commands and adds what those do not
 * cover: the photograph, the password rule and the number check. A chosen photograph waits in
 * m_photo, marked by m_photoPending, until the row itself is saved, and is then written by a
 * separate UPDATE. The moving commands post such a row with its photograph first and stay on it
 * when that fails. Deleting or closing drops the waiting photograph.
 */
#include "users.h"

#include "schools.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/schema.h"
#include "session/password.h"
#include "session/prompt.h"
#include "session/session.h"

#include <limits>

namespace admin {

namespace {

const QString Photo = QStringLiteral("RESIM");

shell::RecordTable usersTable()
{
    shell::RecordTable t;
    t.table = QStringLiteral("PERSONEL");
    t.variant = shell::RecordVariant::Card;
    // The message comes after the photograph is stored too.
    t.savedMessage.clear();
    return t;
}

// Pieces small enough for a VARCHAR; OCTETS hands the stored bytes over unconverted.
constexpr int PhotoPiece = 32000;

}  // namespace

QString usersCaption() { return QStringLiteral("Kullanıcı Kayıt Ekranı"); }
QString userSavedMessage() { return QStringLiteral("Bilgiler Kayıt Edildi"); }

QString otherUsersPasswordMessage()
{
    return QStringLiteral("Başka bir kullanıcının parolasını yalnız yönetici değiştirebilir; "
                          "kendi parolanızı kendi kaydınızda değiştirebilirsiniz.");
}

// The files are compared by attach string, and an open `current` on the main file is reused. The
// result refers to one of the two arguments, so `own` must live as long as the returned connection
// is in use.
db::Connection &usersConnection(db::Connection &current, const session::Settings &settings, db::Connection &own)
{
    const db::ConnectionParams main = mainFileParams(current, settings);
    if (current.isOpen() && current.params().attachString() == main.attachString())
        return current;
    own.open(main);
    return own;
}

UsersLogic::UsersLogic(db::Connection &conn, const session::Session &session, session::Prompt &prompt)
    : RecordLogic(conn, prompt, usersTable()), m_session(session)
{
    // Every column but the photograph, which the generic row would turn into text.
    QStringList columns;
    for (const db::ColumnInfo &c : db::schema::columns(conn, QStringLiteral("PERSONEL")))
        if (c.name != Photo)
            columns << c.name;
    limitColumns(columns);
}

void UsersLogic::show()
{
    open(false);
    if (rowCount() == 0)
        newUser();
    else
        last();
}

// Returns the message for the user, or an empty text when the row may be stored. NULL and blank
// numbers pass. The text is parsed as 64 bits and then held to the 32-bit range: 2121234567
// passes, while 5321234567 is refused, as are negative numbers and text with letters.
QString UsersLogic::check(const QVariantMap &row)
{
    for (const char *column : {"TEL1", "FAX"}) {
        const QVariant v = row.value(QLatin1String(column));
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            continue;
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok || n < 0 || n > std::numeric_limits<qint32>::max())
            return QStringLiteral("\"Tel - Fax\" alanlarına 2147483647'ye kadar bir tam sayı girilebilir.");
    }
    return {};
}

// The row goes first, because the photograph is written by an UPDATE that needs the row to exist
// under its SIRA. If that UPDATE fails, the photograph stays pending.
bool UsersLogic::postWithPhoto()
{
    if (!save())
        return false;
    try {
        writePhoto();
    } catch (const db::DbError &e) {
        prompt().error(e.message());
        return false;
    }
    return true;
}

void UsersLogic::writePhoto()
{
    if (!m_photoPending)
        return;
    // Must run while the saved row is still the current one, since SIRA is taken from it. Empty
    // bytes are written as NULL, which removes the stored photograph.
    db::Connection &conn = connection();
    // Written as binary: the bytes reach the text-typed column unconverted.
    conn.execute(QStringLiteral("UPDATE PERSONEL SET RESIM = CAST(:R AS BLOB SUB_TYPE BINARY) WHERE SIRA = :S"),
                 {{QStringLiteral("R"), m_photo.isEmpty() ? QVariant() : QVariant(m_photo)},
                  {QStringLiteral("S"), value(QStringLiteral("SIRA"))}});
    conn.commit();
    // Reached only after the commit; an exception before it keeps the bytes for another try.
    m_photoPending = false;
    m_photo.clear();
}

QByteArray UsersLogic::readPhoto(const QVariant &key)
{
    QByteArray bytes;
    db::Query q(connection(), QStringLiteral("SELECT CAST(SUBSTRING(RESIM FROM CAST(:P AS INTEGER) FOR %1) "
                                             "AS VARCHAR(%1) CHARACTER SET OCTETS) FROM PERSONEL WHERE SIRA = :S")
                                  .arg(PhotoPiece));
    // SUBSTRING counts from 1, so the pieces start at 1, 32001, 64001 and so on. A photograph of
    // 70000 bytes comes as 32000, 32000 and 6000, and the short piece ends the loop. One of
    // exactly 64000 needs a third, empty piece to end it. A NULL photograph ends at the first
    // piece with no bytes.
    for (qint64 at = 1;; at += PhotoPiece) {
        q.bind(QStringLiteral("P"), at);
        q.bind(QStringLiteral("S"), key);
        q.exec();
        if (!q.next())
            break;
        const QByteArray piece = q.value(0).toByteArray();
        bytes += piece;
        if (piece.size() < PhotoPiece)
            break;
    }
    return bytes;
}

QByteArray UsersLogic::photo()
{
    // A pending photograph wins even when it is empty, so a removed picture is shown as removed
    // before the row is saved.
    if (m_photoPending)
        return m_photo;
    if (state() == State::Insert || currentIndex() < 0)
        return {};
    return readPhoto(value(QStringLiteral("SIRA")));
}

void UsersLogic::setPhoto(const QByteArray &bytes)
{
    // With no current row and no edit under way there is nothing to attach the photograph to.
    if (!isEditing() && currentIndex() < 0)
        return;
    // Puts the row into edit mode, as any change does.
    setValue(QStringLiteral("SIRA"), value(QStringLiteral("SIRA")));
    m_photo = bytes;
    m_photoPending = true;
}

bool UsersLogic::mayChangePassword() const
{
    if (m_session.isAdministrator() || state() == State::Insert)
        return true;
    if (currentIndex() < 0 || m_session.UserId.isEmpty())
        return false;
    // The very row the login matched: SIRA alone may be shared by two rows of an older file.
    const QVariantMap stored = row(currentIndex());
    const QVariantMap &mine = m_session.UserRow;
    // SIRA is compared as a number turned into text, the form UserId is held in. When the session
    // has no user row, SIRA alone decides.
    return QString::number(stored.value(QStringLiteral("SIRA")).toLongLong()) == m_session.UserId
           && (mine.isEmpty()
               || stored.value(QStringLiteral("KULLANICI")).toString() == mine.value(QStringLiteral("KULLANICI")).toString());
}

bool UsersLogic::setPassword(const QString &plain)
{
    if (plain.isEmpty())
        return true;
    if (!mayChangePassword()) {
        prompt().warning(otherUsersPasswordMessage());
        return false;
    }
    // Only the hash enters the row, and it reaches the database when the row is saved.
    setValue(QStringLiteral("PAROLA"), session::hashPassword(plain));
    return true;
}

bool UsersLogic::hasPassword() const { return !value(QStringLiteral("PAROLA")).toString().isEmpty(); }

void UsersLogic::goTo(int index)
{
    // The photograph must be posted before the move, because writePhoto() addresses the row that
    // is current. A failed post cancels the move. The same guard opens the other moving commands
    // and newUser().
    if (m_photoPending && isEditing() && !postWithPhoto())
        return;
    moveTo(index);
}

void UsersLogic::goFirst() { goTo(0); }

void UsersLogic::goLast()
{
    if (m_photoPending && isEditing() && !postWithPhoto())
        return;
    last();
}

void UsersLogic::goPrevious()
{
    if (m_photoPending && isEditing() && !postWithPhoto())
        return;
    previous();
}

void UsersLogic::goNext()
{
    if (m_photoPending && isEditing() && !postWithPhoto())
        return;
    next();
}

void UsersLogic::newUser()
{
    if (m_photoPending && isEditing() && !postWithPhoto())
        return;
    newRecord();
    // Cleared after the new row is begun, so the previous user's photograph cannot be stored with
    // it.
    m_photoPending = false;
    m_photo.clear();
}

bool UsersLogic::saveUser()
{
    if (!postWithPhoto())
        return false;
    prompt().information(userSavedMessage());
    return true;
}

bool UsersLogic::deleteUser()
{
    if (!deleteRecord())
        return false;
    // Dropped only once the row is gone: after a refused or failed deletion the chosen photograph
    // is still there.
    m_photoPending = false;
    m_photo.clear();
    return true;
}

void UsersLogic::close()
{
    discard();
    m_photoPending = false;
    m_photo.clear();
}

}  // namespace admin
