// The schema upgrade on databases made by older versions: what it adds, and running it again.
#include "db/dberror.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/upgrade.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

QString typeOf(db::Connection &c, const QString &table, const QString &column)
{
    for (const db::ColumnInfo &i : db::schema::columns(c, table))
        if (i.name == column)
            return i.type == "VARCHAR" ? QStringLiteral("VARCHAR(%1) %2 %3").arg(i.length).arg(i.charset, i.collation)
                                       : i.type;
    return {};
}

// An older version's database: the current one without every column and table the upgrade adds.
std::unique_ptr<TestDatabase> olderDatabase(bool dropNewerTables = true)
{
    auto t = TestDatabase::withSchema();
    db::Connection &c = t->conn();
    for (const db::UpgradeStep &s : db::upgradeSteps()) {
        c.execute(QStringLiteral("ALTER TABLE %1 DROP %2").arg(s.table, s.column));
        c.commit();
    }
    if (dropNewerTables)
        for (const char *table : {"TEMPSMS", "CEKSENET", "AYLIKBAKIYE"}) {
            c.execute(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(table)));
            c.commit();
        }
    return t;
}

TEST(Upgrade, BringsAnOlderDatabaseUpAndIsIdempotent)
{
    auto t = olderDatabase();
    db::Connection &c = t->conn();
    ASSERT_TRUE(typeOf(c, "KART", "KIRAARTIS").isEmpty());

    const db::UpgradeResult first = db::upgradeSchema(c);
    EXPECT_EQ(first.added.size(), 49 + 3);
    EXPECT_TRUE(first.createdTables);
    // The upgrade's own types, not those of a newly created database.
    EXPECT_EQ(typeOf(c, "KART", "KIRACIADSOYAD"), "VARCHAR(50) WIN1254 PXW_TURK");
    EXPECT_EQ(typeOf(c, "BORC", "ODEME"), "VARCHAR(30) WIN1254 PXW_TURK");
    EXPECT_EQ(typeOf(c, "ODEME", "KUR"), "FLOAT");
    EXPECT_EQ(typeOf(c, "ODEME", "CARINO"), "INTEGER");
    EXPECT_EQ(typeOf(c, "FATURA", "SEVKSAAT"), "TIME");
    EXPECT_EQ(typeOf(c, "CEKSENET", "ADSOYAD"), "VARCHAR(80) WIN1254 PXW_TURK");
    EXPECT_EQ(typeOf(c, "AYLIKBAKIYE", "KALAN"), "FLOAT");
    EXPECT_EQ(db::schema::columns(c, "TEMPSMS").last().name, "SMS");

    const db::UpgradeResult second = db::upgradeSchema(c);
    EXPECT_TRUE(second.added.isEmpty());
    EXPECT_FALSE(second.createdTables);
    EXPECT_EQ(db::upgradeDoneMessage(), "Yeni alanlar yaratıldı.");
}

// Files made by earlier versions of this program lack KIRACI.SERINO and keep bank names of the
// cheque screen in 20 characters; the upgrade mends both and keeps what is stored.
TEST(Upgrade, AddsMissingSerialNumberAndWidensTheChequeBankName)
{
    auto t = TestDatabase::withSchema();
    db::Connection &c = t->conn();
    c.execute("ALTER TABLE KIRACI DROP SERINO");
    c.execute("DROP TABLE CEKSENET");
    c.commit();
    c.execute("CREATE TABLE CEKSENET (SIRA INTEGER, BANKANO VARCHAR(20) COLLATE PXW_TURK)");
    c.commit();
    c.execute("INSERT INTO CEKSENET (SIRA, BANKANO) VALUES (1, 'Akbank T.A.Ş.')");
    c.commit();

    const db::UpgradeResult r = db::upgradeSchema(c);
    EXPECT_EQ(r.added, QStringList{"KIRACI.SERINO"});
    EXPECT_EQ(r.widened, QStringList{"CEKSENET.BANKANO"});
    EXPECT_EQ(typeOf(c, "KIRACI", "SERINO"), "VARCHAR(30) WIN1254 PXW_TURK");
    EXPECT_EQ(typeOf(c, "CEKSENET", "BANKANO"), "VARCHAR(40) WIN1254 PXW_TURK");
    EXPECT_EQ(c.scalar("SELECT BANKANO FROM CEKSENET WHERE SIRA = 1").toString(), "Akbank T.A.Ş.");
    c.execute("INSERT INTO CEKSENET (SIRA, BANKANO) VALUES (2, :B)", {{"B", "Türkiye Vakıflar Bankası T.A.O. "}});
    c.commit();

    const db::UpgradeResult again = db::upgradeSchema(c);
    EXPECT_TRUE(again.added.isEmpty());
    EXPECT_TRUE(again.widened.isEmpty());
}

TEST(Upgrade, CurrentDatabaseChangesNothing)
{
    auto t = TestDatabase::withSchema();
    const db::UpgradeResult r = db::upgradeSchema(t->conn());
    EXPECT_TRUE(r.added.isEmpty());
    EXPECT_TRUE(r.widened.isEmpty());
}

TEST(Upgrade, SingleMissingColumnIsAddedAlone)
{
    auto t = TestDatabase::withSchema();
    db::Connection &c = t->conn();
    c.execute("ALTER TABLE KART DROP KIRAARTIS");
    c.commit();
    const db::UpgradeResult r = db::upgradeSchema(c);
    EXPECT_EQ(r.added, QStringList{"KART.KIRAARTIS"});
    EXPECT_EQ(typeOf(c, "KART", "KIRAARTIS"), "VARCHAR(20) WIN1254 PXW_TURK");
}

TEST(Upgrade, ColumnNamesAreComparedWithoutCase)
{
    auto t = TestDatabase::withSchema();
    db::Connection &c = t->conn();
    c.execute("ALTER TABLE KART DROP KIRAARTIS");
    c.commit();
    c.execute("ALTER TABLE KART ADD \"kiraArtis\" VARCHAR(20)");
    c.commit();
    EXPECT_TRUE(db::upgradeSchema(c).added.isEmpty());
}

TEST(Upgrade, FailingStepStopsThereAndTheNextRunContinues)
{
    auto t = olderDatabase();
    db::Connection &c = t->conn();
    // An even older file without the fixed-asset table: step 5 cannot run.
    c.execute("DROP TABLE DEMIRBAS");
    c.commit();
    EXPECT_THROW(db::upgradeSchema(c), db::DbError);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_FALSE(typeOf(c, "DURUM", "BIRIM").isEmpty());  // steps 1-4 stayed
    EXPECT_TRUE(typeOf(c, "ODEME", "ODEME").isEmpty());   // step 10 never ran

    c.execute("CREATE TABLE DEMIRBAS (SIRAKODU INTEGER)");
    c.commit();
    const db::UpgradeResult r = db::upgradeSchema(c);
    EXPECT_EQ(r.added.first(), "DEMIRBAS.ISLEMAD");
    EXPECT_EQ(r.added.size(), 49 - 4 + 3);
}

TEST(Upgrade, NewerTableAlreadyThereDoesNotBlockTheLastStep)
{
    auto t = olderDatabase(false);  // KOOPERATIF.INDIRIM missing, the three tables present
    const db::UpgradeResult r = db::upgradeSchema(t->conn());
    EXPECT_TRUE(r.createdTables);
    EXPECT_EQ(r.added.size(), 49);
}

}  // namespace

// Files made before the statement rows and the payment days had indexes get them, once; a file whose TAHAKKUK rows
// repeat a number still gets them (neither index is unique).
namespace {

TEST(Upgrade, CreatesTheStatementIndexesOlderFilesLack)
{
    auto t = TestDatabase::withSchema();
    db::Connection &c = t->conn();
    c.execute("DROP INDEX TAHAKKUK_KARTID");
    c.execute("DROP INDEX TAHAKKUK_SIRAKOD");
    c.execute("DROP INDEX ODEME_ODEMETARIHI");
    c.commit();
    c.execute("INSERT INTO TAHAKKUK (SIRAKOD, KARTID) VALUES (1, 5)");
    c.execute("INSERT INTO TAHAKKUK (SIRAKOD, KARTID) VALUES (1, 5)");
    c.commit();
    const db::UpgradeResult r = db::upgradeSchema(c);
    EXPECT_EQ(r.added, (QStringList{"TAHAKKUK_KARTID", "TAHAKKUK_SIRAKOD", "ODEME_ODEMETARIHI"}));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'TAHAKKUK'").toInt(), 2);
    EXPECT_TRUE(db::upgradeSchema(c).added.isEmpty());
}

}  // namespace
