// Shared set-up of the bank tests: a database with the schema, a prompt and a session.
#pragma once

#include "db/connection.h"
#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

class BankTest : public ::testing::Test {
protected:
    void SetUp() override { db = testing_support::TestDatabase::withSchema(); }
    db::Connection &conn() { return db->conn(); }

    void addBank(int sira, const QString &no, const QString &name, const QString &branch = {})
    {
        conn().execute("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD, SUBE, HESAPNO) VALUES (:S, :N, :A, :B, :H)",
                       {{"S", sira}, {"N", no}, {"A", name}, {"B", branch}, {"H", "H-" + no}});
        conn().commit();
    }
    // A movement: positive amounts are deposits, negative ones withdrawals.
    void addMovement(int sira, const QString &bankNo, const QDate &date, double amount, int student = 0,
                     const QString &name = "GENEL ÖDEME")
    {
        const bool in = amount >= 0;
        conn().execute("INSERT INTO BANKAHAREKET (SIRA, BANKANO, ODETAR, ISLEMTIPI, BORCTUTAR, ALACAKTUTAR, ADSOYAD, "
                       "KARTID, PARABIRIMI) VALUES (:S, :N, :D, :T, :B, :A, :AD, :K, 'TL')",
                       {{"S", sira},
                        {"N", bankNo},
                        {"D", date},
                        {"T", in ? QString("Giriş") : QString("Çıkış")},
                        {"B", in ? QVariant(amount) : QVariant()},
                        {"A", in ? QVariant() : QVariant(-amount)},
                        {"AD", name},
                        {"K", student == 0 ? QVariant() : QVariant(student)}});
        conn().commit();
    }
    int count(const QString &sql) { return conn().scalar(sql).toInt(); }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
    session::Session session;
};
