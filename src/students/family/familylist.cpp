/*
 * Turns a filter into one SELECT over students and their family members and keeps the rows for the
 * grid. buildQuery() starts from a fixed join and adds one condition with one named parameter for
 * each filled field. run() executes the result and reports failures through the prompt. showAll()
 * and filter() store into m_rows, while reportRows() fills the caller's list and leaves the grid's
 * rows alone.
 */
#include "familylist.h"

#include "ledger/rows.h"

#include "db/dberror.h"
#include "session/prompt.h"

namespace students::family {

QStringList relationsInList()
{
    return {QStringLiteral("Eşi"),    QStringLiteral("Çocuğu"),     QStringLiteral("Babası"),
            QStringLiteral("Annesi"), QStringLiteral("Kızı"),       QStringLiteral("Oğlu"),
            QStringLiteral("Anneannesi"), QStringLiteral("Babaannesi"), QStringLiteral("Diğer")};
}

QString studentNoMessage() { return QStringLiteral("Öğrenci No bir tam sayı olmalıdır."); }

// Each name must match a column or alias of the SELECT below, such as OGRENCIADI for the student's
// ADI. The SELECT also returns KOOPID, OGRENCISIRA, SIRA and ORTAKNO, which the grid does not
// list.
QList<ListColumn> familyListColumns()
{
    return {
        {QStringLiteral("CARIKODU"), QStringLiteral("Öğrenci No")},
        {QStringLiteral("OGRENCIADI"), QStringLiteral("Öğrenci Adı")},
        {QStringLiteral("OGRENCISOYADI"), QStringLiteral("Öğrenci Soyadı")},
        {QStringLiteral("GRUBU"), QStringLiteral("Kat Sınıf")},
        {QStringLiteral("OZEL_KODU3"), QStringLiteral("Grubu")},
        {QStringLiteral("ADI"), QStringLiteral("Adı")},
        {QStringLiteral("SOYADI"), QStringLiteral("Soyadı")},
        {QStringLiteral("TCKIMLIK"), QStringLiteral("TC Kimlik No")},
        {QStringLiteral("AILEDURUM"), QStringLiteral("Yakınlık")},
        {QStringLiteral("PLAKA"), QStringLiteral("Plaka")},
        {QStringLiteral("MEDHAL"), QStringLiteral("Medeni Hali")},
        {QStringLiteral("DOGTAR"), QStringLiteral("Doğum Tarihi")},
        {QStringLiteral("DOGYER"), QStringLiteral("Doğum Yeri")},
        {QStringLiteral("CEPTEL"), QStringLiteral("Cep Telefonu")},
        {QStringLiteral("ISTEL"), QStringLiteral("İş Telefonu")},
        {QStringLiteral("EMAIL"), QStringLiteral("E-Mail")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("UNVANI"), QStringLiteral("Sor. Öğretmen")},
        {QStringLiteral("ISLEM"), QStringLiteral("Durumu")},
    };
}

namespace {

// Both tables have ADI, SOYADI and SIRA, so the student's columns carry names of their own.
const char *baseJoin =
    "SELECT K.CARIKODU, K.ADI AS OGRENCIADI, K.SOYADI AS OGRENCISOYADI, K.GRUBU, K.OZEL_KODU3, "
    "K.UNVANI, K.ISLEM, K.KOOPID, K.SIRA AS OGRENCISIRA, "
    "D.SIRA, D.ORTAKNO, D.ADI, D.SOYADI, D.TCKIMLIK, D.AILEDURUM, D.PLAKA, D.MEDHAL, D.DOGTAR, "
    "D.DOGYER, D.CEPTEL, D.ISTEL, D.EMAIL, D.ACIKLAMA "
    "FROM KART K, AILE D WHERE K.SIRA = D.ORTAKNO";

}  // namespace

FamilyListLogic::FamilyListLogic(db::Connection &conn, session::Prompt &prompt) : m_conn(conn), m_prompt(prompt) {}

// Example: student number " 12 " and name "Ali" add " AND K.CARIKODU = :PCARIKODU AND D.ADI =
// :PADI", with PCARIKODU = 12 and PADI = "Ali". When the result is false, `sql` holds only the
// base join and must not be run.
bool FamilyListLogic::buildQuery(const FamilyFilter &f, QString &sql, QVariantMap &params)
{
    // The join ends in a WHERE condition, so each filter can be added with AND. It is an inner
    // join: a student without family members gives no row.
    sql = QString::fromLatin1(baseJoin);
    params.clear();
    const QString no = f.studentNo.trimmed();
    if (!no.isEmpty()) {
        bool ok = false;
        // "12a" and "12.5" fail here and refuse the whole filter, while an empty field is simply
        // no condition.
        const qint64 n = no.toLongLong(&ok);
        if (!ok)
            return false;
        sql += QStringLiteral(" AND K.CARIKODU = :PCARIKODU");
        params.insert(QStringLiteral("PCARIKODU"), n);
    }
    // The column names placed in the statement come from this fixed table; what the user typed
    // travels only as bound parameters.
    const struct {
        const char *column;
        QString value;
    } texts[] = {
        {"ADI", f.name},         {"SOYADI", f.surname}, {"TCKIMLIK", f.identityNo}, {"AILEDURUM", f.relation},
        {"MEDHAL", f.marital},   {"PLAKA", f.plate},
    };
    for (const auto &t : texts) {
        const QString v = t.value.trimmed();
        if (v.isEmpty())
            continue;
        const QString column = QString::fromLatin1(t.column);
        // arg() replaces both %1 marks, so PLAKA gives "D.PLAKA = :PPLAKA", matching the key
        // inserted below.
        sql += QStringLiteral(" AND D.%1 = :P%1").arg(column);
        params.insert(QStringLiteral("P") + column, v);
    }
    if (f.birthDate.isValid()) {
        sql += QStringLiteral(" AND D.DOGTAR = :PDOGTAR");
        params.insert(QStringLiteral("PDOGTAR"), f.birthDate);
    }
    const QString place = f.birthPlace.trimmed();
    if (!place.isEmpty()) {
        sql += QStringLiteral(" AND D.DOGYER = :PDOGYER");
        params.insert(QStringLiteral("PDOGYER"), place);
    }
    // D.SIRA settles the order of members of one student who share a name.
    sql += QStringLiteral(" ORDER BY K.CARIKODU, D.ADI, D.SIRA");
    return true;
}

bool FamilyListLogic::run(const FamilyFilter &f, QList<QVariantMap> &into)
{
    QString sql;
    QVariantMap params;
    if (!buildQuery(f, sql, params)) {
        m_prompt.message(studentNoMessage());
        return false;
    }
    try {
        // Assigned only once the read has returned, so after a database error the caller's list
        // still has its former rows.
        into = ledger::readRows(m_conn, sql, params);
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    return true;
}

// An empty filter has no student number to refuse, so only a database error can fail here; run()
// has then shown it, and the former rows stay.
void FamilyListLogic::showAll() { run(FamilyFilter{}, m_rows); }

bool FamilyListLogic::filter(const FamilyFilter &f) { return run(f, m_rows); }

bool FamilyListLogic::reportRows(const FamilyFilter &f, QList<QVariantMap> &rows) { return run(f, rows); }

}  // namespace students::family
