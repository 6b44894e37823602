// The family members' pictures, read and written as stored bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace db {
class Connection;
}

namespace students::family {

// AILE.RESIM is a text BLOB: read or written as text, the server converts (and refuses) the bytes
// of a bitmap. These read and write the stored bytes as they are, outside the generic row.
QByteArray readPicture(db::Connection &conn, const QVariant &memberId);
void writePicture(db::Connection &conn, const QVariant &memberId, const QByteArray &bytes);

}  // namespace students::family
