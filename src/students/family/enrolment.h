// Withdrawal ("Ayrılan Öğrenci Bilgileri") and re-admission ("Öğrenciyi Geri Alma") of a student:
// the pick list of every student of the database and the one change each screen writes to KART.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Connection;
}
namespace session {
class Prompt;
}

namespace students::family {

QString withdrawalCaption();   // "Ayrılan Öğrenci Bilgileri"
QString readmissionCaption();  // "Öğrenciyi Geri Alma"
QString missingFieldsMessage();
QString noStudentMessage();

// One row of the pick grid.
struct PickedStudent {
    double id = 0;        // KART.SIRA
    QVariant school;      // KART.KOOPID (null on cards made before any school was chosen)
    QVariant number;      // CARIKODU
    QString teacher;      // UNVANI
    QString name;         // ADI
    QString surname;      // SOYADI
    QString state;        // ISLEM
    QString fullName() const { return (name + QLatin1Char(' ') + surname).trimmed(); }
};

class EnrolmentLogic {
public:
    EnrolmentLogic(db::Connection &conn, session::Prompt &prompt);

    // Every student of the connected database, enrolled or withdrawn, of any school, by number.
    void load();
    const QList<PickedStudent> &students() const { return m_students; }

    // A double click in the pick grid.
    void pick(int index);
    bool hasPick() const { return m_picked >= 0; }
    const PickedStudent *picked() const { return m_picked >= 0 ? &m_students[m_picked] : nullptr; }

    enum class Outcome {
        Done,          // the change is stored; the screen closes
        Refused,       // the message was shown and nothing changed; the screen closes
        StayOpen,      // the message was shown and nothing changed; the user may pick and retry
    };

    // "Tamam" of the withdrawal screen.
    Outcome withdraw(const QDate &leavingDate, const QString &decisionNo);
    // "Tamam" of the re-admission screen: without a pick it closes without change.
    Outcome readmit();

    session::Prompt &prompt() const { return m_prompt; }

private:
    // Runs `change` on the picked card in a unit of work; a refusal is shown and changes nothing.
    Outcome store(const std::function<void(const PickedStudent &)> &change);
    db::Connection &m_conn;
    session::Prompt &m_prompt;
    QList<PickedStudent> m_students;
    int m_picked = -1;
};

}  // namespace students::family
