// Shared set-up of the supplier tests: a database with the schema, a prompt, a session and the
// suppliers, debts and general expense rows the cases name.
#pragma once

#include "db/connection.h"
#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

class SupplierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        seed::school(conn(), 1, "Papatya Anaokulu");
        conn().commit();
    }
    db::Connection &conn() { return db->conn(); }
    int count(const QString &sql) { return conn().scalar(sql).toInt(); }

    void addSupplier(int key, const QString &code, const QString &name, QVariantMap more = {})
    {
        more.insert("BLRSKODU", double(key));
        more.insert("CARIKODU", code);
        more.insert("UNVANI", name);
        seed::row(conn(), "CARI", more);
        conn().commit();
    }
    void addDebt(int key, double amount, const QString &name = "Kırtasiye")
    {
        seed::row(conn(), "CARIKART", {{"BILKOD", double(key)}, {"CARINO", QString::number(key)}, {"TUTAR", amount},
                                       {"OZELKOD", name}, {"ISLEMTAR", QDate(2026, 3, 1)}});
        conn().commit();
    }
    // A general expense row tagged with the supplier's key.
    void addExpense(int sira, const QString &carino, double amount, const QString &state = "Ödendi", int kartid = 0)
    {
        seed::debit(conn(), sira, kartid, amount, {{"CARINO", carino}, {"ODEME", state}, {"ISLEMTAR", QDate(2026, 3, 2)}});
        conn().commit();
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
    session::Session session;
};
