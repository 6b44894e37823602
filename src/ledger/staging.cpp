/*
 * Keeps the lines of the shared staging tables apart by owner. Inserting stamps the workstation
 * and screen into a line, and reading or deleting filters on the same two columns with one shared
 * condition and its parameters. Functions that take a table name check it before building their
 * statement. Lines without a workstation stay outside that condition until they are adopted.
 */
#include "staging.h"

#include "convert.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"

#include <QSysInfo>

namespace ledger {

namespace {

void requireStagingTable(const QString &table)
{
    // Only the two staging tables carry owners; the name goes into the statement's text.
    if (table != QLatin1String("TEMPBORC") && table != QLatin1String("TEMPALACAK"))
        throw db::DbError(QStringLiteral("Geçersiz ara tablo: %1").arg(table));
}

}  // namespace

StagingOwner StagingOwner::thisWorkstation(const QString &screen)
{
    QString host = QSysInfo::machineHostName().trimmed();
    // The fallback keeps the workstation from being empty, which quickFeeReceiptRows() would take
    // as every workstation.
    if (host.isEmpty())
        host = QStringLiteral("localhost");
    // Cutting here, once, means the stored tag and the value later compared with it are the same
    // text; a tag cut only on writing would no longer match its owner.
    return {host.left(40), screen.left(20)};
}

QString stagingOwnerCondition()
{
    // The placeholder names must match the keys of stagingOwnerParams(), since the two are used
    // together.
    return StagingWorkstationColumn + QStringLiteral(" = :STAGE_WS AND ") + StagingScreenColumn +
           QStringLiteral(" = :STAGE_SCREEN");
}

QVariantMap stagingOwnerParams(const StagingOwner &owner)
{
    return {{QStringLiteral("STAGE_WS"), owner.workstation}, {QStringLiteral("STAGE_SCREEN"), owner.screen}};
}

void tagStagingLine(QVariantMap &line, const StagingOwner &owner)
{
    // insert() replaces an existing value, so a line copied from another owner takes the new tag.
    line.insert(StagingWorkstationColumn, owner.workstation);
    line.insert(StagingScreenColumn, owner.screen);
}

void insertStagingLine(db::Connection &conn, const QString &table, const StagingOwner &owner, QVariantMap columns)
{
    requireStagingTable(table);
    // `columns` is a copy, so the caller's map stays untagged.
    tagStagingLine(columns, owner);
    insertRow(conn, table, columns);
}

Rows stagingLines(db::Connection &conn, const QString &table, const StagingOwner &owner)
{
    requireStagingTable(table);
    return readRows(conn,
                    QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY SIRA").arg(table, stagingOwnerCondition()),
                    stagingOwnerParams(owner));
}

qint64 deleteStagingLines(db::Connection &conn, const QString &table, const StagingOwner &owner)
{
    requireStagingTable(table);
    return conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, stagingOwnerCondition()),
                        stagingOwnerParams(owner));
}

qint64 adoptUnownedStagingLines(db::Connection &conn, const QString &table, const StagingOwner &owner)
{
    requireStagingTable(table);
    // Only the workstation is tested for NULL, and both columns are then written. An adopted line
    // no longer matches, so a second run leaves it with its first adopter.
    return conn.execute(QStringLiteral("UPDATE %1 SET %2 = :STAGE_WS, %3 = :STAGE_SCREEN WHERE %2 IS NULL")
                            .arg(table, StagingWorkstationColumn, StagingScreenColumn),
                        stagingOwnerParams(owner));
}

Rows quickFeeReceiptRows(db::Connection &conn, const StagingOwner &owner, qint64 studentId, const QString &schoolCode)
{
    // EXISTS and FIRST 1: a code defined twice must not print a line twice.
    QVariantMap params = stagingOwnerParams(owner);
    params.insert(QStringLiteral("PKART"), studentId);
    params.insert(QStringLiteral("PKOOP"), schoolCode);
    // Without a workstation the condition becomes IS NOT NULL, so lines not yet adopted stay out
    // even when every workstation is wanted. The screen is compared in both cases.
    const QString workstation = QStringLiteral("O.") + StagingWorkstationColumn +
                                (owner.workstation.isEmpty() ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" = :STAGE_WS"));
    // The statement has no :STAGE_WS in this case, so its value is dropped to keep the parameters
    // equal to the placeholders.
    if (owner.workstation.isEmpty())
        params.remove(QStringLiteral("STAGE_WS"));
    return readRows(conn,
                    QStringLiteral("SELECT O.SIRA, O.ISLEMTAR, O.TUTAR, O.PARABIRIMI, O.MAKBUZNO, O.ACIKLAMA, O.ODEMETURU, "
                                   "K.ADI, K.SOYADI, K.CARIKODU, K.GRUBU, K.OZEL_KODU3, "
                                   "(SELECT FIRST 1 G.ACIKLAMA FROM TURTANIM G WHERE G.TURAD = O.ODEMETURU ORDER BY G.SIRA) AS TURADI "
                                   "FROM TEMPALACAK O JOIN KART K ON K.SIRA = O.KARTID AND K.KOOPID = :PKOOP "
                                   "WHERE O.KARTID = :PKART AND %1 AND O.%2 = :STAGE_SCREEN "
                                   "AND EXISTS (SELECT 1 FROM TURTANIM G WHERE G.TURAD = O.ODEMETURU) "
                                   "ORDER BY O.ISLEMTAR, O.SIRA")
                        .arg(workstation, StagingScreenColumn),
                    params);
}

}  // namespace ledger
