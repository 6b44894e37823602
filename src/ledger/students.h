// Named queries of the student cards (KART) that screens and prints read outside the card's
// own record editing.
#pragma once

#include "rows.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace ledger {

// Whether any card has this id.
bool studentExists(db::Connection &conn, qint64 studentId);
// The cards with this id, in the order the database keeps them (ids repeat across schools).
Rows studentRows(db::Connection &conn, qint64 studentId);
// The first card with this id; empty when there is none.
QVariantMap studentRow(db::Connection &conn, qint64 studentId);
// The card with this id of the school `schoolCode` (KOOPID); empty when that school has none.
QVariantMap studentRowOfSchool(db::Connection &conn, qint64 studentId, const QString &schoolCode);
// The card with this id of the school `schoolCode`, or else the first with this id.
QVariantMap studentRowPreferringSchool(db::Connection &conn, qint64 studentId, const QString &schoolCode);

// Every card by its id, whole; where an id repeats across schools, the card of `schoolCode`.
QHash<qint64, QVariantMap> studentRowsById(db::Connection &conn, const QString &schoolCode);

// The school `schoolCode` (KOOPERATIF.BLGLKODU) as its prints' letterheads read it, every column;
// empty when there is none.
QVariantMap schoolRow(db::Connection &conn, const QString &schoolCode);

// The distinct values of a KART column (one of this program's own names), empty ones left out, in
// the column's order: the pickers of the lists.
QStringList studentColumnValues(db::Connection &conn, const QString &column);

// The name search over KART's ADI and SOYADI, with the typed text bound as :PNAME
// (StudentNameParameter).
inline const QString StudentNameParameter = QStringLiteral("PNAME");
// The width of ADI and SOYADI: a longer text is in no name.
constexpr int StudentNameLength = 25;
QString studentNameCondition();

// A line of the student search.
struct StudentHit {
    qint64 id = 0;     // SIRA
    QVariant number;   // CARIKODU, "Üye No"
    QString name;      // ADI
    QString surname;   // SOYADI
    QString className; // GRUBU, "Kat Sınıf"
    QString group;     // OZEL_KODU3, "Grubu"
    QVariant school;   // KOOPID (null on cards made before any school was chosen)
    QString teacher;   // UNVANI
    QString state;     // ISLEM
};
// Every card, enrolled or withdrawn, of any school, by CARIKODU (then school and id); with
// `nameText`, only those whose first name or surname contains it.
QList<StudentHit> searchStudents(db::Connection &conn, const QString &nameText = {});

// The drop-down of the tracking and invoice screens: every card (SIRA, CARIKODU, TCKIMLIKNO, ADI,
// SOYADI, GRUBU, the parent's name OZEL_KODU1, OZEL_KODU3, the home mobile EVCEP and address
// EVADRESI, the account holder KIRACIADSOYAD and the school KOOPID), by CARIKODU.
Rows studentPickList(db::Connection &conn);

// A student a bulk run writes rows for.
struct EnrolledStudent {
    qint64 id = 0;     // SIRA
    QVariant number;   // CARIKODU (null on a card without a student number)
    QString name;      // ADI
    QString surname;   // SOYADI
};
// Which enrolled students: an unset filter does not restrict; a group that is set but empty
// matches the cards whose group is empty or missing.
struct EnrolledFilter {
    std::optional<QString> group;      // OZEL_KODU3
    std::optional<QString> className;  // GRUBU
};
// The enrolled students (ISLEM = 'NORMAL') of the school `schoolCode` (KOOPID) through `filter`,
// by SIRA. Withdrawn students and the students of other schools in the same file are never in it.
QList<EnrolledStudent> enrolledStudents(db::Connection &conn, const QString &schoolCode, const EnrolledFilter &filter = {});

// The card of the school `schoolCode` with this student number (CARIKODU); empty when none.
QVariantMap studentRowByNumber(db::Connection &conn, const QVariant &number, const QString &schoolCode);
// The school's cards for a student drop-down (SIRA, CARIKODU, ADI, SOYADI, GRUBU, UNVANI), enrolled
// or withdrawn, by CARIKODU.
Rows studentPickList(db::Connection &conn, const QString &schoolCode);

// Marks the card of this id and school (KOOPID, null for cards made before any school was
// chosen) as having left on `leavingDate` by the decision `decisionNo`, or as enrolled again.
// Ids repeat across schools, so the id alone would change the namesakes of other schools too.
// Returns the cards changed.
qint64 withdrawStudent(db::Connection &conn, double studentId, const QVariant &school, const QDate &leavingDate,
                       const QString &decisionNo);
qint64 readmitStudent(db::Connection &conn, double studentId, const QVariant &school);

// Every card in table order with what the messages to parents read: SIRA, CARIKODU, ADI, SOYADI,
// EVCEP (mobile), GRUBU, E_MAIL.
Rows studentContacts(db::Connection &conn);

}  // namespace ledger
