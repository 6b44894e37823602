// "Organizasyon Takip İşlemi": the school's events (ORGANIZASYON) and each event's participants
// (ORGANIZASYONDETAY, rows carrying the event's SIRA).
#pragma once

#include "records.h"
#include "ledger/rows.h"

#include <optional>

namespace tracking {

inline const QString EventsScreen = QStringLiteral("Organizasyon Takip İşlemi");
inline const QString Consented = QStringLiteral("Var");
inline const QString SaveEventFirstMessage =
    QStringLiteral("Katılımcı eklemeden önce organizasyonun bilgilerini kaydediniz.");

QStringList eventKinds();      // "Organizasyon Tipi", the last one empty
QStringList consentChoices();  // "Veli İzni": "Var", "Yok", "Beklemede", empty
QStringList paidChoices();     // "Ödedi": "Ödedi", "Ödemedi", empty

class EventLogic : public TrackedLogic {
public:
    EventLogic(db::Connection &conn, session::Prompt &prompt);
    // The current event's id, or 0 while it is new and not stored.
    qint64 storedId() const;

protected:
    QString check(const QVariantMap &row) override;
    // Participants belong to their event: they go with it, or the next new event (which takes the
    // same id) would list them.
    void deleteExtras(const QVariantMap &row) override;
};

class ParticipantLogic : public TrackedLogic {
public:
    ParticipantLogic(db::Connection &conn, session::Prompt &prompt);

    // Shows the participants of `eventId` (none for 0); what was typed is posted first.
    void setEvent(qint64 eventId);
    qint64 eventId() const { return m_event; }
    // False with a message while no stored event is shown.
    bool newParticipant();

    const ledger::Rows &students();
    // A student chosen from the drop-down: id, names, the parent's name, mobile and address.
    void chooseStudent(const QVariantMap &student);

protected:
    void applyDefaults(QVariantMap &row) override;

private:
    qint64 m_event = 0;
    std::optional<ledger::Rows> m_students;
};

}  // namespace tracking
