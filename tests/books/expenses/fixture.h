// Shared set-up of the general income and expense tests: a database with the schema, a prompt, a
// session, and the rows the cases name.
#pragma once

#include "books/expenses/generalentry.h"
#include "db/connection.h"
#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <memory>

class GeneralTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        session.UserDisplayName = "Sekreter";
        session.ActiveSchoolCode = "1";
        seed::school(conn(), 1, "Papatya Anaokulu", {{"FAIZORANI", 2.5}});
        seed::paymentType(conn(), 1, "K1", "Kırtasiye", {{"TIPI", "Gider"}});
        seed::paymentType(conn(), 2, "G1", "Kantin Geliri", {{"TIPI", "Gelir"}});
        seed::bank(conn(), 1, "B1", "Ziraat", {{"SUBE", "Merkez"}});
        conn().commit();
    }
    db::Connection &conn() { return db->conn(); }
    int count(const QString &sql) { return conn().scalar(sql).toInt(); }
    QVariant scalar(const QString &sql) { return conn().scalar(sql); }

    std::unique_ptr<books::expenses::GeneralEntryLogic> open(books::expenses::GeneralKind kind)
    {
        auto logic = std::make_unique<books::expenses::GeneralEntryLogic>(conn(), session, prompt, kind);
        logic->load();
        return logic;
    }
    // The index of a type code in the logic's drop-down.
    static int typeIndex(const books::expenses::GeneralEntryLogic &logic, const QString &code)
    {
        for (int i = 0; i < logic.types().size(); ++i)
            if (logic.types()[i].code == code)
                return i;
        return -1;
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
    session::Session session;
};
