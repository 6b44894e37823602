// A school, a student with a card, payment types and a session pointing at them.
#pragma once

#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace debit_tests {

class DebitFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        auto &c = db->conn();
        c.execute("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADRESI, DOGYER, ADI_SOYADI, FAIZORANI, SAYAC) "
                  "VALUES (1, 'Velmora Anaokulu', 'Çiçek Sok. 3 Ankara', 'Ankara', 'Selin Kaya', 2.5, 7)");
        c.execute("INSERT INTO KART (SIRA, KOOPID, CARIKODU, ADI, SOYADI, UNVANI, GRUBU, OZEL_KODU3, EVCEP, "
                  "KIRACIADSOYAD, EVADRESI, TCKIMLIKNO) VALUES (5, '1', 105, 'Ece', 'Yılmaz', 'Derya Hanım', "
                  "'Papatyalar', 'Tam Gün', '5321112233', 'Murat Yılmaz', 'Gül Sok. 8', '12345678901')");
        c.execute("INSERT INTO KART (SIRA, KOOPID, CARIKODU, ADI, SOYADI) VALUES (6, '1', 106, 'Can', 'Demir')");
        c.execute("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (1, '1', 'Aylık Eğitim Ücreti', 'Gelir')");
        c.execute("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (2, '2', 'Yemek Ücreti', 'Gelir')");
        c.commit();
        s.ActiveSchoolCode = "1";
        s.CurrentStudentId = "5";
        s.UserDisplayName = "Ayşe Öztürk";
    }

    void addDebit(int sira, int kartId, const QDate &date, double amount, const QString &type)
    {
        db->conn().execute("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, FIYATI, TUR, ODEMETURU, ISLEMTUR, "
                           "PARABIRIMI) VALUES (:S, :K, :D, :D, :T, :T, 'Borç', :O, 'Nakit', 'TL')",
                           {{"S", sira}, {"K", kartId}, {"D", date.isValid() ? QVariant(date) : QVariant()}, {"T", amount}, {"O", type.isNull() ? QVariant() : type}});
        db->conn().commit();
    }
    int count(const QString &sql) { return db->conn().scalar(sql).toInt(); }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
    session::Session s;
};

}  // namespace debit_tests
