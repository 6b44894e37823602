// Login passwords are kept as salted, slow hashes that fit PERSONEL.PAROLA (60 characters).
#pragma once

#include <QByteArray>
#include <QString>

namespace session {

// "p1$" + salt + "$" + PBKDF2-HMAC-SHA256 digest, both base64: 40 characters.
QString hashPassword(const QString &password);
// Same, with a given salt (tests).
QString hashPassword(const QString &password, const QByteArray &salt);
// True when `stored` is a hash made by hashPassword.
bool isPasswordHash(const QString &stored);
// Compares in constant time; a stored value that is not a hash never matches here.
bool verifyPassword(const QString &password, const QString &stored);

}  // namespace session
