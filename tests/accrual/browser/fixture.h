// A small school for the browsers: four cards (one never accrued), statement rows in two
// currencies written by two users, status rows with a 0.50 balance, an empty yearly total and
// a sued and a warned student.
#pragma once

#include "db/connection.h"
#include "reports/catalogue.h"
#include "reports/document.h"
#include "reports/export.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace browser_tests {

// Fills a fresh database with a few students whose amounts, users, currencies and marks differ
// just enough to tell the browsers' filters and sort orders apart. The tests check exact row
// numbers, sums and names against this data, so changing a value here changes their expected
// results. printed() takes a catalogue report by name through build, document and text export, and
// hands back the text. Fixtures derived from this one call its SetUp before they use conn().
class BrowserFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        db::Connection &c = conn();
        seed::school(c, 1, "Papatya Anaokulu", {{"ADI_SOYADI", "Ayşe Yılmaz"}});
        const struct {
            int id, number;
            const char *name, *surname, *className, *state, *sued, *warned;
        } cards[] = {
            {1, 101, "Çınar", "Öztürk", "Papatya", "NORMAL", "True", "False"},
            {2, 102, "İlker", "Şahin", "Lale", "NORMAL", "False", "True"},
            {3, 103, "Cem", "Ayrılan", "Lale", "AYRILDI", nullptr, nullptr},
            {4, 104, "Ilgaz", "Yeni", "Papatya", "NORMAL", nullptr, nullptr},  // never accrued
        };
        // A null mark is stored as an empty QVariant, not as text, so the cards cover three cases:
        // "True", "False" and no value.
        for (const auto &k : cards)
            seed::student(c, k.id,
                          {{"KOOPID", "1"}, {"CARIKODU", k.number}, {"ADI", k.name}, {"SOYADI", k.surname},
                           {"GRUBU", k.className}, {"UNVANI", "Elif Öğretmen"}, {"ISLEM", k.state},
                           {"NOT1", "Tam Gün"}, {"BELGE5", k.sued ? QVariant(k.sued) : QVariant()},
                           {"BELGE7", k.warned ? QVariant(k.warned) : QVariant()}});
        // Papatya is seeded first, yet the statement browser's test expects Lale, Papatya, so the
        // order of the class names cannot come from SIRA.
        seed::row(c, "GRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "Papatya"}});
        seed::row(c, "GRUPTANIM", {{"SIRA", 2}, {"GRUPAD", "Lale"}});
        // Each row has either a debit or a payment, so TUTAR, their sum, is the row's own amount.
        // Row 4 is written last but has the earliest date, which separates the written order from
        // the date order.
        const struct {
            int sirakod, student;
            QDate date;
            const char *kind, *user, *currency;
            double debit, paid;
        } rows[] = {
            {1, 1, QDate(2026, 9, 1), "Borç", "ayse", "TL", 1500, 0},
            {2, 1, QDate(2026, 9, 5), "Ödenen", "mehmet", "TL", 0, 1000},
            {3, 2, QDate(2026, 9, 1), "Borç", "ayse.k", "$", 300, 0},
            {4, 3, QDate(2026, 8, 1), "Borç", "ayse", "TL", 200, 0},
        };
        for (const auto &r : rows)
            seed::accrual(c, r.sirakod, r.student,
                          {{"ISLEMTARIHI", r.date}, {"ISLEMTUR", r.kind}, {"KULLANICI", r.user}, {"PARABIRIMI", r.currency},
                           {"ODEMEAD", "Aylık Aidat"}, {"TUTAR", r.debit + r.paid}, {"BORC", r.debit},
                           {"ODENEN", r.paid}, {"FAIZ", 0.0}});
        // The balance is debit less paid: 1500 - 1000 = 500, 300 - 299.5 = 0.5 and 200 - 0 = 200,
        // together 700.5. Student 4 gets no row.
        const struct {
            int sira, student;
            double debit, paid, balance;
            const char *currency;
            QVariant yearly;
        } status[] = {
            {1, 1, 1500, 1000, 500, "TL", 1800.0},
            {2, 2, 300, 299.5, 0.5, "$", QVariant()},  // single runs: no yearly total
            {3, 3, 200, 0, 200, "TL", 200.0},
        };
        for (const auto &s : status)
            seed::status(c, s.sira, s.student,
                         {{"BORC", s.debit}, {"ALACAK", s.paid}, {"FAIZ", 0.0}, {"TOPLAM", s.balance},
                          {"BIRIM", s.currency}, {"YTOPLAM", s.yearly}, {"TAHAKKUK TARIHI", QDate(2026, 10, 1)}});
        c.commit();
    }
    db::Connection &conn() { return db->conn(); }

    // The text a catalogue report prints for `filters`; empty when it prints nothing.
    QString printed(const QString &name, const reports::Filters &filters, QString *failure = nullptr)
    {
        const reports::BuildContext ctx{conn(), QString(), QStringLiteral("1"), QStringLiteral("ayse"),
                                        QDateTime(QDate(2026, 10, 2), QTime(9, 0))};
        reports::BuildResult built = reports::buildReport(name, ctx, filters);
        // `failure` is written on this path alone. A document that is not Ready or an export that
        // is not written also gives empty text but leaves `failure` as it was.
        if (built.status != reports::BuildResult::Status::Ready) {
            if (failure)
                *failure = built.message;
            return {};
        }
        reports::Document doc(*built.report);
        if (doc.status() != reports::Document::Status::Ready)
            return {};
        // The directory is removed with its file when the function returns, so the text has to be
        // read before that. The QFile is declared later and is therefore closed first.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("list.txt"));
        if (reports::exportDocument(doc, file).status != reports::ExportResult::Status::Written)
            return {};
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    std::unique_ptr<testing_support::TestDatabase> db;
};

}  // namespace browser_tests
