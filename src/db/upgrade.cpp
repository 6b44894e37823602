/*
 * Brings an existing database forward by comparing it with fixed lists of columns, tables and
 * indexes and issuing DDL for what it lacks. upgradeSchema drives the work: the column steps run
 * in list order, the last of them also creates the newer tables, then runRepairs and createIndexes
 * follow. What is needed is read from the catalogue at that moment, not from a stored version
 * number, so a rerun skips what is already there. The functions share one Connection and its
 * transaction, and gather their changes in one UpgradeResult.
 */
#include "upgrade.h"

#include "connection.h"
#include "query.h"
#include "schema.h"

#include <optional>

namespace db {

namespace {

const QString TextSuffix = QStringLiteral(" CHARACTER SET WIN1254 COLLATE PXW_TURK");

// Completes the type of a column added by ALTER TABLE: VARCHAR(80) becomes VARCHAR(80) CHARACTER
// SET WIN1254 COLLATE PXW_TURK, while INTEGER, FLOAT and TIME pass unchanged. The test is a
// case-sensitive prefix, so a type written in lower case would get no suffix.
QString columnType(const QString &type)
{
    return type.startsWith(QLatin1String("VARCHAR")) ? type + TextSuffix : type;
}

// These statements name only the collation; the text columns take the database's default
// character set, WIN1254.
const QStringList &newerTables()
{
    // Built once, on the first call. runStep cuts the table name out of a statement as its third
    // word (CREATE TABLE TEMPSMS gives TEMPSMS), so single blanks must separate these words and
    // one must follow the name.
    static const QStringList tables = {
        QStringLiteral("CREATE TABLE TEMPSMS (SIRA INTEGER, UYENO VARCHAR(30) COLLATE PXW_TURK, "
                       "AD VARCHAR(30) COLLATE PXW_TURK, SOYAD VARCHAR(30) COLLATE PXW_TURK, "
                       "CEPTEL VARCHAR(30) COLLATE PXW_TURK, GRUBU VARCHAR(30) COLLATE PXW_TURK, "
                       "GOREVI VARCHAR(30) COLLATE PXW_TURK, DURUMU VARCHAR(30) COLLATE PXW_TURK, "
                       "DEGER1 VARCHAR(30) COLLATE PXW_TURK, DEGER2 VARCHAR(30) COLLATE PXW_TURK, "
                       "DEGER3 VARCHAR(30) COLLATE PXW_TURK, DEGER4 VARCHAR(30) COLLATE PXW_TURK, "
                       "SMS VARCHAR(30) COLLATE PXW_TURK)"),
        QStringLiteral("CREATE TABLE CEKSENET (SIRA INTEGER, KARTID INTEGER, ADSOYAD VARCHAR(80) COLLATE PXW_TURK, "
                       "TARIHI DATE, CEKSENETNO VARCHAR(30) COLLATE PXW_TURK, YERI VARCHAR(120) COLLATE PXW_TURK, "
                       "BANKANO VARCHAR(40) COLLATE PXW_TURK, SUBE VARCHAR(80) COLLATE PXW_TURK, "
                       "HESAPNO VARCHAR(80) COLLATE PXW_TURK, TUTAR FLOAT, BIRIMI VARCHAR(20) COLLATE PXW_TURK, "
                       "DUZENLENMETARIHI DATE, KEFILADSOYAD VARCHAR(80) COLLATE PXW_TURK, "
                       "KEFILTCKIMLIK VARCHAR(40) COLLATE PXW_TURK, VERGIDAIRESI VARCHAR(80) COLLATE PXW_TURK, "
                       "VERGINO VARCHAR(40) COLLATE PXW_TURK, TEL VARCHAR(20) COLLATE PXW_TURK, "
                       "OZELKOD1 VARCHAR(80) COLLATE PXW_TURK, OZELKOD2 VARCHAR(80) COLLATE PXW_TURK, "
                       "OZELKOD3 VARCHAR(80) COLLATE PXW_TURK, OZELKOD4 VARCHAR(80) COLLATE PXW_TURK, "
                       "OZELKOD5 VARCHAR(80) COLLATE PXW_TURK, ODEMEAD VARCHAR(80) COLLATE PXW_TURK, "
                       "ISLEMTIPI VARCHAR(80) COLLATE PXW_TURK, ISLEMAD VARCHAR(80) COLLATE PXW_TURK, BAG INTEGER)"),
        QStringLiteral("CREATE TABLE AYLIKBAKIYE (SIRA INTEGER, CARIKODU INTEGER, GDONEM FLOAT, BORC FLOAT, "
                       "ODENEN FLOAT, FAIZ FLOAT, KALAN FLOAT, ADSOYAD VARCHAR(80) COLLATE PXW_TURK, "
                       "BLOK VARCHAR(50) COLLATE PXW_TURK, GRUBU VARCHAR(80) COLLATE PXW_TURK)"),
    };
    return tables;
}

// Asks for the table's columns anew on each call and returns a copy of the matching entry, or no
// value when the name is not found.
std::optional<ColumnInfo> findColumn(Connection &conn, const QString &table, const QString &column)
{
    for (const ColumnInfo &c : schema::columns(conn, table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

bool hasColumn(Connection &conn, const QString &table, const QString &column)
{
    return findColumn(conn, table, column).has_value();
}

// Text columns that files made by earlier versions of this program have missing or too short:
// added when missing, widened when shorter (widening keeps the stored texts).
struct Repair {
    const char *table;
    const char *column;
    int length;
};
constexpr Repair Repairs[] = {
    {"KIRACI", "SERINO", 30},
    // Holds a bank name from the cheque screen's list; the longest has 32 characters.
    {"CEKSENET", "BANKANO", 40},
};

// Takes one of three ways per entry: add the column when it is absent, widen a VARCHAR that is too
// short, or leave it. A VARCHAR(20) SERINO becomes VARCHAR(30); one of 50 characters, or a column
// of another type, stays unchanged.
void runRepairs(Connection &conn, UpgradeResult &result)
{
    for (const Repair &r : Repairs) {
        const QString table = QLatin1String(r.table);
        const QString column = QLatin1String(r.column);
        if (!schema::tableExists(conn, table))
            continue;
        // Holds the column's state from before the ALTER; the end of the loop still uses it to
        // tell a widened column from an added one.
        const std::optional<ColumnInfo> c = findColumn(conn, table, column);
        const QString type = columnType(QStringLiteral("VARCHAR(%1)").arg(r.length));
        QString sql;
        if (!c)
            sql = QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, type);
        else if (c->type == QLatin1String("VARCHAR") && c->length < r.length)
            sql = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)").arg(table, c->name).arg(r.length);
        else
            continue;
        Query q(conn, sql, ParamStyle::Raw);
        q.exec();
        // Committed entry by entry, so a later failure does not undo this change.
        conn.commit();
        (c ? result.widened : result.added) << table + QLatin1Char('.') + column;
    }
}

// Indexes of the newer schema (schema.sql) that files made before them lack, by name.
struct Index {
    const char *name;
    const char *table;
    const char *columns;
};
// The names go into CREATE INDEX unquoted, and Firebird stores unquoted names in upper case. They
// must be in upper case here too, or the comparison with RDB$INDEX_NAME would miss an existing
// index and the next run would fail creating it again.
constexpr Index Indexes[] = {
    {"TAHAKKUK_KARTID", "TAHAKKUK", "KARTID"},
    {"TAHAKKUK_SIRAKOD", "TAHAKKUK", "SIRAKOD"},
    {"ODEME_ODEMETARIHI", "ODEME", "ODEMETARIHI"},
};

// An index counts as present by its name alone; one on the same column under another name does not
// stop the creation. Entries whose table is absent are skipped before the index is looked up.
void createIndexes(Connection &conn, UpgradeResult &result)
{
    for (const Index &i : Indexes) {
        const QString name = QLatin1String(i.name);
        if (!schema::tableExists(conn, QLatin1String(i.table))
            || conn.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N"),
                           {{QStringLiteral("N"), name}})
                       .toInt()
                   > 0)
            continue;
        Query q(conn, QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, QLatin1String(i.table), QLatin1String(i.columns)),
                ParamStyle::Raw);
        q.exec();
        conn.commit();
        result.added << name;
    }
}


}  // namespace

// runStep treats the last entry specially, as the one that brings the newer tables along. A step
// inserted before it still runs on files that already have KOOPERATIF.INDIRIM, because each step
// tests its own column; a step put after it takes over the table creation.
const QList<UpgradeStep> &upgradeSteps()
{
    static const QList<UpgradeStep> steps = {
        {"BORC", "BANKAAD", "VARCHAR(80)"},        {"ODEME", "BANKAAD", "VARCHAR(80)"},
        {"DURUM", "BIRIM", "VARCHAR(30)"},         {"BORC", "CARINO", "VARCHAR(80)"},
        {"DEMIRBAS", "ISLEMAD", "VARCHAR(80)"},    {"DEMIRBAS", "ISCARIKODU", "VARCHAR(80)"},
        {"DEMIRBAS", "ISUNVANI", "VARCHAR(80)"},   {"DEMIRBAS", "CARIKODU", "VARCHAR(80)"},
        {"DEMIRBAS", "ISNO", "INTEGER"},           {"ODEME", "ODEME", "VARCHAR(80)"},
        {"ODEME", "KDV", "INTEGER"},               {"BANKAHAREKET", "PARABIRIMI", "VARCHAR(30)"},
        {"ODEME", "ISKONTO", "INTEGER"},           {"ODEME", "FIYATI", "FLOAT"},
        {"ODEME", "GRUP", "VARCHAR(120)"},         {"ODEME", "KUR", "FLOAT"},
        {"ODEME", "ISLEMTIPI", "VARCHAR(80)"},     {"ODEME", "HIZMETTUR", "VARCHAR(80)"},
        {"ODEME", "CARINO", "INTEGER"},            {"KART", "KIRACITCKIMLIK", "VARCHAR(15)"},
        {"KART", "KIRACIADSOYAD", "VARCHAR(50)"},  {"KART", "KIRACIEVTEL", "VARCHAR(30)"},
        {"KART", "KIRACIISTEL", "VARCHAR(30)"},    {"KART", "KIRACICEPTEL", "VARCHAR(30)"},
        {"BANKAHAREKET", "ISLEMAD", "VARCHAR(80)"}, {"BANKAHAREKET", "SUBE", "VARCHAR(80)"},
        {"BANKAHAREKET", "HESAPNO", "VARCHAR(80)"}, {"KART", "ARACPLAKASI", "VARCHAR(15)"},
        {"KART", "ARACPLAKASI2", "VARCHAR(15)"},   {"KART", "KIRACIPLAKA1", "VARCHAR(15)"},
        {"KART", "KIRACIPLAKA2", "VARCHAR(15)"},   {"KART", "KIRACIMESLEK", "VARCHAR(40)"},
        {"KART", "KIRACIEMAIL", "VARCHAR(50)"},    {"KART", "WEBKULLANICI", "VARCHAR(40)"},
        {"KART", "WEBPAROLA", "VARCHAR(30)"},      {"KART", "EABONE", "VARCHAR(30)"},
        {"KART", "SUABONE", "VARCHAR(30)"},        {"KART", "KIRAARTIS", "VARCHAR(20)"},
        {"BORC", "ISLEMTIPI", "VARCHAR(30)"},      {"BORC", "ISKONTO", "INTEGER"},
        {"BORC", "KDV", "INTEGER"},                {"BORC", "ODEME", "VARCHAR(30)"},
        {"BORC", "FIYATI", "FLOAT"},               {"BORC", "HIZMETTUR", "VARCHAR(40)"},
        {"BORC", "KUR", "FLOAT"},                  {"TEMPBORC", "BLOK", "VARCHAR(30)"},
        {"FATURA", "SEVKSAAT", "TIME"},            {"FATURA", "FATURASAAT", "TIME"},
        {"KOOPERATIF", "INDIRIM", "FLOAT"},
    };
    return steps;
}

namespace {

// Adds the column of step i. It does not commit: upgradeSchema commits or rolls back afterwards,
// which keeps the column and the tables of the last step in one transaction.
void runStep(Connection &conn, int i, UpgradeResult &result)
{
    const QList<UpgradeStep> &steps = upgradeSteps();
    const UpgradeStep &s = steps[i];
    // Only presence counts; the type and length of an existing column are not compared. In the
    // last step this return also skips the table creation, which relies on column and tables
    // having been committed together.
    if (hasColumn(conn, s.table, s.column))
        return;
    Query q(conn, QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(s.table, s.column, columnType(s.type)),
            ParamStyle::Raw);
    q.exec();
    result.added << s.table + QLatin1Char('.') + s.column;
    if (i != steps.size() - 1)
        return;
    // The last column and the three newer tables commit together: if a table fails, the
    // column is missing again and the next run repeats this whole step.
    for (const QString &sql : newerTables()) {
        const QString table = sql.section(QLatin1Char(' '), 2, 2);
        if (schema::tableExists(conn, table))
            continue;
        Query create(conn, sql, ParamStyle::Raw);
        create.exec();
        result.added << table;
    }
    result.createdTables = true;
}

}  // namespace

// A failure in a step, a repair or an index ends the run by rethrowing, so the caller gets no
// UpgradeResult, while whatever was committed before it stands.
UpgradeResult upgradeSchema(Connection &conn, const std::function<void(int)> &progress)
{
    UpgradeResult result;
    // Settles whatever was pending on the connection, so that a rollback below drops the failed
    // step and not earlier work of the caller.
    conn.commit();
    const int count = static_cast<int>(upgradeSteps().size());
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress(i + 1);
        try {
            runStep(conn, i, result);
        } catch (...) {
            // Nothing of the failed step may be committed later by another screen's commit.
            conn.rollback();
            throw;
        }
        conn.commit();
    }
    try {
        runRepairs(conn, result);
        createIndexes(conn, result);
    } catch (...) {
        conn.rollback();
        throw;
    }
    return result;
}

QString upgradeDoneMessage() { return QStringLiteral("Yeni alanlar yaratıldı."); }

}  // namespace db
