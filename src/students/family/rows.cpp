/*
 * Moves a family member's picture between AILE.RESIM and a byte array, reading it in pieces cast
 * to octets and writing it in one update.
 */
#include "rows.h"

#include "db/connection.h"
#include "db/query.h"

namespace students::family {

namespace {
constexpr int PicturePiece = 32000;  // under the largest VARCHAR of octets
}

QByteArray readPicture(db::Connection &conn, const QVariant &memberId)
{
    QByteArray bytes;
    db::Query q(conn, QStringLiteral("SELECT CAST(SUBSTRING(RESIM FROM CAST(:P AS INTEGER) FOR %1) AS VARCHAR(%1) "
                                     "CHARACTER SET OCTETS) FROM AILE WHERE SIRA = :S")
                          .arg(PicturePiece));
    // SUBSTRING counts from 1. A picture of 70000 bytes comes as 32000 from 1, 32000 from 32001
    // and 6000 from 64001, where the short piece ends the loop. One of exactly 64000 needs a
    // third, empty read to end.
    for (qint64 at = 1;; at += PicturePiece) {
        q.bind(QStringLiteral("P"), at);
        q.bind(QStringLiteral("S"), memberId);
        q.exec();
        if (!q.next())
            break;
        const QByteArray piece = q.value(0).toByteArray();
        bytes += piece;
        if (piece.size() < PicturePiece)
            break;
    }
    return bytes;
}

// Empty bytes are stored as NULL, which clears the picture.
void writePicture(db::Connection &conn, const QVariant &memberId, const QByteArray &bytes)
{
    // Cast as binary, the bytes reach the text-typed column unconverted.
    conn.execute(QStringLiteral("UPDATE AILE SET RESIM = CAST(:R AS BLOB SUB_TYPE BINARY) WHERE SIRA = :S"),
                 {{QStringLiteral("R"), bytes.isEmpty() ? QVariant() : QVariant(bytes)}, {QStringLiteral("S"), memberId}});
}

}  // namespace students::family
