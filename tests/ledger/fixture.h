// A database with the full schema and small builders for cards, debits, payments and types.
#pragma once

#include "db/connection.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QDate>
#include <QVariant>
#include <gtest/gtest.h>

namespace ledger_tests {

// Base of the ledger query tests: every test starts on its own new database, and the add functions
// fill it through the seed helpers. Values are QVariants so that a test can store NULL with
// QVariant() and an empty text with "".
class LedgerFixture : public ::testing::Test {
protected:
    void SetUp() override { db = testing_support::TestDatabase::withSchema(); }
    db::Connection &conn() { return db->conn(); }

    // `sira` is not unique by itself: tests add the same id under two schools.
    void addCard(double sira, const QVariant &school, const QVariant &name, const QVariant &state = QStringLiteral("NORMAL"),
                 const QVariant &interestSwitch = {})
    {
        seed::student(conn(), sira, {{"KOOPID", school}, {"ADI", name}, {"ISLEM", state}, {"OZEL_KODU2", interestSwitch}});
    }
    // A debit keeps its date in ISLEMTAR, a payment in ODEMETARIHI; `kartId` may name a card that
    // does not exist.
    void addDebit(int sira, const QVariant &kartId, const QVariant &date, const QVariant &amount, const QVariant &type)
    {
        seed::debit(conn(), sira, kartId, amount, {{"ISLEMTAR", date}, {"ODEMETURU", type}});
    }
    void addPayment(int sira, const QVariant &kartId, const QVariant &date, const QVariant &amount, const QVariant &type)
    {
        seed::payment(conn(), sira, kartId, amount, {{"ODEMETARIHI", date}, {"ODEMETURU", type}});
    }
    void addType(int sira, const QVariant &code, const QVariant &name, const QVariant &color = {})
    {
        seed::paymentType(conn(), sira, code, name, {{"RENGI", color}});
    }

    std::unique_ptr<testing_support::TestDatabase> db;
};

}  // namespace ledger_tests
