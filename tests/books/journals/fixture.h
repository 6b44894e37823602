// One school for the books' tests: two students in two classes, fee, meal and interest payments
// today and earlier, general income and expenses, and the accrual's lines of a run made before
// the last payments.
#pragma once

#include "db/connection.h"
#include "support/seed.h"
#include "support/testdb.h"

#include "reports/document.h"
#include "reports/export.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Gives each test a database of its own, filled with a small school whose figures are chosen so
// that a wrong date column, filter or source changes a total. SetUp creates the database, seeds
// the definitions, then the payments, general rows and accrual lines through pay() and accrue(),
// and commits. A derived fixture that overrides SetUp must call this one first, since conn() needs
// the database. printedText() turns a built report into plain text for the tests that check the
// page.
class BooksFixture : public ::testing::Test {
protected:
    // Today's rows, and those of an earlier day.
    const QDate today = QDate::currentDate();
    // Forty days is longer than any month, so this day lies in another month than today.
    const QDate earlier = QDate::currentDate().addDays(-40);

    void SetUp() override
    {
        // Must come first: conn() dereferences db, and the seeding below goes through it.
        db = testing_support::TestDatabase::withSchema();
        seed::school(conn(), 1, "Papatya Anaokulu", {{"ADI_SOYADI", "Ayşe Yılmaz"}});
        seed::row(conn(), "GRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "Papatya"}});
        seed::row(conn(), "GRUPTANIM", {{"SIRA", 2}, {"GRUPAD", "Lale"}});
        seed::row(conn(), "KURAGRUPTANIM", {{"SIRA", 1}, {"KURAAD", "Sabahçı"}});
        seed::row(conn(), "KURAGRUPTANIM", {{"SIRA", 2}, {"KURAAD", "Öğlenci"}});
        seed::student(conn(), 1, {{"CARIKODU", 101}, {"ADI", "Çınar"}, {"SOYADI", "Öztürk"}, {"GRUBU", "Papatya"},
                                  {"OZEL_KODU3", "Sabahçı"}, {"UNVANI", "Elif Öğretmen"}, {"ISLEM", "NORMAL"}, {"KOOPID", "1"}});
        // Its ISLEM differs from the other cards', yet its payments still count: the cash book's
        // AIDAT figure of 1500 is 1000 from student 1 and 500 from this one.
        seed::student(conn(), 2, {{"CARIKODU", 102}, {"ADI", "İlker"}, {"SOYADI", "Şahin"}, {"GRUBU", "Lale"},
                                  {"OZEL_KODU3", "Öğlenci"}, {"UNVANI", "Deniz Öğretmen"}, {"ISLEM", "AYRILDI"}, {"KOOPID", "1"}});
        // A card without accrual lines.
        seed::student(conn(), 3, {{"CARIKODU", 103}, {"ADI", "Cem"}, {"SOYADI", "Yeni"}, {"GRUBU", "Lale"},
                                  {"ISLEM", "NORMAL"}, {"KOOPID", "1"}});
        seed::paymentType(conn(), 1, "AIDAT", "Aylık Aidat", {{"TIPI", "Gelir"}});
        seed::paymentType(conn(), 2, "YEMEK", "Yemek Ücreti", {{"TIPI", "Gelir"}});
        // Payments of this type are the books' interest, 30 today and 70 earlier, and are kept out
        // of the fee figures.
        seed::paymentType(conn(), 3, "25", "Gecikme Faizi");
        seed::paymentType(conn(), 4, "KIRA", "Kira Gideri", {{"TIPI", "Gider"}});
        seed::paymentType(conn(), 5, "BAGIS", "Bağış Geliri", {{"TIPI", "Gelir"}});

        // Student payments: the kind the payment screen keeps in DEKONTNO.
        pay(1, 1, 1000, "AIDAT", today, "Nakit", 11);
        // The one student payment that is not Nakit, so a Nakit filter brings the AIDAT figure
        // from 1500 down to 1000.
        pay(2, 2, 500, "AIDAT", today, "Çek", 12);
        pay(3, 1, 200, "YEMEK", earlier, "Nakit", 13);
        pay(4, 1, 30, "25", today, "Nakit", 14);
        pay(5, 2, 70, "25", earlier, "Nakit", 15);
        pay(6, 1, 999, "YOK", today, "Nakit", 16);  // a code that names no payment type
        // A student's debit is no general expense.
        seed::debit(conn(), 1, 1, 5000, {{"ISLEMTAR", today}, {"ODEMETURU", "AIDAT"}, {"ODEMETIPI", "Nakit"}});

        // General income: entered (ISLEMTAR) and paid (ODEMETARIHI) on different days.
        seed::payment(conn(), 1, 0, 300, {{"ODEMETURU", "BAGIS"}, {"ISLEMTAR", today}, {"ODEMETARIHI", earlier},
                                          {"ODEMETIPI", "Nakit"}, {"ACIKLAMA", "Veli bağışı"}, {"EVRAKNO", "G-1"},
                                          {"OZELKOD", "Bağışlar"}});
        // The dates are crossed against the row above: today's general income is 300 by ISLEMTAR
        // but 50 by ODEMETARIHI, which shows the column a total reads.
        seed::payment(conn(), 2, 0, 50, {{"ODEMETURU", "BAGIS"}, {"ISLEMTAR", earlier}, {"ODEMETARIHI", today},
                                         {"ODEMETIPI", "Banka"}, {"ACIKLAMA", "Kermes"}, {"EVRAKNO", "G-2"}});
        // General expenses.
        seed::debit(conn(), 1, 0, 400, {{"ODEMETURU", "KIRA"}, {"ISLEMTAR", today}, {"ODEMETIPI", "Nakit"},
                                        {"ACIKLAMA", "Ekim kirası"}, {"EVRAKNO", 501}, {"GRUP", "Ev Sahibi"},
                                        {"OZELKOD", "Sabit"}});
        seed::debit(conn(), 2, 0, 100, {{"ODEMETURU", "KIRA"}, {"ISLEMTAR", earlier}, {"ODEMETIPI", "Banka"},
                                        {"ACIKLAMA", "Depo kirası"}, {"EVRAKNO", 502}, {"GRUP", "Depo"}});

        // The last accrual run saw payments 1, 3 and 5 only; payments 2 and 4 came after it.
        accrue(1, 1, "Borç", "AIDAT", "Aylık Aidat", earlier, "Eylül", 1500, 1500, 0, 0);
        // Stands for payment 1. Payment 2 has no such line, so today's fees are 1000 by the
        // accrual but 1500 by the payments.
        accrue(2, 1, "Ödenen", "AIDAT", "Aylık Aidat", today, "Eylül", 1000, 0, 1000, 0);
        accrue(3, 1, "Ödenen", "YEMEK", "Yemek Ücreti", earlier, "Ağustos", 200, 0, 200, 0);
        accrue(4, 2, "Borç", "AIDAT", "Aylık Aidat", earlier, "Eylül", 800, 800, 0, 0);
        accrue(5, 2, "Ödenen", "25", "Gecikme Faizi", earlier, "Eylül", 70, 0, 70, 0);
        // Carries its 12.5 in FAIZ alone. The balance book's interest for the earlier day is 70,
        // so this amount is not part of it.
        accrue(6, 2, "Gecikme Faizi", "AIDAT", "Aylık Aidat", earlier, "Eylül", 0, 0, 0, 12.5);
        conn().commit();
    }

    // Stores the kind in DEKONTNO, whereas the general rows above keep theirs in ODEMETIPI; a
    // payment-kind filter has to look in both.
    void pay(int id, int student, double amount, const char *type, const QDate &date, const char *kind, int receipt)
    {
        seed::payment(conn(), id, student, amount,
                      {{"ODEMETURU", type}, {"ODEMETARIHI", date}, {"DEKONTNO", kind}, {"MAKBUZNO", receipt},
                       {"ACIKLAMA", QStringLiteral("Makbuz %1").arg(receipt)}});
    }

    // The caller repeats the amount in the column it belongs to: debt for a Borç line, paid for an
    // Ödenen line. MAKBUZNO is derived from the line's own id, so it does not lead back to a
    // payment's receipt.
    void accrue(int id, int student, const char *kind, const char *type, const char *name, const QDate &date,
                const char *month, double amount, double debt, double paid, double interest)
    {
        seed::accrual(conn(), id, student,
                      {{"ISLEMTUR", kind}, {"ODEMETURU", type}, {"ODEMEAD", name}, {"ISLEMTARIHI", date}, {"AY", month},
                       {"TUTAR", amount}, {"BORC", debt}, {"ODENEN", paid}, {"FAIZ", interest},
                       {"MAKBUZNO", QString::number(10 + id)}});
    }

    db::Connection &conn() { return db->conn(); }

    // The report's text export, pages joined.
    static QString printedText(const reports::Report &report)
    {
        reports::Document doc(report);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("book.txt"));
        // A failed export yields an empty string and no test failure of its own. Callers therefore
        // need at least one check for text that must be present, as checks for absent text pass on
        // an empty page.
        if (reports::exportDocument(doc, file).status != reports::ExportResult::Status::Written)
            return {};
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The text is a copy, so it outlives the temporary folder, which is removed on return.
        return QString::fromUtf8(f.readAll());
    }

    // Members of derived fixtures are destroyed before this one, so what they hold of the
    // connection goes first.
    std::unique_ptr<testing_support::TestDatabase> db;
};
