// A database with the full schema and small builders for cards, debits, payments and types.
#pragma once

#include "db/connection.h"
#include "support/testdb.h"

#include <QDate>
#include <QVariant>
#include <gtest/gtest.h>

namespace ledger_tests {

class LedgerFixture : public ::testing::Test {
protected:
    void SetUp() override { db = testing_support::TestDatabase::withSchema(); }
    db::Connection &conn() { return db->conn(); }

    void addCard(double sira, const QVariant &school, const QVariant &name, const QVariant &state = QStringLiteral("NORMAL"),
                 const QVariant &interestSwitch = {})
    {
        conn().execute("INSERT INTO KART (SIRA, KOOPID, ADI, ISLEM, OZEL_KODU2) VALUES (:S, :K, :A, :I, :O)",
                       {{"S", sira}, {"K", school}, {"A", name}, {"I", state}, {"O", interestSwitch}});
    }
    void addDebit(int sira, const QVariant &kartId, const QVariant &date, const QVariant &amount, const QVariant &type)
    {
        conn().execute("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, ODEMETURU) VALUES (:S, :K, :D, :T, :O)",
                       {{"S", sira}, {"K", kartId}, {"D", date}, {"T", amount}, {"O", type}});
    }
    void addPayment(int sira, const QVariant &kartId, const QVariant &date, const QVariant &amount, const QVariant &type)
    {
        conn().execute("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR, ODEMETURU) VALUES (:S, :K, :D, :T, :O)",
                       {{"S", sira}, {"K", kartId}, {"D", date}, {"T", amount}, {"O", type}});
    }
    void addType(int sira, const QVariant &code, const QVariant &name, const QVariant &color = {})
    {
        conn().execute("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (:S, :T, :A, :R)",
                       {{"S", sira}, {"T", code}, {"A", name}, {"R", color}});
    }

    std::unique_ptr<testing_support::TestDatabase> db;
};

}  // namespace ledger_tests
