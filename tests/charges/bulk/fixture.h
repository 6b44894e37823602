// Two schools sharing a file, enrolled and withdrawn students, payment types, a bank, and a
// session of the first school; a second workstation on its own connection when a case needs it.
#pragma once

#include "db/connection.h"
#include "db/query.h"
#include "ledger/staging.h"
#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace bulk_tests {

inline ledger::StagingOwner workstation(const char *name, const QString &screen) { return {QString::fromUtf8(name), screen}; }

class BulkFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        auto &c = db->conn();
        seed::school(c, 1, "Velmora Anaokulu",
                     {{"ADRESI", "Çiçek Sok. 3 Ankara"}, {"EMAIL", "okul@velmora.test"}, {"TEL", "3124445566"},
                      {"CEP", "5320001122"}, {"ADI_SOYADI", "Selin Kaya"}, {"FAIZORANI", 2.5}});
        seed::school(c, 2, "Velmora Kreş");
        seed::paymentType(c, 1, "1", "Aylık Eğitim Ücreti", {{"TIPI", "Gider"}});
        seed::paymentType(c, 2, "2", "Yemek Ücreti", {{"TIPI", "Gider"}});
        seed::paymentType(c, 3, "3", "Bağış", {{"TIPI", "Gelir"}});
        seed::bank(c, 1, "3", "Ziraat Bankası", {{"SUBE", "Kızılay"}});
        c.commit();
        s.ActiveSchoolCode = "1";
        s.UserDisplayName = "Ayşe Öztürk";
    }

    using Columns = seed::Columns;

    // An enrolled student of school 1 unless `more` says otherwise.
    void student(int id, const QVariant &number, Columns more = {})
    {
        Columns row{{"KOOPID", "1"}, {"ISLEM", "NORMAL"}, {"CARIKODU", number}, {"ADI", QString("Ad%1").arg(id)},
                    {"SOYADI", "Şahin"}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        seed::student(db->conn(), id, row);
    }

    // A staged line of `table` owned by `owner`, as a screen stores it.
    void stage(const QString &table, const ledger::StagingOwner &owner, int sira, Columns line)
    {
        line.insert("SIRA", sira);
        ledger::insertStagingLine(db->conn(), table, owner, line);
        db->conn().commit();
    }

    int count(const QString &sql, const QVariantMap &params = {}) { return db->conn().scalar(sql, params).toInt(); }
    QList<QVariantList> rows(const QString &sql);

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
    session::Session s;
};

inline QList<QVariantList> BulkFixture::rows(const QString &sql)
{
    db::Query q(db->conn(), sql);
    q.exec();
    return q.fetchAll();
}

}  // namespace bulk_tests
