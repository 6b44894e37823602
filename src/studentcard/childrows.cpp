/*
 * Keeps the rows of one child table limited to the student last given to setStudent. The record
 * set starts with a condition that matches nothing, and setStudent swaps in a filter on SIRA.
 * applyDefaults writes the same id into a row's SIRA, so the filter and the defaults share
 * m_student.
 */
#include "childrows.h"

#include "cardlogic.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "session/prompt.h"
#include "shell/recordlogic.h"

namespace studentcard {

ChildTable ChildTable::accidents()
{
    return {QStringLiteral("KAZA"), QStringLiteral("SIRAKODU"), QStringLiteral("SIRAKODU"), QStringLiteral("Kaza Bilgileri Kayıt Edildi")};
}

ChildTable ChildTable::medicines() { return {QStringLiteral("ILAC"), {}, {}, QStringLiteral("İlaç Bilgileri Kayıt Edildi")}; }

ChildTable ChildTable::development()
{
    return {QStringLiteral("GELISIM"), {}, {}, QStringLiteral("Değerlendirme Bilgileri Kayıt Edildi")};
}

namespace {

shell::RecordTable childRecordTable(const ChildTable &t)
{
    shell::RecordTable r;
    r.table = t.table;
    r.keyColumn = t.idColumn;
    r.orderBy = t.orderBy;
    r.condition = QStringLiteral("1 = 0");
    return r;
}

}  // namespace

// The base is initialised first, so childRecordTable reads the table before std::move empties it
// into m_child.
ChildRowsLogic::ChildRowsLogic(db::Connection &conn, session::Prompt &prompt, ChildTable table)
    : shell::RecordLogic(conn, prompt, childRecordTable(table)), m_child(std::move(table))
{
    open(false);
}

void ChildRowsLogic::setStudent(qint64 studentId)
{
    m_student = studentId;
    // An id of 0 or below means no student: no row matches, and nothing is bound because the text
    // has no :S.
    const QString condition = studentId > 0 ? QStringLiteral("SIRA = :S") : QStringLiteral("1 = 0");
    const QVariantMap params = studentId > 0 ? QVariantMap{{QStringLiteral("S"), studentId}} : QVariantMap();
    // Leaving the student posts what the user typed; when that fails the row is dropped, as the
    // tab follows the card either way.
    if (!setCondition(condition, params)) {
        discard();
        setCondition(condition, params);
    }
}

void ChildRowsLogic::applyDefaults(QVariantMap &row) { row.insert(QStringLiteral("SIRA"), m_student); }

// Only text in MIKTARI is converted: " 12 " becomes the integer 12, blanks become a null value,
// and "1.5" stays as typed because toInt rejects it.
QVariant ChildRowsLogic::normalise(const QString &column, const QVariant &value) const
{
    if (column != QLatin1String("MIKTARI") || value.typeId() != QMetaType::QString)
        return value;
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return value.toString().trimmed().isEmpty() ? QVariant() : ok ? QVariant(n) : value;
}

bool ChildRowsLogic::newRecord()
{
    if (m_student <= 0) {
        prompt().message(saveStudentFirstMessage());
        return false;
    }
    RecordLogic::newRecord();
    // The resulting state tells the caller whether an insert really began.
    return state() == State::Insert;
}

bool ChildRowsLogic::save()
{
    if (isUntouchedNew()) {
        // "Yeni" then "Kaydet" with nothing typed stores no empty row.
        discard();
        return false;
    }
    // With no edit pending the base save is skipped, yet the message still appears and the result
    // is true.
    if (isEditing() && !RecordLogic::save())
        return false;
    prompt().information(m_child.savedMessage);
    return true;
}

}  // namespace studentcard
