// The users screen "Kullanıcı Kayıt Ekranı": staff with their login names and hashed passwords.
#pragma once

#include "shell/recordlogic.h"

#include <QByteArray>
#include <QString>

namespace session {
class Session;
class Settings;
}

namespace admin {

QString usersCaption();       // "Kullanıcı Kayıt Ekranı"
QString userSavedMessage();   // "Bilgiler Kayıt Edildi"
QString otherUsersPasswordMessage();  // a password of another user typed by a non-administrator

// Users live in the main file, where the login looks for them, whichever school's file the
// program works on: `current` when it is on the main file, else `own`, opened on it.
db::Connection &usersConnection(db::Connection &current, const session::Settings &settings, db::Connection &own);

// Card variant of the record commands on PERSONEL. The photograph lives in a text-typed blob,
// so it is read and written here as raw bytes, beside the other columns; the permission flags
// are kept as they are and shown nowhere on the screen.
class UsersLogic : public shell::RecordLogic {
public:
    UsersLogic(db::Connection &conn, const session::Session &session, session::Prompt &prompt);

    // On show: the last user, or a new row when there is none.
    void show();

    // The record commands of this screen; moving posts a row being edited, with its photograph.
    void goFirst();
    void goPrevious();
    void goNext();
    void goLast();
    void goTo(int index);
    void newUser();    // "Yeni" (F10)
    bool saveUser();   // "Bilgileri Kaydet" (F2): posts, shows "Bilgiler Kayıt Edildi", commits
    bool deleteUser(); // "Üye Kaydını Sil"
    void close();      // "Kapat": an unsaved row is dropped

    // "Parola": the typed password is kept only as its salted hash; an empty text keeps the old one.
    // Only the administrator sets another user's password; a user changes their own, and anyone
    // gives a new user its first one. False (with a message) when refused.
    bool setPassword(const QString &plain);
    bool mayChangePassword() const;
    bool hasPassword() const;

    // The photograph of the current row as stored (a bitmap), or the one chosen and not saved.
    QByteArray photo();
    // "Resim Ekle" / "Dosyadan Resim Al" with the bytes of the chosen file; empty bytes for
    // "Resim Sil" / "Resmi Sil". Stored with the row.
    void setPhoto(const QByteArray &bytes);

protected:
    QString check(const QVariantMap &row) override;

private:
    bool postWithPhoto();
    void writePhoto();
    QByteArray readPhoto(const QVariant &key);

    const session::Session &m_session;
    bool m_photoPending = false;
    QByteArray m_photo;
};

}  // namespace admin
