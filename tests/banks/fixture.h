// Shared set-up of the bank tests: a database with the schema, a prompt and a session.
#pragma once

#include "db/connection.h"
#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

// Gives each bank test a fresh schema database and helpers that seed cards and movements. The
// helpers commit at once, so the logic under test starts from stored rows. Tests then use conn(),
// prompt and session directly.
class BankTest : public ::testing::Test {
protected:
    void SetUp() override { db = testing_support::TestDatabase::withSchema(); }
    db::Connection &conn() { return db->conn(); }

    // The account number follows the bank number: B1 gets H-B1.
    void addBank(int sira, const QString &no, const QString &name, const QString &branch = {})
    {
        seed::bank(conn(), sira, no, name, {{"SUBE", branch}, {"HESAPNO", "H-" + no}});
        conn().commit();
    }
    // A movement: positive amounts are deposits, negative ones withdrawals.
    void addMovement(int sira, const QString &bankNo, const QDate &date, double amount, int student = 0,
                     const QString &name = "GENEL ÖDEME")
    {
        // Zero counts as a deposit. An amount of -300 becomes "Çıkış" with ALACAKTUTAR 300 and
        // BORCTUTAR null, so the unused side is null, not 0.
        const bool in = amount >= 0;
        seed::row(conn(), "BANKAHAREKET",
                  {{"SIRA", sira},
                   {"BANKANO", bankNo},
                   {"ODETAR", date},
                   {"ISLEMTIPI", in ? QString("Giriş") : QString("Çıkış")},
                   {"BORCTUTAR", in ? QVariant(amount) : QVariant()},
                   {"ALACAKTUTAR", in ? QVariant() : QVariant(-amount)},
                   {"ADSOYAD", name},
                   {"KARTID", student == 0 ? QVariant() : QVariant(student)},
                   {"PARABIRIMI", "TL"}});
        conn().commit();
    }
    // A null result also reads as 0.
    int count(const QString &sql) { return conn().scalar(sql).toInt(); }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
    session::Session session;
};
