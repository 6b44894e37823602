// The student card's commands on a real database.
#include "fixture.h"
#include "studentcard/cardlogic.h"

using studentcard::Handover;
using studentcard::StudentCardLogic;

using CardTest = CardFixture;

// Runs the student card against real rows and checks three things: the card's own state, the
// messages the prompt recorded and what SQL finds in the tables. Each test seeds students first
// and then calls show(), which loads the active school's students or starts a new card if there
// are none. Saving, moving, filtering, deleting and handing over follow from there. Moving or
// filtering first deals with the card being edited, so a refused check keeps the user where they
// are.
TEST_F(CardTest, SchoolWithoutStudentsStartsANewCardWithItsDefaults)
{
    // School 2 has students up to 17; school 1 none: its first student is id 1.
    addStudent(17, 5, "Ayşe", "Kaya", "2");
    StudentCardLogic card(conn(), s, prompt);
    card.show();
    ASSERT_EQ(card.state(), StudentCardLogic::State::Insert);
    // Ids are numbered per school: the 17 in school 2 does not make this one 18.
    EXPECT_EQ(card.value("SIRA").toInt(), 1);
    EXPECT_EQ(card.value("ISLEM").toString(), "NORMAL");
    EXPECT_EQ(card.value("GRUBU").toString(), "Seçiniz...");
    EXPECT_EQ(card.value("KOOPID").toString(), "1");
    EXPECT_EQ(card.heading(), "Öğrenci Kayıt Ekranı");
    // Nothing is stored until the user saves.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART WHERE KOOPID = '1'"), 0);

    card.setValue("ADI", "Deniz");
    card.setValue("SOYADI", "Ak");
    card.setValue("TCKIMLIKNO", "12345678901");
    card.setValue("CARIKODU", "");  // an empty number box stores no value
    ASSERT_TRUE(card.save());
    EXPECT_EQ(prompt.shown.last(), "information: Öğrenci Bilgileri Kayıt Edildi");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART WHERE KOOPID = '1' AND SIRA = 1 AND ISLEM = 'NORMAL' AND GRUBU = 'Seçiniz...'"), 1);
    EXPECT_EQ(card.currentId(), 1);
    EXPECT_EQ(card.heading(), "Deniz Ak");

    card.newRecord();
    // The saved card took id 1, so the next new card is offered 2.
    EXPECT_EQ(card.value("SIRA").toInt(), 2);
}

TEST_F(CardTest, AnUntouchedNewCardIsDroppedQuietlyWhenTheUserSearchesOrMoves)
{
    // The only student belongs to school 2, so show() finds none for school 1 and starts a new
    // card.
    addStudent(3, 1, "Cem", "Ay", "2");
    StudentCardLogic card(conn(), s, prompt);
    card.show();
    ASSERT_EQ(card.state(), StudentCardLogic::State::Insert);
    // Filtering lifts the school restriction, which is how a student of school 2 is found. The
    // defaults filled into the new card do not count as input, so no check is shown.
    card.setNameFilter("ce");
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(card.state(), StudentCardLogic::State::Browse);
    EXPECT_EQ(card.heading(), "Cem Ay");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART"), 1);

    // A new card with something typed in it is checked before the card moves on.
    card.newRecord();
    card.setValue("ADI", "Yarım");
    // Clearing the filter also moves the card. Here a name has been typed, so the required fields
    // are checked and the move is refused.
    card.setNameFilter("");
    EXPECT_EQ(prompt.shown, QStringList{"message: Lütfen Tc Kimlik No, Adı, Soyadı Alanını Boş Geçmeyiniz!"});
    EXPECT_EQ(card.state(), StudentCardLogic::State::Insert);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART"), 1);
}

// Saving a new card while the name box filtered on another name used to land on that other student.
TEST_F(CardTest, ANewCardSavedWhileTheNameBoxFiltersStaysOnScreen)
{
    addStudent(3, 1, "Cem", "Ay");
    StudentCardLogic card(conn(), s, prompt);
    card.show();
    card.setNameFilter("cem");
    ASSERT_EQ(card.heading(), "Cem Ay");
    card.newRecord();
    card.setValue("TCKIMLIKNO", "22222222222");
    card.setValue("ADI", "Deniz");
    card.setValue("SOYADI", "Ak");
    ASSERT_TRUE(card.save());
    EXPECT_EQ(card.heading(), "Deniz Ak");
    // The new id is read back from the table, so the card must stand on the row that was really
    // stored.
    EXPECT_EQ(card.currentId(), conn().scalar("SELECT SIRA FROM KART WHERE ADI = 'Deniz'").toLongLong());
    // Editing it again stores that card, not the one the box found.
    card.setValue("UNVANI", "Elif Hanım");
    ASSERT_TRUE(card.save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART WHERE ADI = 'Deniz' AND UNVANI = 'Elif Hanım'"), 1);
    // Cem's row must be untouched, although the name box still holds "cem".
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART WHERE ADI = 'Cem' AND UNVANI IS NULL"), 1);
}

TEST_F(CardTest, SaveCheckRefusesEachMissingRequiredField)
{
    const char *fields[] = {"TCKIMLIKNO", "ADI", "SOYADI"};
    for (const char *missing : fields) {
        SCOPED_TRACE(missing);
        // The prompt is shared by the whole test, so messages of the previous round must go before
        // the exact comparison below.
        prompt.shown.clear();
        StudentCardLogic card(conn(), s, prompt);
        card.show();
        // Fills two fields and gives the third only blanks, which count as missing just as an
        // empty text does.
        for (const char *f : fields)
            card.setValue(f, QString::fromLatin1(f) == QLatin1String(missing) ? QString("  ") : QString("x"));
        EXPECT_FALSE(card.save());
        EXPECT_EQ(prompt.shown, QStringList{"message: Lütfen Tc Kimlik No, Adı, Soyadı Alanını Boş Geçmeyiniz!"});
        EXPECT_EQ(card.state(), StudentCardLogic::State::Insert);  // still editing, values kept
        EXPECT_EQ(card.value("ADI").toString(), QString::fromLatin1(missing) == QLatin1String("ADI") ? "  " : "x");
        EXPECT_EQ(count("SELECT COUNT(*) FROM KART"), 0);
    }
}

TEST_F(CardTest, EditSavesOnlyThatStudentAndTwiceShowsMessageTwice)
{
    addStudent(1, 20, "Cem", "Ay");
    addStudent(2, 10, "Irmak", "Su");
    addStudent(1, 30, "Başka", "Okul", "2");  // same id, other school
    StudentCardLogic card(conn(), s, prompt);
    card.show();
    ASSERT_EQ(card.rowCount(), 2);
    EXPECT_EQ(card.heading(), "Irmak Su");  // ordered by CARIKODU
    // Moves from number 10 to number 20, that is from Irmak to Cem, who has id 1.
    card.next();
    card.setValue("UNVANI", "Öğretmen Elif");
    ASSERT_TRUE(card.save());
    // A second save without changes still succeeds and reports it.
    ASSERT_TRUE(card.save());
    EXPECT_EQ(prompt.count("information: Öğrenci Bilgileri Kayıt Edildi"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART WHERE UNVANI = 'Öğretmen Elif'"), 1);
    // Together with the count above this shows that the update goes by school and id: student 1 of
    // school 2 keeps its own row unchanged.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART WHERE UNVANI = 'Öğretmen Elif' AND KOOPID = '1' AND SIRA = 1"), 1);
    EXPECT_EQ(card.heading(), "Cem Ay");
}

TEST_F(CardTest, MovingWithAnIncompleteCardStaysAndShowsTheCheck)
{
    addStudent(1, 1, "Cem", "Ay");
    addStudent(2, 2, "Irmak", "Su");
    StudentCardLogic card(conn(), s, prompt);
    card.show();
    card.setValue("SOYADI", "");
    // next() tries to store the edited card first. The empty surname fails the check, so it
    // returns false, the position stays 0 and the table keeps "Ay".
    EXPECT_FALSE(card.next());
    EXPECT_EQ(card.currentIndex(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART WHERE SOYADI = 'Ay'"), 1);
    card.setValue("SOYADI", "Ayhan");
    EXPECT_TRUE(card.next());  // a complete card is posted on moving
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART WHERE SOYADI = 'Ayhan'"), 1);
    EXPECT_EQ(card.heading(), "Irmak Su");
}

TEST_F(CardTest, DeleteRemovesOnlyTheCard)
{
    addStudent(1, 1, "Cem", "Ay");
    // Same id in another school: a delete that went by id alone would take this card too.
    addStudent(1, 1, "Diğer", "Okul", "2");
    seed::debit(conn(), 1, 1, 100);
    seed::payment(conn(), 1, 1, 50);
    seed::accrual(conn(), 1, 1, {{"TUTAR", 100}});
    seed::row(conn(), "KAZA", {{"SIRAKODU", 1}, {"SIRA", 1}});
    seed::row(conn(), "ILAC", {{"SIRA", 1}, {"ILACADI", "Şurup"}});
    seed::row(conn(), "GELISIM", {{"SIRA", 1}, {"BOY", "100"}});
    conn().commit();
    StudentCardLogic card(conn(), s, prompt);
    card.show();

    // Queues one refusal, for the first delete only. The second delete below finds no queued
    // answer and goes ahead.
    prompt.answers = {false};
    EXPECT_FALSE(card.deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART"), 2);

    EXPECT_TRUE(card.deleteRecord());
    EXPECT_EQ(prompt.shown.last(), "confirm: Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KART WHERE KOOPID = '2'"), 1);
    // The student's debit, payment, accrual, accident, medicine and development rows stay in their
    // tables; only the card's row goes.
    for (const char *t : {"BORC", "ODEME", "TAHAKKUK", "KAZA", "ILAC", "GELISIM"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), 1) << t;
    // The card left in the table belongs to school 2, so this school's list is empty.
    EXPECT_EQ(card.rowCount(), 0);
}

TEST_F(CardTest, NameFilterIgnoresCaseAndSchoolAndTakesTextAsData)
{
    addStudent(1, 1, "Ayşe", "Kaya");
    // In another school and withdrawn, so this student is missing from the first count and appears
    // once a filter is set.
    addStudent(2, 2, "Cem", "Yaylı", "2", "AYRILDI");
    addStudent(3, 3, "İlker", "Tay");
    addStudent(4, 4, "Deniz", "Ak");
    addStudent(5, 5, "Irmak", "Ya");
    StudentCardLogic card(conn(), s, prompt);
    card.show();
    EXPECT_EQ(card.rowCount(), 4);

    // "ay" finds Ayşe Kaya, Cem Yaylı and İlker Tay, in name or surname. The characters % and _
    // find nothing because they are matched literally, not as wildcards. An empty text finds all
    // five students.
    struct Case {
        QString text;
        int rows;
    } cases[] = {{"ay", 3}, {"AY", 3}, {"aY", 3}, {"ya", 3}, {"ilk", 1}, {"İLK", 1}, {"%", 0}, {"_", 0},
                 {"' OR 1=1 --", 0}, {"🙂", 0}, {"", 5}};
    for (const Case &c : cases) {
        card.setNameFilter(c.text);
        EXPECT_EQ(card.rowCount(), c.rows) << c.text.toStdString();
        // Holds for the empty text as well: clearing the filter does not bring the school
        // restriction back.
        EXPECT_FALSE(card.schoolRestricted());
    }
    // The school restriction comes back when the card is shown again.
    card.show();
    EXPECT_EQ(card.rowCount(), 4);
}

TEST_F(CardTest, SearchResultMovesTheCardOnlyToItsOwnStudents)
{
    addStudent(1, 1, "Cem", "Ay");
    addStudent(2, 2, "Irmak", "Su", "1", "AYRILDI");
    addStudent(9, 3, "Başka", "Okul", "2");
    StudentCardLogic card(conn(), s, prompt);
    card.show();
    EXPECT_TRUE(card.goToStudent(2));  // a withdrawn student is shown
    EXPECT_EQ(card.heading(), "Irmak Su");
    // Student 9 exists, but the card holds only school 1, so the call returns false and the
    // position does not change.
    EXPECT_FALSE(card.goToStudent(9));  // of another school: the card stays
    EXPECT_EQ(card.heading(), "Irmak Su");
    EXPECT_FALSE(card.goToStudent(0));
    EXPECT_EQ(card.heading(), "Irmak Su");
}

TEST_F(CardTest, GuardedHandoversTestPermissionAndFillTheSessionFields)
{
    addStudent(7, 1, "Cem", "Ay");
    conn().execute("UPDATE KART SET EVCEP = '5551112233' WHERE SIRA = 7");
    conn().commit();
    StudentCardLogic card(conn(), s, prompt);
    card.show();
    // The permission is the text "True" or "False" under the key A4.
    const QVariantMap denied{{"A4", "False"}};
    const QVariantMap allowed{{"A4", "True"}};

    for (Handover kind : {Handover::Debit, Handover::Payment, Handover::Accrual}) {
        // A marker value: it must survive the refused handover and be replaced by the student's id
        // in the allowed one.
        s.CurrentStudentId = "0";
        prompt.shown.clear();
        EXPECT_FALSE(card.handOver(kind, denied));
        EXPECT_EQ(prompt.shown, QStringList{"message: Giriş Yetkiniz Yok"});
        EXPECT_EQ(s.CurrentStudentId, "0");
        EXPECT_TRUE(card.handOver(kind, allowed));
        EXPECT_EQ(s.CurrentStudentId, "7");
    }
    // The handover also copies the mobile number and the name parts into the session.
    EXPECT_EQ(s.PersonMobile, "5551112233");
    EXPECT_EQ(s.PersonName, "Cem");
    EXPECT_EQ(s.PersonSurname, "Ay");

    s.IsAdministrator = "True";
    s.CurrentStudentId = "0";
    // An administrator passes even though the permission itself is denied.
    EXPECT_TRUE(card.handOver(Handover::Debit, denied));
    EXPECT_EQ(s.CurrentStudentId, "7");

    // The family screen needs no permission.
    s.IsAdministrator = "False";
    EXPECT_TRUE(card.handOver(Handover::Family, denied));
    // The family screen receives the student through a different session field from the one the
    // guarded handovers fill.
    EXPECT_EQ(s.CardLinkId, "7");

    // An unsaved new card hands over nothing.
    card.newRecord();
    s.CurrentStudentId = "0";
    EXPECT_FALSE(card.handOver(Handover::Debit, allowed));
    EXPECT_EQ(s.CurrentStudentId, "0");
}

TEST_F(CardTest, ClassTreeAndGroupsAreReadAndTheClassLabelIsStored)
{
    addStudent(1, 1, "Cem", "Ay");
    seed::row(conn(), "TANIMLAR", {{"SIRANO", 5}, {"TANIMNO", "5"}, {"TANIM", "1. Kat"}, {"ACIKLAMA", "1. Kat"}, {"KOD", QVariant()}});
    // KOD names the parent's TANIMNO, so "Papatya" hangs under "1. Kat"; the top row has no KOD.
    seed::row(conn(), "TANIMLAR",
              {{"SIRANO", 6}, {"TANIMNO", "5.6"}, {"TANIM", "Papatya"}, {"ACIKLAMA", "1. Kat / Papatya"}, {"KOD", "5"}});
    seed::row(conn(), "KURAGRUPTANIM", {{"SIRA", 1}, {"KURAAD", "Sabahçı"}});
    conn().commit();
    StudentCardLogic card(conn(), s, prompt);
    card.show();
    const auto tree = card.classTree();
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree[1].parentKey, "5");
    EXPECT_EQ(card.groups(), QStringList{"Sabahçı"});
    // Choosing a class puts the card into editing; nothing is stored until save().
    card.chooseClass(tree[1]);
    EXPECT_TRUE(card.isEditing());
    ASSERT_TRUE(card.save());
    // The stored label is the full path from ACIKLAMA, not the short name "Papatya" from TANIM.
    EXPECT_EQ(conn().scalar("SELECT GRUBU FROM KART").toString(), "1. Kat / Papatya");
}
