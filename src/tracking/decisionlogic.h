// "Toplantı Karar Defteri": the board's decisions, rows of ISLEM of their own kind.
#pragma once

#include "islem.h"

namespace tracking {

inline const QString DecisionSavedMessage = QStringLiteral("Karar Defteri Bilgileri Kayıt Edildi");
// The members' names and the meeting's subject were once kept in one column, KARGOAD; the
// subject now has ICINDEKILER, and a decision stored before shows KARGOAD as its subject.
inline const QString MembersColumn = QStringLiteral("KARGOAD");
inline const QString SubjectColumn = QStringLiteral("ICINDEKILER");

QStringList meetingTypes();   // "Toplantı Tipi"
QStringList meetingStates();  // "Toplantının Durumu", the last one empty

class DecisionLogic : public TrackingLogic {
public:
    DecisionLogic(db::Connection &conn, session::Prompt &prompt, const QString &kind = DecisionBook,
                  const QString &direction = Incoming);

    // The subject falls back to the shared text of decisions stored before it had a column.
    QVariant value(const QString &column) const override;
};

}  // namespace tracking
