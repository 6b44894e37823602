// A school with students of two classes (one withdrawn), payment types and a few debits and
// payments.
#pragma once

#include "reports/catalogue.h"
#include "support/printed.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace receipt_tests {

// Students 42 to 44 are active and 45 is withdrawn, all in school 1. payment and debit add rows
// for them, and context gives the surroundings a report is built in.
class ReceiptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        auto &c = db->conn();
        seed::school(c, 1, "Velmora Anaokulu", {{"ADI_SOYADI", "Selin Kaya"}});
        // The student numbers are the ids plus 100, so a list that prints 42 instead of 142 shows
        // the wrong column. The names Ayşe, Aylin and plain Ay let a pattern be told from an exact
        // name.
        seed::student(c, 42, {{"KOOPID", "1"}, {"CARIKODU", 142}, {"ADI", "Ayşe"}, {"SOYADI", "Yılmaz"},
                              {"GRUBU", "Papatyalar"}, {"OZEL_KODU3", "Tam Gün"}, {"ISLEM", "NORMAL"}});
        seed::student(c, 43, {{"KOOPID", "1"}, {"CARIKODU", 143}, {"ADI", "Aylin"}, {"SOYADI", "Demir"},
                              {"GRUBU", "Laleler"}, {"ISLEM", "NORMAL"}});
        seed::student(c, 44, {{"KOOPID", "1"}, {"CARIKODU", 144}, {"ADI", "Ay"}, {"SOYADI", "Kaya"},
                              {"GRUBU", "Laleler"}, {"ISLEM", "NORMAL"}});
        seed::student(c, 45, {{"KOOPID", "1"}, {"CARIKODU", 145}, {"ADI", "Cem"}, {"SOYADI", "Ayrılan"},
                              {"GRUBU", "Laleler"}, {"ISLEM", "AYRILDI"}});
        seed::paymentType(c, 1, "1", "Aylık Eğitim Ücreti");
        seed::paymentType(c, 2, "2", "Yemek Ücreti");
        c.commit();
    }

    // The receipt number follows from the row, 101 for payment 1, unless more sets another.
    void payment(int sira, int student, double amount, const QDate &date, const QVariant &type = "1",
                 const QVariantMap &more = {})
    {
        QVariantMap columns{{"ODEMETARIHI", date}, {"ISLEMTAR", date}, {"VADETAR", date}, {"ODEMETURU", type},
                            {"PARABIRIMI", "TL"}, {"DEKONTNO", "Nakit"}, {"MAKBUZNO", 100 + sira}};
        // insert replaces the value of a key that is already there, so a column given in more wins
        // over its default.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            columns.insert(it.key(), it.value());
        seed::payment(db->conn(), sira, student, amount, columns);
        db->conn().commit();
    }
    void debit(int sira, int student, double amount, const QDate &date, const QVariant &type = "1")
    {
        seed::debit(db->conn(), sira, student, amount,
                    {{"ISLEMTAR", date}, {"ODEMETURU", type}, {"PARABIRIMI", "TL"}, {"ACIKLAMA", "Borç satırı"}});
        db->conn().commit();
    }

    // The clock is fixed at 1 September 2026, 9:00, so no printed date depends on the day of the
    // run.
    reports::BuildContext context(const QString &user = QString())
    {
        return {db->conn(), db->dir(), QStringLiteral("1"), user, QDateTime(QDate(2026, 9, 1), QTime(9, 0))};
    }

    std::unique_ptr<testing_support::TestDatabase> db;
};

}  // namespace receipt_tests
