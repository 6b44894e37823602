// A school, a student with a card, payment types and a session pointing at them.
#pragma once

#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace debit_tests {

// Gives each test its own database with one school, the students 5 and 6 and two payment types,
// committed before the test body runs, and a session that points at school 1 and student 5.
// addDebit plants debit rows without going through the entry logic, count reads numbers back over
// the same connection, and prompt collects the messages a test compares.
class DebitFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        auto &c = db->conn();
        seed::school(c, 1, "Velmora Anaokulu",
                     {{"ADRESI", "Çiçek Sok. 3 Ankara"}, {"DOGYER", "Ankara"}, {"ADI_SOYADI", "Selin Kaya"},
                      {"FAIZORANI", 2.5}, {"SAYAC", 7}});
        seed::student(c, 5, {{"KOOPID", "1"}, {"CARIKODU", 105}, {"ADI", "Ece"}, {"SOYADI", "Yılmaz"},
                             {"UNVANI", "Derya Hanım"}, {"GRUBU", "Papatyalar"}, {"OZEL_KODU3", "Tam Gün"},
                             {"EVCEP", "5321112233"}, {"KIRACIADSOYAD", "Murat Yılmaz"}, {"EVADRESI", "Gül Sok. 8"},
                             {"TCKIMLIKNO", "12345678901"}});
        // Student 6 lets a test check that rows of another card stay out of student 5's list.
        seed::student(c, 6, {{"KOOPID", "1"}, {"CARIKODU", 106}, {"ADI", "Can"}, {"SOYADI", "Demir"}});
        seed::paymentType(c, 1, "1", "Aylık Eğitim Ücreti", {{"TIPI", "Gelir"}});
        seed::paymentType(c, 2, "2", "Yemek Ücreti", {{"TIPI", "Gelir"}});
        c.commit();
        s.ActiveSchoolCode = "1";
        s.CurrentStudentId = "5";
        s.UserDisplayName = "Ayşe Öztürk";
    }

    void addDebit(int sira, int kartId, const QDate &date, double amount, const QString &type)
    {
        // An invalid date goes in as null in both date columns, and a null type as a null
        // ODEMETURU; an empty but non-null type would stay an empty string.
        const QVariant day = date.isValid() ? QVariant(date) : QVariant();
        seed::debit(db->conn(), sira, kartId, amount,
                    {{"ISLEMTAR", day}, {"VADETAR", day}, {"FIYATI", amount}, {"TUR", "Borç"},
                     {"ODEMETURU", type.isNull() ? QVariant() : type}, {"ISLEMTUR", "Nakit"}, {"PARABIRIMI", "TL"}});
        db->conn().commit();
    }
    int count(const QString &sql) { return db->conn().scalar(sql).toInt(); }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
    session::Session s;
};

}  // namespace debit_tests
