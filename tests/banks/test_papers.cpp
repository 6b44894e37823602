// "Çek İşlemi" and "Senet İşlemi": a paper per payment row.
#include "banks/paperlogic.h"
#include "fixture.h"

using banks::PaperKind;
using banks::PaperLogic;

// One student, one school and a current payment with row id 301. PaperLogic takes the payment from
// the session, so a test moves to another payment by calling payment() and constructing a new
// PaperLogic.
class PaperTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        seed::student(conn(), 12, {{"ADI", "Ayşe"}, {"SOYADI", "Çınar"}, {"ADRESI", "Gül Sok. 3"},
                                   {"TCKIMLIKNO", "12345678901"}, {"KOOPID", "1"}});
        seed::school(conn(), 1, "Papatya Anaokulu", {{"DOGYER", "Kadıköy"}});
        conn().commit();
        session.ActiveSchoolCode = "1";
        payment("301", "2026-03-02", 2500);
    }
    // Changes the session only and writes nothing to the database, as if the user had picked
    // another payment row before opening the dialog.
    void payment(const QString &rowId, const QString &date, double amount, const char *kind = "Alınan Çek")
    {
        session.CurrentStudentId = "12";
        session.PaymentRowId = rowId;
        session.PaymentDateText = date;
        session.OperationKind = QString::fromUtf8(kind);
        session.PaymentName = "Aidat";
        session.setPaymentAmount(amount);
        session.ReceiptNo = "55";
        session.PersonName = "Ayşe";
        session.PersonSurname = "Çınar";
    }
    int papers() { return count("SELECT COUNT(*) FROM CEKSENET"); }
};

TEST_F(PaperTest, FirstChequeIsMadeFromThePayment)
{
    PaperLogic p(conn(), prompt, session, PaperKind::Cheque);
    ASSERT_TRUE(p.open());
    // No paper exists for this payment, so open() starts a new one filled from the session.
    EXPECT_EQ(p.record().state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(p.value("SIRA").toInt(), 1);
    EXPECT_EQ(p.value("TARIHI").toDate(), QDate(2026, 3, 2));
    // A cheque gets no issue date. A note does, from the payment's date, as the next test shows.
    EXPECT_TRUE(p.value("DUZENLENMETARIHI").isNull());
    EXPECT_EQ(p.value("KARTID").toInt(), 12);
    // BAG holds the payment's row id, and this link is how the paper is found again.
    EXPECT_EQ(p.value("BAG").toInt(), 301);
    EXPECT_EQ(p.value("ISLEMAD").toString(), "Çek İşlemi");
    EXPECT_EQ(p.value("ISLEMTIPI").toString(), "Alınan Çek");
    EXPECT_EQ(p.value("BIRIMI").toString(), "TL");
    EXPECT_EQ(p.value("ODEMEAD").toString(), "Aidat");
    EXPECT_EQ(p.value("ADSOYAD").toString(), "Ayşe Çınar");
    EXPECT_DOUBLE_EQ(p.value("TUTAR").toDouble(), 2500);

    p.setValue("BANKANO", banks::chequeBankNames().at(4));  // "Akbank T.A.Ş. " with its blank
    p.setValue("TUTAR", 2400);
    ASSERT_TRUE(p.save());
    // Saving hands the edited amount back to the session, 2400 in place of the 2500 it started
    // with.
    EXPECT_DOUBLE_EQ(session.PaymentAmount, 2400);
    EXPECT_EQ(conn().scalar("SELECT BANKANO FROM CEKSENET").toString(), "Akbank T.A.Ş. ");

    PaperLogic again(conn(), prompt, session, PaperKind::Cheque);
    ASSERT_TRUE(again.open());
    // The second opening finds the stored paper by its link and shows it instead of starting
    // another.
    EXPECT_EQ(again.record().state(), shell::RecordLogic::State::Browse);
    EXPECT_EQ(again.value("SIRA").toInt(), 1);
    EXPECT_EQ(papers(), 1);
}

TEST_F(PaperTest, ASecondPaymentRowGetsItsOwnCheque)
{
    {
        PaperLogic p(conn(), prompt, session, PaperKind::Cheque);
        ASSERT_TRUE(p.open());
        p.setValue("BANKANO", "Denizbank A.Ş. ");
        ASSERT_TRUE(p.save());
    }
    payment("302", "2026-04-02", 900);
    PaperLogic second(conn(), prompt, session, PaperKind::Cheque);
    ASSERT_TRUE(second.open());
    EXPECT_EQ(second.record().state(), shell::RecordLogic::State::Insert);
    // SIRA counts on from the highest number in use, here 1, although this paper belongs to
    // another payment.
    EXPECT_EQ(second.value("SIRA").toInt(), 2);
    EXPECT_DOUBLE_EQ(second.value("TUTAR").toDouble(), 900);
    second.setValue("BANKANO", "ING Bank A.Ş. ");
    ASSERT_TRUE(second.save());

    // Each payment prints its own cheque only.
    const auto rows = second.printRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("BANKANO").toString(), "ING Bank A.Ş. ");
    // The address, identity number and court place are not set on the cheque by the test; the
    // print rows bring them in from the student and school records.
    EXPECT_EQ(rows[0].value("OGRENCIADRESI").toString(), "Gül Sok. 3");
    EXPECT_EQ(rows[0].value("OGRENCITCKIMLIKNO").toString(), "12345678901");
    EXPECT_EQ(rows[0].value("DOGYER").toString(), "Kadıköy");

    // A note of the same payment row is a paper of another kind.
    payment("302", "2026-04-02", 900, "Alınan Senet");
    PaperLogic note(conn(), prompt, session, PaperKind::Note);
    ASSERT_TRUE(note.open());
    // The cheque linked to row 302 must not be taken for its note, so the search goes by kind as
    // well as by link.
    EXPECT_EQ(note.record().state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(note.value("DUZENLENMETARIHI").toDate(), QDate(2026, 4, 2));
}

TEST_F(PaperTest, OlderUnlinkedPaperStillOpensAndIsLinkedWhenSaved)
{
    // BAG 0 marks a paper without a link. It belongs to the same student and has the same kind, so
    // payment 301 may take it over.
    seed::row(conn(), "CEKSENET", {{"SIRA", 4}, {"KARTID", 12}, {"ISLEMAD", "Çek İşlemi"}, {"BAG", 0}, {"TUTAR", 700},
                                   {"BANKANO", "Akbank T.A.Ş. "}});
    conn().commit();
    {
        PaperLogic p(conn(), prompt, session, PaperKind::Cheque);
        ASSERT_TRUE(p.open());
        EXPECT_EQ(p.value("SIRA").toInt(), 4);
        EXPECT_DOUBLE_EQ(p.value("TUTAR").toDouble(), 700);
        // Nothing was edited, yet saving has to write the link, which the check below reads back
        // as 301.
        ASSERT_TRUE(p.save());
    }
    EXPECT_EQ(conn().scalar("SELECT BAG FROM CEKSENET WHERE SIRA = 4").toInt(), 301);
    // The next payment no longer finds it.
    payment("302", "2026-04-02", 900);
    PaperLogic next(conn(), prompt, session, PaperKind::Cheque);
    ASSERT_TRUE(next.open());
    EXPECT_EQ(next.record().state(), shell::RecordLogic::State::Insert);
    // The highest SIRA is 4, so the new paper gets 5 and not a count of the rows plus one, which
    // would be 2.
    EXPECT_EQ(next.value("SIRA").toInt(), 5);
}

TEST_F(PaperTest, WithoutARowIdPapersAreLinkedByZero)
{
    payment("", "2026-03-02", 100);
    PaperLogic p(conn(), prompt, session, PaperKind::Cheque);
    ASSERT_TRUE(p.open());
    // An empty row id becomes 0, the same value an unlinked paper carries.
    EXPECT_EQ(p.value("BAG").toInt(), 0);
}

// The two kinds of paper differ in the field they require and in the message for it, so one test
// body serves both.
struct PaperCheck {
    PaperKind kind;
    const char *column;  // the field that must be filled
    const char *message;
};

class PaperChecks : public PaperTest, public ::testing::WithParamInterface<PaperCheck> {};

TEST_P(PaperChecks, SaveRefusesAnEmptyRequiredFieldButHandsTheAmountBack)
{
    const PaperCheck c = GetParam();
    // The session has to describe a note as well, since the fixture left it on a cheque payment.
    if (c.kind == PaperKind::Note)
        payment("301", "2026-03-02", 2500, "Alınan Senet");
    PaperLogic p(conn(), prompt, session, c.kind);
    ASSERT_TRUE(p.open());
    p.setValue("TUTAR", 1999);
    // Blanks count as empty.
    p.setValue(c.column, "   ");
    EXPECT_FALSE(p.save());
    EXPECT_EQ(prompt.shown, QStringList({QString("message: ") + QString::fromUtf8(c.message)}));
    // The amount goes back to the session even though the save was refused.
    EXPECT_DOUBLE_EQ(session.PaymentAmount, 1999);
    EXPECT_EQ(papers(), 0);
    // The record stays in editing, so filling the missing field and saving once more is enough.
    EXPECT_TRUE(p.record().isEditing());

    p.setValue(c.column, "X-1");
    ASSERT_TRUE(p.save());
    EXPECT_EQ(papers(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PaperChecks,
                         ::testing::Values(PaperCheck{PaperKind::Cheque, "BANKANO", "Lütfen Banka Bilgisini boş geçmeyiniz"},
                                           PaperCheck{PaperKind::Note, "CEKSENETNO", "Lütfen Senet No Bilgisini boş geçmeyiniz"}));

TEST_F(PaperTest, CancelLeavesTheAmountAndStoresNothing)
{
    PaperLogic p(conn(), prompt, session, PaperKind::Cheque);
    ASSERT_TRUE(p.open());
    p.setValue("TUTAR", 1);
    p.cancel();
    // The 1 typed above is dropped, and the payment keeps its 2500.
    EXPECT_DOUBLE_EQ(session.PaymentAmount, 2500);
    // The commit would make a row left pending in the transaction permanent, so the count below
    // proves that none was written.
    conn().commit();
    EXPECT_EQ(papers(), 0);
}

TEST_F(PaperTest, DeleteKeepsTheDialogOpenAndRemovesThePaper)
{
    PaperLogic p(conn(), prompt, session, PaperKind::Cheque);
    ASSERT_TRUE(p.open());
    p.setValue("BANKANO", "Citibank A.Ş. ");
    ASSERT_TRUE(p.save());
    PaperLogic shown(conn(), prompt, session, PaperKind::Cheque);
    ASSERT_TRUE(shown.open());
    // Answers the first confirmation with no, so the paper stays. The second removal finds the
    // list used up and goes through.
    prompt.answers = {false};
    EXPECT_FALSE(shown.remove());
    EXPECT_EQ(papers(), 1);
    EXPECT_TRUE(shown.remove());
    EXPECT_EQ(papers(), 0);
    // The dialog used to stay open on no row at all, where nothing could be typed or stored:
    // it now holds a new paper with the opening's values, stored only when saved.
    EXPECT_EQ(shown.value("ISLEMAD").toString(), "Çek İşlemi");
    // The new paper belongs to the same student as the deleted one.
    EXPECT_EQ(shown.value("KARTID").toLongLong(), p.value("KARTID").toLongLong());
    EXPECT_EQ(papers(), 0);
    // The new paper obeys the same rule as a first one: without a bank it is refused, and the row
    // appears only after the bank is set.
    EXPECT_FALSE(shown.save());  // no bank yet
    shown.setValue("BANKANO", "Akbank T.A.Ş. ");
    EXPECT_TRUE(shown.save());
    conn().commit();
    EXPECT_EQ(papers(), 1);
}

TEST_F(PaperTest, DeleteShowsTheStudentsNextPaper)
{
    // Both papers are unlinked cheques of the current student, so either can be opened for payment
    // 301.
    for (int sira : {1, 2})
        seed::row(conn(), "CEKSENET", {{"SIRA", sira}, {"KARTID", session.CurrentStudentId.toLongLong()},
                                       {"ISLEMAD", "Çek İşlemi"}, {"BAG", 0}, {"BANKANO", QString("Banka %1").arg(sira)}});
    conn().commit();
    PaperLogic shown(conn(), prompt, session, PaperKind::Cheque);
    ASSERT_TRUE(shown.open());
    // The test does not assume which of the two is opened; it only requires the other one after
    // the removal.
    const QString first = shown.value("BANKANO").toString();
    ASSERT_TRUE(shown.remove());
    EXPECT_EQ(papers(), 1);
    EXPECT_TRUE(shown.value("BANKANO").toString().startsWith("Banka "));
    EXPECT_NE(shown.value("BANKANO").toString(), first);
}

TEST_F(PaperTest, PrintStoresTheRowFirst)
{
    PaperLogic p(conn(), prompt, session, PaperKind::Cheque);
    ASSERT_TRUE(p.open());
    // The bank is left empty on purpose: save() would refuse this paper, but printing stores it
    // and prints it all the same.
    p.setValue("YERI", "İstanbul");
    const auto rows = p.printRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("YERI").toString(), "İstanbul");
    // The row was written by printRows() itself, as save() is not called in this test.
    EXPECT_EQ(papers(), 1);
}
