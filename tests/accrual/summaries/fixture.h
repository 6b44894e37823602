// Students with statement rows as the accrual writes them.
#pragma once

#include "accrual/summaries/summaries.h"
#include "ledger/rules.h"
#include "support/printed.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace summary_tests {

// Gives each test a fresh database with one school, three students and three payment types, but no
// statement rows. A test adds those with row() and then calls build() to get the finished report.
class SummaryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        auto &c = db->conn();
        seed::school(c, 1, "Velmora Anaokulu", {{"ADI_SOYADI", "Selin Kaya"}});
        seed::student(c, 1, {{"KOOPID", "1"}, {"CARIKODU", 101}, {"ADI", "Ayşe"}, {"SOYADI", "Yılmaz"},
                             {"GRUBU", "Papatyalar"}, {"OZEL_KODU3", "Tam Gün"}, {"UNVANI", "Elif Öğretmen"},
                             {"ISLEM", "NORMAL"}});
        seed::student(c, 2, {{"KOOPID", "1"}, {"CARIKODU", 102}, {"ADI", "Can"}, {"SOYADI", "Demir"},
                             {"GRUBU", "Laleler"}, {"ISLEM", "NORMAL"}});
        // The one student who has left, in the same group as Can, so a report can be checked for
        // telling the two apart.
        seed::student(c, 3, {{"KOOPID", "1"}, {"CARIKODU", 103}, {"ADI", "Cem"}, {"SOYADI", "Ayrılan"},
                             {"GRUBU", "Laleler"}, {"ISLEM", "AYRILDI"}});
        seed::paymentType(c, 1, "AIDAT", "Aylık Aidat");
        seed::paymentType(c, 2, "YEMEK", "Yemek Ücreti");
        seed::paymentType(c, 3, "25", "Gecikme Faizi");
        c.commit();
    }

    // A statement row: a debit (BORC), a payment (ODENEN) or interest (FAIZ), dated and with its month.
    void row(int student, const QDate &date, const QString &kind, double amount, const QString &type = "AIDAT",
             bool withMonth = true, const QString &currency = "TL")
    {
        // Shared by all tests in the process, so numbers do not restart with a new database. The
        // first call gives receipt 500 and row number 1, as the increment comes later.
        static int next = 0;
        QVariantMap c{{"ISLEMTARIHI", date}, {"ISLEMTUR", kind}, {"ODEMETURU", type}, {"TUTAR", amount},
                      {"AY", ledger::monthName(date.month())}, {"PARABIRIMI", currency}, {"MAKBUZNO", QString::number(500 + next)}};
        c.insert("ODEMEAD", type == "AIDAT" ? "Aylık Aidat" : type == "YEMEK" ? "Yemek Ücreti" : "Gecikme Faizi");
        // The amount goes into one of three columns; a kind that is neither Borç nor Ödenen counts
        // as interest.
        c.insert(kind == "Borç" ? "BORC" : kind == "Ödenen" ? "ODENEN" : "FAIZ", amount);
        // Without it MAY stays unset while AY still names the month.
        if (withMonth)
            c.insert("MAY", date.month());
        seed::accrual(db->conn(), ++next, student, c);
        db->conn().commit();
    }

    reports::BuildContext context(db::Connection &conn)
    {
        // A fixed moment, so that printed dates do not change with the day of the run.
        return {conn, db->dir(), QStringLiteral("1"), QString(), QDateTime(QDate(2026, 9, 1), QTime(9, 0))};
    }
    // The mode picks both the template and the way the filters are translated, so the two cannot
    // drift apart.
    reports::BuildResult build(int mode, const accrual::summaries::SummaryFilters &f = {})
    {
        return reports::buildReport(accrual::summaries::reportTemplate(mode), context(db->conn()),
                                    accrual::summaries::catalogueFilters(mode, f));
    }

    std::unique_ptr<testing_support::TestDatabase> db;
};

}  // namespace summary_tests
