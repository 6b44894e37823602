// "Toplu Ödeme İşlemi" without widgets: this workstation's payment lines in TEMPALACAK, staged by
// hand or by the instalment dialog, and "Gönder", which records every line as paid by each
// enrolled student of the active school in the plan's group, with a bank deposit per student
// for a line that names a bank.
#pragma once

#include "staging.h"

namespace charges::bulk {

class BulkPaymentLogic : public StagingLogic {
public:
    BulkPaymentLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt,
                     const ledger::StagingOwner &owner = ledger::StagingOwner::thisWorkstation(screenTag()));

    static QString caption() { return QStringLiteral("Toplu Ödeme İşlemi"); }
    static QString screenTag() { return QStringLiteral("TOPLUODEME"); }

    // "Dağıtım" after the dialog: one line per instalment of the plan. The number of lines written.
    int distribute();

    // The students "Gönder" writes for: the active school's enrolled students whose group is the
    // plan's group; an empty group selects the students without a group.
    QList<ledger::EnrolledStudent> selectedStudents();
    // "Gönder": per line (in staging order) and selected student (by id), the bank movement when
    // the line names a bank, then the payment when the student has a student number; all in one
    // unit of work with the lines' deletion.
    SendResult sendPayments(const SendProgress &progress = {});

protected:
    void lineDefaults(QVariantMap &line) override;
};

}  // namespace charges::bulk
