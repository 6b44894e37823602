// The accrual runs on a real database: what they delete, number, write, roll back and refuse.
#include "accrual/run.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "reference.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <random>

using testing_support::TestDatabase;

namespace {

QDate day(int y, int m, int d) { return QDate(y, m, d); }

// The statements end in a fixed ORDER BY wherever a whole result is compared, because rows are
// matched by position and SQL promises no order without one.
QList<QVariantList> table(db::Connection &c, const QString &sql)
{
    db::Query q(c, sql);
    q.exec();
    return q.fetchAll();
}

// SELECT * puts every column into the comparison, the row numbers included, so two databases agree
// only if their rows were also numbered alike.
QList<QVariantList> statements(db::Connection &c)
{
    return table(c, QStringLiteral("SELECT * FROM TAHAKKUK ORDER BY SIRAKOD"));
}

QList<QVariantList> statuses(db::Connection &c) { return table(c, QStringLiteral("SELECT * FROM DURUM ORDER BY SIRA")); }

// A school's data written into a database, the same way for every database it is given.
struct School {
    // Only a reference: the connection belongs to the caller and must outlive the School. The
    // tests commit or roll back through that same connection.
    db::Connection &c;

    // The mode is a QVariant so that a test can store NULL, an empty string or a misspelt word in
    // FAIZTIPI, none of which an enum could express.
    void settings(const QVariant &mode, double rate, int grace, int code = 1)
    {
        seed::school(c, code, {}, {{"FAIZTIPI", mode}, {"FAIZORANI", rate}, {"OPSIYONGUN", grace}});
    }
    // Without a second argument OZEL_KODU2 is NULL and the student is charged interest. The text
    // "Faiz İşlemesin" exempts the student, as CardsAndTypesAsStored shows.
    void student(qint64 sira, const QVariant &interestSwitch = QVariant())
    {
        seed::student(c, sira, {{"ADI", "Öğrenci"}, {"KOOPID", "1"}, {"OZEL_KODU2", interestSwitch}});
    }
    // The one date fills both ISLEMTAR and VADETAR, so a debit here falls due on the day it is
    // entered. Date, amount, rate, type and currency are variants because randomSchool also stores
    // NULL in them.
    void debit(qint64 sira, qint64 kartid, const QVariant &date, const QVariant &amount, const QVariant &oran = 2.0,
               const QVariant &type = QStringLiteral("1"), const QVariant &currency = QStringLiteral("TL"))
    {
        seed::debit(c, sira, kartid, amount,
                    {{"ISLEMTAR", date}, {"VADETAR", date}, {"ORAN", oran}, {"ODEMETURU", type}, {"PARABIRIMI", currency},
                     {"ODEMETIPI", "Nakit"}, {"KULLANICI", "ayşe"}, {"TUR", "Borç"}});
    }
    // A payment without a due date of its own takes the payment date for VADETAR. If both are
    // null, both columns stay NULL, which randomSchool makes use of.
    void payment(qint64 sira, qint64 kartid, const QVariant &date, const QVariant &amount,
                 const QVariant &type = QStringLiteral("1"), const QVariant &due = QVariant())
    {
        seed::payment(c, sira, kartid, amount,
                      {{"ODEMETARIHI", date}, {"VADETAR", due.isNull() ? date : due}, {"ODEMETURU", type},
                       {"DEKONTNO", "Nakit"}, {"MAKBUZNO", sira}, {"KULLANICI", "mehmet"}, {"PARABIRIMI", "€"},
                       {"TUR", "Alacak"}});
    }
    // The code is what ODEMETURU refers to; the run copies the name and colour found under it into
    // the statement rows.
    void type(qint64 sira, const QString &code, const QString &name, const QString &colour)
    {
        seed::paymentType(c, sira, code, name, {{"RENGI", colour}});
    }
};

class AccrualRunTest : public ::testing::Test {
protected:
    // Must stay declared before school: members are initialised in the order of declaration, and
    // school binds to this database's connection. Each test gets a new fixture and with it a new
    // database.
    std::unique_ptr<TestDatabase> db = TestDatabase::withSchema();
    db::Connection &conn() { return db->conn(); }
    School school{db->conn()};

    // Two students with the January example and one without rows, plus stale rows of a run before.
    void seedThreeStudents()
    {
        // Monthly mode at 2 percent without grace days, so a debit of 100 earns 2 at each month
        // end.
        school.settings(QStringLiteral("Aylık"), 2, 0);
        school.type(1, "25", "Gecikme Faizi", "Kırmızı");
        for (int s : {1, 2, 3})
            school.student(s);
        school.debit(1, 1, day(2023, 1, 5), 100.0);
        school.debit(2, 2, day(2023, 1, 5), 200.0);
        // Card 9 has no student here, so no run writes rows for it. If its rows are gone
        // afterwards, the run deleted them; if they are still there, it never got that far.
        seed::accrual(conn(), 500, 9, {{"TUTAR", 1}});
        seed::status(conn(), 40, 9, {{"BORC", 1}});
        conn().commit();
    }
    int count(const QString &sql) { return conn().scalar(sql).toInt(); }
    // Reads the balances in the order in which they are meant to add up: by date, then type, then
    // paid amount. SIRAKOD only settles ties, so the numbering of the rows does not decide the
    // result.
    QList<double> kalan(qint64 student)
    {
        QList<double> out;
        for (const QVariantList &r :
             table(conn(), QStringLiteral("SELECT KALAN FROM TAHAKKUK WHERE KARTID = %1 ORDER BY ISLEMTARIHI, ODEMETURU, "
                                          "ODENEN, SIRAKOD")
                               .arg(student)))
            out << r[0].toDouble();
        return out;
    }
};

TEST_F(AccrualRunTest, BulkRunRebuildsEveryStudentAndBalancesTheCurrentOne)
{
    seedThreeStudents();
    QList<std::pair<int, int>> progress;
    accrual::RunOptions options;
    options.progress = [&](int done, int total) { progress << std::pair{done, total}; };
    // The 1 after the school code names the current student, whose balance is added up from row to
    // row. Later tests leave it out or pass std::nullopt.
    const accrual::RunSummary s = accrual::runBulk(conn(), day(2023, 3, 31), "1", 1, options);

    EXPECT_EQ(s.mode, accrual::InterestMode::Monthly);
    EXPECT_EQ(s.students, 3);
    // Students 1 and 2 each get the debit and three interest rows, for the ends of January,
    // February and March: 2 * 4 = 8. Student 3 has no debit and adds none.
    EXPECT_EQ(s.statementRows, 8);
    // One status row for each student, also for student 3, who has no statement rows.
    EXPECT_EQ(s.statusRows, 3);
    // The callback is called once with 0 before the first student and then after each one, so
    // three students make four calls.
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

    conn().rollback();  // the run committed its own work
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 9"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DURUM WHERE KARTID = 9"), 0);
    // Numbering starts again at 1 and has no gaps: the lowest is 1, the highest 8, and there are 8
    // different numbers.
    EXPECT_EQ(table(conn(), "SELECT MIN(SIRAKOD), MAX(SIRAKOD), COUNT(DISTINCT SIRAKOD) FROM TAHAKKUK").first(),
              (QVariantList{1, 8, 8}));
    EXPECT_EQ(table(conn(), "SELECT SIRA, KARTID FROM DURUM ORDER BY SIRA"),
              (QList<QVariantList>{{1, 1}, {2, 2}, {3, 3}}));

    // The current student's running balance; the others keep the engine's per-row balance.
    EXPECT_EQ(kalan(1), (QList<double>{100, 102, 104, 106}));
    // Each interest row of student 2 shows the debit plus that row's own interest, 200 + 4 = 204,
    // and does not carry the earlier months along. Added up, the last would be 212.
    EXPECT_EQ(kalan(2), (QList<double>{200, 204, 204, 204}));
    EXPECT_EQ(table(conn(), "SELECT \"TAHAKKUK TARIHI\", BORC, ALACAK, FAIZ, TOPLAM, BIRIM, YTOPLAM FROM DURUM WHERE KARTID = 1"),
              (QList<QVariantList>{{day(2023, 3, 31), 100.0, 0.0, 6.0, 106.0, "TL", 100.0}}));
    // A student without rows gets zeros in the status, not NULLs.
    EXPECT_EQ(table(conn(), "SELECT BORC, ALACAK, FAIZ, TOPLAM FROM DURUM WHERE KARTID = 3"),
              (QList<QVariantList>{{0.0, 0.0, 0.0, 0.0}}));
    // DISTINCT leaves a single row only if all interest rows carry the same name and colour, those
    // of payment type 25.
    EXPECT_EQ(table(conn(), "SELECT DISTINCT ODEMEAD, RENGI FROM TAHAKKUK WHERE ODEMETURU = '25'"),
              (QList<QVariantList>{{"Gecikme Faizi", "Kırmızı"}}));
}

TEST_F(AccrualRunTest, SingleRunReplacesOneStudentAndNumbersAfterTheHighest)
{
    seedThreeStudents();
    accrual::runBulk(conn(), day(2023, 3, 31), "1");
    // Taken after the bulk run, to show later that the single run changes no column of another
    // student's rows.
    const QList<QVariantList> otherRows = table(conn(), "SELECT * FROM TAHAKKUK WHERE KARTID <> 1 ORDER BY SIRAKOD");
    // The new debit is in dollars, which the check on PARABIRIMI below relies on.
    school.debit(3, 1, day(2023, 2, 1), 50.0, 2.0, "1", "$");
    conn().commit();

    const accrual::RunSummary s = accrual::runSingle(conn(), day(2023, 2, 28), "1", 1);
    EXPECT_EQ(s.students, 1);
    conn().rollback();
    EXPECT_EQ(table(conn(), "SELECT * FROM TAHAKKUK WHERE KARTID <> 1 ORDER BY SIRAKOD"), otherRows);
    // Student 1 had rows 1-4; the highest left is 8, so the new rows follow it.
    EXPECT_EQ(table(conn(), "SELECT MIN(SIRAKOD), COUNT(*) FROM TAHAKKUK WHERE KARTID = 1").first(), (QVariantList{9, 4}));
    // The dollar debit does not show up as another currency in the statement. A NULL would not be
    // counted here either, since NULL <> 'TL' is not true in SQL.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 1 AND PARABIRIMI <> 'TL'"), 0);
    // Status numbers follow the same rule as statement numbers: rows 2 and 3 are left, so the new
    // one gets 4. The single run leaves BIRIM and YTOPLAM NULL, where the bulk run fills them.
    EXPECT_EQ(table(conn(), "SELECT SIRA, BORC, BIRIM, YTOPLAM FROM DURUM WHERE KARTID = 1"),
              (QList<QVariantList>{{4, 150.0, QVariant(), QVariant()}}));
    // 31 Jan: 2 on 100; 28 Feb: 3 on 150. The single run balances its student.
    EXPECT_EQ(kalan(1), (QList<double>{100, 102, 152, 155}));
}

TEST_F(AccrualRunTest, SingleRunForAStudentWithoutACardOnlyDeletes)
{
    seedThreeStudents();
    accrual::runBulk(conn(), day(2023, 3, 31), "1");
    // The debit of student 2 stays in the database, so the missing card alone is the reason why
    // nothing is written.
    conn().execute("DELETE FROM KART WHERE SIRA = 2");
    conn().commit();
    const accrual::RunSummary s = accrual::runSingle(conn(), day(2023, 3, 31), "1", 2);
    // A missing card is not an error: the run returns normally and counts no student, while the
    // rows of the earlier run are still removed.
    EXPECT_EQ(s.students, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DURUM WHERE KARTID = 2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 1"), 4);
}

TEST_F(AccrualRunTest, AnUnreadableDateIsRefusedBeforeAnythingIsDeleted)
{
    seedThreeStudents();
    // Both entry points have to check the date themselves before their first DELETE, so both are
    // tried on the same data.
    for (bool single : {false, true}) {
        try {
            if (single)
                accrual::runSingle(conn(), QDate(), "1", 1);
            else
                accrual::runBulk(conn(), QDate(), "1");
            // Reached only when the run returns without throwing. FAIL() leaves the test function
            // at once.
            FAIL() << "an empty date was accepted";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.message(), accrual::invalidDateMessage());
        }
        // Makes permanent whatever the refused run may have left pending, so a delete made before
        // the date check could not be hidden by a later rollback.
        conn().commit();
        EXPECT_EQ(count("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 9"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DURUM WHERE KARTID = 9"), 1);
    }
}

TEST_F(AccrualRunTest, AFailureMidwayLeavesThePreviousStatements)
{
    seedThreeStudents();
    accrual::runBulk(conn(), day(2023, 3, 31), "1");
    const QList<QVariantList> before = statements(conn());
    const QList<QVariantList> statusBefore = statuses(conn());

    // A database error while writing the second student's rows.
    conn().execute("CREATE EXCEPTION ACCRUAL_TEST_FAIL 'yazılamadı'");
    // Firebird carries out schema changes at commit, so the exception is committed before the
    // trigger that names it, and the trigger before the run that has to meet it.
    conn().commit();
    // Only rows with KARTID 2 raise the exception, so the rows of student 1 can be inserted and
    // the run breaks partway.
    conn().execute("CREATE TRIGGER ACCRUAL_TEST_FAIL FOR TAHAKKUK BEFORE INSERT AS BEGIN "
                   "IF (NEW.KARTID = 2) THEN EXCEPTION ACCRUAL_TEST_FAIL; END");
    conn().commit();
    // A later date than in the first run: three more month ends would give other rows, so any part
    // of this run that survived would show in the comparison.
    EXPECT_THROW(accrual::runBulk(conn(), day(2023, 6, 30), "1"), db::DbError);
    conn().commit();  // whatever is left pending must not be the half-done run
    EXPECT_EQ(statements(conn()), before);
    EXPECT_EQ(statuses(conn()), statusBefore);

    // A failure outside the database (here from the progress callback) is undone the same way.
    conn().execute("DROP TRIGGER ACCRUAL_TEST_FAIL");
    // The trigger has to be gone before the next run, or that run would fail in the database and
    // never test the callback.
    conn().commit();
    accrual::RunOptions options;
    // Throws after the second of three students, when part of the work is done. The exception
    // leaves the callback, passes through runBulk and reaches the caller.
    options.progress = [](int done, int) {
        if (done == 2)
            throw db::DbError(QStringLiteral("durduruldu"));
    };
    EXPECT_THROW(accrual::runBulk(conn(), day(2023, 6, 30), "1", std::nullopt, options), db::DbError);
    conn().commit();
    EXPECT_EQ(statements(conn()), before);

    // Nothing stays locked: the next run goes through.
    EXPECT_EQ(accrual::runBulk(conn(), day(2023, 6, 30), "1").students, 3);
}

TEST_F(AccrualRunTest, ARunOnASecondWorkstationIsRefusedWhileOneIsGoing)
{
    seedThreeStudents();
    // A second connection to the same database plays the other workstation; locks are held between
    // connections, so no second process is needed.
    db::Connection other;
    other.open(db->params());
    // First without a lock row yet (both would insert it), then with it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Stays empty if the second run goes through, and the comparison with the busy message
        // then fails.
        QString refused;
        accrual::RunOptions options;
        // The callback is called while the first run is still open, so the second run meets its
        // lock at a known moment, without threads or waiting times.
        options.progress = [&](int done, int) {
            // Progress is also reported for 0, 2 and 3; the second run is tried just once, in the
            // middle.
            if (done != 1)
                return;
            accrual::RunOptions quick;
            // Must be a short, finite wait. Both runs share one thread, so the first cannot finish
            // and release its lock until this callback returns.
            quick.lockTimeoutMs = 200;
            try {
                accrual::runBulk(other, day(2023, 3, 31), "1", std::nullopt, quick);
            } catch (const db::DbError &e) {
                refused = e.summary();
            }
        };
        EXPECT_EQ(accrual::runBulk(conn(), day(2023, 3, 31), "1", std::nullopt, options).students, 3);
        EXPECT_EQ(refused, accrual::runBusyMessage());
        // Ends whatever transaction the refused run left on the second connection, so the single
        // run below starts from a fresh one.
        other.rollback();
        // Once the first run has finished, the same connection gets the lock and can work, so the
        // refusal was not lasting.
        EXPECT_EQ(accrual::runSingle(other, day(2023, 3, 31), "1", 1).students, 1);
        // Still one status row for each student: the single run replaced the row of student 1 and
        // did not add a second.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DURUM"), 3);
    }
}

TEST_F(AccrualRunTest, WithoutAKnownModeOrSchoolTheRunOnlyDeletes)
{
    // The first three cases have a school but no mode that is recognised; "aylık" shows that the
    // spelling must match in case too. The last two have a valid mode but a code that leads to no
    // school.
    const struct {
        const char *name;
        QVariant mode;
        const char *code;
    } rows[] = {{"empty FAIZTIPI", QString(), "1"},
                {"unset FAIZTIPI", QVariant(), "1"},
                {"other spelling", QStringLiteral("aylık"), "1"},
                {"no such school", QStringLiteral("Aylık"), "7"},
                {"code that is no number", QStringLiteral("Aylık"), "x"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // Each case needs a database of its own, because the run empties the tables and the
        // school's settings differ.
        auto fresh = TestDatabase::withSchema();
        School s{fresh->conn()};
        s.settings(r.mode, 2, 0);
        s.student(1);
        s.debit(1, 1, day(2023, 1, 5), 100.0);
        // Old rows for a student who also has a debit: they must go even though nothing takes
        // their place.
        seed::accrual(fresh->conn(), 1, 1);
        seed::status(fresh->conn(), 1, 1);
        fresh->conn().commit();
        const accrual::RunSummary sum = accrual::runBulk(fresh->conn(), day(2023, 3, 31), r.code);
        EXPECT_EQ(sum.mode, accrual::InterestMode::None);
        EXPECT_EQ(sum.statementRows, 0);
        // The deletes were committed by the run, so this rollback does not bring the old rows
        // back.
        fresh->conn().rollback();
        EXPECT_EQ(fresh->conn().scalar("SELECT COUNT(*) FROM TAHAKKUK").toInt(), 0);
        EXPECT_EQ(fresh->conn().scalar("SELECT COUNT(*) FROM DURUM").toInt(), 0);
    }
}

TEST_F(AccrualRunTest, ClearingEmptiesStatementsKeepsStatusAndLeavesTheCommitToTheCaller)
{
    seedThreeStudents();
    accrual::runBulk(conn(), day(2023, 3, 31), "1");
    // The result is the number of deleted rows, here the 8 that the bulk run wrote.
    EXPECT_EQ(accrual::clearStatements(conn()), 8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAHAKKUK"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DURUM"), 3);
    // Unlike the runs, clearStatements does not commit, so a rollback by the caller restores all 8
    // rows.
    conn().rollback();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAHAKKUK"), 8);
}

TEST_F(AccrualRunTest, CardsAndTypesAsStored)
{
    school.settings(QStringLiteral("Günlük"), 3, 0);
    // A name of 90 letters, longer than the 80 that ODEMEAD keeps, made of a letter that takes two
    // bytes in UTF-8.
    school.type(1, "1", QString(90, QChar(u'Ç')), "Mavi");
    school.student(1, QStringLiteral("Faiz İşlemesin"));
    school.student(2);
    school.student(2);  // a second card with the same id must not double the statement
    school.debit(1, 1, day(2023, 1, 10), 300.0);
    school.debit(2, 2, day(2023, 1, 10), 300.0);
    school.debit(3, 0, day(2023, 1, 10), 999.0);  // a general expense, nobody's debit
    conn().commit();
    const accrual::RunSummary s = accrual::runBulk(conn(), day(2023, 3, 1), "1");
    // Three cards but two different ids, so two students.
    EXPECT_EQ(s.students, 2);
    // Student 2 pays 3 percent per 30 days, that is 3 / 3000 of the amount a day. The 29 days
    // match the span from 31 January to 1 March, not the 50 since the debit: 300 * 87 / 3000 =
    // 8.7. The debit rows have NULL in FAIZ.
    EXPECT_EQ(table(conn(), "SELECT KARTID, ISLEMTUR, FAIZ FROM TAHAKKUK ORDER BY SIRAKOD"),
              (QList<QVariantList>{{1, "Borç", QVariant()},
                                   {1, "Gecikme Faizi", 0.0},  // exempt: a zero-interest row in daily mode
                                   {2, "Borç", QVariant()},
                                   {2, "Gecikme Faizi", 300 * (3 * 29 / 3000.0)}}));
    // Cut after 80 characters, not bytes: 80 of these letters take 160 bytes in UTF-8.
    EXPECT_EQ(conn().scalar("SELECT ODEMEAD FROM TAHAKKUK WHERE SIRAKOD = 1").toString(), QString(80, QChar(u'Ç')));
}

// ---- The fast runs against the rules read row by row, on random schools ----

struct Scenario {
    // Name of the case in failure messages. The other fields are the school's interest settings,
    // the day T of the run, the seed of the random data, and whether students are run singly or
    // all at once.
    const char *name;
    const char *mode;
    double rate;
    int grace;
    QDate T;
    unsigned seed;
    bool single;
};

// Fills a database from the seed alone. Called twice with the same scenario it writes the same
// school twice, so the two databases can be compared row by row.
void randomSchool(db::Connection &c, const Scenario &sc)
{
    School s{c};
    s.settings(QString::fromUtf8(sc.mode), sc.rate, sc.grace);
    s.type(1, "1", "Aidat", "Mavi");
    s.type(2, "2", "Yemek", "Yeşil");
    s.type(3, "25", "Gecikme Faizi", "Kırmızı");
    std::mt19937 rng(sc.seed);
    // A number from 0 to n - 1. Each call moves the generator on, so adding, removing or
    // reordering a call changes all the data that follows for that seed.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const QDate start(2023, 1, 1);
    // A value listed twice is drawn twice as often. Zero and NULL rates are in the list because
    // they are edge cases for the interest.
    const QVariant rates[] = {2.0, 2.5, 3.0, 3.5, 0.0, QVariant(), 5.0, 2.0};
    // Payments may also be of type 25, the interest type, or have a NULL or empty type; debits
    // draw from the shorter list below.
    const QVariant types[] = {"1", "1", "2", "25", QVariant(), QString(), "1", "2"};
    const QVariant debitTypes[] = {"1", "1", "2", QVariant()};
    const QVariant currencies[] = {"TL", "$", "€", QVariant()};
    int borc = 0, odeme = 0;
    for (int st = 1; st <= 30; ++st) {
        // Only even ids from 2 to 60 are used, so an odd id is a student without a card. About one
        // in five is exempt from interest.
        s.student(st * 2, pick(5) == 0 ? QVariant(QStringLiteral("Faiz İşlemesin")) : QVariant());
        const int debits = pick(7);
        for (int i = 0; i < debits; ++i) {
            // About one debit in 15 has no date. The others spread over 560 days from 1 January
            // 2023, into July 2024, so many scenarios also have debits later than the day of the
            // run.
            const QVariant date = pick(15) == 0 ? QVariant() : QVariant(start.addDays(pick(560)));
            // Multiples of 0.5 up to 400 are exact in binary, so rounding comes in only through
            // the interest.
            const QVariant amount = pick(20) == 0 ? QVariant() : QVariant(0.5 * (1 + pick(800)));
            s.debit(++borc, st * 2, date, amount, rates[pick(8)], debitTypes[pick(4)], currencies[pick(4)]);
        }
        const int payments = pick(7);
        for (int i = 0; i < payments; ++i) {
            const QVariant date = pick(15) == 0 ? QVariant() : QVariant(start.addDays(pick(620)));
            // One payment in four gets a due date independent of its payment date, before or after
            // it, and possibly where the payment date itself is missing.
            const QVariant due = pick(4) == 0 ? QVariant(start.addDays(pick(600))) : date;
            s.payment(++odeme, st * 2, date, QVariant(0.5 * (1 + pick(600))), types[pick(8)], due);
        }
    }
    s.debit(++borc, 0, start, 50.0);  // a general row among them
    c.commit();
}

// Equal rows; floating columns may differ in the last bits only, because a sum the database
// takes in its own order and one kept in memory round differently.
void expectSameRows(const QList<QVariantList> &fast, const QList<QVariantList> &slow)
{
    // ASSERT leaves only this helper, not the calling test, so the remaining tables and scenarios
    // are still compared. It also guards the indexing below.
    ASSERT_EQ(fast.size(), slow.size());
    for (qsizetype i = 0; i < fast.size(); ++i) {
        ASSERT_EQ(fast[i].size(), slow[i].size());
        for (qsizetype j = 0; j < fast[i].size(); ++j) {
            const QVariant &a = fast[i][j], &b = slow[i][j];
            if (a.metaType().id() == QMetaType::Double && b.metaType().id() == QMetaType::Double) {
                const double x = a.toDouble(), y = b.toDouble();
                // The tolerance is relative for large values and never below 1e-9: 2e-5 at 20000,
                // but 1e-9 at 0.3.
                EXPECT_NEAR(x, y, 1e-9 * std::max(1.0, std::abs(y))) << "row " << i << " column " << j;
            } else {
                EXPECT_EQ(a, b) << "row " << i << " column " << j << ": " << a.toString().toStdString() << " vs "
                                << b.toString().toStdString();
            }
        }
    }
}

TEST(AccrualEquivalence, FastRunsWriteWhatTheRulesReadRowByRowWrite)
{
    // The seeds differ, so each scenario gets a school of its own. The dates cover runs amid the
    // data and one years after it.
    const Scenario scenarios[] = {
        {"monthly bulk", "Aylık", 2, 0, day(2024, 3, 15), 11, false},
        {"monthly bulk with grace", "Aylık", 3, 10, day(2024, 5, 10), 12, false},
        {"monthly bulk, long grace", "Aylık", 2.5, 45, day(2024, 6, 30), 13, false},
        {"monthly bulk, years later", "Aylık", 2, 0, day(2029, 1, 1), 14, false},
        {"daily bulk", "Günlük", 3, 0, day(2024, 3, 15), 15, false},
        {"daily bulk, rate 3.5", "Günlük", 3.5, 0, day(2024, 8, 1), 16, false},
        {"monthly single", "Aylık", 2, 5, day(2024, 3, 15), 17, true},
        {"daily single", "Günlük", 4, 0, day(2024, 3, 15), 18, true},
    };
    int interestRows = 0;
    for (const Scenario &sc : scenarios) {
        SCOPED_TRACE(sc.name);
        auto fast = TestDatabase::withSchema();
        auto slow = TestDatabase::withSchema();
        randomSchool(fast->conn(), sc);
        randomSchool(slow->conn(), sc);
        if (sc.single) {
            // Earlier statements of everyone, then single runs one after another.
            accrual::runBulk(fast->conn(), sc.T.addMonths(-2), "1");
            // Both databases get this first run from the same code, so that any difference found
            // later comes from the single runs.
            accrual::runBulk(slow->conn(), sc.T.addMonths(-2), "1");
            // Deliberately out of order, since each run numbers its rows after the highest left.
            // Student 7 is odd and has no card, which covers the run that writes nothing.
            for (qint64 student : {4, 10, 2, 30, 60, 7}) {
                accrual::runSingle(fast->conn(), sc.T, "1", student);
                reference::runSingle(slow->conn(), sc.T, "1", student);
            }
        } else {
            // Student 6 is the current one in both, so the running balance is compared as well as
            // the per-row one.
            accrual::runBulk(fast->conn(), sc.T, "1", 6);
            reference::runBulk(slow->conn(), sc.T, "1", 6);
        }
        expectSameRows(statements(fast->conn()), statements(slow->conn()));
        expectSameRows(statuses(fast->conn()), statuses(slow->conn()));
        // Added up over all scenarios. Without it the comparisons would also pass if neither side
        // charged any interest.
        interestRows += fast->conn().scalar("SELECT COUNT(*) FROM TAHAKKUK WHERE ODEMETURU = '25' AND FAIZ > 0").toInt();
    }
    EXPECT_GT(interestRows, 100);  // the random schools do charge interest
}

}  // namespace
