// The books' screens offscreen: registration under the main window's commands, how they open,
// their fit at 1366 x 768, Enter through the fields and a refused date.
#include "fixture.h"

#include "books/journals/cashbookview.h"
#include "books/journals/register.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/commands.h"
#include "shell/screens.h"
#include "shell/widgets.h"
#include "support/fakeprompt.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

using namespace books::journals;

class JournalViewTest : public BooksFixture {
protected:
    void SetUp() override
    {
        BooksFixture::SetUp();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        settings->setValue("DataFolder", db->dir());
        session.ActiveSchoolCode = "1";
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{conn(), session, *settings, prompt, nullptr});
    }
    session::Session session;
    std::unique_ptr<session::Settings> settings;
    testing_support::FakePrompt prompt;
    std::unique_ptr<shell::ScreenContext> ctx;
};

TEST_F(JournalViewTest, TheBooksCommandsFindTheirScreens)
{
    registerScreens();
    for (const char *caption : {"Kasa (Gelir Gider) Defteri", "Günlük Gelir Gider Kasa Defteri"}) {
        const shell::Command *c = shell::findCommand(QString::fromUtf8(caption));
        ASSERT_NE(c, nullptr) << caption;
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(c->screen)) << caption;
    }
}

TEST_F(JournalViewTest, TheCashBookOpensEitherWayAndWalksWithEnter)
{
    for (const bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily" : "plain");
        CashBookDialog d(*ctx, daily);
        d.show();
        QApplication::processEvents();
        testing_support::expectFitsTheScreen(&d);
        EXPECT_EQ(d.date(0)->value(), daily ? today : QDate());
        EXPECT_EQ(d.date(1)->value(), daily ? today : QDate());
        EXPECT_EQ(d.classBox()->count(), 3);  // the empty item and the two classes
        EXPECT_EQ(d.classBox()->itemText(1), "Lale");
        EXPECT_EQ(d.paymentKindBox()->currentText(), QString());
        ASSERT_NE(d.command("Kasa Defteri Oluştur"), nullptr);
        ASSERT_NE(d.command("Çıkış"), nullptr);
        testing_support::keepScreenshot(&d, daily ? "kasa_defteri_gunluk" : "kasa_defteri");

        d.date(0)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.date(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.classBox());
    }
}

TEST_F(JournalViewTest, AWrongDateIsToldAndNothingIsShown)
{
    CashBookDialog d(*ctx, false);
    d.show();
    d.date(0)->setText("31.02.2026");
    EXPECT_FALSE(d.build());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].contains("31.02.2026")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(d.isVisible());
}
