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
    if (host.isEmpty())
        host = QStringLiteral("localhost");
    return {host.left(40), screen.left(20)};
}

QString stagingOwnerCondition()
{
    return StagingWorkstationColumn + QStringLiteral(" = :STAGE_WS AND ") + StagingScreenColumn +
           QStringLiteral(" = :STAGE_SCREEN");
}

QVariantMap stagingOwnerParams(const StagingOwner &owner)
{
    return {{QStringLiteral("STAGE_WS"), owner.workstation}, {QStringLiteral("STAGE_SCREEN"), owner.screen}};
}

void tagStagingLine(QVariantMap &line, const StagingOwner &owner)
{
    line.insert(StagingWorkstationColumn, owner.workstation);
    line.insert(StagingScreenColumn, owner.screen);
}

void insertStagingLine(db::Connection &conn, const QString &table, const StagingOwner &owner, QVariantMap columns)
{
    requireStagingTable(table);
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
    return conn.execute(QStringLiteral("UPDATE %1 SET %2 = :STAGE_WS, %3 = :STAGE_SCREEN WHERE %2 IS NULL")
                            .arg(table, StagingWorkstationColumn, StagingScreenColumn),
                        stagingOwnerParams(owner));
}

}  // namespace ledger
