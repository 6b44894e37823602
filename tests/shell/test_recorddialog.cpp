// The record-screen base offscreen: database errors, Enter through the editors, the grid on the
// current row, the window's place.
#include "shell/recorddialog.h"
#include "shell/recordbinder.h"
#include "shell/recordlogic.h"
#include "shell/widgets.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// A group list whose post or New can be made to fail in the database.
class FailingGroups : public shell::RecordLogic {
public:
    using RecordLogic::RecordLogic;
    bool failPost = false;
    bool failNew = false;

protected:
    void postExtras(const QVariantMap &) override
    {
        if (failPost)
            throw db::DbError(QStringLiteral("Kayıt yazılamadı"));
    }
    void applyDefaults(QVariantMap &) override
    {
        if (failNew)
            throw db::DbError(QStringLiteral("Yeni sıra no okunamadı"));
    }
};

class GroupsDialog : public shell::RecordDialog {
public:
    explicit GroupsDialog(shell::RecordLogic &logic)
        : RecordDialog(logic, shell::RecordCaptions::of(shell::CaptionSet::Short),
                       {{QStringLiteral("SIRA"), QStringLiteral("Sıra No")},
                        {QStringLiteral("GRUPAD"), QStringLiteral("Grup Adı")},
                        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
                       nullptr)
    {
        auto *editors = new QWidget(this);
        auto *form = new QFormLayout(editors);
        id = idEditor(90, editors);
        name = textEditor(80, editors);
        description = textEditor(90, editors);
        form->addRow(QStringLiteral("Sıra No"), id);
        form->addRow(QStringLiteral("Adı"), name);
        form->addRow(QStringLiteral("Açıklama"), description);
        binder().bind(QStringLiteral("SIRA"), id);
        binder().bind(QStringLiteral("GRUPAD"), name);
        binder().bind(QStringLiteral("ACIKLAMA"), description);
        build(QStringLiteral("Gruplar"), editors, name, QSize(640, 480));
    }
    QLineEdit *id;
    QLineEdit *name;
    QLineEdit *description;
};

class RecordDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        for (int i = 1; i <= 3; ++i)
            seed::row(db->conn(), "GRUPTANIM", {{"SIRA", i}, {"GRUPAD", QString("Grup %1").arg(i)}});
        db->conn().commit();
        logic = std::make_unique<FailingGroups>(
            db->conn(), prompt, shell::RecordTable{"GRUPTANIM", "SIRA", {}, {}, {}, {}, shell::RecordVariant::Plain, {}});
        logic->open();
        dialog = std::make_unique<GroupsDialog>(*logic);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QApplication::processEvents();
    }
    QString stored(int id)
    {
        return db->conn().scalar("SELECT GRUPAD FROM GRUPTANIM WHERE SIRA = :S", {{"S", id}}).toString();
    }
    int gridRow() const { return dialog->grid()->currentIndex().isValid() ? dialog->grid()->currentIndex().row() : -1; }

    std::unique_ptr<TestDatabase> db;
    FakePrompt prompt;
    std::unique_ptr<FailingGroups> logic;
    std::unique_ptr<GroupsDialog> dialog;
};

TEST_F(RecordDialogTest, DatabaseErrorOnSaveIsShownOnceAndTheEditStays)
{
    dialog->name->selectAll();
    testing_support::typeText(dialog->name, "Çiğdem Şube");
    logic->failPost = true;
    dialog->toolBar()->action("Kaydet")->trigger();
    EXPECT_EQ(prompt.shown, QStringList({"error: Kayıt yazılamadı"}));
    EXPECT_EQ(logic->state(), shell::RecordLogic::State::Edit);
    EXPECT_EQ(dialog->name->text(), "Çiğdem Şube");
    EXPECT_EQ(stored(3), "Grup 3");

    // Once the database takes it, the same edit is stored.
    logic->failPost = false;
    dialog->toolBar()->action("Kaydet")->trigger();
    EXPECT_EQ(logic->state(), shell::RecordLogic::State::Browse);
    EXPECT_EQ(stored(3), "Çiğdem Şube");
    EXPECT_EQ(prompt.shown.size(), 1);
}

TEST_F(RecordDialogTest, DatabaseErrorOutsideThePostBecomesAMessage)
{
    // New reads the next id and the defaults outside any post: the tool bar catches it.
    logic->failNew = true;
    dialog->toolBar()->action("Yeni")->trigger();
    EXPECT_EQ(prompt.shown, QStringList({"error: Yeni sıra no okunamadı"}));
    EXPECT_TRUE(dialog->isVisible());

    // A screen's own command goes through the same place.
    EXPECT_FALSE(dialog->run([] { throw db::DbError(QStringLiteral("Bağlantı koptu")); }));
    EXPECT_EQ(prompt.count("error: Bağlantı koptu"), 1);
    EXPECT_TRUE(dialog->run([] {}));
    EXPECT_EQ(prompt.shown.size(), 2);
}

TEST_F(RecordDialogTest, EnterWalksTheEditorsAndSkipsTheId)
{
    ASSERT_EQ(QApplication::focusWidget(), dialog->name);
    QTest::keyClick(dialog->name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->description);
    QTest::keyClick(dialog->description, Qt::Key_Enter);
    EXPECT_NE(QApplication::focusWidget(), dialog->id);
    EXPECT_NE(QApplication::focusWidget(), dialog->description);
    // Enter moved the focus, it did not close the dialog as a default button would.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(RecordDialogTest, GridSelectionFollowsTheCurrentRow)
{
    // Opened on the last row.
    EXPECT_EQ(gridRow(), 2);
    const struct {
        const char *command;
        int row;
    } steps[] = {{"İlk", 0}, {"Sonra", 1}, {"Son", 2}, {"Önce", 1}};
    for (const auto &s : steps) {
        dialog->toolBar()->action(QString::fromUtf8(s.command))->trigger();
        EXPECT_EQ(gridRow(), s.row) << s.command;
        EXPECT_EQ(dialog->name->text(), QString("Grup %1").arg(s.row + 1)) << s.command;
    }

    // Choosing a row in the grid moves the logic and the editors to it.
    dialog->grid()->setCurrentIndex(dialog->model()->index(0, 1));
    EXPECT_EQ(logic->currentIndex(), 0);
    EXPECT_EQ(dialog->name->text(), "Grup 1");

    // A row being added is not in the list: nothing is selected, and the focus is on the first editor.
    dialog->toolBar()->action("Yeni")->trigger();
    EXPECT_EQ(gridRow(), -1);
    EXPECT_EQ(QApplication::focusWidget(), dialog->name);
    EXPECT_TRUE(dialog->name->text().isEmpty());
}

TEST_F(RecordDialogTest, EditedRowThatCannotBePostedKeepsTheGridOnIt)
{
    dialog->toolBar()->action("İlk")->trigger();
    dialog->name->end(false);
    testing_support::typeText(dialog->name, " yeni");
    logic->failPost = true;
    // Leaving the row posts it; refused, the editors and the grid stay on the edited row.
    dialog->grid()->setCurrentIndex(dialog->model()->index(2, 1));
    EXPECT_EQ(prompt.count("error: Kayıt yazılamadı"), 1);
    EXPECT_EQ(logic->currentIndex(), 0);
    EXPECT_EQ(gridRow(), 0);
    EXPECT_EQ(dialog->name->text(), "Grup 1 yeni");
}

// Leaving the row by the grid posts it: not while a box still holds a text it refuses, which
// stays there to be mended.
TEST_F(RecordDialogTest, AGridClickTellsARefusedTextBeforeLeavingTheRow)
{
    auto *count = new shell::WholeNumberEdit(99, dialog.get());
    count->setPrompt(&prompt);
    dialog->toolBar()->action("İlk")->trigger();
    dialog->name->end(false);
    testing_support::typeText(dialog->name, " yeni");
    count->setText("1234");
    dialog->grid()->setCurrentIndex(dialog->model()->index(2, 1));
    QApplication::processEvents();
    EXPECT_EQ(prompt.count("message: \"1234\" bu alana sığmıyor; en çok 99 yazılabilir."), 1) << prompt.shown.join("\n").toStdString();
    EXPECT_EQ(logic->currentIndex(), 0);
    EXPECT_EQ(gridRow(), 0);
    EXPECT_EQ(stored(1), "Grup 1");
    EXPECT_EQ(dialog->name->text(), "Grup 1 yeni");
    EXPECT_EQ(count->text(), "1234");
    // Mended, the click leaves the row and posts it.
    count->setText("12");
    dialog->grid()->setCurrentIndex(dialog->model()->index(2, 1));
    EXPECT_EQ(logic->currentIndex(), 2);
    EXPECT_EQ(stored(1), "Grup 1 yeni");
}

// A screen's own "Kaydet" or move (replacing the tool bar's) is held back the same way by a box
// still refusing its text.
TEST_F(RecordDialogTest, AScreensOwnSaveAndMoveWaitForARefusedText)
{
    auto *count = new shell::WholeNumberEdit(99, dialog.get());
    count->setPrompt(&prompt);
    int ran = 0;
    dialog->toolBar()->replace(shell::RecordCommand::Save, [&] { ++ran; });
    dialog->toolBar()->replace(shell::RecordCommand::Next, [&] { ++ran; });
    count->setText("1234");
    dialog->toolBar()->action("Kaydet")->trigger();
    dialog->toolBar()->action("Sonra")->trigger();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(prompt.count("message: \"1234\" bu alana sığmıyor; en çok 99 yazılabilir."), 2);
    EXPECT_EQ(count->text(), "1234");
    count->setText("12");
    dialog->toolBar()->action("Kaydet")->trigger();
    EXPECT_EQ(ran, 1);
}

// A bound box stops where its text column ends, so a text the column cannot hold is never typed;
// a box's own smaller limit stays.
TEST_F(RecordDialogTest, BoundBoxesStopAtTheirColumnsLength)
{
    shell::RecordBinder binder(*logic);
    QLineEdit plain, ownLimit;
    ownLimit.setMaxLength(40);
    QComboBox choice;
    choice.setEditable(true);
    binder.bind("GRUPAD", &plain);
    binder.bind("SIRA", &ownLimit);
    binder.bind("ACIKLAMA", &choice);
    EXPECT_EQ(plain.maxLength(), 80);
    EXPECT_EQ(ownLimit.maxLength(), 40);  // no text column: left as it was
    EXPECT_EQ(choice.lineEdit()->maxLength(), 90);
    QLineEdit shorter;
    shorter.setMaxLength(30);
    binder.bind("GRUPAD", &shorter);
    EXPECT_EQ(shorter.maxLength(), 30);
    testing_support::typeText(&plain, QString(85, QChar(0x15E)));
    EXPECT_EQ(plain.text().size(), 80);
}

TEST_F(RecordDialogTest, OpensCentredWithinTheScreen)
{
    const QRect avail = dialog->screen()->availableGeometry();
    EXPECT_TRUE(avail.contains(dialog->frameGeometry())) << dialog->frameGeometry().width();
    EXPECT_LE(std::abs(dialog->frameGeometry().center().x() - avail.center().x()), 20);
    EXPECT_LE(std::abs(dialog->frameGeometry().center().y() - avail.center().y()), 30);
}

TEST_F(RecordDialogTest, ScreenCommandsAndDropDownsJoinTheRecordToolBar)
{
    shell::RecordToolBar *bar = dialog->toolBar();
    int ownFirst = 0;
    bar->replace(shell::RecordCommand::First, [&] { ++ownFirst; });
    bar->addCommand(QStringLiteral("Dağıtım"), [] { throw db::DbError(QStringLiteral("Dağıtılamadı")); });
    QMenu *receipts = bar->addMenu(QStringLiteral("Makbuz Bas"));
    int printed = 0;
    bar->addCommand(QStringLiteral("Makbuz Bas (1 li)"), [&] { ++printed; }, receipts);
    bar->insertCommand(QStringLiteral("Yeni"), QStringLiteral("Kayıt Arama"), [] {});

    // Captions in order: the screen's commands between the record commands and the exit.
    QStringList shown;
    for (QAction *a : bar->actions())
        if (!a->isSeparator())
            shown << a->text();
    EXPECT_EQ(shown, QStringList({"İlk", "Önce", "Sonra", "Son", "Kayıt Arama", "Yeni", "Kaydet", "Sil", "Dağıtım",
                                  "Makbuz Bas", "Çıkış"}));

    // A replaced command runs the screen's own way, not the logic's.
    bar->action("Son")->trigger();
    bar->action("İlk")->trigger();
    EXPECT_EQ(ownFirst, 1);
    EXPECT_EQ(logic->currentIndex(), 2);

    // The drop-down opens at once and its entries are found by caption like the others.
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(bar->action("Makbuz Bas")));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    ASSERT_EQ(receipts->actions().size(), 1);
    bar->action("Makbuz Bas (1 li)")->trigger();
    EXPECT_EQ(printed, 1);

    // A screen command's database error is shown once, as for the record commands.
    bar->action("Dağıtım")->trigger();
    EXPECT_EQ(prompt.shown, QStringList({"error: Dağıtılamadı"}));
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
