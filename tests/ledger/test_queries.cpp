// The named queries over a real database: the accrual's accounts and statements, student
// lookups, payment types and the prints' rows.
#include "fixture.h"

#include "db/dberror.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "ledger/accounts.h"
#include "ledger/rows.h"
#include "ledger/money.h"
#include "ledger/paymenttypes.h"
#include "ledger/rules.h"
#include "ledger/statements.h"
#include "ledger/students.h"

#include <functional>

using ledger_tests::LedgerFixture;

namespace {

// Keeps the order of the rows, so one comparison checks both which rows came and how they are
// sorted. A missing or NULL column reads as 0.
QList<qint64> idsOf(const ledger::Rows &rows, const QString &column)
{
    QList<qint64> out;
    for (const QVariantMap &r : rows)
        out << r.value(column).toLongLong();
    return out;
}

class AccountsTest : public LedgerFixture {};

TEST_F(AccountsTest, EachCardOnceWithItsOwnRowsAndEmptyColumnsKeptEmpty)
{
    // Card 2 is added before card 1 and again under a second school; the accounts must still come
    // out as 1, 2, with card 2 once.
    addCard(2, "1", "Ada");
    // The text in OZEL_KODU2 is what makes the account exempt from interest.
    addCard(1, "1", "Can", "NORMAL", "Faiz İşlemesin");
    addCard(2, "2", "Ada'nın adaşı");  // the same id in another school
    addDebit(1, 2, QDate(2025, 1, 15), 100.0, "1");
    addDebit(2, 2, QVariant(), QVariant(), "");
    addDebit(3, 0, QDate(2025, 1, 1), 999.0, "1");           // a general row: no card 0
    addDebit(4, QVariant(), QDate(2025, 1, 1), 999.0, "1");  // no student at all
    addPayment(1, 1, QDate(2025, 2, 1), 50.0, QVariant());
    addPayment(2, 3, QDate(2025, 2, 1), 999.0, "1");         // no card 3

    const std::vector<ledger::StudentAccount> all = ledger::readAccounts(conn());
    // Two accounts from three cards: the rows of card 0, of no card and of the unknown card 3
    // create no account of their own.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].SIRA, 1);
    EXPECT_EQ(all[1].SIRA, 2);
    EXPECT_TRUE(all[0].exempt);
    EXPECT_FALSE(all[1].exempt);
    EXPECT_TRUE(all[0].debits.empty());
    ASSERT_EQ(all[0].payments.size(), 1u);
    EXPECT_FALSE(all[0].payments[0].ODEMETURU.has_value());
    ASSERT_EQ(all[1].debits.size(), 2u);
    // The order of the debits is not part of the check, so the empty one is picked by its SIRA.
    const ledger::BorcRow &empty = all[1].debits[0].SIRA == 2 ? all[1].debits[0] : all[1].debits[1];
    EXPECT_FALSE(empty.TUTAR.has_value());         // NULL, not 0
    EXPECT_FALSE(empty.ISLEMTAR.isValid());
    EXPECT_EQ(empty.ODEMETURU, QString());         // '' stays a text
    EXPECT_TRUE(all[1].payments.empty());

    // With an id, the same reader gives that one account with all its debits; an unknown id gives
    // an empty list, not an error.
    const std::vector<ledger::StudentAccount> one = ledger::readAccounts(conn(), 2);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].debits.size(), 2u);
    EXPECT_TRUE(ledger::readAccounts(conn(), 42).empty());
}

class StatementsTest : public LedgerFixture {
protected:
    // A statement row as the accrual writes it, with only what the balance reads.
    static ledger::TahakkukRow line(qint64 student, const QDate &date, const QString &type, const ledger::Amount &debit,
                                    const ledger::Amount &paid, const ledger::Amount &interest = {})
    {
        ledger::TahakkukRow r;
        r.KARTID = student;
        r.ISLEMTARIHI = date;
        // The kind follows from whether a debit is given, so an interest row made here also
        // carries PaymentKind; the balance must take its amount from FAIZ.
        r.ISLEMTUR = debit ? ledger::DebitKind : ledger::PaymentKind;
        r.ODEMETURU = type;
        r.BORC = debit;
        r.ODENEN = paid;
        r.FAIZ = interest;
        return r;
    }
    // Listed by SIRAKOD, the order of writing, not by statement order; expected values have to be
    // arranged the same way.
    QList<double> balances(qint64 student)
    {
        QList<double> out;
        db::Query q(conn(), "SELECT KALAN FROM TAHAKKUK WHERE KARTID = :K ORDER BY SIRAKOD");
        q.bind("K", student).exec();
        while (q.next())
            out << q.value(0).toDouble();
        return out;
    }
};

TEST_F(StatementsTest, WriterNumbersAfterTheLargestAndBalanceFollowsStatementOrder)
{
    // These rows belong to student 9, yet they set the start for student 1: numbers run over the
    // whole table, so the next SIRAKOD is 41 and the next DURUM SIRA is 8.
    seed::accrual(conn(), 40, 9, {{"BORC", 5}, {"KALAN", 5}});
    seed::status(conn(), 7, 9, {{"BORC", 5}});
    {
        // The writes form one unit of work, committed before anything is read back.
        db::UnitOfWork work(conn());
        ledger::StatementWriter w(conn());
        // Written out of order: the balance must follow date, type, paid amount, then SIRAKOD.
        w.write(line(1, QDate(2025, 3, 1), "1", 300.0, {}));                 // 41
        w.write(line(1, QDate(2025, 1, 1), "1", 100.0, {}));                 // 42
        w.write(line(1, QDate(2025, 1, 1), "1", {}, 60.0));                  // 43: same day and type, paid after
        w.write(line(1, QDate(2025, 1, 1), "1", {}, {}, 2.5));               // 44: interest, nothing paid: first
        w.write(line(1, QDate(2025, 1, 1), "1", 10.0, {}));                  // 45: ties 42 and 44, written later
        ledger::DurumRow status;
        status.KARTID = 1;
        // 300 + 100 + 10, the three debits written above.
        status.BORC = 410;
        w.write(status);
        work.commit();
    }
    // The inner ORDER BY fixes the order in which LIST joins the numbers, so the text can be
    // compared.
    EXPECT_EQ(conn().scalar("SELECT LIST(SIRAKOD) FROM (SELECT SIRAKOD FROM TAHAKKUK WHERE KARTID = 1 ORDER BY SIRAKOD)")
                  .toString(),
              "41,42,43,44,45");
    EXPECT_EQ(conn().scalar("SELECT SIRA FROM DURUM WHERE KARTID = 1").toInt(), 8);

    // In statement order the balance goes 100, 102.5, 112.5, 52.5, 352.5. Rows 42, 44 and 45 share
    // day and type and have no paid amount, so SIRAKOD decides between them; row 43 with 60 paid
    // comes after them.
    ledger::updateRunningBalance(conn(), 1);
    // Order: 42 (100), 44 (+2.5), 45 (+10), 43 (-60), 41 (+300); listed here by SIRAKOD.
    EXPECT_EQ(balances(1), QList<double>({352.5, 100.0, 52.5, 102.5, 112.5}));
    EXPECT_EQ(balances(9), QList<double>({5.0}));  // another student untouched

    // The balance needed no payment type, but the printed rows do: the same five rows appear once
    // code "1" is defined.
    const ledger::Rows rows = ledger::statementRows(conn(), 1);
    EXPECT_TRUE(rows.isEmpty());  // type "1" is not defined yet
    addType(1, "1", "Aidat");
    addType(2, "1", "Aidat (eski)");  // a code defined twice must not double the rows
    EXPECT_EQ(idsOf(ledger::statementRows(conn(), 1), "SIRAKOD"), QList<qint64>({42, 44, 45, 43, 41}));
}

TEST_F(StatementsTest, DeletingOneStudentsAccrualLeavesTheOthers)
{
    for (int k : {1, 2}) {
        seed::accrual(conn(), k, k);
        seed::status(conn(), k, k);
    }
    // With an id, the rows of that student go from both TAHAKKUK and DURUM.
    ledger::deleteAccrual(conn(), 1);
    EXPECT_EQ(conn().scalar("SELECT LIST(KARTID) FROM TAHAKKUK").toString(), "2");
    EXPECT_EQ(conn().scalar("SELECT LIST(KARTID) FROM DURUM").toString(), "2");
    // deleteStatements returns the number of rows removed and clears TAHAKKUK alone; the status
    // row stays until deleteAccrual is called without an id.
    EXPECT_EQ(ledger::deleteStatements(conn()), 1);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM DURUM").toInt(), 1);
    ledger::deleteAccrual(conn());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM DURUM").toInt(), 0);
}

class StatementSearchTest : public LedgerFixture {
protected:
    void SetUp() override
    {
        // The base SetUp creates the database that conn() dereferences, so it has to run first.
        LedgerFixture::SetUp();
        // Ids and student numbers run in opposite directions (id 1 has number 20, id 2 has number
        // 10), so a sort or filter that used the id in place of the number would show.
        seed::student(conn(), 1, {{"KOOPID", "1"}, {"CARIKODU", 20}, {"ADI", "Çağla"}, {"SOYADI", "Yılmaz"},
                                  {"UNVANI", "Elif"}, {"GRUBU", "Papatya"}, {"ISLEM", "NORMAL"}});
        seed::student(conn(), 2, {{"KOOPID", "1"}, {"CARIKODU", 10}, {"ADI", "Deniz"}, {"SOYADI", "Kaya"},
                                  {"UNVANI", "Elif"}, {"GRUBU", "Lale"}, {"ISLEM", "AYRILDI"}});
        // Dates, users and kinds are mixed so that the sort choices give different orders and a
        // filter leaves a recognisable set of rows.
        const struct {
            int sirakod, student;
            QDate date;
            const char *kind, *month, *user, *currency;
            double debit, paid;
        } rows[] = {
            {1, 1, QDate(2025, 2, 1), "Borç", "Şubat", "ayse", "TL", 100, 0},
            {2, 1, QDate(2025, 1, 1), "Ödenen", "Ocak", "mehmet", "TL", 0, 40},
            {3, 2, QDate(2025, 1, 1), "Borç", "Ocak", "ayse.k", "$", 70, 0},
            {4, 2, QDate(2025, 3, 1), "Gecikme Faizi", "Mart", "ayse", "TL", 0, 0},
            {5, 9, QDate(2025, 1, 1), "Borç", "Ocak", "ayse", "TL", 5, 0},  // no card: not listed
        };
        for (const auto &r : rows)
            seed::accrual(conn(), r.sirakod, r.student,
                          {{"ISLEMTARIHI", r.date}, {"ISLEMTUR", r.kind}, {"AY", r.month}, {"KULLANICI", r.user},
                           {"PARABIRIMI", r.currency}, {"BORC", r.debit}, {"ODENEN", r.paid}});
    }
    // Runs the search as its callers do: the select and its order come as separate texts, and the
    // values are bound from params.
    QList<qint64> found(const ledger::StatementSearch &search, ledger::StatementSort sort)
    {
        QString error;
        const auto select = ledger::statementSearch(search, sort, &error);
        EXPECT_TRUE(select.has_value()) << error.toStdString();
        // EXPECT_TRUE does not stop the function, and an empty optional must not be dereferenced;
        // a refused search returns no rows, with the error already reported.
        if (!select)
            return {};
        db::Query q(conn(), select->select + " ORDER BY " + select->orderBy);
        q.bindAll(select->params).exec();
        return idsOf(ledger::readRows(q), "SIRAKOD");
    }
};

TEST_F(StatementSearchTest, FilledFieldsNarrowTheRowsAndTheChoiceOrdersThem)
{
    using ledger::StatementSort;
    // By student, number 10 comes first with rows 3 and 4, then number 20 with 2 and 1, each in
    // date order. A date range includes its last day (row 4 is on 1 March) and applies only when
    // both ends are given. A "%" in the user field works as a pattern at once, while name and
    // state need `patterns` set. Row 5 has no card and appears in no case.
    const struct {
        const char *what;
        std::function<void(ledger::StatementSearch &)> fill;
        StatementSort sort;
        QList<qint64> rows;
    } cases[] = {
        {"everything by student", [](auto &) {}, StatementSort::ByStudent, {3, 4, 2, 1}},
        {"everything by date", [](auto &) {}, StatementSort::ByDate, {3, 2, 1, 4}},
        {"everything by user", [](auto &) {}, StatementSort::ByUser, {1, 4, 3, 2}},
        {"as written", [](auto &) {}, StatementSort::Written, {1, 2, 3, 4}},
        {"both dates", [](auto &s) { s.from = QDate(2025, 1, 15); s.to = QDate(2025, 3, 1); }, StatementSort::Written, {1, 4}},
        {"one date only", [](auto &s) { s.from = QDate(2025, 1, 15); }, StatementSort::Written, {1, 2, 3, 4}},
        {"student number", [](auto &s) { s.studentNo = " 10 "; }, StatementSort::Written, {3, 4}},
        {"user without wildcard", [](auto &s) { s.user = "ayse"; }, StatementSort::Written, {1, 4}},
        {"user as a pattern", [](auto &s) { s.user = "ayse%"; }, StatementSort::Written, {1, 3, 4}},
        {"currency", [](auto &s) { s.currency = "$"; }, StatementSort::Written, {3}},
        {"card state and kind", [](auto &s) { s.state = "AYRILDI"; s.kind = "Borç"; }, StatementSort::Written, {3}},
        {"month and teacher", [](auto &s) { s.month = "Ocak"; s.teacher = "Elif"; }, StatementSort::Written, {2, 3}},
        {"a quote is a value", [](auto &s) { s.name = "Çağla' OR '1'='1"; }, StatementSort::Written, {}},
        {"Turkish letters", [](auto &s) { s.name = "Çağla"; s.surname = "Yılmaz"; }, StatementSort::Written, {1, 2}},
        {"student number range", [](auto &s) { s.studentNo = "5"; s.studentNoTo = "15"; }, StatementSort::Written, {3, 4}},
        {"name equal unless patterns", [](auto &s) { s.name = "Ç%"; }, StatementSort::Written, {}},
        {"name as a pattern", [](auto &s) { s.name = "Ç%"; s.patterns = true; }, StatementSort::Written, {1, 2}},
        {"state as a pattern", [](auto &s) { s.state = "AYR%"; s.patterns = true; }, StatementSort::Written, {3, 4}},
    };
    for (const auto &c : cases) {
        // A new search for each case, so no filter is left over from the one before.
        ledger::StatementSearch search;
        c.fill(search);
        EXPECT_EQ(found(search, c.sort), c.rows) << c.what;
    }
}

TEST_F(StatementSearchTest, AStudentNumberThatIsNoNumberIsRefused)
{
    ledger::StatementSearch search;
    // A digit one followed by the letter O. The search must be refused with a message, not run
    // with the 1 or without the filter.
    search.studentNo = "1O";
    QString error;
    EXPECT_FALSE(ledger::statementSearch(search, ledger::StatementSort::ByStudent, &error).has_value());
    EXPECT_EQ(error, "Öğrenci No bir tam sayı olmalıdır.");
}

class StudentLookupTest : public LedgerFixture {};

TEST_F(StudentLookupTest, IdsRepeatAcrossSchools)
{
    // School "2" is added first, so a lookup by id alone gives Deniz, and asking for school "1"
    // must give the other card.
    addCard(5, "2", "Deniz");
    addCard(5, "1", "Çağla");
    addCard(6, QVariant(), "Ilgaz");
    const struct {
        qint64 id;
        QString school;
        // Expected names for the three lookups: by id alone, strictly within the school, and the
        // school's card if there is one, else the first. An empty name stands for no row.
        QString first, ofSchool, preferring;
    } cases[] = {
        {5, "1", "Deniz", "Çağla", "Çağla"},
        {5, "2", "Deniz", "Deniz", "Deniz"},
        {5, "3", "Deniz", "", "Deniz"},  // no card of that school: the first, or none
        {6, "1", "Ilgaz", "", "Ilgaz"},
        {7, "1", "", "", ""},
    };
    for (const auto &c : cases) {
        // An empty row has no ADI, which reads as "", so "not found" can be compared like a name.
        const auto name = [](const QVariantMap &r) { return r.value("ADI").toString(); };
        EXPECT_EQ(name(ledger::studentRow(conn(), c.id)), c.first) << c.id;
        EXPECT_EQ(name(ledger::studentRowOfSchool(conn(), c.id, c.school)), c.ofSchool) << c.id << c.school.toStdString();
        EXPECT_EQ(name(ledger::studentRowPreferringSchool(conn(), c.id, c.school)), c.preferring)
            << c.id << c.school.toStdString();
    }
    EXPECT_EQ(ledger::studentRows(conn(), 5).size(), 2);
    EXPECT_TRUE(ledger::studentExists(conn(), 6));
    EXPECT_FALSE(ledger::studentExists(conn(), 7));

    // The lists' pickers: each value once, in Turkish order; a column that is no name is refused.
    addCard(8, "1", "Çağla");
    addCard(9, "1", QVariant());
    // Sorted by character code, Ç would come after Ilgaz; in Turkish order it stands before D.
    EXPECT_EQ(ledger::studentColumnValues(conn(), "ADI"), QStringList({"Çağla", "Deniz", "Ilgaz"}));
    // A column name cannot be bound as a parameter and becomes part of the SQL text, so anything
    // that is not a plain name must throw.
    EXPECT_THROW(ledger::studentColumnValues(conn(), "ADI FROM KART --"), db::DbError);
}

class PaymentTypesTest : public LedgerFixture {};

// The accrual copies a type's name into ODEMEAD as it is: NULL must stay NULL and '' stay ''.
TEST_F(PaymentTypesTest, EmptyColumnsReadAsNullTexts)
{
    // QVariant() is stored as NULL and "" as an empty text.
    addType(1, "1", QVariant(), QVariant());
    addType(2, "2", "", "");
    addType(3, QVariant(), "Kodsuz");
    const QList<ledger::PaymentType> types = ledger::paymentTypes(conn());
    ASSERT_EQ(types.size(), 3);
    // isNull is needed here because QString's == treats a null text and an empty one as equal.
    EXPECT_TRUE(types[0].name.isNull());
    EXPECT_TRUE(types[0].color.isNull());
    EXPECT_FALSE(types[1].name.isNull());
    EXPECT_TRUE(types[1].name.isEmpty());
    EXPECT_TRUE(types[2].code.isNull());
    // Three types give two names: the empty text stays in the list, the NULL does not. A type
    // without a code is still listed.
    EXPECT_EQ(ledger::paymentTypeNames(conn()), QStringList({"", "Kodsuz"}));
}

TEST_F(PaymentTypesTest, ACodeIsTakenByAnotherTypeOnly)
{
    addType(1, "1", "Aidat");
    addType(2, "3", "Servis");
    const struct {
        QString code;
        // Empty for a new type, otherwise the SIRA of the type being edited, whose own code must
        // not count as taken.
        std::optional<QVariant> own;
        bool taken;
    } cases[] = {
        {"1", std::nullopt, true},   // a new type with a used code
        {"1", QVariant(1), false},   // the type itself, being edited
        {"1", QVariant(2), true},    // another type changed to the code
        {"1  ", std::nullopt, true}, // trailing blanks compare equal in the database
        {"2", std::nullopt, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ledger::paymentTypeCodeTaken(conn(), c.code, c.own), c.taken) << c.code.toStdString();
}

class MoneyRowsTest : public LedgerFixture {
protected:
    // Code "1" is defined twice, to show doubled rows; debit 3 has a code nobody defines and
    // payment 2 has none, to show what each print leaves out.
    void SetUp() override
    {
        LedgerFixture::SetUp();
        addCard(5, "1", "Çağla");
        addType(1, "1", "Aidat");
        addType(2, "1", "Aidat (eski)");
        addType(3, "2", "Yemek");
        addDebit(1, 5, QDate(2025, 3, 1), 300.0, "1");
        addDebit(2, 5, QDate(2025, 1, 1), 100.0, "2");
        addDebit(3, 5, QDate(2025, 2, 1), 200.0, "9");  // its type was deleted
        addDebit(4, 6, QDate(2025, 2, 1), 999.0, "1");  // another student
        addPayment(1, 5, QDate(2025, 2, 5), 80.0, "1");
        addPayment(2, 5, QDate(2025, 1, 5), 40.0, QVariant());
        addPayment(3, 5, QDate(2025, 1, 9), 30.0, "2");
    }
};

TEST_F(MoneyRowsTest, PrintsShowTheStudentsRowsOfDefinedTypes)
{
    const ledger::Rows debits = ledger::typedDebitRows(conn(), 5);
    // By date: debit 2 of January before debit 1 of March. Debit 3 drops out with its undefined
    // type.
    EXPECT_EQ(idsOf(debits, "SIRA"), QList<qint64>({2, 1}));
    // Of the two names for code "1", the one with the lower SIRA is shown.
    EXPECT_EQ(debits[1].value("TURACIKLAMA").toString(), "Aidat");
    // Payment 3 (9 January) before payment 1 (5 February); payment 2 has no type and is left out.
    EXPECT_EQ(idsOf(ledger::typedPaymentRows(conn(), 5), "SIRA"), QList<qint64>({3, 1}));
    const QList<qint64> debts = idsOf(ledger::debtListRows(conn(), 5), "SIRA");
    // Membership alone is checked, so this test does not fix the order of the debt list.
    EXPECT_TRUE(debts.contains(1) && debts.contains(2));
    EXPECT_FALSE(debts.contains(3) || debts.contains(4));
    // Notes do not need a defined type: debit 3 is listed here. Debit 2 of 1 January lies before
    // the range, and the last day, 1 March, is included.
    EXPECT_EQ(idsOf(ledger::promissoryNoteRows(conn(), 5, QDate(2025, 1, 15), QDate(2025, 3, 1)), "SIRA"),
              QList<qint64>({3, 1}));
    EXPECT_EQ(ledger::promissoryNoteRows(conn(), 5, QDate(), QDate(2025, 3, 1)).size(), 3);  // no range without both
}

TEST_F(MoneyRowsTest, AReceiptNeedsADefinedType)
{
    const struct {
        qint64 payment;
        // Payment 3 has the defined type "2", payment 2 has no type and payment 99 does not exist;
        // the last two must give no row rather than a receipt with gaps.
        int rows;
    } cases[] = {{3, 1}, {2, 0}, {99, 0}};
    for (const auto &c : cases) {
        db::Query q(conn());
        ledger::selectReceipt(q, c.payment);
        int n = 0;
        // The checks inside the loop run just for a row that is found; the count after it is what
        // covers the cases with none.
        while (q.next()) {
            ++n;
            EXPECT_EQ(q.value("ADI").toString(), "Çağla");
            EXPECT_EQ(q.value("TURADI").toString(), "Yemek");
        }
        EXPECT_EQ(n, c.rows) << c.payment;
    }
}

TEST_F(MoneyRowsTest, NewRowsKeepTheirValuesAndRefuseAColumnThatIsNoName)
{
    // The map's keys become column names and its values are stored as given: the apostrophe
    // survives and the empty QVariant arrives as NULL.
    ledger::insertDebit(conn(), {{"SIRA", 10}, {"KARTID", 5}, {"ISLEMTAR", QDate(2025, 4, 1)}, {"TUTAR", 1234.5},
                                 {"ACIKLAMA", "Çağla'nın aidatı"}, {"ODEMETURU", QVariant()}});
    ledger::insertPayment(conn(), {{"SIRA", 10}, {"KARTID", 5}, {"ODEMETARIHI", QDate(2025, 4, 2)}, {"TUTAR", 99.99}});
    EXPECT_EQ(conn().scalar("SELECT ACIKLAMA FROM BORC WHERE SIRA = 10").toString(), "Çağla'nın aidatı");
    EXPECT_TRUE(conn().scalar("SELECT ODEMETURU FROM BORC WHERE SIRA = 10").isNull());
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT TUTAR FROM ODEME WHERE SIRA = 10").toDouble(), 99.99);

    // Column names go into the statement itself, so a name with SQL in it, one in lower case and
    // an empty one are all refused. The count proves that nothing was inserted before the throw.
    for (const char *bad : {"TUTAR) VALUES (1); --", "tutar", ""}) {
        EXPECT_THROW(ledger::insertDebit(conn(), {{"SIRA", 11}, {bad, 1}}), db::DbError) << bad;
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM BORC WHERE SIRA = 11").toInt(), 0) << bad;
    }
}

TEST_F(MoneyRowsTest, AReceiptNumberGoesToThePaymentOfItsAccountOnly)
{
    // SetUp already gave student 5 a payment with SIRA 3, so the number now exists twice and SIRA
    // alone no longer identifies a payment.
    addPayment(3, ledger::GeneralAccountId, QDate(2025, 1, 9), 500.0, "2");  // general income numbers SIRA apart
    // The arguments are payment, account and receipt number; the update must match the first two,
    // or the general row would get 77 as well.
    ledger::setReceiptNumber(conn(), 3, 5, 77);
    EXPECT_EQ(conn().scalar("SELECT MAKBUZNO FROM ODEME WHERE SIRA = 3 AND KARTID = 5").toInt(), 77);
    EXPECT_TRUE(conn().scalar("SELECT MAKBUZNO FROM ODEME WHERE SIRA = 3 AND KARTID = 0").isNull());
}

}  // namespace
