// Bulk debiting of 12 staged lines to 2,000 enrolled students (24,000 BORC rows) through the
// screen's logic, against plain prepared inserts of the same rows in one transaction, in one run
// on one database file. Prints both times and their ratio against the target.
#include "charges/bulk/bulkdebit.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "ledger/staging.h"
#include "session/prompt.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Students = 2000;
constexpr int Lines = 12;

// Answers the send's question with Yes and keeps quiet otherwise.
class YesPrompt : public session::Prompt {
public:
    void information(const QString &) override {}
    void warning(const QString &) override {}
    void error(const QString &t) override { std::printf("error: %s\n", qPrintable(t)); }
    void message(const QString &t) override { std::printf("message: %s\n", qPrintable(t)); }
    bool confirm(const QString &) override { return true; }
    bool textInput(const QString &, const QString &, QString &) override { return false; }
};

const ledger::StagingOwner Owner{QStringLiteral("BENCH"), charges::bulk::BulkDebitLogic::screenTag()};

void makeSchool(db::Connection &c)
{
    db::schema::create(c);
    db::UnitOfWork work(c);
    c.execute(QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZORANI) VALUES (1, 'Velmora', 2.5)"));
    db::Query kart(c, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3, KOOPID, ISLEM) "
                                     "VALUES (:S, :C, 'Deniz', 'Yılmaz', 'Papatya', 'Tam Gün', '1', 'NORMAL')"));
    for (int s = 1; s <= Students; ++s)
        kart.bind(QStringLiteral("S"), s).bind(QStringLiteral("C"), 1000 + s).exec();
    work.commit();
}

void stageLines(db::Connection &c)
{
    db::UnitOfWork work(c);
    for (int l = 1; l <= Lines; ++l)
        ledger::insertStagingLine(c, QStringLiteral("TEMPBORC"), Owner,
                                  {{QStringLiteral("SIRA"), l},
                                   {QStringLiteral("TUTAR"), 1500.0 + l},
                                   {QStringLiteral("ODEMETURU"), QStringLiteral("1")},
                                   {QStringLiteral("ACIKLAMA"), QStringLiteral("Aidat %1. ay").arg(l)},
                                   {QStringLiteral("ISLEMTAR"), QDate(2025, 9, 1).addMonths(l - 1)},
                                   {QStringLiteral("VADETAR"), QDate(2025, 9, 10).addMonths(l - 1)},
                                   {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    work.commit();
}

// Empties BORC for the next run and reads it once, so the deleted rows' garbage is collected
// here and not by whichever run reads the table next (the screen's id rule does, the plain
// inserts do not).
void clearDebits(db::Connection &c)
{
    c.execute(QStringLiteral("DELETE FROM BORC"));
    c.commit();
    c.scalar(QStringLiteral("SELECT COUNT(*) FROM BORC"));
    c.commit();
}

// The same 24,000 rows with the same columns, one prepared statement, one transaction.
double plainInserts(db::Connection &c)
{
    QElapsedTimer t;
    t.start();
    db::UnitOfWork work(c);
    db::Query q(c, QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ACIKLAMA, VADETAR, ISLEMTAR, ODEMETURU, TUTAR, FIYATI, "
                                  "ISLEMTUR, PARABIRIMI, TUR, ORAN) VALUES (:SIRA, :KARTID, :ACIKLAMA, :VADETAR, :ISLEMTAR, "
                                  ":ODEMETURU, :TUTAR, :FIYATI, :ISLEMTUR, :PARABIRIMI, :TUR, :ORAN)"));
    int sira = 0;
    for (int l = 1; l <= Lines; ++l)
        for (int s = 1; s <= Students; ++s)
            q.bind(QStringLiteral("SIRA"), ++sira)
                .bind(QStringLiteral("KARTID"), s)
                .bind(QStringLiteral("ACIKLAMA"), QStringLiteral("Aidat %1. ay").arg(l))
                .bind(QStringLiteral("VADETAR"), QDate(2025, 9, 10).addMonths(l - 1))
                .bind(QStringLiteral("ISLEMTAR"), QDate(2025, 9, 1).addMonths(l - 1))
                .bind(QStringLiteral("ODEMETURU"), QStringLiteral("1"))
                .bind(QStringLiteral("TUTAR"), 1500.0 + l)
                .bind(QStringLiteral("FIYATI"), 1500.0 + l)
                .bind(QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit"))
                .bind(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"))
                .bind(QStringLiteral("TUR"), QStringLiteral("Borç"))
                .bind(QStringLiteral("ORAN"), 2)
                .exec();
    work.commit();
    return t.nsecsElapsed() / 1e9;
}

// "Gönder" of the screen: reading the lines and students, the question, the ids, the rows, the
// progress calls and the lines' deletion, in its one unit of work.
double throughTheScreen(db::Connection &c, session::Session &s, YesPrompt &prompt)
{
    stageLines(c);
    charges::bulk::BulkDebitLogic logic(c, s, prompt, Owner);
    logic.load();
    qint64 reports = 0;
    QElapsedTimer t;
    t.start();
    const auto result = logic.sendDebits([&reports](qint64, qint64) {
        ++reports;
        return true;
    });
    const double seconds = t.nsecsElapsed() / 1e9;
    if (result != charges::bulk::SendResult::Sent)
        std::printf("the send did not complete\n");
    return seconds;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    db::ConnectionParams file;
    file.database = dir.filePath(QStringLiteral("bulk.fdb"));
    db::Connection c;
    c.create(file);
    std::printf("building a school of %d enrolled students...\n", Students);
    makeSchool(c);
    session::Session s;
    s.ActiveSchoolCode = QStringLiteral("1");
    s.Plan.CurrencyCode = QStringLiteral("TL");
    YesPrompt prompt;

    // Alternating runs, each side first every other time, best of five each, so a busy machine
    // weighs on both alike.
    double plain = 1e9, screen = 1e9;
    qint64 rows = 0;
    for (int run = 0; run < 5; ++run) {
        for (int side = 0; side < 2; ++side) {
            if ((run + side) % 2 == 0) {
                plain = std::min(plain, plainInserts(c));
            } else {
                screen = std::min(screen, throughTheScreen(c, s, prompt));
                rows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM BORC")).toLongLong();
            }
            clearDebits(c);
        }
    }
    std::printf("%d lines x %d students = %lld BORC rows\n", Lines, Students, static_cast<long long>(rows));
    std::printf("plain prepared inserts %.3f s, bulk debiting through the screen logic %.3f s, ratio %.2f (target <= 1.3)\n",
                plain, screen, screen / plain);
    c.close();
    return rows == Lines * Students ? 0 : 1;
}
