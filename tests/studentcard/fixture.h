// Students, a session and a prompt on a fresh database for the card's tests.
#pragma once

#include "db/connection.h"
#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

// Gives each test a fresh database, a session at school 1 without administrator rights and a
// recording prompt. Tests add students, build the card on these shared objects and check the
// stored rows by counting them.
class CardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        s.ActiveSchoolCode = QStringLiteral("1");
        s.IsAdministrator = QStringLiteral("False");
    }
    db::Connection &conn() { return db->conn(); }
    void addStudent(double id, int number, const QString &name, const QString &surname, const QString &school = QStringLiteral("1"),
                    const QString &state = QStringLiteral("NORMAL"))
    {
        // The id is unique only within a school, so two schools may both have a student 1.
        seed::student(conn(), id, {{"CARIKODU", number}, {"ADI", name}, {"SOYADI", surname},
                                   {"TCKIMLIKNO", "11111111111"}, {"KOOPID", school}, {"ISLEM", state}});
        conn().commit();
    }
    int count(const QString &sql, const QVariantMap &p = {}) { return conn().scalar(sql, p).toInt(); }

    std::unique_ptr<testing_support::TestDatabase> db;
    session::Session s;
    testing_support::FakePrompt prompt;
};
