// The general expense and income dialogs offscreen: registration, the supplier mode's disabled
// editor, typing through the price fields with Enter, and refused amounts.
#include "books/expenses/generalentryview.h"
#include "books/expenses/generalreportsview.h"
#include "books/expenses/groupsview.h"
#include "shell/commands.h"
#include "shell/widgets.h"
#include "books/expenses/register.h"
#include "fixture.h"
#include "session/settings.h"
#include "shell/numberedit.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "support/screenshot.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using books::expenses::GeneralEntryDialog;
using books::expenses::GeneralKind;

// Opens the expense and income dialogs on the real logic and works them through their tool bar,
// editors and key presses. The fixture adds a settings file in a temporary folder and the screen
// context that the dialogs take. A case first opens or builds the logic, then puts a dialog on it,
// and afterwards checks the logic's values, the stored rows or the prompt's messages. Cases that
// depend on focus show the dialog and make it the active window before typing.
class GeneralViewTest : public GeneralTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, because conn() used below goes through the database it
        // creates.
        GeneralTest::SetUp();
        // The context is built from *settings, so the settings have to exist before it.
        settings = std::make_unique<session::Settings>(dir.filePath("velmora.ini"));
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{conn(), session, *settings, prompt, nullptr});
    }
    // Members are destroyed in reverse order, so the folder outlives the settings whose file lies
    // in it. Keep it declared first.
    QTemporaryDir dir;
    std::unique_ptr<session::Settings> settings;
    std::unique_ptr<shell::ScreenContext> ctx;
};

TEST_F(GeneralViewTest, EveryScreenIsRegisteredAndTheGroupButtonsOpenOne)
{
    // The registry is one shared instance. Registering here keeps the test from depending on
    // another one having run before it.
    books::expenses::registerScreens();
    for (const char *caption : {"Genel Gider Masraf Girişi", "Genel Gelirlerin Girişi", "Gider Grup Tanım", "Gelir Grup Tanım"})
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(QString::fromUtf8(caption))) << caption;
    auto logic = open(GeneralKind::Expense);
    GeneralEntryDialog dialog(*ctx, *logic);
    // The tool bar runs the screen's own New: an expense is stored as soon as it is started.
    dialog.toolBar()->action("Yeni Kayıt")->trigger();
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC WHERE KARTID = 0"), 1);
    ASSERT_NE(dialog.definitionButton("Gider Grup Tanım"), nullptr);
    EXPECT_TRUE(dialog.definitionButton("Gider Grup Tanım")->isEnabled());
    // The pointer is tested before the call, so a missing button fails the expectation instead of
    // crashing the run.
    EXPECT_TRUE(dialog.definitionButton("Banka İşlemleri") && !dialog.definitionButton("Banka İşlemleri")->isEnabled());
}

// On an empty list the vouchers printed nothing and said nothing.
TEST_F(GeneralViewTest, AVoucherWithoutARowSaysThereIsNone)
{
    auto logic = open(GeneralKind::Expense);
    ASSERT_EQ(logic->rowCount(), 0);
    GeneralEntryDialog dialog(*ctx, *logic);
    for (const char *voucher : {"Tahsilat Makbuzu (1 li)", "Tahsilat Makbuzu (2 li)"}) {
        // Cleared for each voucher, so the message has to come from this button and not from the
        // one before.
        prompt.shown.clear();
        dialog.toolBar()->action(QString::fromUtf8(voucher))->trigger();
        EXPECT_EQ(prompt.shown, QStringList{"message: Makbuz basılacak bir kayıt yok."}) << voucher;
    }
}

TEST_F(GeneralViewTest, GroupScreenTakesANameWithEnter)
{
    books::expenses::GroupsLogic logic(conn(), prompt, GeneralKind::Income);
    logic.open();
    books::expenses::GroupsDialog dialog(logic);
    dialog.show();
    // Key presses and focus checks need an active window, and offscreen nothing else makes the
    // dialog active.
    QApplication::setActiveWindow(&dialog);
    testing_support::expectFitsTheScreen(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "Gelir Grup Tanım");
    testing_support::typeText(dialog.nameEditor(), "Bağış Gelirleri");
    EXPECT_EQ(logic.value("GRUPAD").toString(), "Bağış Gelirleri");
    testing_support::keepScreenshot(&dialog, "gelir_grup_tanim");
}

TEST_F(GeneralViewTest, PricesTypedWithEnterGiveTheTotal)
{
    auto logic = open(GeneralKind::Expense);
    ASSERT_TRUE(logic->newEntry());
    GeneralEntryDialog dialog(*ctx, *logic);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    testing_support::expectFitsTheScreen(&dialog);
    auto numbers = dialog.findChildren<shell::NumberEdit *>();
    // Finds a number box by the column it edits, so the test does not depend on the order of the
    // boxes. It gives nullptr if no box has that column.
    auto box = [&](const QString &column) -> shell::NumberEdit * {
        for (shell::NumberEdit *n : numbers)
            if (n->column() == column)
                return n;
        return nullptr;
    };
    shell::NumberEdit *price = box("FIYATI");
    ASSERT_NE(price, nullptr);
    price->setFocus();
    QTest::keyClicks(price, "1000");
    QTest::keyClick(price, Qt::Key_Return);
    // Enter takes the value and moves on, so the next box is read from the focus. This checks the
    // order price, VAT, discount as a user meets it.
    QWidget *vat = QApplication::focusWidget();
    EXPECT_EQ(vat, box("KDV"));
    QTest::keyClicks(vat, "18");
    QTest::keyClick(vat, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box("ISKONTO"));
    EXPECT_DOUBLE_EQ(logic->value("TUTAR").toDouble(), 1180);
    // The total is shown in the Turkish form, with a point for thousands and a comma for decimals.
    EXPECT_EQ(dialog.totalEditor()->text(), "1.180,00");
    dialog.resize(1350, 728);
    testing_support::keepScreenshot(&dialog, "genel_gider_girisi");

    // A VAT that is no whole number, letters in the price: a message and nothing taken.
    auto *discount = box("ISKONTO");
    QTest::keyClicks(discount, "2,5");
    prompt.shown.clear();
    QTest::keyClick(discount, Qt::Key_Return);
    // A refused value keeps the focus on its box, so the user can correct it there before going
    // on.
    EXPECT_EQ(QApplication::focusWidget(), discount);
    EXPECT_EQ(prompt.shown, QStringList({"message: \"2,5\": bu alana tam sayı giriniz."}));
    EXPECT_TRUE(logic->value("ISKONTO").isNull());  // not even the "2" typed on the way
    EXPECT_DOUBLE_EQ(logic->value("TUTAR").toDouble(), 1180);
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "-5");
    // Cleared only after the focus has moved and the text is typed, so a message shown on leaving
    // the discount box with its refused "2,5" would not be counted here.
    prompt.shown.clear();
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(prompt.shown, QStringList({"message: \"-5\": bu alana eksi değer girilemez."}));
    // The refused -5 leaves the price at the 1000 taken earlier.
    EXPECT_DOUBLE_EQ(logic->value("FIYATI").toDouble(), 1000);
    price->selectAll();
    // Letters must reach the box and be refused on Enter with the typed text quoted, rather than
    // being swallowed key by key.
    QTest::keyClicks(price, "on");
    prompt.shown.clear();
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(prompt.shown, QStringList({"message: \"on\" geçerli bir sayı değil."}));
}

TEST_F(GeneralViewTest, SupplierModeDisablesTheSupplierEditor)
{
    session.SupplierCode = "4";
    session.SupplierName = "Kırtasiyeci";
    auto logic = open(GeneralKind::Expense);
    GeneralEntryDialog dialog(*ctx, *logic);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Firme Ödeme Girişi");
    EXPECT_FALSE(dialog.supplierEditor()->isEnabled());
    // The mode belongs to the logic opened afterwards. The first dialog is still alive here, and
    // the second must come out in general mode all the same.
    session.SupplierCode.clear();
    auto general = open(GeneralKind::Expense);
    GeneralEntryDialog generalDialog(*ctx, *general);
    EXPECT_EQ(generalDialog.windowTitle(), "Genel Gider Masraf Girişi");
    EXPECT_TRUE(generalDialog.supplierEditor()->isEnabled());
}

TEST_F(GeneralViewTest, IncomeOpensOnItsTypeEditor)
{
    auto logic = open(GeneralKind::Income);
    GeneralEntryDialog dialog(*ctx, *logic);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    testing_support::expectFitsTheScreen(&dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.typeEditor());
    // The date is typed as the staff type it; an impossible one is refused on the field.
    auto *date = dialog.findChild<shell::NullableDateEdit *>();
    ASSERT_NE(date, nullptr);
    date->setFocus();
    date->selectAll();
    // Eight digits without separators are read as day, month and year: 15032026 becomes 15 March
    // 2026.
    QTest::keyClicks(date, "15032026");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(logic->value("ODEMETARIHI").toDate(), QDate(2026, 3, 15));
    // An accepted date passes the focus on to the type editor, the field on which the dialog also
    // opens.
    EXPECT_EQ(QApplication::focusWidget(), dialog.typeEditor());
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, "31.02.2026");
    prompt.shown.clear();
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(prompt.shown, QStringList({"message: " + shell::NullableDateEdit::refusalFor("31.02.2026")}));
    // 31 February does not exist, so the date entered before it is kept, neither cleared nor moved
    // to a nearby day.
    EXPECT_EQ(logic->value("ODEMETARIHI").toDate(), QDate(2026, 3, 15));
    dialog.resize(1350, 728);
    testing_support::keepScreenshot(&dialog, "genel_gelir_girisi");
}

TEST_F(GeneralViewTest, MainWindowCommandsOfTheseScreensFindThem)
{
    books::expenses::registerScreens();
    int found = 0;
    // Both spellings are needed: the income captions begin with "Genel Gelir", which the expense
    // prefix does not match.
    for (const shell::Command &c : shell::commandTable())
        if (c.screen.startsWith("Genel Gider") || c.screen.startsWith("Genel Gel")) {
            ++found;
            EXPECT_TRUE(shell::ScreenRegistry::instance().has(c.screen)) << c.caption.toStdString();
        }
    // The count guards the loop above. If a caption changed and no command matched, the loop would
    // check nothing and still pass.
    EXPECT_EQ(found, 6);  // two entry screens, two lists of each
}

TEST_F(GeneralViewTest, ReportScreenOffersTheFiltersOfItsMode)
{
    seed::row(conn(), "CARI", {{"BLRSKODU", 1.0}, {"UNVANI", "Kırtasiyeci"}});
    conn().commit();
    // The last argument picks the report: 1 is the list, 2 further down the totals. The choice
    // decides whether a company filter is offered.
    books::expenses::GeneralReportsDialog list(*ctx, GeneralKind::Expense, 1);
    list.show();
    QApplication::setActiveWindow(&list);
    testing_support::expectFitsTheScreen(&list);
    ASSERT_NE(list.companyEditor(), nullptr);
    // Index 1 and not 0: another entry stands before the only company seeded.
    EXPECT_EQ(list.companyEditor()->findText("Kırtasiyeci"), 1);
    // The type is chosen by its code, kept as item data, because the filter must return K1 and not
    // the name shown.
    list.typeEditor()->setCurrentIndex(list.typeEditor()->findData("K1"));
    list.fromEditor()->setValue(QDate(2026, 1, 1));
    const books::expenses::GeneralReportFilters f = list.filters();
    EXPECT_EQ(f.type, "K1");
    EXPECT_EQ(f.from, QDate(2026, 1, 1));
    // A date left empty comes through as an invalid QDate, which is how the filters express that
    // no end was given.
    EXPECT_FALSE(f.to.isValid());
    testing_support::keepScreenshot(&list, "genel_gider_raporlari");

    // The totals have no company filter; an impossible date keeps the screen open with a message.
    books::expenses::GeneralReportsDialog totals(*ctx, GeneralKind::Income, 2);
    EXPECT_EQ(totals.companyEditor(), nullptr);
    totals.show();
    QApplication::setActiveWindow(&totals);
    totals.toEditor()->setFocus();
    QTest::keyClicks(totals.toEditor(), "31.02.2026");
    prompt.shown.clear();
    // Enter was not pressed, so print() itself has to check the text still standing in the date
    // field. Otherwise the impossible date could pass for an empty one.
    totals.print();
    EXPECT_EQ(prompt.shown, QStringList({"message: " + shell::NullableDateEdit::refusalFor("31.02.2026")}));
    EXPECT_TRUE(totals.isVisible());
}
