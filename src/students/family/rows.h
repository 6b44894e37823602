// Small reading helpers shared by the family and enrolment screens.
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

// Every row of a select, by column name.
QList<QVariantMap> readRows(db::Connection &conn, const QString &sql, const QVariantMap &params = {});

// The student's KART row. Student ids repeat across schools, so the row of `schoolCode` is
// preferred when several schools have a student with that id; empty when there is none.
QVariantMap studentRow(db::Connection &conn, qint64 studentId, const QString &schoolCode);

// AILE.RESIM is a text BLOB: read or written as text, the server converts (and refuses) the bytes
// of a bitmap. These read and write the stored bytes as they are, outside the generic row.
QByteArray readPicture(db::Connection &conn, const QVariant &memberId);
void writePicture(db::Connection &conn, const QVariant &memberId, const QByteArray &bytes);

}  // namespace students::family
