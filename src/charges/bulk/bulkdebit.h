// "Toplu Borçlandırma İşlemi" without widgets: this workstation's debit lines in TEMPBORC, staged
// by hand or by the instalment dialog, and "Gönder", which charges every line to each enrolled
// student of the active school that the plan's group and class select.
#pragma once

#include "staging.h"

namespace charges::bulk {

class BulkDebitLogic : public StagingLogic {
public:
    // `owner` is this workstation's (ledger::StagingOwner::thisWorkstation(screenTag())) unless
    // a test plays another one.
    BulkDebitLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt,
                   const ledger::StagingOwner &owner = ledger::StagingOwner::thisWorkstation(screenTag()));

    static QString caption() { return QStringLiteral("Toplu Borçlandırma İşlemi"); }
    static QString screenTag() { return QStringLiteral("TOPLUBORC"); }

    // Before the instalment dialog: the plan's group is emptied as well as what every caller resets.
    void prepareDistribution();
    // "Dağıtım" after the dialog: one line per instalment of the plan. The number of lines written.
    int distribute();

    // The students "Gönder" charges: the active school's enrolled students, restricted to the
    // plan's group and class where these are set.
    QList<ledger::EnrolledStudent> selectedStudents();
    // "Gönder": one BORC row per line and selected student (lines in staging order, students by
    // id within each line), all in one unit of work with the lines' deletion.
    SendResult sendDebits(const SendProgress &progress = {});

protected:
    QString typeKind() const override;
};

}  // namespace charges::bulk
