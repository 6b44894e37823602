// The staging tables TEMPBORC and TEMPALACAK, shared by every workstation of a database: each
// line carries its owner (the workstation and the screen that staged it) in two columns the
// staging screens leave unused, so one owner's loads, sends and deletes never touch another's.
#pragma once

#include "rows.h"

#include <QString>
#include <QVariantMap>

namespace db {
class Connection;
}

namespace ledger {

// The columns that hold the owner: ISLEMTUR (40 characters) the workstation, TUR (20) the screen.
inline const QString StagingWorkstationColumn = QStringLiteral("ISLEMTUR");
inline const QString StagingScreenColumn = QStringLiteral("TUR");

struct StagingOwner {
    QString workstation;  // at most 40 characters
    QString screen;       // at most 20 characters

    // This machine's name (the same on every start, so staged lines meet their workstation
    // again), cut to the column's width, with `screen`.
    static StagingOwner thisWorkstation(const QString &screen);
};

// The condition "the line belongs to `owner`" with its parameters (StagingOwnerParams()).
QString stagingOwnerCondition();
QVariantMap stagingOwnerParams(const StagingOwner &owner);
// Writes the owner into a new line's columns.
void tagStagingLine(QVariantMap &line, const StagingOwner &owner);

// Inserts a line of `table` with these columns and the owner's tag.
void insertStagingLine(db::Connection &conn, const QString &table, const StagingOwner &owner, QVariantMap columns);
// The owner's lines of `table` (TEMPBORC or TEMPALACAK) in staging order (SIRA).
Rows stagingLines(db::Connection &conn, const QString &table, const StagingOwner &owner);
// Deletes the owner's lines; returns how many went.
qint64 deleteStagingLines(db::Connection &conn, const QString &table, const StagingOwner &owner);
// Lines staged before lines had owners (no workstation written) become the owner's; returns how
// many. Only a screen whose lines outlive it (quick fee entry) adopts them.
qint64 adoptUnownedStagingLines(db::Connection &conn, const QString &table, const StagingOwner &owner);

// The collection receipts of quick fee entry: the owner's TEMPALACAK lines (of every
// workstation when the owner's is empty) of the student
// `studentId` (a card of the school `schoolCode`) whose type code names a payment type, by date,
// each with the card's ADI, SOYADI, CARIKODU, GRUBU, OZEL_KODU3 and the type's name as TURADI.
Rows quickFeeReceiptRows(db::Connection &conn, const StagingOwner &owner, qint64 studentId, const QString &schoolCode);

}  // namespace ledger
