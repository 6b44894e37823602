// "Öğrenci Servis Takip İşlemi": a shuttle record per student (SERVIS), and the query of
// "Servis Sorgula" behind its four printed lists.
#pragma once

#include "records.h"
#include "ledger/rows.h"

#include <optional>

namespace tracking {

inline const QString ShuttleScreen = QStringLiteral("Öğrenci Servis Takip İşlemi");
inline const QString ShuttleKind = QStringLiteral("Servis İşlemi");

class ShuttleLogic : public TrackedLogic {
public:
    ShuttleLogic(db::Connection &conn, session::Prompt &prompt);

    // The drop-down's students, by CARIKODU.
    const ledger::Rows &students();
    // A student chosen from the drop-down: the record takes the card's internal id, the names and
    // the parent's name.
    void chooseStudent(const QVariantMap &student);

private:
    std::optional<ledger::Rows> m_students;
};

// "Servis Sorgula": each filled filter is a LIKE pattern as typed (the user may type "%").
struct ShuttleFilters {
    QString route;   // "Güzergah"
    QString driver;  // "Şöför Adı Soyadı"
};

// The report each "Servis Raporları" command (ReportMode 1 to 4) prints.
enum class ShuttleReport { TrackingList = 1, PhoneList = 2, FormByDriver = 3, FormByRoute = 4 };

struct ShuttleQuery {
    QString sql;
    QVariantMap params;
};
// In student-name order, with the block keys of the two forms: SOFORSERVIS (driver and shuttle
// name) and GUZERGAHGRUP (the route).
ShuttleQuery shuttleQuery(const ShuttleFilters &filters);
ledger::Rows shuttleRows(db::Connection &conn, const ShuttleFilters &filters);

}  // namespace tracking
