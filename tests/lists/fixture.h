// Students of two schools, a session, settings and a prompt on a fresh database for the lists' tests.
#pragma once

#include "db/connection.h"
#include "session/session.h"
#include "session/settings.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

class ListsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        settings->setValue("DataFolder", db->dir());
        s.ActiveSchoolCode = "1";
        seed::school(conn(), 1, "Papatya Anaokulu");
        seed::school(conn(), 2, "Lale Kreşi");
        conn().commit();
    }
    db::Connection &conn() { return db->conn(); }
    // A card with the given columns besides its number; NORMAL and of school 1 unless given.
    void addStudent(int number, QVariantMap columns)
    {
        columns.insert("CARIKODU", number);
        if (!columns.contains("ISLEM"))
            columns.insert("ISLEM", "NORMAL");
        if (!columns.contains("KOOPID"))
            columns.insert("KOOPID", "1");
        seed::student(conn(), number, columns);
        conn().commit();
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    std::unique_ptr<session::Settings> settings;
    session::Session s;
    testing_support::FakePrompt prompt;
};
