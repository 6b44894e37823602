// Named queries of the student cards (KART) that screens and prints read outside the card's
// own record editing.
#pragma once

#include "rows.h"

#include <QHash>
#include <QString>
#include <QStringList>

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
// SOYADI, GRUBU, the parent's name OZEL_KODU1, the account holder KIRACIADSOYAD and the school
// KOOPID), by CARIKODU.
Rows studentPickList(db::Connection &conn);

// Marks the card of this id and school (KOOPID, null for cards made before any school was
// chosen) as having left on `leavingDate` by the decision `decisionNo`, or as enrolled again.
// Ids repeat across schools, so the id alone would change the namesakes of other schools too.
// Returns the cards changed.
qint64 withdrawStudent(db::Connection &conn, double studentId, const QVariant &school, const QDate &leavingDate,
                       const QString &decisionNo);
qint64 readmitStudent(db::Connection &conn, double studentId, const QVariant &school);

}  // namespace ledger
