/*
 * Turns a password into one text holding a prefix, the base64 salt and the base64 digest, and
 * checks a typed password by hashing it again with the salt cut out of the stored text. The
 * iteration count is not part of that text, so changing it, or the digest length, makes hashes
 * already stored stop matching.
 */
#include "password.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace session {

namespace {

constexpr int Iterations = 60000;
// Byte counts divisible by three encode without padding: 9 give 12 characters and 18 give 24, so 3
// + 12 + 1 + 24 comes to 40.
constexpr int SaltBytes = 9;
constexpr int DigestBytes = 18;
const QString Prefix = QStringLiteral("p1$");

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt)
{
    // One block of PBKDF2-HMAC-SHA256 is enough for an 18-byte key.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // The block number, big-endian; the explicit 4 keeps the zero bytes from ending the array
    // early.
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray out = u;
    // The HMAC above was the first round, so the count starts at 1.
    for (int i = 1; i < Iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < out.size(); ++j)
            out[j] = static_cast<char>(out[j] ^ u[j]);
    }
    return out.left(DigestBytes);
}

}  // namespace

QString hashPassword(const QString &password, const QByteArray &salt)
{
    return Prefix + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
           + QString::fromLatin1(pbkdf2(password.toUtf8(), salt).toBase64());
}

QString hashPassword(const QString &password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    for (char &c : salt)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return hashPassword(password, salt);
}

bool isPasswordHash(const QString &stored)
{
    return stored.startsWith(Prefix) && stored.count(QLatin1Char('$')) == 2;
}

bool verifyPassword(const QString &password, const QString &stored)
{
    if (!isPasswordHash(stored))
        return false;
    const QByteArray salt = QByteArray::fromBase64(stored.section(QLatin1Char('$'), 1, 1).toLatin1());
    const QByteArray expected = hashPassword(password, salt).toLatin1();
    const QByteArray given = stored.toLatin1();
    if (expected.size() != given.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < expected.size(); ++i)
        diff |= static_cast<unsigned char>(expected[i] ^ given[i]);
    return diff == 0;
}

}  // namespace session
