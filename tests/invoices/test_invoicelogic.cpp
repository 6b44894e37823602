// "Fatura İşlemi" on a real database: numbering, the two books, the line arithmetic, the
// drop-downs that fill an invoice and deleting an invoice with its lines.
#include "invoices/invoicelogic.h"

#include "db/dberror.h"
#include "db/ids.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <functional>

using invoices::InvoiceLogic;

namespace {

// Drives InvoiceLogic without a window: each test opens one or more screens on a fresh database,
// calls what the user would trigger, then checks the screen's values, the stored rows and the
// recorded messages. The fixture owns the database and a single fake prompt, which all screens of
// a test share, so messages from earlier steps stay in it until cleared. A screen belongs to one
// book, sales or purchase, but both books live in the same FATURA table. Lines are reached through
// the screen's lines() and belong to its current invoice.
class InvoiceTest : public ::testing::Test {
protected:
    void SetUp() override { db = testing_support::TestDatabase::withSchema(); }
    db::Connection &conn() { return db->conn(); }
    int count(const QString &sql) { return conn().scalar(sql).toInt(); }

    std::unique_ptr<InvoiceLogic> screen(const QString &book)
    {
        // The date is fixed before loading, so that new invoices carry 21.12.2026 whatever day the
        // tests run.
        auto logic = std::make_unique<InvoiceLogic>(conn(), prompt, book);
        logic->setToday(QDate(2026, 12, 21));
        logic->load();
        return logic;
    }

    // A student with two payments, one of a type that is not defined (not offered).
    void seedStudentWithPayments()
    {
        seed::paymentType(conn(), 1, "7", "Aidat");
        seed::paymentType(conn(), 2, "9", "Yemek");
        seed::student(conn(), 5,
                      {{"CARIKODU", 105}, {"ADI", "Çağla"}, {"SOYADI", "Işık"}, {"KIRACIADSOYAD", "Ayşe Işık"},
                       {"EVADRESI", QString(60, QChar(u'ş'))}, {"EVILCE", "Kadıköy"}, {"EVIL", "İstanbul"},
                       {"VERGI_NO", "1234567890"}, {"VERGI_DAIRESI", "Kadıköy VD"}, {"TEL1", "0532 111 22 33"},
                       {"EVTEL", "0216 1"}, {"ISTEL", "0216 2"}, {"TCKIMLIKNO", "12345678901"}});
        // The first payment agrees with its price and rate: 1000 + 18 % = 1180. The second does
        // not: 240 + 8 % = 259,20, but 250 is stored. The third has type 77, which has no
        // definition, so payments() must leave it out.
        seed::payment(conn(), 1, 5, 1180.0, {{"ODEMETURU", "7"}, {"FIYATI", 1000.0}, {"KDV", 18}, {"ODEMETARIHI", QDate(2026, 9, 1)}});
        seed::payment(conn(), 2, 5, 250.0, {{"ODEMETURU", "9"}, {"FIYATI", 240.0}, {"KDV", 8}, {"ODEMETARIHI", QDate(2026, 10, 1)}});
        seed::payment(conn(), 3, 5, 99.0, {{"ODEMETURU", "77"}, {"ODEMETARIHI", QDate(2026, 10, 2)}});
        conn().commit();
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    testing_support::FakePrompt prompt;
};

// On an empty book nothing is shown to type into: saving, a student, a line or a payment chosen
// once did nothing without a word, and what the secretary had typed was lost.
TEST_F(InvoiceTest, AnEmptyBookSaysSoInsteadOfDoingNothing)
{
    seedStudentWithPayments();
    auto logic = screen(invoices::purchaseBook());
    ASSERT_FALSE(logic->hasInvoice());
    // The fake prompt records each message as its kind, a colon and the text, so comparing the
    // whole list also catches a wrong kind of message or a second one.
    const QString said = "message: " + InvoiceLogic::noInvoiceMessage();
    const std::function<void()> commands[] = {
        [&] { EXPECT_FALSE(logic->saveInvoice()); },
        [&] { logic->chooseStudent(0); },
        [&] { EXPECT_FALSE(logic->lines().newLine()); },
    };
    for (const auto &command : commands) {
        // Emptied before each command, so that every command has to give the message itself and
        // cannot pass on the one before it.
        prompt.shown.clear();
        command();
        EXPECT_EQ(prompt.shown, QStringList{said});
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATURA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATURADETAY"), 0);
    // Once an invoice is started, they work as before.
    logic->newInvoice();
    logic->chooseStudent(0);
    EXPECT_EQ(logic->value("CARIKOD").toString(), "105");
    prompt.shown.clear();
    EXPECT_TRUE(logic->saveInvoice());
    EXPECT_EQ(prompt.shown, QStringList{"information: " + InvoiceLogic::savedMessage()});
}

TEST_F(InvoiceTest, FirstInvoiceIsOneAndNumbersCountAsNumbers)
{
    auto logic = screen(invoices::salesBook());
    EXPECT_EQ(logic->rowCount(), 0);
    logic->newInvoice();
    EXPECT_EQ(logic->value("SIRA").toInt(), 1);
    EXPECT_EQ(logic->value("TESLIMNO").toString(), "1");
    EXPECT_EQ(logic->value("TIPI").toString(), "Satış Faturası");
    EXPECT_EQ(logic->value("GIDERTIPI").toString(), "Fatura İşlemi");
    EXPECT_EQ(logic->value("FATURATAR").toDate(), QDate(2026, 12, 21));
    EXPECT_EQ(logic->value("TESLIMTAR").toDate(), QDate(2026, 12, 21));
    // A new invoice comes with one empty line, stored.
    EXPECT_EQ(logic->lines().rowCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATURADETAY WHERE SIRA = 1"), 1);

    // Text numbers: "9" is followed by "10", not by a text that sorts after "9"; texts that are
    // no number are passed over.
    conn().execute("UPDATE FATURA SET TESLIMNO = '9' WHERE SIRA = 1");
    // This row is in the other book. Its SIRA still counts, so the next sales invoice gets 3,
    // while its TESLIMNO "A-77" is not a number and leaves "9" as the highest, giving "10".
    seed::row(conn(), "FATURA", {{"SIRA", 2}, {"TIPI", "Alış Faturası"}, {"TESLIMNO", "A-77"}});
    conn().commit();
    logic->newInvoice();
    EXPECT_EQ(logic->value("SIRA").toInt(), 3);
    EXPECT_EQ(logic->value("TESLIMNO").toString(), "10");
    logic->newInvoice();
    EXPECT_EQ(logic->value("TESLIMNO").toString(), "11");
    // Invoices 1, 3 and 4; number 2 belongs to the purchase book and is not shown here.
    EXPECT_EQ(logic->rowCount(), 3);
}

TEST_F(InvoiceTest, InvoiceNumbersAreTakenOneWorkstationAtATime)
{
    // Two workstations on one file.
    db::Connection second;
    second.open(db->params());
    const db::IdScope scope = db::IdScope::textNumber("FATURA", "TESLIMNO");
    // next() holds the numbering for the rest of this connection's transaction, so the number has
    // to be used and committed in that same transaction.
    EXPECT_EQ(conn().ids().next(scope), 1);
    conn().execute("INSERT INTO FATURA (SIRA, TESLIMNO) VALUES (1, '1')");
    // The first one has not committed: the second waits and gives up, rather than taking "1" too.
    second.ids().setLockTimeoutMs(200);
    EXPECT_THROW(second.ids().next(scope), db::DbError);
    // Ends the transaction in which the wait failed. The next call then starts after the first
    // workstation's commit, sees number 1 as taken and returns 2.
    second.rollback();
    conn().commit();
    EXPECT_EQ(second.ids().next(scope), 2);
    second.rollback();
    second.close();
}

TEST_F(InvoiceTest, EachBookShowsOnlyItsOwnInvoices)
{
    auto sales = screen(invoices::salesBook());
    sales->newInvoice();
    sales->newInvoice();
    auto purchases = screen(invoices::purchaseBook());
    purchases->newInvoice();
    EXPECT_EQ(purchases->rowCount(), 1);
    // SIRA runs through both books: the two sales invoices took 1 and 2. Numbering each book
    // separately would give two invoices the same id, and FATURADETAY rows are tied to their
    // invoice by SIRA.
    EXPECT_EQ(purchases->value("SIRA").toInt(), 3);
    // Read again, because these rows were loaded before the purchase invoice existed; only a new
    // load shows that the book filter keeps it out.
    sales->load();
    EXPECT_EQ(sales->rowCount(), 2);
    for (int i = 0; i < sales->rowCount(); ++i)
        EXPECT_EQ(sales->row(i).value("TIPI").toString(), "Satış Faturası");
}

TEST_F(InvoiceTest, LineAmountIsPriceTimesQuantityWithVat)
{
    // An empty price or quantity makes the amount 0, while an empty rate only means no VAT: 100 x
    // 3 = 300. A negative quantity is calculated like any other: 100 x -1 + 18 % = -118.
    struct Case {
        QVariant price, quantity, rate;
        double amount;
    } cases[] = {
        {100.0, 3, 18, 354},
        {100.0, 0, 18, 0},
        {100.0, QVariant(), 18, 0},
        {QVariant(), 3, 18, 0},
        {0.0, 3, 18, 0},
        {100.0, 3, QVariant(), 300},
        {12.5, 2, 8, 27},
        {100.0, -1, 18, -118},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(invoices::lineAmount(c.price, c.quantity, c.rate), c.amount)
            << c.price.toString().toStdString() << " x " << c.quantity.toString().toStdString();

    auto logic = screen(invoices::salesBook());
    logic->newInvoice();
    auto &lines = logic->lines();
    lines.setCell("FIYATI", 100.0);
    lines.setCell("MIKTARI", 3);
    lines.setCell("KDV", 18);
    EXPECT_DOUBLE_EQ(lines.value("TUTARI").toDouble(), 354);
    // The amount is worked out again from price, quantity and rate at every change, not scaled
    // from the previous amount. That is why it returns to 354 after having been 0.
    lines.setCell("MIKTARI", 0);
    EXPECT_DOUBLE_EQ(lines.value("TUTARI").toDouble(), 0);
    lines.setCell("MIKTARI", 3);
    ASSERT_TRUE(logic->saveInvoice());
    EXPECT_EQ(prompt.count("information: Fatura Bilgileri Kayıt Edildi"), 1);
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT TUTARI FROM FATURADETAY WHERE SIRA = 1").toDouble(), 354);
    EXPECT_DOUBLE_EQ(logic->total(), 354);
}

TEST_F(InvoiceTest, TypedCellsAreCheckedBeforeTheyAreStored)
{
    // Both cells take whole numbers that fit an int, with blanks around them allowed. An empty
    // text is not refused and gives a null value. VAT is also limited: 100 passes, 101 and -2 are
    // refused, though both are valid quantities.
    struct Case {
        const char *text;
        QVariant quantity;  // null: refused or empty
        bool quantityRefused;
        QVariant vat;
        bool vatRefused;
    } cases[] = {
        {"3", 3, false, 3, false},
        {" 18 ", 18, false, 18, false},
        {"", {}, false, {}, false},
        {"üç", {}, true, {}, true},
        {"3,5", {}, true, {}, true},
        {"12a", {}, true, {}, true},
        {"100", 100, false, 100, false},
        {"101", 101, false, {}, true},
        {"-2", -2, false, {}, true},
        {"99999999999", {}, true, {}, true},
    };
    for (const Case &c : cases) {
        const invoices::CellValue q = invoices::quantityCell(QString::fromUtf8(c.text));
        EXPECT_EQ(!q.refusal.isEmpty(), c.quantityRefused) << c.text;
        EXPECT_EQ(q.value, c.quantity) << c.text;
        const invoices::CellValue v = invoices::vatCell(QString::fromUtf8(c.text));
        EXPECT_EQ(!v.refusal.isEmpty(), c.vatRefused) << c.text;
        EXPECT_EQ(v.value, c.vat) << c.text;
    }
    EXPECT_TRUE(invoices::vatCell("abc").refusal.startsWith("KDV oranı"));
}

TEST_F(InvoiceTest, StudentAndPaymentFillTheInvoice)
{
    seedStudentWithPayments();
    auto logic = screen(invoices::purchaseBook());
    logic->newInvoice();
    ASSERT_EQ(logic->students().size(), 1);
    logic->chooseStudent(0);
    // Choosing a student only fills the invoice on the screen and leaves it in edit mode;
    // saveInvoice stores it.
    EXPECT_TRUE(logic->isEditing());
    EXPECT_EQ(logic->value("CARIKOD").toString(), "105");
    EXPECT_EQ(logic->value("UNVANI").toString(), "Ayşe Işık");
    EXPECT_EQ(logic->value("AD").toString(), "Çağla");
    EXPECT_EQ(logic->value("SOYAD").toString(), "Işık");
    EXPECT_EQ(logic->value("ISILCE").toString(), "Kadıköy");
    EXPECT_EQ(logic->value("ISIL").toString(), "İstanbul");
    EXPECT_EQ(logic->value("EVCEP").toString(), "0532 111 22 33");
    EXPECT_EQ(logic->value("OZKOD1").toString(), "0216 1");
    EXPECT_EQ(logic->value("OZKOD2").toString(), "0216 2");
    EXPECT_EQ(logic->value("OZKOD3").toString(), "12345678901");
    EXPECT_EQ(logic->value("VERGI_NO").toString(), "1234567890");
    // The home address is longer than the invoice's address line: it is cut, so the invoice saves.
    EXPECT_EQ(logic->value("ISADRES").toString(), QString(40, QChar(u'ş')));
    // The same 60 letters fit here in full; only ISADRES is cut, to 40.
    EXPECT_EQ(logic->value("ADRES").toString(), QString(60, QChar(u'ş')));

    // The payments of the student, those of a defined type, by date.
    ASSERT_EQ(logic->payments().size(), 2);
    EXPECT_EQ(logic->payments()[0].value("TURACIKLAMA").toString(), "Aidat");
    logic->choosePayment(0);
    auto &lines = logic->lines();
    EXPECT_EQ(lines.value("STOKKODU").toString(), "7");
    EXPECT_EQ(lines.value("STOKADI").toString(), "Aidat");
    EXPECT_EQ(lines.value("MIKTARI").toInt(), 1);
    EXPECT_EQ(lines.value("KDV").toInt(), 18);
    EXPECT_DOUBLE_EQ(lines.value("FIYATI").toDouble(), 1000);
    ASSERT_TRUE(logic->saveInvoice());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATURA WHERE CARIKOD = '105' AND ISADRES IS NOT NULL"), 1);

    // The second payment's amount differs from price and rate (240 + 8 % = 259,20): it is kept...
    logic->choosePayment(1);
    EXPECT_DOUBLE_EQ(lines.value("TUTARI").toDouble(), 250);
    ASSERT_TRUE(logic->saveInvoice());
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT TUTARI FROM FATURADETAY WHERE SIRA = 1").toDouble(), 250);
    // ... until the quantity changes.
    lines.setCell("MIKTARI", 2);
    // From here the line follows its own figures again: 2 x 240 = 480, with 8 % VAT 518,40. The
    // payment's 250 is given up.
    EXPECT_DOUBLE_EQ(lines.value("TUTARI").toDouble(), 518.4);
}

TEST_F(InvoiceTest, DeletingAnInvoiceTakesItsLinesAlong)
{
    auto logic = screen(invoices::salesBook());
    logic->newInvoice();
    ASSERT_TRUE(logic->lines().newLine());
    // The added line comes after the empty one that newInvoice created, so invoice 1 now has two
    // lines.
    EXPECT_EQ(logic->lines().currentIndex(), 1);
    logic->lines().setCell("STOKADI", "Kırtasiye");
    ASSERT_TRUE(logic->lines().save());
    logic->newInvoice();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATURADETAY WHERE SIRA = 1"), 2);
    logic->first();
    // Called after moving to another invoice, so that lines() shows the lines of the invoice now
    // current; here the two of invoice 1.
    logic->followCurrent();
    EXPECT_EQ(logic->lines().rowCount(), 2);

    // The question is answered with no once, and nothing may be deleted then. The second
    // deleteRecord goes through without another answer being set.
    prompt.answers = {false};
    EXPECT_FALSE(logic->deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATURADETAY WHERE SIRA = 1"), 2);
    ASSERT_TRUE(logic->deleteRecord());
    logic->followCurrent();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATURA WHERE SIRA = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATURADETAY WHERE SIRA = 1"), 0);
    // With invoice 1 gone, invoice 2 becomes current and the lines have to move on to it;
    // otherwise they would still point at a deleted invoice.
    EXPECT_EQ(logic->lines().invoiceId(), 2);

    // Deleting the last invoice, then adding one: it takes the same id and starts with one empty
    // line, not with lines left behind (as an older database may hold).
    ASSERT_TRUE(logic->deleteRecord());
    // A line without an invoice, under the id that comes next: FATURA is empty, so newInvoice
    // starts at 1 again. The line must not turn up in the new invoice.
    seed::row(conn(), "FATURADETAY", {{"SIRA", 1}, {"STOKADI", "artık satır"}});
    conn().commit();
    logic->newInvoice();
    EXPECT_EQ(logic->value("SIRA").toInt(), 1);
    EXPECT_EQ(logic->lines().rowCount(), 1);
    EXPECT_TRUE(logic->lines().row(0).value("STOKADI").isNull());
}

}  // namespace
