// A created database holds exactly the tables, columns and indexes the program's screens expect.
#include "db/query.h"
#include "db/schema.h"
#include "support/testdb.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

// Compares a freshly created database with a text file that lists what it should contain.
// readExpected() turns that file into one entry per table, describe() writes a live column in the
// same notation, and the tests compare the two as string lists, so a mismatch prints as readable
// text. The tests share one database built once for the whole suite, so a test that changes it has
// to undo the change before it ends.
struct ExpectedTable {
    QStringList columns;  // "NAME TYPE..." as written in the expected file
    QStringList indexes;  // "NAME COLUMN [UNIQUE]"
};

QMap<QString, ExpectedTable> readExpected()
{
    QFile f(QStringLiteral(VELMORA_TEST_DATA "/db/expected_schema.txt"));
    // ASSERT_TRUE would not compile here, because it returns without a value. If the file cannot
    // be opened, the map comes back empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QMap<QString, ExpectedTable> out;
    QString current;
    for (const QString &raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("TABLE "))) {
            current = line.mid(6);
            // Creates the entry at once, so a table with no lines under it is still in the map and
            // gets compared.
            out[current];
        } else if (line.startsWith(QLatin1String("INDEX "))) {
            out[current].indexes << line.mid(6);
        } else {
            // Whatever is not blank, a # line, TABLE or INDEX counts as a column. File order is
            // kept because the column test compares it exactly.
            out[current].columns << line;
        }
    }
    return out;
}

// Builds the notation of the expected file: a required text column A of length 5 comes out as A
// VARCHAR(5) WIN1254 PXW_TURK NOT NULL. Names with a blank are put in double quotes, and a BLOB is
// TEXT only for subtype 1, otherwise BINARY.
QString describe(const db::ColumnInfo &c)
{
    QString name = c.name.contains(QLatin1Char(' ')) ? QLatin1Char('"') + c.name + QLatin1Char('"') : c.name;
    QString type = c.type;
    if (c.type == QLatin1String("VARCHAR") || c.type == QLatin1String("CHAR"))
        type += QStringLiteral("(%1) %2 %3").arg(c.length).arg(c.charset, c.collation);
    else if (c.type == QLatin1String("BLOB"))
        type += c.blobSubType == 1 ? QStringLiteral(" TEXT ") + c.charset : QStringLiteral(" BINARY");
    if (c.notNull)
        type += QStringLiteral(" NOT NULL");
    return name + QLatin1Char(' ') + type;
}

class SchemaTest : public ::testing::Test {
protected:
    // release() hands the database over to the raw static pointer, so TearDownTestSuite() has to
    // delete it.
    static void SetUpTestSuite() { db = TestDatabase::withSchema().release(); }
    static void TearDownTestSuite() { delete db; }
    static TestDatabase *db;
};
TestDatabase *SchemaTest::db = nullptr;

TEST_F(SchemaTest, EveryTableHasItsColumnsInOrderWithTypes)
{
    const QMap<QString, ExpectedTable> expected = readExpected();
    // Stops on a missing or cut-off expected file; with an empty map the loop below would pass
    // without checking a single table.
    ASSERT_GE(expected.size(), 47);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QStringList actual;
        for (const db::ColumnInfo &c : db::schema::columns(db->conn(), it.key()))
            actual << describe(c);
        EXPECT_EQ(actual, it->columns) << "table " << it.key().toStdString();
    }
}

TEST_F(SchemaTest, OnlyTheListedIndexes)
{
    const QMap<QString, ExpectedTable> expected = readExpected();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QStringList actual;
        for (const db::IndexInfo &i : db::schema::indexes(db->conn(), it.key()))
            actual << i.name + QLatin1Char(' ') + i.columns.join(QLatin1Char(',')) + (i.unique ? QStringLiteral(" UNIQUE") : QString());
        QStringList wanted = it->indexes;
        // The order of indexes means nothing, so both lists are sorted. The column order inside an
        // index does matter and stays as it is.
        actual.sort();
        wanted.sort();
        EXPECT_EQ(actual, wanted) << "table " << it.key().toStdString();
    }
}

TEST_F(SchemaTest, NoTableBeyondTheExpectedOnes)
{
    const QStringList expected = readExpected().keys();
    // QMap returns its keys in ascending order, so userTables() has to return the names sorted the
    // same way.
    EXPECT_EQ(db::schema::userTables(db->conn()), expected);
}

TEST_F(SchemaTest, NoGeneratorsTriggersOrConstraints)
{
    db::Connection &c = db->conn();
    // A missing system flag is read as 0, so objects without one are counted as user objects too.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0").toInt(), 0);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0").toInt(), 0);
    // Firebird records NOT NULL columns as constraints as well, and the schema may have those, so
    // they are left out of the count.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = C.RDB$RELATION_NAME "
                       "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND C.RDB$CONSTRAINT_TYPE <> 'NOT NULL'").toInt(), 0);
}

TEST_F(SchemaTest, DefaultCharacterSetIsWin1254)
{
    // Statements that give only COLLATE PXW_TURK rely on this default.
    EXPECT_EQ(db->conn().scalar("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE").toString(), "WIN1254");
    db->conn().execute("CREATE TABLE X_DEFAULT (A VARCHAR(5) COLLATE PXW_TURK)");
    db->conn().commit();
    const auto cols = db::schema::columns(db->conn(), "X_DEFAULT");
    ASSERT_EQ(cols.size(), 1);
    EXPECT_EQ(cols[0].charset, "WIN1254");
    // The database is shared, so a leftover table would make NoTableBeyondTheExpectedOnes fail if
    // it ran later.
    db->conn().execute("DROP TABLE X_DEFAULT");
    db->conn().commit();
}

TEST_F(SchemaTest, QuotedColumnWithABlank)
{
    db::Connection &c = db->conn();
    c.execute("INSERT INTO DURUM (SIRA, \"TAHAKKUK TARIHI\") VALUES (1, :T)", {{"T", QDate(2026, 12, 20)}});
    EXPECT_EQ(c.scalar("SELECT \"TAHAKKUK TARIHI\" FROM DURUM").toDate(), QDate(2026, 12, 20));
    // Takes the row back out, since the other tests use the same database.
    c.rollback();
}

}  // namespace
