/*
 * Edits the family members of one student and gathers the rows for their printed forms.
 * FamilyLogic limits RecordLogic to the AILE rows whose ORTAKNO is the student's id. The
 * photograph travels apart from the other columns: setPicture() holds the bytes in memory,
 * picture() shows them while the row is being edited, and postExtras() writes them when the row is
 * posted. The form functions each return the school, the student and the members, read by id or
 * taken from the current row.
 */
#include "familylogic.h"

#include "ledger/rows.h"
#include "ledger/students.h"
#include "rows.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"

namespace students::family {

QStringList relationsOnScreen()
{
    return {QStringLiteral("Eşi"),    QStringLiteral("Çocuğu"),  QStringLiteral("Babası"),
            QStringLiteral("Annesi"), QStringLiteral("Kızı"),    QStringLiteral("Oğlu"),
            QStringLiteral("Ananesi"), QStringLiteral("Babannesi"), QStringLiteral("Diğer")};
}

QStringList maritalStates() { return {QStringLiteral("EVLİ"), QStringLiteral("BEKAR")}; }

QStringList bloodGroups()
{
    return {QStringLiteral("Arh+"),  QStringLiteral("Arh-"),  QStringLiteral("Brh+"), QStringLiteral("Brh-"),
            QStringLiteral("ABrh+"), QStringLiteral("ABrh-"), QStringLiteral("0rh+"), QStringLiteral("0rh-")};
}

// Returns 0 for anything that is not a positive whole number, so callers can treat 0 as no
// student. "12" and "12.0" give 12; "12.5", "-3" and "abc" give 0. The cast to qint64 and back
// drops a fraction, which makes the comparison fail.
qint64 studentIdFromText(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || v <= 0 || v != static_cast<double>(static_cast<qint64>(v)))
        return 0;
    return static_cast<qint64>(v);
}

namespace {

shell::RecordTable familyTable(qint64 studentId)
{
    shell::RecordTable t;
    t.table = QStringLiteral("AILE");
    t.keyColumn = QStringLiteral("SIRA");
    // Keeps the screen to this student's members; the value is bound from `params` under the same
    // name, PKART.
    t.condition = QStringLiteral("ORTAKNO = :PKART");
    t.params = {{QStringLiteral("PKART"), static_cast<double>(studentId)}};
    t.orderBy = QStringLiteral("SIRA");
    // Ids run over the whole table, not per student.
    t.idScope = db::IdScope::allRows(QStringLiteral("AILE"));
    t.variant = shell::RecordVariant::Plain;
    return t;
}

}  // namespace

FamilyLogic::FamilyLogic(db::Connection &conn, session::Prompt &prompt, qint64 studentId)
    : RecordLogic(conn, prompt, familyTable(studentId)), m_studentId(studentId)
{
    // Every column but the photograph, which the generic row would read and write as text.
    QStringList columns;
    // The list is read from the schema, so a column added to AILE is included without a change
    // here. RESIM must stay out, as picture() and postExtras() handle it.
    for (const db::ColumnInfo &c : db::schema::columns(conn, QStringLiteral("AILE")))
        if (c.name != QLatin1String("RESIM"))
            columns << c.name;
    limitColumns(columns);
}

// Ties a new member to the student. Without ORTAKNO the row would not meet the table's condition
// and would be missing from this screen.
void FamilyLogic::applyDefaults(QVariantMap &row) { row.insert(QStringLiteral("ORTAKNO"), static_cast<double>(m_studentId)); }

// While an edit has a pending picture, that one is returned, even if it is empty. Otherwise the
// pending flag is dropped, so bytes left from an abandoned edit are not shown, and the stored
// picture is read by SIRA. A new row without a pending picture, or no current row, gives empty
// bytes.
QByteArray FamilyLogic::picture()
{
    if (m_picturePending && isEditing())
        return m_picture;
    m_picturePending = false;
    if (state() == State::Insert || currentIndex() < 0)
        return {};
    return readPicture(connection(), value(QStringLiteral("SIRA")));
}

// Ignored when there is neither an edit under way nor a current row. The bytes reach the database
// only in postExtras(); empty bytes become pending too, just like a new picture.
void FamilyLogic::setPicture(const QByteArray &bytes)
{
    if (!isEditing() && currentIndex() < 0)
        return;
    // Puts the row into edit mode, as any change does.
    setValue(QStringLiteral("ORTAKNO"), static_cast<double>(m_studentId));
    m_picture = bytes;
    m_picturePending = true;
    // A new row gets its final id when posted; a stored row is known by its id.
    m_pictureKey = state() == State::Insert ? QVariant() : value(QStringLiteral("SIRA"));
}

void FamilyLogic::postExtras(const QVariantMap &row)
{
    if (!m_picturePending)
        return;
    // A picture left pending by a row that was discarded or deleted belongs to no later row.
    const bool inserting = state() == State::Insert;
    // Example: a picture was set for row 7 and the edit was given up; posting row 9 compares 7
    // with 9 and writes nothing. For an insert the key has to be invalid, since the row had no
    // final id when the picture was set.
    const bool same = inserting ? !m_pictureKey.isValid()
                                : m_pictureKey.isValid() && m_pictureKey.toDouble() == row.value(QStringLiteral("SIRA")).toDouble();
    if (same)
        writePicture(connection(), row.value(QStringLiteral("SIRA")), m_picture);
    // Cleared whether or not the picture was written, so it is considered for one post only. If
    // writePicture() throws, this is not reached and the picture stays pending.
    m_picturePending = false;
    m_picture.clear();
}

namespace {

// Gives the school's row, or an empty map when no school has that code. The code is compared as a
// number: " 5 " looks for 5, and text that is not a number becomes 0.
QVariantMap familySchoolRow(db::Connection &conn, const QString &schoolCode)
{
    const QList<QVariantMap> rows =
        ledger::readRows(conn, QStringLiteral("SELECT FIRST 1 * FROM KOOPERATIF WHERE BLGLKODU = :K"),
                         {{QStringLiteral("K"), schoolCode.trimmed().toDouble()}});
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

}  // namespace

FamilyFormData memberFormData(db::Connection &conn, const QString &schoolCode, qint64 studentId, qint64 memberId)
{
    FamilyFormData data;
    data.school = familySchoolRow(conn, schoolCode);
    data.student = ledger::studentRowPreferringSchool(conn, studentId, schoolCode);
    // Both ids must match, so a member id belonging to another student gives an empty list, not
    // that student's data.
    data.members = ledger::readRows(conn, QStringLiteral("SELECT * FROM AILE WHERE ORTAKNO = :PKART AND SIRA = :PSIRA"),
                                    {{QStringLiteral("PKART"), static_cast<double>(studentId)},
                                     {QStringLiteral("PSIRA"), static_cast<double>(memberId)}});
    return data;
}

FamilyFormData detailFormData(db::Connection &conn, const QString &schoolCode, qint64 studentId)
{
    FamilyFormData data;
    data.school = familySchoolRow(conn, schoolCode);
    data.student = ledger::studentRowPreferringSchool(conn, studentId, schoolCode);
    // The members come in SIRA order, the same order as on the screen.
    data.members = ledger::readRows(conn, QStringLiteral("SELECT * FROM AILE WHERE ORTAKNO = :PKART ORDER BY SIRA"),
                                    {{QStringLiteral("PKART"), static_cast<double>(studentId)}});
    return data;
}

QVariantMap FamilyLogic::schoolRow(const QString &schoolCode) { return familySchoolRow(connection(), schoolCode); }

FamilyFormData FamilyLogic::memberForm(const QString &schoolCode)
{
    FamilyFormData data;
    data.school = schoolRow(schoolCode);
    data.student = ledger::studentRowPreferringSchool(connection(), m_studentId, schoolCode);
    // The member is taken from the row on the screen, not read again from AILE as memberFormData()
    // does. With no current row the list stays empty, and school and student are still filled.
    const QVariantMap shown = currentRow();
    if (!shown.isEmpty())
        data.members << shown;
    return data;
}

// Reads the members from the database, so unlike memberForm() it does not depend on the current
// row.
FamilyFormData FamilyLogic::detailForm(const QString &schoolCode) { return detailFormData(connection(), schoolCode, m_studentId); }

}  // namespace students::family
