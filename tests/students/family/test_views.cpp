// The dialogs over the family and enrolment logic, offscreen: the shared note column, the list's
// buttons, the pick box and the disabled print commands.
#include "fixture.h"

#include "students/family/enrolmentview.h"
#include "students/family/familyview.h"
#include "students/family/rows.h"
#include "shell/widgets.h"
#include "support/screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace students::family;

namespace {

// Picks a group the way a user would. QComboBox emits activated only for user interaction, so
// setCurrentIndex alone would not reach a handler connected to that signal; the helper emits it
// itself. ASSERT_GE needs a void function and leaves only this helper, so after an unknown group
// the calling test still runs on.
void chooseBloodGroup(FamilyDialog &dialog, const QString &group)
{
    QComboBox *box = dialog.bloodGroupBox();
    const int at = box->findText(group);
    ASSERT_GE(at, 0);
    box->setCurrentIndex(at);
    emit box->activated(at);
}

}  // namespace

TEST_F(FamilyFixture, BloodGroupAndNoteShareOneColumnAndTheLastOneIsStored)
{
    addStudent(3, "1", 103, "Ela", "Kaya");
    struct Case {
        const char *what;
        bool groupFirst;
        QString stored;
    };
    // The last input wins. Typing after choosing replaces "Arh+" with the typed note, and choosing
    // after typing replaces the typed note with "Arh+".
    const Case cases[] = {{"group then note", true, "Sabah alerji ilaci"}, {"note then group", false, "Arh+"}};
    int member = 0;
    for (const Case &c : cases) {
        FamilyLogic logic(conn(), prompt, 3);
        logic.open();
        // The second pass finds the member saved by the first, so open() may show a stored row.
        // Without a new record, typing would change that row instead of adding one.
        if (logic.state() != shell::RecordLogic::State::Insert)
            logic.newRecord();
        FamilyDialog dialog(logic, prompt, {});
        QTest::keyClicks(dialog.firstEdit(), "Zeynep");
        if (c.groupFirst) {
            chooseBloodGroup(dialog, "Arh+");
            EXPECT_EQ(dialog.noteEdit()->text(), "Arh+") << c.what;
            // Choosing the group has written "Arh+" into the note, so it must be emptied before
            // typing. The typed text is no blood group, and the box falls back to its blank entry.
            dialog.noteEdit()->clear();
            QTest::keyClicks(dialog.noteEdit(), "Sabah alerji ilaci");
            EXPECT_EQ(dialog.bloodGroupBox()->currentText(), "") << c.what;
        } else {
            QTest::keyClicks(dialog.noteEdit(), "Sabah alerji ilaci");
            chooseBloodGroup(dialog, "Arh+");
        }
        dialog.toolBar()->action("Kaydet")->trigger();
        // Follows the SIRA each save should get: 1 in the first pass, 2 in the second.
        ++member;
        EXPECT_EQ(conn().scalar("SELECT ACIKLAMA FROM AILE WHERE SIRA = :S", {{"S", member}}).toString(), c.stored) << c.what;
        // ORTAKNO ties the member to its student, here SIRA 3, the number the logic was opened
        // with.
        EXPECT_EQ(conn().scalar("SELECT ORTAKNO FROM AILE WHERE SIRA = :S", {{"S", member}}).toInt(), 3) << c.what;
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(FamilyFixture, ShownMemberFillsTheEditsAndPrintsAreDisabledWithoutAPrinter)
{
    addStudent(3, "1", 103, "Ela", "Kaya");
    addMember(1, 3, "Ali", "Babası");
    // A group stored in ACIKLAMA must show in both places, the box and the note edit.
    conn().execute("UPDATE AILE SET ACIKLAMA = '0rh-' WHERE SIRA = 1");
    conn().commit();
    FamilyLogic logic(conn(), prompt, 3);
    logic.open();
    // The empty third argument means there is no print handler. The two print actions still exist
    // but stay disabled.
    FamilyDialog dialog(logic, prompt, {});
    EXPECT_EQ(dialog.firstEdit()->text(), "Ali");
    EXPECT_EQ(dialog.bloodGroupBox()->currentText(), "0rh-");
    EXPECT_EQ(dialog.noteEdit()->text(), "0rh-");
    for (const QString caption : {"Aile Bilgi Formu", "Aile Detay Formu"}) {
        ASSERT_NE(dialog.printAction(caption), nullptr);
        EXPECT_FALSE(dialog.printAction(caption)->isEnabled());
    }
    // The window's top left corner is the screen size less the window size: 1920 - 900 = 1020 and
    // 1080 - 560 = 520.
    EXPECT_EQ(FamilyDialog::bottomRight(QRect(0, 0, 1920, 1080), QSize(900, 560)), QPoint(1020, 520));
}

TEST_F(FamilyFixture, PrintCommandsSaveTheTypedMemberAndHandTheirRowsToThePrinter)
{
    addStudent(3, "1", 103, "Ela", "Kaya");
    addMember(1, 3, "Ali", "Babası");
    FamilyLogic logic(conn(), prompt, 3);
    logic.open();
    QStringList names;
    reports::Filters last;
    // The handler only records what it is given, so nothing is printed and the test can build the
    // report from the same name and filters.
    FamilyDialog dialog(logic, prompt, [&](const QString &name, const reports::Filters &filters, QWidget *) {
        names << name;
        last = filters;
    });
    // What the printer would print: the catalogue's report for the filters the screen handed over.
    auto printed = [&](const char *dataset) {
        registerReports();
        // Uses the latest name and filters, so this must be called after a print action has been
        // triggered and before the next one.
        const reports::BuildResult built = reports::buildReport(names.last(), {conn(), {}, "1", {}, {}}, last);
        EXPECT_EQ(built.status, reports::BuildResult::Status::Ready) << built.message.toStdString();
        // A missing report or dataset gives an empty Dataset, so a failed build shows up as failed
        // checks and not as a bad dereference.
        return built.report && built.report->dataset(dataset) ? *built.report->dataset(dataset) : reports::Dataset();
    };
    dialog.toolBar()->action("Yeni Kayıt")->trigger();
    // Zeynep is typed but not saved. The print action has to store her first, which makes two rows
    // with Ali, and the detail form then reads both.
    QTest::keyClicks(dialog.firstEdit(), "Zeynep");
    dialog.printAction("Aile Detay Formu")->trigger();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM AILE WHERE ORTAKNO = 3").toInt(), 2);
    EXPECT_EQ(printed("aile").rowCount(), 2);
    const reports::Dataset student = printed("kart");
    ASSERT_EQ(student.rowCount(), 1);
    EXPECT_EQ(student.value(0, student.columnIndex("ADI")).toString(), "Ela");
    dialog.printAction("Aile Bilgi Formu")->trigger();
    const reports::Dataset member = printed("aile");
    // Two members are stored by now, yet the member form carries only the one on the screen.
    ASSERT_EQ(member.rowCount(), 1);
    EXPECT_EQ(member.value(0, member.columnIndex("ADI")).toString(), "Zeynep");
    EXPECT_EQ(names, QStringList({"aile_detay_formu", "aile_bilgi_formu"}));
}

TEST_F(FamilyFixture, ListDialogFiltersWithTheTypedFieldsAndShowsAllAgain)
{
    addStudent(1, "1", 101, "Ela", "Kaya");
    // The stored relation is "Ananesi", which the filter "Anneannesi" used below must not match,
    // so that filter leaves no rows.
    addMember(1, 1, "Fatma", "Ananesi");
    addMember(2, 1, "Ali", "Babası");
    FamilyListLogic logic(conn(), prompt);
    FamilyListDialog dialog(logic, {});
    EXPECT_EQ(dialog.model()->rowCount(), 2);
    testing_support::expectHeadersNotCut(dialog.findChild<QTableView *>());  // "Öğrenci Soyadı" was cut
    EXPECT_FALSE(dialog.button("Rapor")->isEnabled());
    dialog.combo("Yakınlık")->setCurrentText("Anneannesi");
    dialog.button("Filtrele")->click();
    EXPECT_EQ(dialog.model()->rowCount(), 0);
    // The relation has to be blanked before filtering by name, since Ali is stored as "Babası" and
    // the old choice would still exclude him.
    dialog.combo("Yakınlık")->setCurrentText("");
    QTest::keyClicks(dialog.edit("Adı"), "Ali");
    dialog.button("Filtrele")->click();
    ASSERT_EQ(dialog.model()->rowCount(), 1);
    EXPECT_EQ(dialog.model()->index(0, 5).data().toString(), "Ali");
    // "Ali" is still typed in the name field at this point, and both members must come back all
    // the same.
    dialog.button("Hepsi")->click();
    EXPECT_EQ(dialog.model()->rowCount(), 2);
}

TEST_F(FamilyFixture, WithdrawalDialogPicksFromTheGridAndStaysOpenWithoutAPick)
{
    addStudent(12, "1", 112, "Can", "Demir");
    EnrolmentLogic logic(conn(), prompt);
    logic.load();
    EnrolmentDialog dialog(logic, EnrolmentDialog::Kind::Withdrawal);
    EXPECT_EQ(dialog.dateBox()->value(), QDate::currentDate());
    QTest::keyClicks(dialog.decisionBox(), "7");
    // Nothing has been picked yet. The dialog tells so, its result stays 0 and the card keeps
    // "NORMAL".
    dialog.accept();
    EXPECT_EQ(prompt.shown, QStringList({"message: " + noStudentMessage()}));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(conn().scalar("SELECT ISLEM FROM KART WHERE SIRA = 12").toString(), "NORMAL");

    // Picking fills the number, teacher and name boxes from the grid row. The decision "7" typed
    // before the refusal is kept and ends up in IPTALSAYI.
    dialog.pickRow(0);
    EXPECT_EQ(dialog.pickBox()->text(), "12");
    EXPECT_EQ(dialog.teacherBox()->text(), "Ayşe Öğretmen");
    EXPECT_EQ(dialog.nameBox()->text(), "Can Demir");
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(conn().scalar("SELECT ISLEM FROM KART WHERE SIRA = 12").toString(), "AYRILDI");
    EXPECT_EQ(conn().scalar("SELECT IPTALSAYI FROM KART WHERE SIRA = 12").toString(), "7");
}

// An impossible date still in its box used to be taken as the date shown before: the withdrawal
// stored today, the member forms saved and printed the old birth date, and the family list
// filtered and printed as if no birth date were typed. Each command now tells it first.
TEST_F(FamilyFixture, CommandsRefuseAnImpossibleDateStillInItsBox)
{
    addStudent(12, "1", 112, "Can", "Demir");
    addMember(1, 12, "Ali", "Babası");
    // The second member gives the tool bar and the grid below another row to move to.
    addMember(2, 12, "Ayşe", "Annesi");
    const QString told = "message: " + shell::NullableDateEdit::refusalFor("31.02.2026");

    EnrolmentLogic enrolment(conn(), prompt);
    enrolment.load();
    EnrolmentDialog withdrawal(enrolment, EnrolmentDialog::Kind::Withdrawal);
    // With a student picked and a decision typed, the date is the only thing left to refuse.
    withdrawal.pickRow(0);
    QTest::keyClicks(withdrawal.decisionBox(), "7");
    withdrawal.dateBox()->setText("31.02.2026");
    withdrawal.accept();
    EXPECT_EQ(prompt.shown, QStringList({told}));
    EXPECT_NE(withdrawal.result(), int(QDialog::Accepted));
    EXPECT_EQ(conn().scalar("SELECT ISLEM FROM KART WHERE SIRA = 12").toString(), "NORMAL");

    prompt.shown.clear();
    FamilyLogic members(conn(), prompt, 12);
    members.open();
    int printed = 0;
    FamilyDialog family(members, prompt, [&](const QString &, const reports::Filters &, QWidget *) { ++printed; });
    // Selecting all makes the typed "Veli" replace the shown name. A row with that name in the
    // table would mean the refused edit was posted anyway.
    family.firstEdit()->selectAll();
    QTest::keyClicks(family.firstEdit(), "Veli");
    family.findChild<shell::NullableDateEdit *>()->setText("31.02.2026");
    family.printAction("Aile Bilgi Formu")->trigger();
    EXPECT_EQ(prompt.shown, QStringList({told}));
    EXPECT_EQ(printed, 0);
    const auto veli = [&] { return conn().scalar("SELECT COUNT(*) FROM AILE WHERE ADI = 'Veli'").toInt(); };
    EXPECT_EQ(veli(), 0);
    // Leaving the member by the tool bar posts it: told first as well, and the member stays.
    for (const char *move : {"Sonraki Kayıt", "Son Kayıt", "Yeni Kayıt"}) {
        // The prompt list is compared as a whole, so messages from the round before must go. The
        // name and the date are entered again for each command.
        prompt.shown.clear();
        family.firstEdit()->selectAll();
        QTest::keyClicks(family.firstEdit(), "Veli");
        family.findChild<shell::NullableDateEdit *>()->setText("31.02.2026");
        family.toolBar()->action(QString::fromUtf8(move))->trigger();
        EXPECT_EQ(prompt.shown, QStringList({told})) << move;
        EXPECT_EQ(veli(), 0) << move;
        // The total must stay 2, which also shows that "Yeni Kayıt" stored no extra row.
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM AILE").toInt(), 2) << move;
    }
    // So is a click on another member in the grid.
    prompt.shown.clear();
    family.firstEdit()->selectAll();
    QTest::keyClicks(family.firstEdit(), "Veli");
    family.findChild<shell::NullableDateEdit *>()->setText("31.02.2026");
    const int shown = members.currentIndex();
    // With two members, 1 - shown is the other row: 0 gives 1 and 1 gives 0. The refusal must
    // leave the current index where it was.
    family.grid()->setCurrentIndex(family.grid()->model()->index(1 - shown, 2));
    EXPECT_EQ(prompt.shown, QStringList({told}));
    EXPECT_EQ(veli(), 0);
    EXPECT_EQ(members.currentIndex(), shown);

    prompt.shown.clear();
    FamilyListLogic list(conn(), prompt);
    int listed = 0;
    // A handler is passed here so that "Rapor" can be clicked; the counter shows whether it was
    // reached.
    FamilyListDialog listDialog(list, [&](const QString &, const reports::Filters &, QWidget *) { ++listed; });
    ASSERT_EQ(listDialog.model()->rowCount(), 2);
    listDialog.findChild<shell::NullableDateEdit *>()->setText("31.02.2026");
    listDialog.button("Filtrele")->click();
    listDialog.button("Rapor")->click();
    // Each of the two clicks tells the refusal once. The rows stay as they were and the report
    // handler is not called.
    EXPECT_EQ(prompt.shown, QStringList({told, told}));
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(listDialog.model()->rowCount(), 2);
}
