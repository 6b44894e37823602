// The tracking screens offscreen: registration, captions, the student drop-down and the fit.
#include "fixture.h"
#include "session/settings.h"
#include "shell/commands.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/numberedit.h"
#include "shell/widgets.h"
#include "tracking/register.h"
#include "tracking/trackingprint.h"
#include "tracking/trackingviews.h"
#include "tracking/dailyviews.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The tool bar's command of this caption, its own or one a screen added.
QAction *command(QToolBar *bar, const QString &caption)
{
    // Compares the whole caption, case included, and returns the first match or nullptr, so an
    // expectation on the pointer tests that the command exists.
    for (QAction *a : bar->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

}  // namespace

// Fixture that puts together what a screen is constructed with: connection, session, settings and
// prompt. Tests that need a kind and direction set them in the session before they construct a
// dialog from ctx.
class TrackingViewTest : public TrackingTest {
protected:
    void SetUp() override
    {
        TrackingTest::SetUp();
        // The settings file lies in a temporary folder, so a run neither reads nor changes a
        // user's own.
        settings = std::make_unique<session::Settings>(dir.filePath("velmora.ini"));
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{conn(), session, *settings, prompt, nullptr});
    }
    // Looked at by hand: VELMORA_SCREENSHOTS names a folder for the screens' pictures.
    void shoot(QWidget &w, const QString &name)
    {
        // Without the variable nothing is drawn or written, and a failed save does not fail the
        // test.
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty())
            w.grab().save(QDir(folder).filePath(name));
    }
    // Members are destroyed from the last to the first: the context goes before the settings and
    // session it was made from, and the folder goes after the settings that name a file in it.
    // Keep this order.
    QTemporaryDir dir;
    session::Session session;
    std::unique_ptr<session::Settings> settings;
    std::unique_ptr<shell::ScreenContext> ctx;
};

TEST_F(TrackingViewTest, MainWindowCommandsFindTheirScreens)
{
    // Fills the registry that has() looks in below.
    tracking::registerScreens();
    int found = 0;
    for (const shell::Command &c : shell::commandTable()) {
        if (!c.caption.contains("Telefon Görüşmesi") && !c.caption.startsWith("Toplantı Karar Defteri"))
            continue;
        ++found;
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(c.screen)) << c.caption.toStdString();
    }
    // A changed caption would leave the loop with nothing to check and still pass; the lower bound
    // catches that.
    EXPECT_GE(found, 3);
    EXPECT_TRUE(shell::ScreenRegistry::instance().has("Toplantı Karar Defteri Hazırla"));
}

TEST_F(TrackingViewTest, OutgoingCallScreenAndTheStudentDropDown)
{
    seed::student(conn(), 12, {{"CARIKODU", 2026034}, {"ADI", "İrem"}, {"SOYADI", "Şahin"}, {"OZEL_KODU1", "Gülşen Şahin"}});
    conn().commit();
    // The dialog learns its kind and direction through the session, so they are set first. The
    // window title checked below follows from them.
    session.OperationKind = tracking::OutgoingCalls;
    session.MovementDirection = tracking::Outgoing;
    tracking::PhoneCallDialog d(*ctx);
    d.show();
    // Lets the show events run, so that size and focus are settled before they are checked.
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), "Telefon Görüşmesi Aranan Telefon Görüşmesi");
    auto *tabs = d.findChild<QTabWidget *>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabText(0), "Gelen Telefon Görüşmesi");
    // command() matches exactly: this screen has "Önceki kayıt" with a small k, the asset screen
    // "Önceki Kayıt".
    for (const char *caption : {"İlk Kayıt", "Önceki kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni", "Bilgileri Kaydet",
                                "Kayıt Sil", "Telefon Listesi", "Kapat"})
        EXPECT_TRUE(command(d.toolBar(), QString::fromUtf8(caption))) << caption;
    // The window has to fit a screen of 1366 by 768.
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 768);

    // 0 is the place in the student list, not the id; the single card there has id 12.
    d.chooseStudent(0);
    EXPECT_EQ(d.logic().value("UYEKOD").toString(), "12");
    // The focus moves on to "Veli Adı Soyadı", which shows the parent's name.
    auto *parentName = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(parentName);
    EXPECT_EQ(parentName->text(), "Gülşen Şahin");
    // Enter goes on to "Konu".
    QTest::keyClick(parentName, Qt::Key_Return);
    EXPECT_TRUE(qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()));
    shoot(d, "telefon.png");
}

// The student buttons read the cards when first pressed: a database error then is told, not
// let out of the click (a lost server connection, here a column gone).
TEST_F(TrackingViewTest, AStudentButtonTellsADatabaseError)
{
    session.OperationKind = tracking::IncomingCalls;
    session.MovementDirection = tracking::Incoming;
    // Both dialogs are constructed while the column still exists, so the failure comes from the
    // click and not from opening them.
    tracking::PhoneCallDialog phone(*ctx);
    tracking::ShuttleDialog shuttle(*ctx);
    conn().execute("ALTER TABLE KART DROP EVADRESI");
    conn().commit();
    // The casts give both dialogs one pointer type, which the braced list needs to be looped over.
    for (QDialog *d : {static_cast<QDialog *>(&phone), static_cast<QDialog *>(&shuttle)}) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        QToolButton *button = nullptr;
        // The button is found by the end of its caption, which the two dialogs share.
        for (QToolButton *b : d->findChildren<QToolButton *>())
            if (b->text().endsWith(QStringLiteral("Seç…")))
                button = b;
        ASSERT_TRUE(button);
        prompt.shown.clear();
        EXPECT_NO_THROW(button->click());
        // Exactly one message: the error is neither swallowed nor told twice.
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_TRUE(prompt.shown[0].startsWith("error: ")) << prompt.shown[0].toStdString();
    }
}

TEST_F(TrackingViewTest, DecisionScreenHasBothTabs)
{
    session.OperationKind = tracking::DecisionBook;
    session.MovementDirection = tracking::Incoming;
    tracking::DecisionDialog d(*ctx);
    d.show();
    QApplication::processEvents();
    ASSERT_EQ(d.tabs()->count(), 2);
    EXPECT_EQ(d.tabs()->tabText(0), "Toplantı İşlemi");
    EXPECT_EQ(d.tabs()->tabText(1), "Toplantı Kararları");
    for (const char *caption : {"Yeni Karar", "Kararı Kaydet", "Karar Sil", "Karar Defteri Yazdır", "Çıkış"})
        EXPECT_TRUE(command(d.toolBar(), QString::fromUtf8(caption))) << caption;
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 768);
    // The edit reaches the logic at once, without a save. The check looks for the word alone and
    // does not tie itself to the notation it is kept in.
    d.decisionEditor()->setHtml("<p><b>Kabul</b></p>");
    EXPECT_TRUE(d.logic().value("KONU").toString().contains("Kabul"));
    shoot(d, "karar.png");
}

TEST_F(TrackingViewTest, AnImpossibleDateIsRefusedOnTheField)
{
    session.OperationKind = tracking::IncomingCalls;
    session.MovementDirection = tracking::Incoming;
    tracking::PhoneCallDialog d(*ctx);
    d.show();
    // focusWidget() answers for the active window, so the dialog is activated before the focus
    // checks.
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    auto *date = d.findChild<shell::NullableDateEdit *>();
    ASSERT_TRUE(date);
    date->setFocus();
    // Selected first, so the typing replaces the date shown and is not added to it.
    date->selectAll();
    // In place before Enter is pressed: the refusal opens a modal box, which would hold up the
    // test if nobody closed it. It also keeps the texts.
    testing_support::MessageBoxCloser boxes;
    // February 2026 has 28 days, so the text is well formed but names no day.
    QTest::keyClicks(date, "31.02.2026");
    QTest::keyClick(date, Qt::Key_Return);
    QTest::qWait(50);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("geçerli bir tarih değil")) << boxes.texts[0].toStdString();
    EXPECT_EQ(QApplication::focusWidget(), date);
    // The logic still has today's date, which the new call began with; the refused text never
    // reached it.
    EXPECT_EQ(d.logic().value("TARIH").toDate(), QDate::currentDate());
    EXPECT_EQ(rowsOf(tracking::IncomingCalls), 0);

    // "Bilgileri Kaydet" clicked with the wrong date still in the box: told again, and the row
    // is not stored under the date the box showed before.
    boxes.texts.clear();
    // trigger() leaves the focus where it is, so no focus change checks the date first; the save
    // has to do it.
    command(d.toolBar(), "Bilgileri Kaydet")->trigger();
    QTest::qWait(50);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("31.02.2026")) << boxes.texts[0].toStdString();
    EXPECT_EQ(date->text(), "31.02.2026") << "the text stays to be mended";
    EXPECT_EQ(rowsOf(tracking::IncomingCalls), 0);

    // A date emptied with Delete is no date: the call is stored without one, not refused with
    // the column's name ("Geçersiz tarih: TARIH").
    boxes.texts.clear();
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Delete);
    EXPECT_TRUE(date->text().isEmpty());
    // Set in the logic directly, so the fields must be refreshed by showCurrent() to show it.
    d.logic().setValue("ADI", "Çağrı Öztürk");
    d.showCurrent();
    prompt.shown.clear();
    command(d.toolBar(), "Bilgileri Kaydet")->trigger();
    QTest::qWait(50);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
    EXPECT_EQ(prompt.shown.join(" | ").toStdString(), "information: Bilgileri Kayıt Edildi");
    ASSERT_EQ(rowsOf(tracking::IncomingCalls), 1);
    // The emptied box is stored as NULL, not as a default date.
    EXPECT_TRUE(conn().scalar("SELECT TARIH FROM ISLEM WHERE ISLEMAD = :K", {{"K", tracking::IncomingCalls}}).isNull());
}

// A print reads the stored row: with an impossible date typed over a stored one it is told, and
// nothing is printed under the old date the box no longer shows.
TEST_F(TrackingViewTest, PrintingTellsAnImpossibleDateStillInItsBox)
{
    addRow(tracking::DecisionBook, 1, QDate(2026, 2, 1), {{"ACIKLAMA", "2026/1"}});
    seed::row(conn(), "YEMEK", {{"SIRA", 1}, {"ISLEM", tracking::MenuKind}, {"BASTAR", QDate(2026, 3, 2)},
                                {"MENUHAZIRLAYAN", "Ayşe Çelik"}});
    conn().commit();
    // A preview that opens anyway is closed, so the test ends either way.
    QTimer previews;
    // print() would block inside a modal preview. The timer keeps firing in the preview's own
    // event loop and rejects it, so a wrongly opened preview ends in a failed check instead of a
    // hanging test.
    QObject::connect(&previews, &QTimer::timeout, [] {
        if (auto *preview = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            preview->reject();
    });
    previews.start(20);
    // One message that quotes the typed text: a second one, or one about something else, counts as
    // a failure.
    const auto refusedOnce = [this] {
        return prompt.shown.size() == 1 && prompt.shown[0].contains("31.02.2026");
    };
    // Generic, as the two dialogs have different types; "template" is needed because the type of d
    // depends on the parameter. An ASSERT in here leaves the lambda, not the test.
    const auto printRefused = [&](auto &d, const char *screen) {
        SCOPED_TRACE(screen);
        d.show();
        auto *date = d.template findChild<shell::NullableDateEdit *>();
        ASSERT_TRUE(date);
        // Sends the box's own refusal to the fake prompt, where refusedOnce() can count it.
        date->setPrompt(&prompt);
        // Set without Enter, so the wrong text is still waiting in the box when print() is called.
        date->setText("31.02.2026");
        prompt.shown.clear();
        EXPECT_FALSE(d.print());
        EXPECT_TRUE(refusedOnce()) << prompt.shown.join(" | ").toStdString();
    };
    {
        session.OperationKind = tracking::DecisionBook;
        session.MovementDirection = tracking::Incoming;
        tracking::DecisionDialog d(*ctx);
        printRefused(d, "decision book");
    }
    {
        tracking::WeeklyMenuDialog d(*ctx);
        printRefused(d, "weekly menu");
    }
}

TEST_F(TrackingViewTest, ListScreenStartsWithTheKindAndNoPeriod)
{
    tracking::PhoneListDialog d(*ctx, tracking::OutgoingCalls);
    const tracking::PhoneListFilters f = d.filters();
    EXPECT_FALSE(f.from.isValid());
    EXPECT_FALSE(f.to.isValid());
    EXPECT_EQ(f.kind, tracking::OutgoingCalls);
    EXPECT_EQ(f.order, 0);
    EXPECT_EQ(d.orderBox()->currentText(), "İşlem Tarihine Göre Sırala");
    // Nothing to list is said, and the screen stays open.
    EXPECT_FALSE(d.runReport());
    EXPECT_EQ(prompt.shown.last(), "information: " + tracking::NoCallMessage);
    // An impossible date left in a box is told, not read as no date.
    auto *from = d.findChild<shell::NullableDateEdit *>();
    ASSERT_TRUE(from);
    from->setText("31.02.2026");
    prompt.shown.clear();
    EXPECT_FALSE(d.runReport());
    // One message, about the date: the search must not run on and add that there are no calls.
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].contains("31.02.2026")) << prompt.shown[0].toStdString();
    // Emptied before the picture, which shows the screen without the wrong date.
    from->clear();
    d.show();
    QApplication::processEvents();
    shoot(d, "telefon_listesi.png");
}

TEST_F(TrackingViewTest, DailyLogCommandsFindTheirScreens)
{
    tracking::registerScreens();
    for (const char *caption : {"Demirbaş Giriş İşlemi", "Öğrenci Servis Takip İşlemi", "Organizasyon Takip İşlemi",
                                "Haftalık Yemek Takip İşlemi", "Aylık Yemek Takip İşlemi"}) {
        const auto &table = shell::commandTable();
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&](const shell::Command &c) { return c.caption == QString::fromUtf8(caption); });
        // ASSERT, since the next line dereferences the iterator.
        ASSERT_NE(it, table.end()) << caption;
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(it->screen)) << caption;
    }
}

TEST_F(TrackingViewTest, AssetScreenRefusesLettersInTheValueOnTheField)
{
    tracking::AssetDialog d(*ctx);
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), "Demirbaş İşlemleri");
    for (const char *caption : {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni Kayıt", "Kaydet", "Sil",
                                "Rapor", "Çıkış"})
        EXPECT_TRUE(command(d.toolBar(), QString::fromUtf8(caption))) << caption;
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 768);

    // Enter walks from the date to the name.
    auto *date = qobject_cast<shell::NullableDateEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(date);
    QTest::keyClick(date, Qt::Key_Return);
    auto *name = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(name);
    testing_support::typeText(name, "Çalışma Masası");
    EXPECT_EQ(d.logic().value("ADI").toString(), "Çalışma Masası");

    shell::NumberEdit *value = nullptr;
    // The number field is picked by its column rather than its position, so a changed layout does
    // not matter.
    for (shell::NumberEdit *e : d.findChildren<shell::NumberEdit *>())
        if (e->column() == "TUTARI")
            value = e;
    ASSERT_TRUE(value);
    value->setFocus();
    QTest::keyClicks(value, "on bin");
    command(d.toolBar(), "Kaydet")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_TRUE(prompt.shown.last().contains("on bin")) << prompt.shown.last().toStdString();
    // After a refused save the focus is back on the field and the table is still empty.
    EXPECT_EQ(QApplication::focusWidget(), value);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEMIRBAS"), 0);

    value->selectAll();
    // A decimal comma: "12500,5" is stored as 12500.5. The earlier refused save left no row, so
    // the query finds this one.
    QTest::keyClicks(value, "12500,5");
    command(d.toolBar(), "Kaydet")->trigger();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT TUTARI FROM DEMIRBAS").toDouble(), 12500.5);
    shoot(d, "demirbas.png");
}

TEST_F(TrackingViewTest, ShuttleScreenTakesTheChosenStudentAndMovesToTheTeacher)
{
    seed::student(conn(), 12, {{"CARIKODU", 2026034}, {"ADI", "İrem"}, {"SOYADI", "Şahin"}, {"OZEL_KODU1", "Gülşen Şahin"}});
    conn().commit();
    tracking::ShuttleDialog d(*ctx);
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 768);
    // The table is empty, so the new record shows number 1.
    EXPECT_EQ(d.logic().value("SIRA").toInt(), 1);
    QMenu *menu = nullptr;
    // The caption may sit on the menu or on its action, so either is accepted.
    for (QMenu *m : d.toolBar()->findChildren<QMenu *>())
        if (m->title() == "Servis Raporları" || m->menuAction()->text() == "Servis Raporları")
            menu = m;
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().size(), 4);

    d.chooseStudent(0);
    EXPECT_EQ(d.logic().value("OGRENCINO").toString(), "12");
    auto *teacher = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(teacher);
    testing_support::typeText(teacher, "Öğretmen Şule");
    QTest::keyClick(teacher, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), teacher);
    EXPECT_EQ(d.logic().value("SORUMLUOGRETMEN").toString(), "Öğretmen Şule");
    command(d.toolBar(), "Kaydet")->trigger();
    EXPECT_EQ(prompt.shown.last(), "information: Bilgileri Kayıt Edildi");
    // The parent's name was not typed; it came from the card's OZEL_KODU1 with the choice.
    EXPECT_EQ(conn().scalar("SELECT VELIADSOYAD FROM SERVIS").toString(), "Gülşen Şahin");
    shoot(d, "servis.png");

    tracking::ShuttleQueryDialog q(*ctx, tracking::ShuttleReport::FormByRoute);
    q.show();
    QApplication::processEvents();
    EXPECT_EQ(q.filters().route, "");
    q.routeEdit()->setText("Yok%");
    // No shuttle is stored on such a route: the query screen says so and prints nothing.
    EXPECT_FALSE(q.runReport());
    EXPECT_EQ(prompt.shown.last(), "information: " + tracking::NoShuttleMessage);
    shoot(q, "servis_sorgula.png");
}

TEST_F(TrackingViewTest, EventScreenAddsAParticipantUnderTheStoredEvent)
{
    seed::student(conn(), 12, {{"CARIKODU", 2026034}, {"ADI", "İrem"}, {"SOYADI", "Şahin"}, {"OZEL_KODU1", "Gülşen Şahin"}});
    conn().commit();
    tracking::EventDialog d(*ctx);
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 768);
    d.logic().setValue("NOT1", "Bahar Şenliği");
    d.showCurrent();
    // "Yeni" of the participants stores the event being typed first.
    d.participantBar()->action("Yeni")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORGANIZASYON"), 1);
    ASSERT_EQ(d.participants().state(), shell::RecordLogic::State::Insert);
    d.chooseStudent(0);
    d.participantBar()->action("Kaydet")->trigger();
    EXPECT_EQ(conn().scalar("SELECT ADSOYAD FROM ORGANIZASYONDETAY WHERE SIRA = 1").toString(), "İrem Şahin");
    EXPECT_EQ(d.participantGrid()->model()->rowCount(), 1);
    // "Veli İzni" and "Ödedi" are chosen from their lists, not typed.
    QTableView *grid = d.participantGrid();
    // One grid column: its heading, the entry to choose and the full list expected, in order and
    // with the blank entry at its end.
    const struct {
        const char *column, *choice;
        QStringList offered;
    } cells[] = {{"Veli İzni", "Yok", {"Var", "Yok", "Beklemede", ""}}, {"Ödedi", "Ödemedi", {"Ödedi", "Ödemedi", ""}}};
    for (const auto &c : cells) {
        SCOPED_TRACE(c.column);
        int column = -1;
        for (int i = 0; i < grid->model()->columnCount(); ++i)
            if (grid->model()->headerData(i, Qt::Horizontal).toString() == c.column)
                column = i;
        const QModelIndex at = grid->model()->index(0, column);
        QAbstractItemDelegate *delegate = grid->itemDelegateForColumn(column);
        ASSERT_NE(delegate, nullptr);
        // Built by hand as the view would do it. The pointer owns the editor although the viewport
        // is its parent; deleting it first also takes it out of the parent.
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), {}, at));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        ASSERT_NE(box, nullptr);
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        EXPECT_EQ(offered, c.offered);
        // The order matters: setEditorData() loads the stored value, so it must come before the
        // choice, and setModelData() after it, or the old value would be written back.
        delegate->setEditorData(box, at);
        box->setCurrentText(c.choice);
        delegate->setModelData(box, grid->model(), at);
    }
    d.participantBar()->action("Kaydet")->trigger();
    EXPECT_EQ(conn().scalar("SELECT VELIIZNI || '/' || ODEDI FROM ORGANIZASYONDETAY WHERE SIRA = 1").toString(), "Yok/Ödemedi");
    shoot(d, "organizasyon.png");
}

TEST_F(TrackingViewTest, MenuScreensFitAndShowADayTabEach)
{
    tracking::WeeklyMenuDialog weekly(*ctx);
    weekly.show();
    QApplication::processEvents();
    EXPECT_LE(weekly.width(), 1366);
    EXPECT_LE(weekly.height(), 768);
    // One tab per day, counted from 0 on Monday, which makes 4 Friday.
    ASSERT_EQ(weekly.days()->count(), 7);
    EXPECT_EQ(weekly.days()->tabText(4), "Cuma");
    EXPECT_TRUE(command(weekly.toolBar(), "Haftalık Yemek Listesi"));
    shoot(weekly, "yemek.png");

    tracking::MonthlyMenuDialog monthly(*ctx);
    monthly.show();
    QApplication::processEvents();
    EXPECT_LE(monthly.width(), 1366);
    EXPECT_LE(monthly.height(), 768);
    EXPECT_TRUE(command(monthly.toolBar(), "Aylık Yemek Listesi"));
    // Nothing stored yet: the list says so instead of printing an empty page.
    EXPECT_FALSE(monthly.print());
    EXPECT_EQ(prompt.shown.last(), "information: " + tracking::NoMenuMessage);
    shoot(monthly, "aylik_yemek.png");
}
