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

// AILE.RESIM is a text BLOB, which the server checks and converts as text: raw bitmap bytes are
// refused there. The photograph is therefore stored as Base64 text, and read back from either
// that or (rows written by older programs) the column's raw content.
QVariant pictureToColumn(const QByteArray &bytes);
QByteArray pictureFromColumn(const QVariant &stored);

}  // namespace students::family
