// The student's account window without widgets: opening stores the running balance, the runs,
// the cancelled bulk run, the clearing, the three documents and their e-mail.
#include "accountfixture.h"
#include "messaging/recorder.h"

#include "accrual/run.h"

#include <QRegularExpression>

namespace {

using accrual::account::AccountDocument;
using accrual::account::AccountLogic;
using account_test::AccountFixture;
using account_test::lineWith;

// Exercises AccountLogic and the document functions on a real test database, with a fake prompt in
// place of message boxes. Tests seed a statement, open the account, which recalculates and stores
// the running balance, and then run accruals, clear, print or mail. Results are checked both in
// the logic object and in the TAHAKKUK and DURUM tables, often after a rollback, so that work left
// uncommitted shows up as a difference. The printed documents are compared as plain text, the
// mailed ones as PDF files and recorded command arguments.
class AccountTest : public AccountFixture {
protected:
    // The statement of a monthly accrual to 31 March with a payment of 30 on 10 February, with
    // the engine's own per-row KALAN; the status row as the run writes it.
    void seedStatement()
    {
        const struct {
            int id;
            const char *kind, *type;
            QDate date;
            double tutar, borc, odenen, faiz;
        } rows[] = {
            {1, "Borç", "1", {2026, 1, 5}, 100, 100, 0, 0},
            {2, "Gecikme Faizi", "25", {2026, 1, 31}, 2, 0, 0, 2},
            {3, "Gecikme Faizi", "25", {2026, 2, 28}, 2.04, 0, 0, 2},
            {4, "Ödenen", "1", {2026, 2, 10}, 30, 0, 30, 0},
            {5, "Gecikme Faizi", "25", {2026, 3, 31}, 2.08, 0, 0, 2},
        };
        // An amount of zero is stored as NULL, so a row fills just the column of its own kind.
        auto orNull = [](double v) { return v == 0 ? QVariant() : QVariant(v); };
        for (const auto &r : rows)
            seed::accrual(conn(), r.id, 1,
                          {{"ISLEMTUR", QString::fromUtf8(r.kind)}, {"ODEMETURU", r.type}, {"ISLEMTARIHI", r.date},
                           {"TAHAKKUKTARIH", QDate(2026, 3, 31)}, {"TUTAR", r.tutar}, {"BORC", orNull(r.borc)},
                           {"ODENEN", orNull(r.odenen)}, {"FAIZ", orNull(r.faiz)}, {"KALAN", 102.0},
                           {"ODEMEAD", r.type == QLatin1String("1") ? "Aidat" : "Gecikme Faizi"}, {"PARABIRIMI", "TL"},
                           {"MAKBUZNO", r.odenen > 0 ? QVariant("17") : QVariant()}});
        seed::status(conn(), 1, 1, {{"TAHAKKUK TARIHI", QDate(2026, 3, 31)}, {"BORC", 100.0}, {"ALACAK", 30.0},
                                    {"FAIZ", 6.0}, {"TOPLAM", 76.0}});
        conn().commit();
    }
    // Reads the table and not the logic's model, in SIRAKOD order. For the seeded statement this
    // differs from the date order in which the balance is added up.
    QList<double> storedBalances()
    {
        QList<double> out;
        for (const QVariantMap &r : ledger::readRows(conn(), "SELECT KALAN FROM TAHAKKUK WHERE KARTID = 1 ORDER BY SIRAKOD"))
            out << r.value("KALAN").toDouble();
        return out;
    }
    // Puts the rows of both tables into one list in a fixed order, so that two snapshots can be
    // compared with ==. The amounts, balances and dates are included, so a row rewritten under the
    // same number still shows.
    ledger::Rows snapshot()
    {
        return ledger::readRows(conn(), "SELECT T.SIRAKOD, T.KARTID, T.TUTAR, T.KALAN, T.ISLEMTARIHI FROM TAHAKKUK T "
                                        "ORDER BY T.SIRAKOD")
            + ledger::readRows(conn(), "SELECT SIRA, KARTID, TOPLAM FROM DURUM ORDER BY SIRA");
    }
};

TEST_F(AccountTest, OpeningPutsTodayAndStoresTheRunningBalance)
{
    seedStatement();
    AccountLogic logic(conn(), session, prompt);
    // The date is passed in, so the result does not depend on the day the test runs.
    ASSERT_TRUE(logic.open(QDate(2026, 4, 2)));
    EXPECT_EQ(logic.accrualDate(), QDate(2026, 4, 2));
    // By SIRAKOD; in statement order they run 100, 102, 72, 74, 76.
    EXPECT_EQ(storedBalances(), (QList<double>{100, 102, 74, 72, 76}));
    EXPECT_EQ(logic.student().value("ADI").toString(), "Çınar");
    EXPECT_EQ(logic.statusTotal(), std::optional<double>(76));
    EXPECT_EQ(logic.statement().rowCount(), 5);
    EXPECT_DOUBLE_EQ(logic.statementSums().value("FAIZ").toDouble(), 6);
    // Stored, not only shown: another workstation reads the same balance.
    conn().rollback();
    EXPECT_EQ(storedBalances(), (QList<double>{100, 102, 74, 72, 76}));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Three ways of having no student: no text, text that is not a number, and a number without a
// card. Each gets a fresh prompt, so the comparison also proves that one message is shown and no
// more.
TEST_F(AccountTest, OpeningWithoutAStudentSaysSo)
{
    for (const char *id : {"", "abc", "99"}) {
        session.CurrentStudentId = QString::fromLatin1(id);
        testing_support::FakePrompt p;
        AccountLogic logic(conn(), session, p);
        EXPECT_FALSE(logic.open()) << id;
        EXPECT_EQ(p.shown, QStringList{"message: " + accrual::account::noStudentMessage()}) << id;
    }
}

// Run to 31 March without a payment, the debit of 100 gains interest of 2 in each of three months:
// four rows with the balances 100, 102, 104 and 106.
TEST_F(AccountTest, SingleRunWritesTheStatementAndAMissingDateDeletesNothing)
{
    AccountLogic logic(conn(), session, prompt);
    ASSERT_TRUE(logic.open(QDate(2026, 3, 31)));
    ASSERT_TRUE(logic.runSingle());
    EXPECT_EQ(logic.statement().rowCount(), 4);
    EXPECT_EQ(logic.statusTotal(), std::optional<double>(106));
    EXPECT_EQ(storedBalances(), (QList<double>{100, 102, 104, 106}));
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join('\n').toStdString();

    // A run replaces the existing statement, so the date has to be checked before anything is
    // deleted. Both kinds of run must refuse, which makes two messages, and the four rows and the
    // status row must still be there.
    logic.setAccrualDate(QDate());
    EXPECT_FALSE(logic.runSingle());
    EXPECT_FALSE(logic.runBulk().done);
    EXPECT_EQ(prompt.count("message: " + accrual::invalidDateMessage()), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAHAKKUK"), 4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DURUM"), 1);
}

// A cancel after the first student rolls the whole run back: the deletion of every statement
// and the rows already rewritten.
TEST_F(AccountTest, CancelledBulkRunLeavesThePreviousStatementsIntact)
{
    AccountLogic logic(conn(), session, prompt);
    ASSERT_TRUE(logic.open(QDate(2026, 3, 31)));
    ASSERT_TRUE(logic.runSingle());
    // A second student with a debit, so that the bulk run has someone left when it is cancelled
    // after the first.
    seed::debit(conn(), 2, 2, 50.0, {{"ISLEMTAR", QDate(2026, 2, 1)}, {"ODEMETURU", "1"}, {"ORAN", 2}});
    conn().commit();
    // Taken after the commit, so it holds exactly the state a rollback must return to.
    const ledger::Rows before = snapshot();

    // A later date than the single run had. The rewritten rows would differ from the old ones, so
    // any that survived the cancel would show in the snapshot.
    logic.setAccrualDate(QDate(2026, 4, 30));
    QList<QPair<int, int>> progress;
    // The cancel callback looks at the progress list and says yes once it has two entries: 0 of 2
    // before the start and 1 of 2 after the first student. The second student is never reported as
    // done.
    const accrual::account::BulkResult cancelled =
        logic.runBulk([&](int done, int total) { progress << qMakePair(done, total); }, [&] { return progress.size() >= 2; });
    EXPECT_FALSE(cancelled.done);
    EXPECT_TRUE(cancelled.summary.cancelled);
    EXPECT_EQ(progress, (QList<QPair<int, int>>{{0, 2}, {1, 2}}));
    EXPECT_TRUE(prompt.shown.last().startsWith("message: Toplu tahakkuk iptal edildi")) << prompt.shown.last().toStdString();
    EXPECT_EQ(snapshot(), before);
    // The open account still shows the total from before the run, 106, like the table.
    EXPECT_EQ(logic.statusTotal(), std::optional<double>(106));

    // Without callbacks the run goes through to the end. It also shows that the cancelled run left
    // nothing behind that blocks the next.
    const accrual::account::BulkResult done = logic.runBulk();
    EXPECT_TRUE(done.done);
    EXPECT_EQ(done.summary.students, 2);
    EXPECT_EQ(prompt.shown.last(), QStringLiteral("information: Toplu tahakkuk tamamlandı: 2 öğrenci, %1 tahakkuk satırı.")
                                       .arg(scalar("SELECT COUNT(*) FROM TAHAKKUK")));
    // The counterpart of the equality above: this date does change the rows, so an unchanged
    // snapshot after the cancel was no accident.
    EXPECT_NE(snapshot(), before);
}

// "Temizle" is a unit of work of its own: committed at once, not left for a later commit.
TEST_F(AccountTest, ClearingDeletesEveryStatementForGoodAndKeepsTheStatus)
{
    seedStatement();
    // A row of a student who is not open, because clearing covers all statements and not just the
    // one on the screen.
    seed::accrual(conn(), 9, 2, {{"ISLEMTUR", "Borç"}, {"ODEMETURU", "1"}, {"ISLEMTARIHI", QDate(2026, 1, 1)}});
    conn().commit();
    AccountLogic logic(conn(), session, prompt);
    ASSERT_TRUE(logic.open());
    logic.clear();
    EXPECT_EQ(logic.statement().rowCount(), 0);
    // If the deletion were still pending, this would bring the rows back and the count below would
    // not be 0.
    conn().rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAHAKKUK"), 0);
    // The status row stays with its 76 although the statement it sums up is gone.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DURUM"), 1);
    EXPECT_EQ(logic.statusTotal(), std::optional<double>(76));
}

// The grid's "Kalan" column shows TUTAR (a month-walk row's 2,04); the printed "Kalan" is the
// running balance, and the totals close the lines above them.
TEST_F(AccountTest, StatementPrintsTheRunningBalanceAndItsTotals)
{
    seedStatement();
    AccountLogic logic(conn(), session, prompt);
    ASSERT_TRUE(logic.open());
    const int tutar = logic.statement().columnIndex("TUTAR");
    // Rows count from 0 in date order, so row 3 is the interest of 28 February, behind the payment
    // of 10 February.
    EXPECT_DOUBLE_EQ(logic.statement().value(3, tutar).toDouble(), 2.04);

    const QString text = printed(AccountDocument::Statement);
    // Interest of 2,00 and the balance after it, 72 + 2 = 74; the 2,04 of the grid is not printed
    // at the end of the line.
    EXPECT_TRUE(lineWith(text, "28.02.2026").endsWith("2,00 74,00 TL")) << lineWith(text, "28.02.2026").toStdString();
    EXPECT_TRUE(lineWith(text, "10.02.2026").contains("Ödenen 17 1 Aidat")) << lineWith(text, "10.02.2026").toStdString();
    // Each entry finds a printed line by some text in it and checks how that line ends. This
    // covers the right-hand column of the heading as well as the amounts of the totals.
    const struct {
        const char *line, *ends;
    } expected[] = {
        {"Papatya Anaokulu", "Tarih : 02.04.2026"},
        {"Ad Soyad / Veli Ad Soyad", ": Çınar Öztürk / Mehmet Öztürk"},
        {"Öğrenci No", "Sınıf : Papatya Sınıfı"},
        {"Tahakkuk Tarihi", "Grubu : Sabahçı"},
        {"Toplam Borç", "100,00"},
        {"Toplam Ödenen", "30,00"},
        {"Toplam Gecikme Faizi", "6,00"},
        {"Yönetim Kurulu", "Yönetim Kurulu"},
        {"Ayşe Yılmaz", "Ayşe Yılmaz"},
    };
    for (const auto &e : expected)
        EXPECT_TRUE(lineWith(text, QString::fromUtf8(e.line)).endsWith(QString::fromUtf8(e.ends)))
            << e.line << ": " << lineWith(text, QString::fromUtf8(e.line)).toStdString();
    // "Kalan" is also a column heading, so looking for the word alone could find the wrong line.
    // The pattern asks for a line that holds just the label and the amount.
    EXPECT_TRUE(text.contains(QRegularExpression("\\n\\s*Kalan\\s+76,00\\s*\\n"))) << text.toStdString();
}

// A row whose payment type has no TURTANIM row is left out of the lines and of the debit and
// paid totals; its interest is still in "Toplam Gecikme Faizi", as in the status row.
TEST_F(AccountTest, StatementLeavesUndefinedTypesOutButKeepsTheirInterest)
{
    seedStatement();
    // No type 99 is defined, so this debit of 1000 must not appear. Removing type 25 as well takes
    // the definition away from the three interest rows.
    seed::accrual(conn(), 6, 1, {{"ISLEMTUR", "Borç"}, {"ODEMETURU", "99"}, {"ISLEMTARIHI", QDate(2026, 1, 15)},
                                 {"TUTAR", 1000.0}, {"BORC", 1000.0}});
    conn().execute("DELETE FROM TURTANIM WHERE TURAD = '25'");
    conn().commit();
    const QString text = printed(AccountDocument::Statement);
    // An empty result from lineWith means that no printed line contains the date.
    EXPECT_TRUE(lineWith(text, "15.01.2026").isEmpty());
    EXPECT_TRUE(lineWith(text, "31.01.2026").isEmpty());
    // The leading space matters: with the undefined debit counted in, the total would be 1.100,00,
    // which also ends in 100,00 but has no space before it.
    EXPECT_TRUE(lineWith(text, "Toplam Borç").endsWith(" 100,00")) << text.toStdString();
    EXPECT_TRUE(lineWith(text, "Toplam Ödenen").endsWith(" 30,00"));
    // The three interest lines are gone from the print, yet their 3 x 2 is still charged.
    EXPECT_TRUE(lineWith(text, "Toplam Gecikme Faizi").endsWith(" 6,00"));
}

TEST_F(AccountTest, LetterStatesTheStatusAmountsAndPrintsEachLineOnce)
{
    seedStatement();
    // An older status row: the letter takes the latest and does not repeat the lines for it.
    seed::status(conn(), 7, 1, {{"BORC", 1.0}, {"ALACAK", 0.0}, {"FAIZ", 0.0}, {"TOPLAM", 1.0}});
    // Renumbered from 7 to 0 so that it sorts before the seeded status row, whose number is 1. The
    // latest row is then the one with 76, and the one with 1 must not be used.
    conn().execute("UPDATE DURUM SET SIRA = 0 WHERE SIRA = 7");
    conn().commit();
    const QString text = printed(AccountDocument::Letter);
    // Collapses line breaks and runs of spaces, so a long sentence matches wherever the page wraps
    // it.
    const QString flat = text.simplified();
    // The amounts in the sentence come from the status row: 100 - 30 = 70 of dues and 6 of
    // interest, 76 together.
    for (const char *part :
         {"İHTAR İKAZ YAZISI", "İHTAR EDEN : Papatya Anaokulu", "ÖĞRENCİ NO / SINIF : 101 / Papatya Sınıfı",
          "GRUBU : Sabahçı", "MUHATAP : Çınar Öztürk / Mehmet Öztürk", "KONU : Ödemelerin geciktirilmesi.",
          "Yönetim kurulumuzun hesaplarınız üzerinde yaptığı inceleme sonucunda 02.04.2026 tarihi itibari ile 70,00 TL "
          "aidat, 6,00 TL gecikme cezası olmak üzere toplam 76,00 TL Borcunuz olduğu tespit edilmiştir",
          "Bu tebligatın tebellüğ tarihinden itibaren 10 gün içerisinde borcunuzu ödemenizi aksi halde Kat Maliki "
          "Kanunun 18. ve 20. maddeleri uyarınca avukatımız tarafından icra işleminin başlatılacağını ihtar ederiz.",
          "İş bu ihtarnamenin bir nüshasının ilgiliye tebliğini,bir nüshasının dairenizde saklanmasını ve bir "
          "nüshasınında tebliğ şerhini havi olarak tarafımıza iadesini rica ederiz.",
          "Toplam Borcunuz : 76,00", "İHTAR EDENLER", "Ayşe Yılmaz"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // With two status rows for one student, a plain join would print each statement line twice.
    EXPECT_EQ(text.count("05.01.2026"), 1);
    EXPECT_TRUE(lineWith(text, "31.03.2026").endsWith("2,00 76,00 TL")) << lineWith(text, "31.03.2026").toStdString();
}

// The plan lists the debits beside the payments, each with its sum; what was paid is what it
// lists, the interest what the statement charged.
TEST_F(AccountTest, PaymentPlanPutsDebitsBesidePaymentsWithTheirSums)
{
    seedStatement();
    // Of these two debits only the 200 has a defined type. Together with the 100 of 5 January the
    // plan adds up to 300, and the 500 is left out.
    seed::debit(conn(), 2, 1, 200.0, {{"ISLEMTAR", QDate(2026, 2, 5)}, {"ODEMETURU", "1"}, {"PARABIRIMI", "TL"}});
    seed::debit(conn(), 3, 1, 500.0, {{"ISLEMTAR", QDate(2026, 2, 6)}, {"ODEMETURU", "99"}});
    seed::payment(conn(), 1, 1, 30.0, {{"ODEMETARIHI", QDate(2026, 2, 10)}, {"ODEMETURU", "1"}, {"DEKONTNO", "Nakit"},
                                       {"PARABIRIMI", "TL"}});
    conn().commit();
    const QString text = printed(AccountDocument::Plan);
    const QString first = lineWith(text, "05.01.2026");
    // Anchored at both ends, so the line holds the first debit and the first payment and nothing
    // else. They share it by position, not by date: 5 January stands beside 10 February.
    EXPECT_TRUE(first.contains(QRegularExpression("^05\\.01\\.2026 Borç Aidat 100,00 TL 10\\.02\\.2026 Ödenen Aidat "
                                                  "Nakit 30,00 TL$")))
        << first.toStdString();
    EXPECT_TRUE(lineWith(text, "05.02.2026").endsWith("200,00 TL")) << text.toStdString();
    EXPECT_TRUE(lineWith(text, "06.02.2026").isEmpty());
    // The sum line closes both halves, so the label appears twice, each time with the sum of its
    // own side.
    EXPECT_EQ(lineWith(text, "300,00"), "Toplam 300,00 Toplam 30,00") << text.toStdString();
    // The balance joins the plan's own sums with the interest of the statement: 300 - 30 + 6 =
    // 276.
    const struct {
        const char *line, *ends;
    } totals[] = {{"Toplam Borç", " 300,00"}, {"Toplam Ödenen", " 30,00"}, {"Toplam Gecikme Faizi", " 6,00"}, {"Kalan", " 276,00"}};
    for (const auto &t : totals)
        EXPECT_TRUE(lineWith(text, QString::fromUtf8(t.line)).endsWith(QString::fromUtf8(t.ends))) << t.line;
    for (const char *part : {"ÖDEME RAPORU", "ÖDEME PLANI", "YAPILAN ÖDEMELER", "Veli Ad Soyad : Mehmet Öztürk",
                             "E Mail : veli.ozturk@example.com"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(part))) << part;
}

TEST_F(AccountTest, EveryStudentPrintsOnPagesOfItsOwnAndNothingIsSaidOnce)
{
    seedStatement();
    seed::accrual(conn(), 8, 2, {{"ISLEMTUR", "Borç"}, {"ODEMETURU", "1"}, {"ISLEMTARIHI", QDate(2026, 1, 1)},
                                 {"TUTAR", 40.0}, {"BORC", 40.0}});
    seed::status(conn(), 2, 2, {{"BORC", 40.0}, {"ALACAK", 0.0}, {"FAIZ", 0.0}, {"TOPLAM", 40.0}});
    // The third student has a card but no statement or status, so there is nothing to print for
    // them in any of the documents.
    seed::student(conn(), 3, {{"CARIKODU", 103}, {"ADI", "Cem"}, {"KOOPID", "1"}});
    conn().commit();
    for (const AccountDocument d : {AccountDocument::Statement, AccountDocument::Letter}) {
        // No student number means the whole school. Two form feeds are expected for the two
        // students with statements, and the first student's page comes first.
        const QString all = printed(d, std::nullopt);
        EXPECT_EQ(all.count('\f'), 2) << int(d);
        EXPECT_LT(all.indexOf("Çınar"), all.indexOf("İlker")) << int(d);
        EXPECT_FALSE(all.contains("Cem")) << int(d);
    }
    reports::BuildResult::Status status;
    // Asked for by number, the student without rows gives the status Nothing and empty text, where
    // the run over everyone passes over them silently.
    for (const AccountDocument d : {AccountDocument::Statement, AccountDocument::Letter, AccountDocument::Plan}) {
        EXPECT_TRUE(printed(d, 3, &status).isEmpty());
        EXPECT_EQ(status, reports::BuildResult::Status::Nothing) << int(d);
    }
    const reports::BuildResult none = accrual::account::buildDocument(context(), AccountDocument::Statement, 3);
    EXPECT_EQ(none.message, accrual::account::nothingToPrintMessage());
}

// The whole document goes as one PDF: a statement of several pages is not cut to its first.
TEST_F(AccountTest, EachDocumentIsMailedWholeAsOnePdfWithItsSubjectAndBody)
{
    seedStatement();
    // Enough extra lines to carry the statement over several pages; otherwise a file cut after its
    // first page would look complete.
    for (int i = 0; i < 150; ++i)
        seed::accrual(conn(), 100 + i, 1, {{"ISLEMTUR", "Borç"}, {"ODEMETURU", "1"}, {"ISLEMTARIHI", QDate(2026, 3, 1)},
                                           {"TUTAR", 10.0}, {"BORC", 10.0}});
    // The plan lists payments from their own table, so it gets one here as well.
    seed::payment(conn(), 1, 1, 30.0, {{"ODEMETARIHI", QDate(2026, 2, 10)}, {"ODEMETURU", "1"}});
    conn().commit();
    // The subject of the letter ends in a space, which is part of the expected argument and must
    // not be trimmed.
    const struct {
        AccountDocument document;
        const char *file, *subject, *body;
    } cases[] = {
        {AccountDocument::Statement, "CariHesap.pdf", "Cari Hesap Ekstresi", "Papatya Anaokulu Cari Hesap Ekstreniz Ektedir. Bilginize"},
        {AccountDocument::Letter, "IHTARIKAZ.pdf", "İhtar İkaz Yazısı ", "Papatya Anaokulu İhtar İkaz Yazınız Ektedir. Bilginize"},
        {AccountDocument::Plan, "odeme.pdf", "Ödeme Planı Listeniz", "Papatya Anaokulu Ödeme Planı Listeniz Ektedir. Bilginize"},
    };
    for (const auto &c : cases) {
        // A new recorder for each document, so the arguments read below cannot be those of the
        // previous one.
        testing_support::RecordingMailCommand mail;
        const accrual::account::DocumentMail sent =
            accrual::account::mailDocument(context(), c.document, 1, mail.command());
        EXPECT_TRUE(sent.handedOff) << sent.message.toStdString();
        const QString pdf = db->dir() + "/" + c.file;
        EXPECT_EQ(sent.file, pdf);
        // Compared as a list, which fixes the order too: options first, recipient last. Subject
        // and body are single arguments, so their spaces need no quoting.
        EXPECT_EQ(mail.arguments(), (QStringList{"--utf8", "--subject", QString::fromUtf8(c.subject), "--body",
                                                 QString::fromUtf8(c.body), "--attach", pdf, "veli.ozturk@example.com"}));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF")) << c.file;
        // Built again straight from the data to learn how many pages the file ought to have.
        reports::BuildResult built = accrual::account::buildDocument(context(), c.document, 1);
        reports::Document doc(*built.report);
        // Counts the page objects in the raw file. The last part of the pattern keeps out "/Type
        // /Pages", the parent node, which would add one. Latin-1 turns each byte into one
        // character, so the binary parts do no harm.
        const int pages = int(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")));
        EXPECT_EQ(pages, doc.pageCount()) << c.file;
        // Equal page counts prove something about the whole document only if there is more than
        // one page.
        if (c.document == AccountDocument::Statement) {
            EXPECT_GT(pages, 1);
        }
    }
}

// Through the screen: a student without an e-mail address, or a mail program that is not there,
// is told, with the place of the file that stays on disk.
TEST_F(AccountTest, AMailThatCannotGoIsToldWithTheFileLeftOnDisk)
{
    seedStatement();
    // The second student needs a statement, or the attempt would end with nothing to print before
    // the recipient is looked at.
    seed::accrual(conn(), 8, 2, {{"ISLEMTUR", "Borç"}, {"ODEMETURU", "1"}, {"ISLEMTARIHI", QDate(2026, 1, 1)},
                                 {"TUTAR", 40.0}, {"BORC", 40.0}});
    conn().commit();
    testing_support::RecordingMailCommand mail;
    // Each case breaks one thing: the first has a working command but no recipient, the second a
    // recipient but a program path that does not exist.
    const struct {
        const char *student;
        QString command;
        const char *says;
    } cases[] = {
        {"2", mail.command(), "alıcısı yok"},
        {"1", QStringLiteral("/yok/posta-programi"), "bulunamadı"},
    };
    for (const auto &c : cases) {
        session.CurrentStudentId = QString::fromLatin1(c.student);
        testing_support::FakePrompt p;
        // Created anew for each case, because the student is taken from the session when the
        // account is opened.
        AccountLogic logic(conn(), session, p);
        ASSERT_TRUE(logic.open());
        EXPECT_FALSE(logic.mail(AccountDocument::Statement, context(), c.command));
        // One message in all, which also means that opening the account said nothing.
        ASSERT_EQ(p.shown.size(), 1);
        EXPECT_TRUE(p.shown[0].startsWith("error: ")) << p.shown[0].toStdString();
        EXPECT_TRUE(p.shown[0].contains(QString::fromUtf8(c.says))) << p.shown[0].toStdString();
        EXPECT_TRUE(p.shown[0].contains("Belge diskte kaldı: " + db->dir() + "/CariHesap.pdf")) << p.shown[0].toStdString();
        EXPECT_TRUE(QFile::exists(db->dir() + "/CariHesap.pdf"));
        // Both cases write the same file name; without the removal the second could pass on the
        // file of the first.
        QFile::remove(db->dir() + "/CariHesap.pdf");
    }
    // The recorder belongs to the case without a recipient, so that mail was stopped before the
    // program was started.
    EXPECT_FALSE(mail.ran());
}

}  // namespace
