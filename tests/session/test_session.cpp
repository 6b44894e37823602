// Session fields that share storage, the replace-all helper, and the settings file.
#include "session/session.h"
#include "session/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Session, InstalmentPlanSharesThreeFieldsWithTheSession)
{
    session::Session s;
    s.ReportMode = 12;
    s.PaymentAmount = 250.5;
    s.SelectedBankNo = "B1";
    EXPECT_EQ(s.Plan.InstalmentCount, 12);
    EXPECT_DOUBLE_EQ(s.Plan.InstalmentAmount, 250.5);
    EXPECT_EQ(s.Plan.PlanBankNo, "B1");
    s.Plan.InstalmentCount = 3;
    s.Plan.PlanBankNo = "B7";
    EXPECT_EQ(s.ReportMode, 3);
    EXPECT_EQ(s.SelectedBankNo, "B7");
    s.Plan.reset();
    EXPECT_EQ(s.ReportMode, 0);
    EXPECT_DOUBLE_EQ(s.PaymentAmount, 0);
    EXPECT_TRUE(s.SelectedBankNo.isEmpty());
}

TEST(Session, PaymentAmountKeepsFourDecimals)
{
    session::Session s;
    s.setPaymentAmount(10.123456);
    EXPECT_DOUBLE_EQ(s.PaymentAmount, 10.1235);
}

struct ReplaceCase {
    const char *text, *pattern, *replacement, *expected;
};

class ReplaceAll : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAll, ReplacesUntilNoneIsLeft)
{
    const ReplaceCase c = GetParam();
    EXPECT_EQ(session::ReplaceAllText(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), QString::fromUtf8(c.replacement))
                  .toStdString(),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAll,
                         ::testing::Values(ReplaceCase{"Çiğdem Şükrü", "ğ", "g", "Çigdem Şükrü"},
                                           ReplaceCase{"ııı", "ı", "i", "iii"},
                                           // Searching from the start again: "aab" -> "ab" -> "b".
                                           ReplaceCase{"aab", "ab", "b", "b"},
                                           ReplaceCase{"yok", "x", "y", "yok"},
                                           // A replacement holding the pattern would never end; one pass instead.
                                           ReplaceCase{"a", "a", "aa", "aa"}));

}  // namespace

namespace {

// The settings file holds the database password, so one the program creates is the owner's alone;
// the password may also come from the environment, kept out of the file and the process list.
TEST(Settings, CreatedFileIsOwnerOnlyAndThePasswordMayComeFromTheEnvironment)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("velmora.ini");
    session::Settings settings(path);
    settings.setValue("DatabasePassword", "gizli");
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                         | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOwner);

    EXPECT_EQ(settings.databasePassword(), "gizli");
    qputenv("VELMORA_DB_PASSWORD", "ortamdan");
    EXPECT_EQ(settings.databasePassword(), "ortamdan");
    qunsetenv("VELMORA_DB_PASSWORD");
    EXPECT_EQ(settings.databasePassword(), "gizli");
}

}  // namespace
