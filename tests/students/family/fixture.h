// A database with a few students and family members for the family and enrolment tests.
#pragma once

#include "db/connection.h"
#include "support/fakeprompt.h"
#include "support/testdb.h"

#include <QDate>
#include <gtest/gtest.h>

class FamilyFixture : public ::testing::Test {
protected:
    void SetUp() override { db = testing_support::TestDatabase::withSchema(); }
    db::Connection &conn() { return db->conn(); }

    void addStudent(int id, const QString &school, int number, const QString &name, const QString &surname,
                    const QString &state = QStringLiteral("NORMAL"))
    {
        conn().execute("INSERT INTO KART (SIRA, KOOPID, CARIKODU, ADI, SOYADI, UNVANI, GRUBU, OZEL_KODU3, ISLEM, "
                       "TCKIMLIKNO, KABULSAYI, BELGE3) VALUES (:S, :K, :C, :A, :SA, 'Ayşe Öğretmen', 'Papatya', "
                       "'Kelebekler', :I, '12345678901', 'Arh+', 'Merkez')",
                       {{"S", id}, {"K", school}, {"C", number}, {"A", name}, {"SA", surname}, {"I", state}});
        conn().commit();
    }
    void addMember(int id, int student, const QString &name, const QString &relation,
                   const QDate &born = QDate(1985, 3, 4), const QString &marital = QStringLiteral("EVLİ"))
    {
        conn().execute("INSERT INTO AILE (SIRA, ORTAKNO, ADI, SOYADI, AILEDURUM, MEDHAL, DOGTAR, DOGYER, PLAKA, "
                       "TCKIMLIK) VALUES (:S, :O, :A, 'Yılmaz', :R, :M, :D, 'İzmir', '35 ABC 12', :T)",
                       {{"S", id}, {"O", student}, {"A", name}, {"R", relation}, {"M", marital}, {"D", born},
                        {"T", QString("1000000000%1").arg(id)}});
        conn().commit();
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
};
