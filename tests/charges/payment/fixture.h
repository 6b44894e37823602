// A school, two students, payment types and a session pointing at the first student.
#pragma once

#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/testdb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace payment_tests {

class PaymentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        auto &c = db->conn();
        c.execute("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADRESI, EMAIL, TEL, CEP, ADI_SOYADI, FAIZORANI) "
                  "VALUES (1, 'Velmora Anaokulu', 'Çiçek Sok. 3 Ankara', 'okul@velmora.test', '3124445566', "
                  "'5320001122', 'Selin Kaya', 2.5)");
        c.execute("INSERT INTO KART (SIRA, KOOPID, CARIKODU, ADI, SOYADI, UNVANI, GRUBU, OZEL_KODU3, EVCEP, "
                  "KIRACIADSOYAD) VALUES (5, '1', 105, 'Ece', 'Yılmaz', 'Derya Hanım', 'Papatyalar', 'Tam Gün', "
                  "'5321112233', 'Murat Yılmaz')");
        c.execute("INSERT INTO KART (SIRA, KOOPID, CARIKODU, ADI, SOYADI) VALUES (6, '1', 106, 'Can', 'Demir')");
        c.execute("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (1, '1', 'Aylık Eğitim Ücreti', 'Gelir')");
        c.execute("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (2, '2', 'Yemek Ücreti', 'Gelir')");
        c.commit();
        s.ActiveSchoolCode = "1";
        s.CurrentStudentId = "5";
        s.UserDisplayName = "Ayşe Öztürk";
    }

    void addPayment(int sira, int kartId, const QDate &date, double amount, const QVariant &type,
                    const QVariant &receipt = QVariant())
    {
        db->conn().execute("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, ISLEMTAR, TUTAR, FIYATI, TUR, ODEMETURU, "
                           "DEKONTNO, ISLEMTUR, PARABIRIMI, MAKBUZNO, ACIKLAMA) VALUES (:S, :K, :D, :D, :T, :T, "
                           "'Alacak', :O, 'Nakit', 'Nakit', 'TL', :M, 'Mart taksidi')",
                           {{"S", sira}, {"K", kartId}, {"D", date}, {"T", amount}, {"O", type}, {"M", receipt}});
        db->conn().commit();
    }
    QVariant cell(int sira, const QString &column)
    {
        return db->conn().scalar("SELECT " + column + " FROM ODEME WHERE SIRA = :S", {{"S", sira}});
    }
    int count(const QString &sql) { return db->conn().scalar(sql).toInt(); }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
    session::Session s;
};

}  // namespace payment_tests
