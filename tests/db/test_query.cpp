// The database layer on real embedded files: parameters, types, Turkish text, errors, units of work.
#include "db/dberror.h"
#include "db/fbstatus.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "support/testdb.h"

#include <QDate>
#include <QTime>
#include <cerrno>
#include <gtest/gtest.h>
#include <vector>

using testing_support::TestDatabase;

namespace {

// Checks the database layer from SQL text to stored rows: named parameters become positional ones,
// values are bound and read back with their types, server status codes turn into messages for the
// user, and units of work commit or undo. QueryTest gives each of its tests a schema plus a
// scratch table T with columns of different types, while the parameterised suites keep their
// inputs in lists of cases. Several failure tests run a bad statement inside a unit, catch DbError
// and then look at the rows to see what was kept.
struct ParseCase {
    const char *sql;
    const char *text;
    // Upper-cased names in order of appearance, one for each placeholder, so a name used twice is
    // listed twice.
    QStringList names;
};

class ParseNamed : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNamed, ReplacesOnlyRealParameters)
{
    const ParseCase c = GetParam();
    const db::ParsedStatement p = db::parseNamedParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.text.toStdString(), c.text);
    EXPECT_EQ(p.names, c.names);
}

// In the second case :a and :A are one name in two places, giving two question marks and the list
// A, A. In the fourth, the doubled quote must not end the literal early, or :no would be taken for
// a parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNamed,
    ::testing::Values(
        ParseCase{"SELECT * FROM KART WHERE KOOPID=:PKOOP", "SELECT * FROM KART WHERE KOOPID=?", {"PKOOP"}},
        ParseCase{"X = :a AND Y = :A", "X = ? AND Y = ?", {"A", "A"}},
        // A colon inside a literal, a quoted name or a comment is text, not a parameter.
        ParseCase{"SELECT ':X', \"A:B\" FROM T -- :C\nWHERE D = :D", "SELECT ':X', \"A:B\" FROM T -- :C\nWHERE D = ?", {"D"}},
        ParseCase{"SELECT 'it''s :no' FROM T /* :E */ WHERE F=:F1", "SELECT 'it''s :no' FROM T /* :E */ WHERE F=?", {"F1"}},
        ParseCase{"SELECT 1 FROM T WHERE A = 'host:/path'", "SELECT 1 FROM T WHERE A = 'host:/path'", {}}));

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        db->conn().execute(QStringLiteral(
            "CREATE TABLE T (S VARCHAR(10) CHARACTER SET WIN1254 COLLATE PXW_TURK, I INTEGER, "
            "D DOUBLE PRECISION, F FLOAT, DT DATE, TM TIME, B BLOB SUB_TYPE BINARY)"));
        // Firebird makes a new table usable only after the transaction that created it has
        // committed, so the tests could not insert into T without this.
        db->conn().commit();
    }
    db::Connection &conn() { return db->conn(); }
    // The table name is pasted into the SQL text, not bound, so it must be a fixed name and never
    // outside input.
    int count(const QString &table = QStringLiteral("T"))
    {
        return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(QueryTest, ValuesRoundTripWithTheirTypes)
{
    // The literal is split after \xff because a hex escape swallows every hex digit that follows,
    // and the B of BM is one. The length, 3 + 9 = 12, is passed because the leading zero byte
    // would otherwise end the data at once.
    const QByteArray picture("\x00\x01\xff" "BM-bitmap", 12);
    conn().execute(QStringLiteral("INSERT INTO T VALUES (:S, :I, :D, :F, :DT, :TM, :B)"),
                   {{"S", QStringLiteral("Çağlağİış")}, {"I", 42}, {"D", 1234567.89}, {"F", 123.45},
                    {"DT", QDate(2026, 2, 28)}, {"TM", QTime(13, 45, 10)}, {"B", picture}});
    db::Query q(conn(), QStringLiteral("SELECT S, I, D, F, DT, TM, B FROM T"));
    q.exec();
    ASSERT_TRUE(q.next());
    // Looked up by column name here and by zero-based position below, so both ways of reading a
    // value are covered.
    EXPECT_EQ(q.value(QStringLiteral("S")).toString(), QStringLiteral("Çağlağİış"));
    EXPECT_EQ(q.value(1).toInt(), 42);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 1234567.89);
    // A single-precision column reads back as the value typed, not 123.44999694824219.
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 123.45);
    EXPECT_EQ(q.value(4).toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(q.value(5).toTime(), QTime(13, 45, 10));
    EXPECT_EQ(q.value(6).toByteArray(), picture);
    EXPECT_FALSE(q.next());
}

TEST_F(QueryTest, NullsAndEmptyAggregates)
{
    // An empty QVariant is a value given for the name and is stored as null. That differs from
    // leaving the name out, which has to raise an error.
    conn().execute(QStringLiteral("INSERT INTO T (S, I) VALUES (:S, :I)"), {{"S", QVariant()}, {"I", QVariant()}});
    db::Query q(conn(), QStringLiteral("SELECT S, I FROM T"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_TRUE(q.value(1).isNull());
    // MAX and SUM over no rows are null; the id rule and the totals rely on it.
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT MAX(I) FROM T WHERE I > 0")).isNull());
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT SUM(D) FROM T WHERE I > 0")).isNull());
}

TEST_F(QueryTest, ReusedStatementRebindsEachExecution)
{
    db::Query ins(conn(), QStringLiteral("INSERT INTO T (S, I) VALUES (:S, :I)"));
    for (int i = 1; i <= 3; ++i) {
        // The second name is written ":i" although the statement says :I, so bind() has to accept
        // a leading colon and ignore case.
        ins.bind(QStringLiteral("S"), QStringLiteral("R%1").arg(i)).bind(QStringLiteral(":i"), i);
        ins.exec();
        EXPECT_EQ(ins.rowsAffected(), 1);
    }
    // The total is 1 + 2 + 3 = 6 only if each run used its own value; repeating the first one
    // would give 3.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT SUM(I) FROM T")).toInt(), 6);
    EXPECT_EQ(conn().execute(QStringLiteral("UPDATE T SET I = 0 WHERE I >= :MIN"), {{"MIN", 2}}), 2);
}

// Benchmarks name the plan the server chose: an index where one fits, a natural scan elsewhere.
TEST_F(QueryTest, ThePlanNamesTheIndexOrTheScanTheServerChose)
{
    // Neither query is bound or executed, since the plan is fixed when the statement is prepared.
    // T has no index at all, which leaves the server only a natural scan for the second one.
    db::Query byIndex(conn(), QStringLiteral("SELECT SIRA FROM BORC WHERE ISLEMTAR BETWEEN :A AND :B"));
    EXPECT_TRUE(byIndex.plan().contains("INDEX (BORC_ISLEMTAR)")) << byIndex.plan().toStdString();
    db::Query scan(conn(), QStringLiteral("SELECT S FROM T WHERE I = :I"));
    EXPECT_TRUE(scan.plan().contains("NATURAL")) << scan.plan().toStdString();
}

TEST_F(QueryTest, MissingParameterValueIsAnError)
{
    // The map has no entry for I. This must fail and not quietly store a null.
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO T (S, I) VALUES (:S, :I)"), {{"S", "x"}}), db::DbError);
}

TEST(TurkishText, OrderUpperAndLike)
{
    auto db = TestDatabase::withSchema();
    db::Connection &c = db->conn();
    // The position decides the id, SIRA = index + 1, so the lookups below find İlker under 1,
    // Deniz under 2 and ılgın under 10.
    const QStringList names = {"İlker", "Deniz", "Irmak", "Cem", "Çağla", "Ömer", "Oya", "Şule", "Sena", "ılgın"};
    for (int i = 0; i < names.size(); ++i)
        c.execute(QStringLiteral("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (:S, :G)"), {{"S", i + 1}, {"G", names[i]}});

    db::Query q(c, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
    q.exec();
    QStringList sorted;
    while (q.next())
        sorted << q.value(0).toString();
    // C < Ç, I < İ, O < Ö, S < Ş; dotless ı sorts with I.
    EXPECT_LT(sorted.indexOf("Cem"), sorted.indexOf("Çağla"));
    EXPECT_LT(sorted.indexOf("Çağla"), sorted.indexOf("Deniz"));
    EXPECT_LT(sorted.indexOf("Irmak"), sorted.indexOf("İlker"));
    EXPECT_LT(sorted.indexOf("Oya"), sorted.indexOf("Ömer"));
    EXPECT_LT(sorted.indexOf("Sena"), sorted.indexOf("Şule"));

    // Turkish casing keeps two letters apart: i becomes İ and ı becomes I. An English rule would
    // turn Deniz into DENIZ and fail the third check.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT UPPER(GRUPAD) FROM GRUPTANIM WHERE SIRA = 1")).toString(), "İLKER");
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT UPPER(GRUPAD) FROM GRUPTANIM WHERE SIRA = 10")).toString(), "ILGIN");
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT UPPER(GRUPAD) FROM GRUPTANIM WHERE SIRA = 2")).toString(), "DENİZ");
    // The search box filter: upper-cased "contains" as a parameter.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM GRUPTANIM WHERE UPPER(GRUPAD) LIKE :P"),
                       {{"P", QStringLiteral("%ĞL%")}})
                  .toInt(),
              1);
    // Şule is the only name that begins with Ş. Sena must stay out, so the comparison may not
    // treat S and Ş as the same letter.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT GRUPAD FROM GRUPTANIM WHERE UPPER(GRUPAD) LIKE :P"),
                       {{"P", QStringLiteral("Ş%")}})
                  .toString(),
              "Şule");
}

// Bad input stops the unit of work with a clear message, and nothing of it is written.
struct BadInput {
    const char *what;
    // Values for the :S and :DT parameters of the second insert.
    QVariantMap values;
    // A fragment the user's message must contain, not the whole text.
    const char *messagePart;
};

// Adds the parameter through WithParamInterface because TestWithParam brings its own Test base,
// and QueryTest already has one.
class BadInputTest : public QueryTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, StopsTheUnitWithNothingWritten)
{
    const BadInput c = GetParam();
    try {
        db::UnitOfWork work(conn());
        // A valid row goes in first, so the test can tell a unit that was fully undone from one
        // that only lost its bad row.
        conn().execute(QStringLiteral("INSERT INTO T (S, I) VALUES ('first', 1)"));
        conn().execute(QStringLiteral("INSERT INTO T (S, DT) VALUES (:S, :DT)"), c.values);
        work.commit();
        FAIL() << "no error for " << c.what;
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.messagePart))) << e.message().toStdString();
        // The server's English lines ("Cannot transliterate character ...") reached the user.
        if (!e.serverMessage().isEmpty())
            EXPECT_FALSE(e.message().contains(e.serverMessage())) << e.message().toStdString();
    }
    // If the unit had left its first row pending, this commit would store it and the count would
    // be 1 instead of 0.
    conn().commit();
    EXPECT_EQ(count(), 0) << c.what;
}

// The length case counts characters, not bytes: ÇokUzunBirMetin has 15 letters against a column of
// 10, though Ç takes two bytes in UTF-8. The two date cases take different paths: one passes a
// QDate that is already invalid, the other a text that has to be converted, hence the different
// messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInput{"character outside WIN1254", {{"S", QStringLiteral("日本")}, {"DT", QDate(2026, 1, 1)}}, "WIN1254"},
        BadInput{"text longer than its column",
                 {{"S", QStringLiteral("ÇokUzunBirMetin")}, {"DT", QDate(2026, 1, 1)}},
                 "en çok 10 karakter, girilen 15"},
        BadInput{"invalid date value", {{"S", "x"}, {"DT", QDate(2026, 2, 30)}}, "Geçersiz tarih: DT"},
        BadInput{"invalid date text", {{"S", "x"}, {"DT", QStringLiteral("31.02.2026")}}, "çevrilemedi"}));

TEST_F(QueryTest, TruncationInsideTheStatementComesFromTheServer)
{
    // A value built inside the statement never passes our check; the server's own error comes through.
    try {
        // The parameter alone fits; only the joined value, 10 digits plus one letter, is 11
        // characters and too long for the column.
        conn().execute(QStringLiteral("INSERT INTO T (S) VALUES ('0123456789' || :X)"), {{"X", "A"}});
        FAIL();
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("sığmıyor")) << e.message().toStdString();
        EXPECT_FALSE(e.serverMessage().isEmpty());
    }
}

TEST_F(QueryTest, UnitOfWorkCommitsWholeOrNothing)
{
    {
        db::UnitOfWork work(conn());
        conn().execute(QStringLiteral("INSERT INTO T (I) VALUES (1)"));
        conn().execute(QStringLiteral("INSERT INTO T (I) VALUES (2)"));
        work.commit();
    }
    // The outermost unit ends the transaction when it commits, so nothing may be left open here.
    EXPECT_FALSE(conn().inTransaction());
    {
        db::UnitOfWork work(conn());
        conn().execute(QStringLiteral("INSERT INTO T (I) VALUES (3)"));
        // Leaving without commit: the unit's rows go, the committed ones stay.
    }
    // Rows 1 and 2 were committed by the first unit and row 3 was undone by the second, which
    // leaves 2.
    EXPECT_EQ(count(), 2);
}

TEST_F(QueryTest, FailedInnerUnitUndoesOnlyItsOwnRows)
{
    db::UnitOfWork outer(conn());
    conn().execute(QStringLiteral("INSERT INTO T (I) VALUES (1)"));
    try {
        // Opens inside the outer unit. The conversion error below leaves this block before
        // inner.commit(), so the destructor undoes row 2 before the handler is entered, and row 1
        // is not touched.
        db::UnitOfWork inner(conn());
        conn().execute(QStringLiteral("INSERT INTO T (I) VALUES (2)"));
        conn().execute(QStringLiteral("INSERT INTO T (I) VALUES ('not a number')"));
        inner.commit();
    } catch (const db::DbError &) {
    }
    // The outer unit must still be able to commit after the inner one failed, so the error may not
    // spoil the whole transaction.
    outer.commit();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT LIST(I) FROM T")).toString(), "1");
}

TEST_F(QueryTest, RowsPostedBeforeAFailedUnitStayPending)
{
    // Another screen posted a row and has not committed yet; a failing command must not take it along.
    conn().execute(QStringLiteral("INSERT INTO T (I) VALUES (7)"));
    try {
        // Starts while row 7 is still pending, so a failure has to go back to this point and not
        // to the start of the transaction.
        db::UnitOfWork work(conn());
        conn().execute(QStringLiteral("INSERT INTO T (I) VALUES ('bad')"));
        work.commit();
    } catch (const db::DbError &) {
    }
    // Row 7 is written only by this commit, which shows that the failed unit left the transaction
    // usable.
    conn().commit();
    EXPECT_EQ(count(), 1);
}

TEST(Connection, UnreachableFileReportsTheServersMessage)
{
    db::Connection c;
    db::ConnectionParams p;
    p.database = QStringLiteral("/nonexistent/folder/VELKOOP.GDB");
    try {
        c.open(p);
        FAIL();
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("/nonexistent/folder/VELKOOP.GDB")) << e.message().toStdString();
        EXPECT_FALSE(e.serverMessage().isEmpty());
    }
    // A failed open() must leave the object closed, not half attached.
    EXPECT_FALSE(c.isOpen());
}

// The status vectors the server sends when the disk is full, the server goes away or the file
// is read-only: each gets a summary that says what happened, not a generic line.
TEST(ServerMessages, EachFailureGetsASummaryThatSaysWhatHappened)
{
    // A status vector stores its texts as pointers cast to integers and does not own them, so
    // these arrays have to live as long as the vectors that refer to them.
    static char file[] = "/var/lib/okul/VELKOOP.GDB";
    static char write[] = "write";
    static char noSpace[] = "No space left on device";
    // Each vector is a chain of tag and value pairs that stops at isc_arg_end. An isc_arg_gds pair
    // brings an error code, and the isc_arg_string pairs after it fill the blanks in that code's
    // message. The tags must stay in this order, or the texts would attach to the wrong code.
    const struct {
        const char *what;
        // The same write error leads to different summaries depending on what follows it. ENOSPC
        // as a system error number, or the text about no space left as a ready-made string, means
        // a full disk; EIO must stay a plain write error. Likewise a network error with a read
        // failure is a lost connection, while one with a connect failure is a server that was not
        // reached.
        std::vector<ISC_STATUS> status;
        const char *summary;
    } cases[] = {
        {"full disk",
         {isc_arg_gds, isc_io_error, isc_arg_string, ISC_STATUS(write), isc_arg_string, ISC_STATUS(file), isc_arg_gds,
          isc_io_write_err, isc_arg_unix, ENOSPC, isc_arg_end},
         "Diskte yer kalmadı"},
        {"full disk on a server",
         {isc_arg_gds, isc_io_error, isc_arg_string, ISC_STATUS(write), isc_arg_string, ISC_STATUS(file), isc_arg_gds,
          isc_io_write_err, isc_arg_interpreted, ISC_STATUS(noSpace), isc_arg_end},
         "Diskte yer kalmadı"},
        {"write error",
         {isc_arg_gds, isc_io_error, isc_arg_string, ISC_STATUS(write), isc_arg_string, ISC_STATUS(file), isc_arg_gds,
          isc_io_write_err, isc_arg_unix, EIO, isc_arg_end},
         "Veritabanı dosyasına yazılamadı."},
        {"lost server",
         {isc_arg_gds, isc_network_error, isc_arg_string, ISC_STATUS(file), isc_arg_gds, isc_net_read_err, isc_arg_end},
         "bağlantı koptu"},
        {"shut down", {isc_arg_gds, isc_att_shutdown, isc_arg_end}, "bağlantı koptu"},
        {"no server",
         {isc_arg_gds, isc_network_error, isc_arg_string, ISC_STATUS(file), isc_arg_gds, isc_net_connect_err,
          isc_arg_end},
         "Veritabanı sunucusuna ulaşılamadı."},
        {"read-only", {isc_arg_gds, isc_dsql_error, isc_arg_gds, isc_read_only_database, isc_arg_end}, "salt okunur"},
        {"missing file",
         {isc_arg_gds, isc_io_error, isc_arg_string, ISC_STATUS(write), isc_arg_string, ISC_STATUS(file), isc_arg_gds,
          isc_io_open_err, isc_arg_unix, ENOENT, isc_arg_end},
         "Veritabanı dosyası açılamadı."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Turns a raw vector into an error without any connection, so failures that are hard to
        // provoke can be tested.
        const db::DbError e = db::detail::errorFromStatus(c.status.data(), QStringLiteral("SQL cümlesi hazırlanamadı"));
        EXPECT_TRUE(e.summary().contains(QString::fromUtf8(c.summary))) << e.summary().toStdString();
        // The caller's description of the step comes first, then a colon and the cause.
        EXPECT_TRUE(e.summary().startsWith("SQL cümlesi hazırlanamadı: ")) << e.summary().toStdString();
        EXPECT_FALSE(e.serverMessage().isEmpty());
    }
}

// Makes the next commit fail: a unique index over duplicate values is only checked there.
void failNextCommit(db::Connection &c)
{
    c.execute("CREATE TABLE DOUBLED (N INTEGER)");
    c.commit();
    c.execute("INSERT INTO DOUBLED VALUES (1)");
    c.execute("INSERT INTO DOUBLED VALUES (1)");
    c.commit();
    // Left uncommitted, so the failure waits for whoever commits next. The two equal rows had to
    // be committed earlier, so that they outlast the rollback and only the index is lost.
    c.execute("CREATE UNIQUE INDEX DOUBLED_N ON DOUBLED (N)");
}

// A close whose last commit fails rolls back, and must say so rather than look like a clean close.
TEST(Connection, CloseReportsAFailedLastCommit)
{
    auto db = TestDatabase::withSchema();
    db::Connection &c = db->conn();
    failNextCommit(c);
    // Joins the transaction that already holds the failing index, so this row is lost together
    // with it.
    c.execute("INSERT INTO KART (SIRA, ADI) VALUES (1, 'Ece')");
    try {
        c.close();
        FAIL() << "the failed commit was not reported";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("geri alındı")) << e.message().toStdString();
    }
    // The connection is closed even though close() threw, which is what lets the same object be
    // opened again below.
    EXPECT_FALSE(c.isOpen());
    c.open(db->params());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KART").toInt(), 0);
    c.commit();
}

TEST(Connection, CreateRefusesAnExistingFile)
{
    auto db = TestDatabase::withSchema();
    db::Connection other;
    // The first connection has already created the file these parameters name, so create() has to
    // throw and not overwrite it.
    EXPECT_THROW(other.create(db->params()), db::DbError);
}

// The first two fields are the settings as entered, the last two the attach string and remote flag
// expected from them.
struct AttachCase {
    const char *database;
    const char *server;
    const char *attach;
    bool remote;
};

class AttachString : public ::testing::TestWithParam<AttachCase> {};

TEST_P(AttachString, LocalOrServer)
{
    const AttachCase c = GetParam();
    db::ConnectionParams p;
    p.database = QString::fromUtf8(c.database);
    p.server = QString::fromUtf8(c.server);
    EXPECT_EQ(p.attachString().toStdString(), c.attach);
    EXPECT_EQ(p.isRemote(), c.remote);
}

// A separate server name is put in front of the path with a colon. When the server is blank, a
// host already written in the database field, with or without a port, still counts as remote and
// the text is passed on unchanged. The last case is the trap: the colon after C belongs to a drive
// letter, so that path has to stay local.
INSTANTIATE_TEST_SUITE_P(Cases, AttachString,
                         ::testing::Values(AttachCase{"/home/a/VELKOOP.GDB", "", "/home/a/VELKOOP.GDB", false},
                                           AttachCase{"/srv/VELKOOP.GDB", "okul-sunucu", "okul-sunucu:/srv/VELKOOP.GDB", true},
                                           AttachCase{"192.168.1.5:/srv/V.GDB", "", "192.168.1.5:/srv/V.GDB", true},
                                           AttachCase{"127.0.0.1/3051:/tmp/V.GDB", "", "127.0.0.1/3051:/tmp/V.GDB", true},
                                           AttachCase{"C:/VelAnaOkulu/VELKOOP.GDB", "", "C:/VelAnaOkulu/VELKOOP.GDB", false}));

}  // namespace
