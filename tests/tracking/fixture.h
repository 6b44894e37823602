// Shared set-up of the tracking tests: a database with the schema, a prompt, and ISLEM rows.
#pragma once

#include "db/connection.h"
#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"
#include "tracking/phonelogic.h"

#include <gtest/gtest.h>

// GoogleTest makes a new fixture object for each test, so every test starts with its own copy of
// the schema database and a fresh prompt. Logic objects built in a test borrow both.
class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override { db = testing_support::TestDatabase::withSchema(); }
    db::Connection &conn() { return db->conn(); }

    // The three fixed columns are inserted last and so override the same names in `more`. The row
    // is committed at once, unlike one from seed::row().
    void addRow(const QString &kind, int number, const QDate &date = QDate(2026, 3, 2), seed::Columns more = {})
    {
        more.insert("ISLEMAD", kind);
        more.insert("SIRAKOD", number);
        more.insert("TARIH", date);
        seed::row(conn(), "ISLEM", more);
        conn().commit();
    }
    // Reads any single integer, not just a COUNT; a NULL result comes back as 0.
    int count(const QString &sql, const QVariantMap &params = {}) { return conn().scalar(sql, params).toInt(); }
    int rowsOf(const QString &kind)
    {
        return count("SELECT COUNT(*) FROM ISLEM WHERE ISLEMAD = :K", {{"K", kind}});
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
};

// Calls of two kinds in March, an attendance row and a decision.
class PhoneListTest : public TrackingTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, since addRow() goes through the database it opens.
        TrackingTest::SetUp();
        addRow(tracking::IncomingCalls, 1, QDate(2026, 3, 1), {{"ADI", "Zeynep Ak"}, {"ACIKLAMA", "servis"}});
        addRow(tracking::IncomingCalls, 2, QDate(2026, 3, 5), {{"ADI", "Cem Ak"}, {"ACIKLAMA", "aidat"}});
        addRow(tracking::OutgoingCalls, 1, QDate(2026, 3, 3), {{"ADI", "Çağla Su"}});
        addRow("Öğrenci Devamsızlık Hareketleri", 1, QDate(2026, 3, 10), {{"ADI", "Deniz"}});
        addRow(tracking::DecisionBook, 1, QDate(2026, 2, 1));
    }
    // Keeps the order of the rows returned, so a test can check sorting along with filtering.
    QStringList names(const tracking::PhoneListFilters &f)
    {
        QStringList out;
        for (const QVariantMap &r : tracking::phoneListRows(conn(), f))
            out << r.value("ADI").toString();
        return out;
    }
};
