// The record commands on a real database, in both variants.
#include "db/connection.h"
#include "db/dberror.h"
#include "shell/format.h"
#include "shell/recordlogic.h"
#include "shell/recordmodel.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <cmath>
#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// A card screen with a check and defaults, as the entry screens have.
class GroupCard : public shell::RecordLogic {
public:
    using RecordLogic::RecordLogic;

protected:
    void applyDefaults(QVariantMap &row) override { row.insert("ACIKLAMA", "Yeni grup"); }
    QString check(const QVariantMap &row) override
    {
        return row.value("GRUPAD").toString().isEmpty() ? QStringLiteral("Grup adı boş olamaz") : QString();
    }
};

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { db = TestDatabase::withSchema(); }
    shell::RecordTable plain() { return {"GRUPTANIM", "SIRA", {}, {}, {}, {}, shell::RecordVariant::Plain, {}}; }
    shell::RecordTable card()
    {
        return {"GRUPTANIM", "SIRA", {}, {}, {}, {}, shell::RecordVariant::Card, "Bilgileri Kayıt Edildi"};
    }
    int rows() { return db->conn().scalar("SELECT COUNT(*) FROM GRUPTANIM").toInt(); }
    void addRows(int from, int to)
    {
        for (int i = from; i <= to; ++i)
            seed::row(db->conn(), "GRUPTANIM", {{"SIRA", i}, {"GRUPAD", QString("G%1").arg(i)}});
        db->conn().commit();
    }
    std::unique_ptr<TestDatabase> db;
    FakePrompt prompt;
};

TEST_F(RecordsTest, PlainScreenOnAnEmptyTableStartsRowOne)
{
    shell::RecordLogic r(db->conn(), prompt, plain());
    r.open();
    EXPECT_EQ(r.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(r.value("SIRA").toInt(), 1);
    r.setValue("GRUPAD", "Papatyalar");
    ASSERT_TRUE(r.save());
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(prompt.shown.isEmpty());  // the plain variant shows no message of its own
}

TEST_F(RecordsTest, LargestNineGivesTenAlsoAfterDeletingThreeToEight)
{
    addRows(1, 9);
    shell::RecordLogic r(db->conn(), prompt, plain());
    r.open();
    EXPECT_EQ(r.value("SIRA").toInt(), 9);  // the plain variant shows the last row
    r.newRecord();
    EXPECT_EQ(r.value("SIRA").toInt(), 10);
    r.discard();
    db->conn().execute("DELETE FROM GRUPTANIM WHERE SIRA BETWEEN 3 AND 8");
    db->conn().commit();
    r.open();
    r.newRecord();
    EXPECT_EQ(r.value("SIRA").toInt(), 10);
    r.setValue("GRUPAD", "Yeni");
    ASSERT_TRUE(r.save());
    EXPECT_EQ(db->conn().scalar("SELECT MAX(SIRA) FROM GRUPTANIM").toInt(), 10);
}

TEST_F(RecordsTest, DeleteAnsweredNoChangesNothing)
{
    addRows(1, 3);
    shell::RecordLogic r(db->conn(), prompt, plain());
    r.open();
    prompt.answers = {false};
    EXPECT_FALSE(r.deleteRecord());
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(prompt.shown, QStringList{"confirm: " + shell::deleteQuestion()});
    prompt.answers = {true};
    EXPECT_TRUE(r.deleteRecord());
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(r.value("SIRA").toInt(), 2);
}

TEST_F(RecordsTest, CardSaveTwiceShowsTheMessageTwice)
{
    addRows(1, 1);
    GroupCard r(db->conn(), prompt, card());
    r.open();
    ASSERT_TRUE(r.save());
    ASSERT_TRUE(r.save());
    EXPECT_EQ(prompt.count("information: Bilgileri Kayıt Edildi"), 2);
    EXPECT_EQ(rows(), 1);
}

// "Kaydet" on an empty card screen without a new row: typed fields belong to no row. It once
// showed the screen's check ("Grup adı boş olamaz") for a name the user had typed, or nothing.
TEST_F(RecordsTest, CardSaveWithNoRowSaysThereIsNone)
{
    GroupCard r(db->conn(), prompt, card());
    r.open();
    ASSERT_EQ(r.currentIndex(), -1);
    r.setValue("GRUPAD", "Lale");
    EXPECT_FALSE(r.save());
    EXPECT_EQ(prompt.shown, QStringList{"message: " + shell::noRowToSaveMessage()});
    EXPECT_EQ(rows(), 0);
}

TEST_F(RecordsTest, FailedCheckKeepsTheRowInEditModeUnsaved)
{
    GroupCard r(db->conn(), prompt, card());
    r.open();
    r.newRecord();
    EXPECT_EQ(r.value("ACIKLAMA").toString(), "Yeni grup");
    EXPECT_FALSE(r.save());
    EXPECT_EQ(prompt.shown, QStringList{"message: Grup adı boş olamaz"});
    EXPECT_EQ(r.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(rows(), 0);
    r.setValue("GRUPAD", "Lale");
    ASSERT_TRUE(r.save());
    EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM GRUPTANIM WHERE SIRA = 1").toString(), "Yeni grup");
}

TEST_F(RecordsTest, DatabaseErrorKeepsTheRowAndWritesNothing)
{
    shell::RecordLogic r(db->conn(), prompt, plain());
    r.open();
    r.setValue("GRUPAD", QString(81, 'x'));  // VARCHAR(80)
    EXPECT_FALSE(r.save());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: ")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(r.isEditing());
    EXPECT_EQ(rows(), 0);
}

TEST_F(RecordsTest, ExitDiscardsAnUnsavedRowAndMovingPostsIt)
{
    addRows(1, 2);
    shell::RecordLogic r(db->conn(), prompt, plain());
    r.open();
    r.setValue("GRUPAD", "Değişti");
    r.discard();
    EXPECT_EQ(db->conn().scalar("SELECT GRUPAD FROM GRUPTANIM WHERE SIRA = 2").toString(), "G2");
    r.setValue("GRUPAD", "Değişti");
    r.first();
    EXPECT_EQ(db->conn().scalar("SELECT GRUPAD FROM GRUPTANIM WHERE SIRA = 2").toString(), "Değişti");
    EXPECT_EQ(r.value("SIRA").toInt(), 1);
}

TEST_F(RecordsTest, ScopedScreenSeesAndChangesOnlyItsRows)
{
    for (int school : {1, 2})
        seed::student(db->conn(), 1, {{"KOOPID", QString::number(school)}, {"ADI", QString("Okul%1").arg(school)}});
    db->conn().commit();
    shell::RecordTable t{"KART", "SIRA", "KOOPID = :PKOOP", {{"PKOOP", "2"}}, "CARIKODU", db::IdScope::studentOfSchool("2"),
                         shell::RecordVariant::Card, "Öğrenci Bilgileri Kayıt Edildi"};
    shell::RecordLogic r(db->conn(), prompt, t);
    r.open();
    ASSERT_EQ(r.rowCount(), 1);
    r.setValue("ADI", "Yeni ad");
    ASSERT_TRUE(r.save());
    EXPECT_EQ(db->conn().scalar("SELECT ADI FROM KART WHERE KOOPID = '1'").toString(), "Okul1");
    r.newRecord();
    EXPECT_EQ(r.value("SIRA").toInt(), 2);
}

struct MoneyCase {
    double value;
    const char *text;
};

class Money : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(Money, TwoDecimalsWithTurkishGrouping)
{
    EXPECT_EQ(shell::formatMoney(GetParam().value).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, Money,
                         ::testing::Values(MoneyCase{1234.5, "1.234,50"}, MoneyCase{0, "0,00"}, MoneyCase{-0.001, "0,00"},
                                           MoneyCase{1234567.891, "1.234.567,89"}, MoneyCase{-45.5, "-45,50"}));

// Amounts as the office types them: dots group the thousands ("1.000" is a thousand, not one),
// a comma starts the decimals; a point alone before decimals is still read ("1234.5").
TEST(TypedMoney, ReadAsTurkishAmountsOrRefused)
{
    const struct {
        const char *text;
        bool read;
        double value;
    } cases[] = {
        {"1.234,50", true, 1234.5},  {"1234,5", true, 1234.5},     {"1234.5", true, 1234.5},
        {"1.000", true, 1000},       {"12.500", true, 12500},      {"1.000.000", true, 1000000},
        {"-1.000", true, -1000},     {"1.000,50", true, 1000.5},   {"1.5", true, 1.5},
        {"12.50", true, 12.5},       {"-0", true, 0},              {",5", true, 0.5},
        {"12,5a", false, 0},         {"1,000.50", false, 0},       {"1.2.3,4", false, 0},
        {"12,5,0", false, 0},        {"", false, 0},               {"-", false, 0},
        {"1e5", false, 0},           {"inf", false, 0},            {"nan", false, 0},
    };
    for (const auto &c : cases) {
        double amount = -99;
        EXPECT_EQ(shell::parseMoney(QString::fromUtf8(c.text), amount), c.read) << c.text;
        if (!c.read)
            continue;
        EXPECT_DOUBLE_EQ(amount, c.value) << c.text;
        if (c.value == 0) {
            EXPECT_FALSE(std::signbit(amount)) << c.text << " reads as a negative zero";
        }
    }
}

TEST(Rates, RoundedHalfToEven)
{
    EXPECT_EQ(shell::roundRate(2.5), 2);
    EXPECT_EQ(shell::roundRate(3.5), 4);
    EXPECT_EQ(shell::roundRate(4.4), 4);
    EXPECT_EQ(shell::roundRate(4.6), 5);
}

}  // namespace

// The grid under a plain screen's editors follows the logic's rows after each command.
TEST(RecordListModelTest, ShowsStoredRowsWithCaptionsAndFollowsCommands)
{
    auto db = TestDatabase::withSchema();
    FakePrompt prompt;
    seed::row(db->conn(), "GRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "Papatyalar"}});
    db->conn().commit();
    shell::RecordLogic r(db->conn(), prompt, {"GRUPTANIM", "SIRA", {}, {}, {}, {}, shell::RecordVariant::Plain, {}});
    r.open();
    shell::RecordListModel model(r, {{"SIRA", "Sıra No"}, {"GRUPAD", "Grup Adı"}, {"ACIKLAMA", "Açıklama"}});
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Grup Adı");
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 1).data().toString(), "Papatyalar");
    EXPECT_EQ(model.index(0, 2).data(), QVariant(QString()));  // a null shows as an empty cell
    EXPECT_EQ(model.columnOf("ACIKLAMA"), 2);
    EXPECT_EQ(model.columnOf("YOK"), -1);
    r.newRecord();
    r.setValue("GRUPAD", "Lale");
    ASSERT_TRUE(r.save());
    model.refresh();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, 1).data().toString(), "Lale");
    EXPECT_EQ(r.row(1).value("GRUPAD").toString(), "Lale");
    EXPECT_TRUE(r.row(5).isEmpty());
}

// A screen's cell may look something up as it is written (a student by number, a bank): a database
// error there is told and the cell refused, not thrown out of the view's event handling.
TEST(RecordListModelTest, ADatabaseErrorWritingACellIsToldAndTheCellRefused)
{
    class LookingUp : public shell::RecordLogic {
    public:
        using RecordLogic::RecordLogic;
        void setValue(const QString &column, const QVariant &value) override
        {
            if (value.toString() == "kayıp")
                throw db::DbError(QStringLiteral("Sunucu ile bağlantı koptu."));
            RecordLogic::setValue(column, value);
        }
    };
    auto db = TestDatabase::withSchema();
    FakePrompt prompt;
    seed::row(db->conn(), "GRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "Papatyalar"}});
    db->conn().commit();
    LookingUp r(db->conn(), prompt, {"GRUPTANIM", "SIRA", {}, {}, {}, {}, shell::RecordVariant::Plain, {}});
    r.open();
    shell::RecordListModel model(r, {{"SIRA", "Sıra No"}, {"GRUPAD", "Grup Adı", shell::RecordListModel::Kind::Text, true}});
    bool written = true;
    EXPECT_NO_THROW(written = model.setData(model.index(0, 1), "kayıp", Qt::EditRole));
    EXPECT_FALSE(written);
    EXPECT_EQ(prompt.shown, QStringList{"error: Sunucu ile bağlantı koptu."});
    EXPECT_TRUE(model.setData(model.index(0, 1), "Lale", Qt::EditRole));
    EXPECT_EQ(r.value("GRUPAD").toString(), "Lale");
}

// Leaving a new row the user never touched must not store an empty row; a touched one is posted.
TEST_F(RecordsTest, MovingAwayFromAnUntouchedNewRowDropsIt)
{
    addRows(1, 2);
    shell::RecordLogic r(db->conn(), prompt, plain());
    r.open();
    r.newRecord();
    r.newRecord();  // "Yeni" twice
    r.first();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(r.state(), shell::RecordLogic::State::Browse);
    EXPECT_EQ(r.value("GRUPAD").toString(), "G1");

    r.newRecord();
    r.setValue("GRUPAD", "Lale");
    r.first();
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// A screen that writes more than the generic row in the same post, as a picture column.
class GroupWithExtras : public shell::RecordLogic {
public:
    using RecordLogic::RecordLogic;
    QList<QVariant> seenIds;
    bool fail = false;

protected:
    void postExtras(const QVariantMap &row) override
    {
        seenIds << row.value("SIRA");
        connection().execute("UPDATE GRUPTANIM SET ACIKLAMA = 'ek' WHERE SIRA = :S", {{"S", row.value("SIRA")}});
        if (fail)
            throw db::DbError("ek yazılamadı");
    }
};

TEST_F(RecordsTest, ExtrasArePostedWithTheRowAndAFailureUndoesBoth)
{
    addRows(1, 2);
    GroupWithExtras r(db->conn(), prompt, plain());
    r.open();
    r.newRecord();
    r.setValue("GRUPAD", "Lale");
    ASSERT_TRUE(r.save());
    EXPECT_EQ(r.seenIds, QList<QVariant>({3}));  // the new row's final id
    EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM GRUPTANIM WHERE SIRA = 3").toString(), "ek");

    r.fail = true;
    r.newRecord();
    r.setValue("GRUPAD", "Gül");
    EXPECT_FALSE(r.save());
    EXPECT_TRUE(r.isEditing());
    EXPECT_EQ(rows(), 3);  // neither the row nor its extras were kept
    EXPECT_EQ(prompt.count("error: ek yazılamadı"), 1);
}

namespace {

// Selecting a row of a list ordered by a column the edit changes: the post moves the edited row,
// and the row asked for is found again by its id, not by where it stood before.
TEST_F(RecordsTest, SelectingARowAfterAPostThatReordersFindsItByItsKey)
{
    addRows(1, 3);  // G1, G2, G3 by name
    shell::RecordTable t = plain();
    t.orderBy = "GRUPAD";
    GroupCard logic(db->conn(), prompt, t);
    logic.open(false);
    ASSERT_TRUE(logic.moveTo(0));
    logic.setValue("GRUPAD", "G9");  // G1 moves to the end once posted
    ASSERT_TRUE(logic.selectRow(1));  // the row that showed G2
    EXPECT_FALSE(logic.isEditing());
    EXPECT_EQ(logic.currentRow().value("GRUPAD").toString(), "G2");
    EXPECT_EQ(logic.currentIndex(), 0);
    EXPECT_EQ(logic.row(2).value("GRUPAD").toString(), "G9");

    // A post the database refuses (a name longer than its column) keeps the edited row and
    // selects nothing.
    logic.setValue("GRUPAD", QString(100, QLatin1Char('x')));
    EXPECT_FALSE(logic.selectRow(2));
    EXPECT_TRUE(logic.isEditing());
    EXPECT_EQ(logic.currentIndex(), 0);
    EXPECT_EQ(prompt.shown.filter("error:").size(), 1);
}

}  // namespace
