// The student card on a school with 10,000 students: opening the card until the first student
// is shown, and one keystroke in a name search box until the filtered rows are there. Offscreen;
// prints the median of several runs of each against its target.
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"
#include "studentcard/cardview.h"
#include "studentcard/searchdialog.h"
#include "support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Students = 10000;
// An odd number, so the median is one measured run.
constexpr int Runs = 7;

// Answers for a user who isn't there: questions get yes, text requests count as cancelled, and
// only errors are shown, so no prompt can block the timed steps.
class QuietPrompt : public session::Prompt {
public:
    void information(const QString &) override {}
    void warning(const QString &) override {}
    void error(const QString &t) override { std::fprintf(stderr, "error: %s\n", qPrintable(t)); }
    void message(const QString &) override {}
    bool confirm(const QString &) override { return true; }
    bool textInput(const QString &, const QString &, QString &) override { return false; }
};

// Fills KART with students whose names repeat in a fixed pattern, so each build gives the searches
// the same number of matches.
void seed(db::Connection &conn)
{
    static const char *names[] = {"Ayşe", "Mehmet", "Zeynep", "Can", "Elif", "Deniz", "Burak", "İlker", "Çağla", "Irmak"};
    static const char *surnames[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Aydın", "Öztürk", "Arslan", "Doğan", "Koç"};
    db::UnitOfWork work(conn);
    db::Query ins(conn, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, TCKIMLIKNO, KOOPID, ISLEM, GRUBU, EVADRESI, EVCEP) "
                                       "VALUES (:S, :C, :A, :SO, :T, '1', 'NORMAL', '1. Kat / Papatya', 'Atatürk Cad. No 5', '5551234567')"));
    // First names change with every student and surnames with every tenth, so each of the 100
    // pairs occurs 100 times. Student 123 becomes "Can26 Demir": 123 % 10 = 3, 123 % 97 = 26 and
    // 12 % 10 = 2.
    for (int i = 1; i <= Students; ++i) {
        // The card codes are all different but scattered, since 7919 and 100,000 have no common
        // factor; numeric order by code therefore isn't the order of SIRA.
        ins.bind(QStringLiteral("S"), static_cast<double>(i))
            .bind(QStringLiteral("C"), (i * 7919) % 100000)
            .bind(QStringLiteral("A"), QString::fromUtf8(names[i % 10]) + QString::number(i % 97))
            .bind(QStringLiteral("SO"), QString::fromUtf8(surnames[(i / 10) % 10]))
            .bind(QStringLiteral("T"), QString::number(10000000000LL + i));
        ins.exec();
    }
    work.commit();
}

}  // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, whose constructor chooses the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::Connection conn;
    bench::createDatabase(conn, dir.filePath(QStringLiteral("bench.fdb")));
    seed(conn);

    session::Session s;
    // Matches the KOOPID of the seeded students.
    s.ActiveSchoolCode = QStringLiteral("1");
    s.IsAdministrator = QStringLiteral("True");
    // The settings path lies in the temporary directory, so the run doesn't depend on settings
    // saved on the machine.
    session::Settings settings(dir.filePath(QStringLiteral("velmora.ini")));
    QuietPrompt prompt;
    shell::ScreenContext ctx{conn, s, settings, prompt, nullptr};

    std::vector<double> open, cardKey, searchKey;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        // Construction is inside the timing, and a new card is made on each run, so every sample
        // covers the full cost of opening.
        studentcard::StudentCardDialog card(ctx);
        card.show();
        QApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e9);
        // An empty heading would mean the time was taken without a student on screen; the warning
        // goes to stderr and the sample is still counted.
        if (card.heading()->text().trimmed().isEmpty())
            std::fprintf(stderr, "the card shows no student\n");

        // The card's " Ad Soyad Arama": "a" typed, then "y" timed.
        card.nameSearch()->setText(QStringLiteral("a"));
        QApplication::processEvents();
        t.restart();
        card.nameSearch()->setText(QStringLiteral("ay"));
        QApplication::processEvents();
        cardKey.push_back(t.nsecsElapsed() / 1e9);

        // "Kayıt Arama İşlemleri": the same keystroke until its grid holds the filtered rows.
        studentcard::SearchStudentDialog search(conn);
        search.show();
        search.searchBox()->setText(QStringLiteral("a"));
        QApplication::processEvents();
        // Opening the dialog and its first search are left out; the time covers the second letter
        // alone.
        t.restart();
        search.searchBox()->setText(QStringLiteral("ay"));
        QApplication::processEvents();
        searchKey.push_back(t.nsecsElapsed() / 1e9);
        card.close();
    }
    std::printf("student card, %d students, median of %d runs\n", Students, Runs);
    // Opening may take 0.3 s, a keystroke 0.1 s. The program returns 0 whatever the medians are,
    // so a missed target shows in the printed report and not in the exit code.
    bench::report("open the card until the first student is shown", bench::median(open), 0.3, "s", 4);
    bench::report("keystroke in the card's name box until its rows are read", bench::median(cardKey), 0.1, "s", 4);
    bench::report("keystroke in the search dialog until its grid shows the rows", bench::median(searchKey), 0.1, "s", 4);
    return 0;
}
