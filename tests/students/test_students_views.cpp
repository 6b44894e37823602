// The definition dialogs offscreen: registration by caption, typing, the tool bars, the tree.
#include "students/classtreeview.h"
#include "students/definitionsview.h"
#include "students/register.h"

#include "db/connection.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/commands.h"
#include "shell/screens.h"
#include "support/fakeprompt.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// Types Turkish letters too, which QTest::keyClicks cannot.
void typeText(QWidget *w, const QString &text)
{
    // Key code 0 leaves the letter only in the event's text, which is what a line edit inserts, so
    // "ı" or "ğ" needs no key of its own. sendEvent delivers at once: the text is in the field
    // when the function returns.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Each test gets a new fixture object and so its own database. Logic and dialogs are locals of the
// test bodies and are gone before db and prompt are.
class StudentViews : public ::testing::Test {
protected:
    void SetUp() override { db = TestDatabase::withSchema(); }
    std::unique_ptr<TestDatabase> db;
    FakePrompt prompt;
};

TEST_F(StudentViews, ScreensAreRegisteredUnderTheCaptionsTheirOpenersUse)
{
    students::registerScreens();
    const auto &registry = shell::ScreenRegistry::instance();
    // A menu caption leads to its command, and the command's screen name must then be one the
    // registry knows. "Kat-Sınıf Tanımlama" below is looked up directly by its screen name.
    for (const char *menuCaption : {"Grup Tanımı", "Amaç ve Kazanımlar Tanımı"}) {
        const shell::Command *c = shell::findCommand(QString::fromUtf8(menuCaption));
        ASSERT_NE(c, nullptr) << menuCaption;
        EXPECT_TRUE(registry.has(c->screen)) << menuCaption;
    }
    EXPECT_TRUE(registry.has("Kat-Sınıf Tanımlama"));
}

TEST_F(StudentViews, StudentGroupDialogTypesAndSavesIntoItsTable)
{
    // Declared before the dialog, which is built on it by reference, so that it is destroyed after
    // it.
    students::GroupListLogic logic(db->conn(), prompt, students::GroupList::StudentGroups);
    logic.open();
    students::GroupListDialog dialog(logic);
    dialog.show();
    // Delivers the events show() has queued, so that the focus is settled before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "Grup Tanım");
    EXPECT_EQ(dialog.model()->headerData(0, Qt::Horizontal).toString(), "Sıra No");
    EXPECT_TRUE(dialog.nameEdit()->hasFocus());
    typeText(dialog.nameEdit(), "Arılar");
    QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);  // Enter moves on to "Açıklama"
    EXPECT_TRUE(dialog.descriptionEdit()->hasFocus());
    typeText(dialog.descriptionEdit(), "Öğleden sonra");
    // trigger() runs the connected slots before it returns, so the SELECTs below already see the
    // row. The first record of the empty table carries SIRA 1.
    dialog.toolBar()->action("Kaydet")->trigger();
    EXPECT_EQ(db->conn().scalar("SELECT KURAAD FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "Arılar");
    EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "Öğleden sonra");
    EXPECT_EQ(dialog.grid()->model()->rowCount(), 1);
    EXPECT_EQ(dialog.grid()->currentIndex().row(), 0);

    // "Yeni" empties the fields for row 2; choosing the stored row in the grid drops the untouched new row.
    dialog.toolBar()->action("Yeni")->trigger();
    EXPECT_EQ(dialog.nameEdit()->text(), "");
    dialog.grid()->setCurrentIndex(dialog.grid()->model()->index(0, 1));
    EXPECT_EQ(dialog.nameEdit()->text(), "Arılar");
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM KURAGRUPTANIM").toInt(), 1);  // the untouched row was dropped
}

TEST_F(StudentViews, TreeDialogBuildsFloorsAndClasses)
{
    students::ClassTreeLogic logic(db->conn(), prompt);
    logic.open();
    students::ClassTreeDialog dialog(logic);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "Kat-Sınıf Tanımlama");

    // The first top group gets key "1".
    dialog.action("Üst Grup Ekle")->trigger();
    EXPECT_TRUE(dialog.nameEdit()->hasFocus());
    EXPECT_EQ(dialog.keyEdit()->text(), "1");
    typeText(dialog.nameEdit(), "Kat 1");
    dialog.action("Kaydet")->trigger();
    // The class goes under the floor just saved. Its key is the parent's key, a dot and a number;
    // the first child here is "1.2", not "1.1", so the number does not restart under the parent.
    dialog.action("Alt Grup Ekle")->trigger();
    EXPECT_EQ(dialog.keyEdit()->text(), "1.2");
    EXPECT_EQ(dialog.parentKeyEdit()->text(), "1");
    typeText(dialog.nameEdit(), "Sınıf A");
    dialog.action("Kaydet")->trigger();
    EXPECT_EQ(dialog.labelEdit()->text(), "Kat 1 / Sınıf A");

    QTreeWidget *tree = dialog.treeWidget();
    // The counts are asserted because topLevelItem(0) and child(0) give null when there is no such
    // item, and the next lines dereference them.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *floor = tree->topLevelItem(0);
    EXPECT_EQ(floor->text(0), "Kat 1");
    ASSERT_EQ(floor->childCount(), 1);
    // The item keeps its whole path under Qt::UserRole + 1, the same text the label field shows.
    EXPECT_EQ(floor->child(0)->data(0, Qt::UserRole + 1).toString(), "Kat 1 / Sınıf A");
    EXPECT_EQ(tree->currentItem(), floor->child(0));

    // Clicking the floor shows its fields.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(dialog.nameEdit()->text(), "Kat 1");
    EXPECT_EQ(dialog.labelEdit()->text(), "Kat 1");
    // The prompt records information as well as errors, so an empty list means that neither the
    // two saves nor the move in the tree said anything.
    EXPECT_TRUE(prompt.shown.isEmpty());
}

}  // namespace
