// A school for the account window's tests: monthly interest of 2 % without grace days, one
// student with a debit of 100 on 5 January 2026 and an e-mail address, another without.
#pragma once

#include "accrual/account/accountlogic.h"
#include "accrual/account/documents.h"
#include "db/connection.h"
#include "reports/document.h"
#include "reports/export.h"
#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace account_test {

// Gives each test a database of its own holding one small school, and turns the school's account
// documents into plain text that a test can search. SetUp creates and fills the database, commits
// it and points the session at school 1 and student 1. printed() then builds a document with
// context(), exports it to a text file and reads that back; lineWith() picks one line out of the
// result. A derived fixture with its own SetUp has to call this one first, because conn()
// dereferences the database made there.
class AccountFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        seed::school(conn(), 1, "Papatya Anaokulu",
                     {{"FAIZTIPI", "Aylık"}, {"FAIZORANI", 2}, {"OPSIYONGUN", 0}, {"EMAIL", "bilgi@papatya.example"},
                      {"ADI_SOYADI", "Ayşe Yılmaz"}, {"TEL", "0216 123 45 67"}});
        seed::paymentType(conn(), 1, "1", "Aidat");
        seed::paymentType(conn(), 2, "25", "Gecikme Faizi");
        seed::student(conn(), 1, {{"CARIKODU", 101}, {"ADI", "Çınar"}, {"SOYADI", "Öztürk"}, {"KOOPID", "1"},
                                  {"GRUBU", "Papatya Sınıfı"}, {"OZEL_KODU3", "Sabahçı"}, {"KIRACIADSOYAD", "Mehmet Öztürk"},
                                  {"E_MAIL", "veli.ozturk@example.com"}, {"EVCEP", "0532 123 45 67"}});
        seed::student(conn(), 2, {{"CARIKODU", 102}, {"ADI", "İlker"}, {"SOYADI", "Şahin"}, {"KOOPID", "1"}});
        seed::debit(conn(), 1, 1, 100.0, {{"ISLEMTAR", QDate(2026, 1, 5)}, {"ODEMETURU", "1"}, {"ORAN", 2},
                                          {"PARABIRIMI", "TL"}});
        conn().commit();
        session.ActiveSchoolCode = QStringLiteral("1");
        session.CurrentStudentId = QStringLiteral("1");
    }

    db::Connection &conn() { return db->conn(); }
    reports::BuildContext context()
    {
        // The clock is fixed at 87 days after the debit of 5 January, so text that depends on the
        // date does not change with the day the tests run.
        return {conn(), db->dir(), QStringLiteral("1"), QStringLiteral("admin"), QDateTime(QDate(2026, 4, 2), QTime(9, 0))};
    }
    double scalar(const QString &sql) { return conn().scalar(sql).toDouble(); }

    // The document as its text export reads; empty (with `status` Nothing) when it prints nothing.
    QString printed(accrual::account::AccountDocument document, std::optional<qint64> student = 1,
                    reports::BuildResult::Status *status = nullptr)
    {
        reports::BuildResult built = accrual::account::buildDocument(context(), document, student);
        if (status)
            *status = built.status;
        // A caller that passes `status` judges the outcome itself; without it, a document that is
        // not Ready fails the test. ADD_FAILURE and the EXPECT below are used because the fatal
        // ASSERT macros need a function returning void.
        if (built.status != reports::BuildResult::Status::Ready) {
            if (!status)
                ADD_FAILURE() << "nothing printed: " << built.message.toStdString();
            return {};
        }
        reports::Document doc(*built.report);
        // For looking at the pages: their pictures under $VELMORA_SCREENSHOTS, when set.
        if (const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !shots.isEmpty())
            reports::exportDocument(doc, shots + QLatin1Char('/') + accrual::account::reportName(document) + QStringLiteral(".png"));
        const QString file = db->dir() + QStringLiteral("/printed.txt");
        EXPECT_TRUE(reports::exportDocument(doc, file).written());
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    session::Session session;
    testing_support::FakePrompt prompt;
};

// The line of `text` holding `part`, blanks squeezed; empty when none does.
inline QString lineWith(const QString &text, const QString &part)
{
    // The search runs on the raw line and squeezing comes after it: "Toplam    100,00" is found by
    // "Toplam" and returned as "Toplam 100,00", but searching for "Toplam 100,00" misses it.
    for (const QString &l : text.split(QLatin1Char('\n')))
        if (l.contains(part))
            return l.simplified();
    return {};
}

}  // namespace account_test
