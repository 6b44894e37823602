// The built-in chart of accounts and "Hesapları Aktar", which replaces HESAPTANIM whole.
#include "charges/chartofaccounts.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

using charges::Account;
using testing_support::TestDatabase;

namespace {

// Checks the built-in chart of accounts as a list in memory, then the loading of it into
// HESAPTANIM. The first test looks at code shape, order and parents; the ChartLoad tests compare
// the stored rows with a list. They read the table in SIRA order, so row i lines up with account
// i. A load either replaces the whole table with rows numbered from 1 or, when it fails, leaves
// the earlier rows in place.
QList<QVariantList> tableRows(db::Connection &conn)
{
    db::Query q(conn, "SELECT SIRA, HESAPKODU, HESAPADI, ACIKLAMA FROM HESAPTANIM ORDER BY SIRA");
    q.exec();
    return q.fetchAll();
}

TEST(BuiltInChart, HasTheStandardClassesGroupsAndNamedSubAccountsInTextOrder)
{
    const QList<Account> chart = charges::builtInChart();
    ASSERT_EQ(chart.size(), 547);
    EXPECT_EQ(chart.first().code, "1");
    EXPECT_EQ(chart.first().name, "DÖNEN VARLIKLAR");
    EXPECT_EQ(chart.last().code, "9");
    EXPECT_EQ(chart.last().name, "NAZIM HESAPLAR");

    QHash<QString, QString> byCode;
    // The optional parts are nested, so a level can appear only after the one before it: "1",
    // "10", "102", "102.01", "102.01.0001". "100.1" and "102.0001" do not match.
    static const QRegularExpression shape(QStringLiteral("^[1-9](\\d(\\d(\\.\\d\\d(\\.\\d{4})?)?)?)?$"));
    for (qsizetype i = 0; i < chart.size(); ++i) {
        const Account &a = chart[i];
        EXPECT_TRUE(shape.match(a.code).hasMatch()) << a.code.toStdString();
        // Upper-casing needs the Turkish locale, where i becomes İ and ı becomes I; the plain rule
        // would turn i into I.
        EXPECT_EQ(a.name, QLocale(QLocale::Turkish).toUpper(a.name)) << a.code.toStdString();  // names in capitals
        if (i > 0) {  // strictly ascending text order: "1", "10", "100", "100.01", ... "11"
            // Strictly smaller also rules out a repeated code, so byCode loses no account.
            EXPECT_LT(chart[i - 1].code, a.code) << a.code.toStdString();
        }
        byCode.insert(a.code, a.name);
    }
    // Every account hangs under an account of the chart: "102.01.0001" under "102.01", under
    // "102", under "10", under "1".
    for (const Account &a : chart) {
        const qsizetype dot = a.code.lastIndexOf(QLatin1Char('.'));
        // With a dot the last part is cut off, "102.01" giving "102"; without one the last digit
        // goes, "10" giving "1". A class such as "1" gives an empty text and has no parent to look
        // for.
        const QString parent = dot > 0 ? a.code.left(dot) : a.code.left(a.code.size() - 1);
        if (!parent.isEmpty()) {
            EXPECT_TRUE(byCode.contains(parent)) << a.code.toStdString();
        }
    }

    const QList<std::pair<const char *, const char *>> named = {
        {"1", "DÖNEN VARLIKLAR"},
        {"2", "DURAN VARLIKLAR"},
        {"3", "KISA VADELİ YABANCI KAYNAKLAR"},
        {"4", "UZUN VADELİ YABANCI KAYNAKLAR"},
        {"5", "ÖZKAYNAKLAR"},
        {"6", "GELİR TABLOSU HESAPLARI"},
        {"7", "MALİYET HESAPLARI (7/A SEÇENEĞİ)"},
        {"8", "SERBEST"},
        {"9", "NAZIM HESAPLAR"},
        {"10", "HAZIR DEĞERLER"},
        {"60", "BRÜT SATIŞLAR"},
        {"100", "KASA"},
        {"101.01", "PORTFÖYDEKİ ÇEKLER"},
        {"101.02", "TAHSİLE VERİLEN ÇEKLER"},
        {"101.03", "KARŞILIKSIZ ÇEKLER"},
        {"102.01", "TİCARİ MEVDUAT HESAPLARI"},
        {"103.01", "DÜZENLENEN ÇEKLER"},
        {"103.02", "VERİLEN ÖDEME EMİRLERİ"},
    };
    for (const auto &[code, name] : named)
        EXPECT_EQ(byCode.value(QString::fromUtf8(code)), QString::fromUtf8(name)) << code;

    int classes = 0, groups = 0;
    for (const Account &a : chart) {
        // The comparison adds 0 or 1, so these count codes of one and of two characters.
        classes += a.code.size() == 1;
        groups += a.code.size() == 2;
    }
    EXPECT_EQ(classes, 9);
    EXPECT_EQ(groups, 58);
}

class ChartLoad : public ::testing::Test {
protected:
    void SetUp() override { db = TestDatabase::withSchema(); }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(ChartLoad, ReplacesWhatWasThereWithTheNumberedBuiltInListAndRepeatsTheSame)
{
    db::Connection &c = db->conn();
    // One old row lies outside the new list, and the next shares SIRA and code with its first
    // entry. Both must be gone after the load.
    seed::row(c, "HESAPTANIM", {{"SIRA", 900}, {"HESAPKODU", "999"}, {"HESAPADI", "ESKİ HESAP"}, {"ACIKLAMA", "not"}});
    seed::row(c, "HESAPTANIM", {{"SIRA", 1}, {"HESAPKODU", "1"}, {"HESAPADI", "ESKİ AD"}});
    c.commit();

    charges::loadChartOfAccounts(c);
    const QList<QVariantList> first = tableRows(c);
    const QList<Account> chart = charges::builtInChart();
    ASSERT_EQ(first.size(), 547);
    for (int i = 0; i < first.size(); ++i) {
        // SIRA is the position in the list plus one; the old number 900 leaves no gap.
        EXPECT_EQ(first[i][0].toInt(), i + 1);
        EXPECT_EQ(first[i][1].toString(), chart[i].code);
        EXPECT_EQ(first[i][2].toString(), chart[i].name);
        EXPECT_TRUE(first[i][3].isNull());
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM HESAPTANIM WHERE HESAPKODU = '999'").toInt(), 0);

    charges::loadChartOfAccounts(c);
    EXPECT_EQ(tableRows(c), first);

    // What the pop-up reads, and committed for other workstations.
    const QList<Account> read = charges::chartOfAccounts(c);
    ASSERT_EQ(read.size(), 547);
    // Text order starts "1", "10", "100", so index 2 is the cash account.
    EXPECT_EQ(read[2].code, "100");
    // A second connection sees committed rows only. The test does not commit after the load, so
    // finding 547 here means that loadChartOfAccounts() did.
    db::Connection other;
    other.open(db->params());
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM HESAPTANIM").toInt(), 547);
}

TEST_F(ChartLoad, AFailureHalfWayLeavesTheTableAsItWas)
{
    db::Connection &c = db->conn();
    charges::loadChartOfAccounts(c, {{"1", "BİR"}, {"2", "İKİ"}});
    // The first two accounts are good and the third has a name of 141 characters, so the load
    // breaks after it has already begun.
    const QList<Account> broken = {{"1", "DÖNEN VARLIKLAR"}, {"10", "HAZIR DEĞERLER"}, {"100", QString(141, QLatin1Char('K'))}};
    EXPECT_THROW(charges::loadChartOfAccounts(c, broken), db::DbError);
    const QList<QVariantList> rows = tableRows(c);
    ASSERT_EQ(rows.size(), 2);
    // Code "1" is in both lists under different names, so the name tells which list survived.
    EXPECT_EQ(rows[0][2].toString(), "BİR");
    EXPECT_EQ(rows[1][2].toString(), "İKİ");
}

}  // namespace
