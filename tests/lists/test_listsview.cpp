// The dialog "Öğrenci Raporları": its filters reach the logic, the class tree's choice moves on to
// "Ev İli", list 16 has no order to choose, and a selection without students is told.
#include "fixture.h"
#include "lists/listsview.h"
#include "shell/screens.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

// Opens the reports dialog in a given mode over seeded cards, drives its editors by their object
// names and checks what they hand on. open() puts the mode into the session, builds a screen
// context from the fixture's parts and makes the dialog on it. The tests then either read
// filters(), which gathers the editors into a ListFilters, or call runReport() and look at
// prompt.shown. Cards must be seeded before open() where a test expects them in the drop-downs.
class ListsViewTest : public ListsFixture {
protected:
    std::unique_ptr<lists::StudentListsDialog> open(int mode)
    {
        s.ReportMode = mode;
        // Held in a member so that the context is still there while the returned dialog is in use.
        // The next open() replaces it, so finish with one dialog before opening another.
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{conn(), s, *settings, prompt, nullptr});
        return std::make_unique<lists::StudentListsDialog>(*ctx);
    }
    // Uses EXPECT because the ASSERT macros of GoogleTest work only in functions returning void. A
    // misspelt name is reported with the name, and the null pointer is returned.
    template <class W>
    W *child(QWidget &w, const char *name)
    {
        W *c = w.findChild<W *>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    std::unique_ptr<shell::ScreenContext> ctx;
};

TEST_F(ListsViewTest, OpensWithTheListsOwnValuesAndFirstOrder)
{
    addStudent(7, {{"ADI", "Cem"}, {"SOYADI", "Acar"}});
    // This card differs in both state and school from the first, so finding it shows that neither
    // narrows the drop-downs.
    addStudent(8, {{"ADI", "Ece"}, {"SOYADI", "Bal"}, {"ISLEM", "AYRILDI"}, {"KOOPID", "2"}});
    seed::row(conn(), "KURAGRUPTANIM", {{"SIRA", 1}, {"KURAAD", "Papatyalar"}});
    conn().commit();
    auto d = open(6);
    EXPECT_EQ(d->objectName(), "Tfrmraporfihrist");
    EXPECT_EQ(d->windowTitle(), "Öğrenci Raporları ");
    EXPECT_EQ(d->findChild<QTabWidget *>()->tabText(0), "Sorgu Ekranı");
    auto *order = child<QComboBox>(*d, "siralama");
    EXPECT_EQ(order->currentText(), "Öğrenci No'ya Göre Sırala");
    EXPECT_TRUE(order->isEnabled());
    // Every card of every school, both states, in the drop-downs.
    auto *numbers = child<QComboBox>(*d, "ogrenciNo1");
    EXPECT_GE(numbers->findText("7"), 0);
    EXPECT_GE(numbers->findText("8"), 0);
    EXPECT_GE(child<QComboBox>(*d, "adi2")->findText("Ece"), 0);
    EXPECT_GE(child<QComboBox>(*d, "grubu")->findText("Papatyalar"), 0);
    // The temporary dialog lives until the end of the full expression, long enough for its combo
    // box to be asked.
    EXPECT_FALSE(open(16)->findChild<QComboBox *>("siralama")->isEnabled());
}

TEST_F(ListsViewTest, EditorsFillTheFilters)
{
    auto d = open(6);
    child<QComboBox>(*d, "ogrenciNo1")->setEditText("3");
    child<QComboBox>(*d, "ogrenciNo2")->setEditText("9");
    child<QLineEdit>(*d, "evIlce1")->setText("Kadıköy");
    // The percent sign must come through untouched.
    child<QLineEdit>(*d, "soforu")->setText("Ahmet%");
    child<QComboBox>(*d, "durumu")->setCurrentText("AYRILDI");
    child<QComboBox>(*d, "siralama")->setCurrentIndex(5);
    const lists::ListFilters f = d->filters();
    EXPECT_EQ(f.number.from, "3");
    EXPECT_EQ(f.number.to, "9");
    EXPECT_EQ(f.homeDistrict.from, "Kadıköy");
    // With only the first box filled, the range keeps its "from" value but does not count as
    // filled; the second box is needed too.
    EXPECT_FALSE(f.homeDistrict.filled());
    EXPECT_EQ(f.driver, "Ahmet%");
    EXPECT_EQ(f.state, "AYRILDI");
    EXPECT_EQ(f.order, 5);
}

TEST_F(ListsViewTest, ChoosingAClassPutsItsLabelAndMovesToHomeCity)
{
    auto d = open(6);
    // Keyboard focus exists only in a shown, active window; without these two lines focusWidget()
    // could not name "evIli1".
    d->show();
    QApplication::setActiveWindow(d.get());
    d->chooseClass("1. Kat / Papatya");
    EXPECT_EQ(child<QLineEdit>(*d, "katSinif")->text(), "1. Kat / Papatya");
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*d, "evIli1"));
    EXPECT_EQ(d->filters().classLabel, "1. Kat / Papatya");
}

TEST_F(ListsViewTest, NoStudentsIsToldAndTheScreenStays)
{
    addStudent(1, {{"ADI", "Cem"}});
    auto d = open(6);
    // From 10 down to 5 selects nobody although a card exists. runReport() then returns false and
    // tells it as information, not as an error.
    child<QComboBox>(*d, "ogrenciNo1")->setEditText("10");
    child<QComboBox>(*d, "ogrenciNo2")->setEditText("5");
    EXPECT_FALSE(d->runReport());
    EXPECT_EQ(prompt.shown, QStringList{"information: Yazdırılacak kayıt bulunamadı."});
}
