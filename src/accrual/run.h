// The accrual runs over the database: bulk and single runs, the running balance and the clearing.
#pragma once

#include "engine.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace accrual {

// Students done so far and the number to do; called after every student of a bulk run.
using Progress = std::function<void(int done, int total)>;

// Asked after every student of a run; true stops it and rolls the whole run back.
using Cancelled = std::function<bool()>;

struct RunOptions {
    Progress progress;
    Cancelled cancelled;
    // How long to wait for an accrual running on another workstation before refusing.
    int lockTimeoutMs = 10000;
};

struct RunSummary {
    InterestMode mode = InterestMode::None;  // None: the run only deleted
    int students = 0;                        // students whose rows were written
    int statementRows = 0;                   // TAHAKKUK rows written
    int statusRows = 0;                      // DURUM rows written
    bool cancelled = false;                  // stopped by the user: nothing of the run was kept
};

// The refusal when another workstation's run holds the lock.
QString runBusyMessage();
// The refusal of an accrual date that is not a date.
QString invalidDateMessage();

// "Toplu Tahakkuk Yap": rebuilds TAHAKKUK and DURUM of every student with the settings of the
// school `activeSchoolCode`; then the running balance of `currentStudentId`, when given. One
// unit of work: on any failure the previous statements stay as they were.
RunSummary runBulk(db::Connection &conn, const QDate &accrualDate, const QString &activeSchoolCode,
                   std::optional<qint64> currentStudentId = std::nullopt, const RunOptions &options = {});

// "Tek Tahakkuk Yap": the same for the one student `studentId`; other students keep their rows.
RunSummary runSingle(db::Connection &conn, const QDate &accrualDate, const QString &activeSchoolCode,
                     qint64 studentId, const RunOptions &options = {});

// The running balance: the student's TAHAKKUK rows in statement order get the running total of
// BORC - ODENEN + FAIZ in KALAN.
void updateRunningBalance(db::Connection &conn, qint64 studentId);

// "Temizle": deletes every TAHAKKUK row without committing, as the screen expects (the deletion
// becomes permanent with the next commit); DURUM stays. Returns the rows deleted.
qint64 clearStatements(db::Connection &conn);

}  // namespace accrual
