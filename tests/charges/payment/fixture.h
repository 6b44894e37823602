// A school, two students, payment types and a session pointing at the first student.
#pragma once

#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace payment_tests {

// Gives the payment tests a fresh database with one school, two students and two payment types,
// and a session set to that school and student 5. No payment is seeded, so a test adds what it
// needs with addPayment() and reads the stored result with cell() or count(). A derived SetUp must
// call this one before it touches db.
class PaymentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        auto &c = db->conn();
        seed::school(c, 1, "Velmora Anaokulu",
                     {{"ADRESI", "Çiçek Sok. 3 Ankara"}, {"EMAIL", "okul@velmora.test"}, {"TEL", "3124445566"},
                      {"CEP", "5320001122"}, {"ADI_SOYADI", "Selin Kaya"}, {"FAIZORANI", 2.5}});
        seed::student(c, 5, {{"KOOPID", "1"}, {"CARIKODU", 105}, {"ADI", "Ece"}, {"SOYADI", "Yılmaz"},
                             {"UNVANI", "Derya Hanım"}, {"GRUBU", "Papatyalar"}, {"OZEL_KODU3", "Tam Gün"},
                             {"EVCEP", "5321112233"}, {"KIRACIADSOYAD", "Murat Yılmaz"}});
        seed::student(c, 6, {{"KOOPID", "1"}, {"CARIKODU", 106}, {"ADI", "Can"}, {"SOYADI", "Demir"}});
        seed::paymentType(c, 1, "1", "Aylık Eğitim Ücreti", {{"TIPI", "Gelir"}});
        seed::paymentType(c, 2, "2", "Yemek Ücreti", {{"TIPI", "Gelir"}});
        c.commit();
        s.ActiveSchoolCode = "1";
        // The session holds ids as text, whereas the seed helpers and addPayment() take numbers.
        s.CurrentStudentId = "5";
        s.UserDisplayName = "Ayşe Öztürk";
    }

    // Stores the date as both payment and transaction date and commits at once. Without a receipt
    // argument MAKBUZNO is given a null value; a type that was not seeded can be passed to test a
    // row without a type name.
    void addPayment(int sira, int kartId, const QDate &date, double amount, const QVariant &type,
                    const QVariant &receipt = QVariant())
    {
        seed::payment(db->conn(), sira, kartId, amount,
                      {{"ODEMETARIHI", date}, {"ISLEMTAR", date}, {"FIYATI", amount}, {"TUR", "Alacak"},
                       {"ODEMETURU", type}, {"DEKONTNO", "Nakit"}, {"ISLEMTUR", "Nakit"}, {"PARABIRIMI", "TL"},
                       {"MAKBUZNO", receipt}, {"ACIKLAMA", "Mart taksidi"}});
        db->conn().commit();
    }
    QVariant cell(int sira, const QString &column)
    {
        // A column name cannot be bound as an SQL parameter, so it is joined into the text; the id
        // is bound.
        return db->conn().scalar("SELECT " + column + " FROM ODEME WHERE SIRA = :S", {{"S", sira}});
    }
    int count(const QString &sql) { return db->conn().scalar(sql).toInt(); }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
    session::Session s;
};

}  // namespace payment_tests
