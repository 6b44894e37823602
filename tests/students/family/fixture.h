// A database with a few students and family members for the family and enrolment tests.
#pragma once

#include "db/connection.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QDate>
#include <gtest/gtest.h>

// Gives every test a new database with its schema and a prompt that records messages and takes
// prepared answers. SetUp creates the database, so conn() and the two seeding helpers work only
// after it has run, and a derived SetUp has to call it first. Both helpers commit what they
// insert, so a later rollback in a test leaves the seeded rows in place.
class FamilyFixture : public ::testing::Test {
protected:
    void SetUp() override { db = testing_support::TestDatabase::withSchema(); }
    db::Connection &conn() { return db->conn(); }

    void addStudent(int id, const QString &school, int number, const QString &name, const QString &surname,
                    const QString &state = QStringLiteral("NORMAL"))
    {
        seed::student(conn(), id, {{"KOOPID", school}, {"CARIKODU", number}, {"ADI", name}, {"SOYADI", surname},
                                   {"UNVANI", "Ayşe Öğretmen"}, {"GRUBU", "Papatya"}, {"OZEL_KODU3", "Kelebekler"},
                                   {"ISLEM", state}, {"TCKIMLIKNO", "12345678901"}, {"KABULSAYI", "Arh+"},
                                   {"BELGE3", "Merkez"}});
        conn().commit();
    }
    void addMember(int id, int student, const QString &name, const QString &relation,
                   const QDate &born = QDate(1985, 3, 4), const QString &marital = QStringLiteral("EVLİ"))
    {
        // ORTAKNO holds the student's id without the school. TCKIMLIK ends in the member's id:
        // member 4 gets 10000000004.
        seed::row(conn(), "AILE", {{"SIRA", id}, {"ORTAKNO", student}, {"ADI", name}, {"SOYADI", "Yılmaz"},
                                   {"AILEDURUM", relation}, {"MEDHAL", marital}, {"DOGTAR", born}, {"DOGYER", "İzmir"},
                                   {"PLAKA", "35 ABC 12"}, {"TCKIMLIK", QString("1000000000%1").arg(id)}});
        conn().commit();
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
};
