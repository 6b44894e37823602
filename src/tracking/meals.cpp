/*
 * Describes the weekly and the monthly menu as tracked tables; the two logic classes only pass
 * these descriptions to TrackedLogic. The weekly one is generated from menuDays and mealCaptions,
 * so the day list decides both the columns and the captions used in messages.
 */
#include "meals.h"

namespace tracking {

namespace {

TrackedTable weeklyTable()
{
    TrackedTable t;
    t.table = QStringLiteral("YEMEK");
    t.savedMessage = InfoSavedMessage;
    t.defaults = {{QStringLiteral("ISLEM"), MenuKind}};
    t.todayColumns = {QStringLiteral("BASTAR")};
    t.texts = {{QStringLiteral("MENUHAZIRLAYAN"), QStringLiteral("Menü Hazırlayan"), 90}};
    const QStringList meals = mealCaptions();
    // Seven days by three meals give 21 rules, such as PAZARTESISABAH under "Pazartesi Sabah" with
    // 150 characters. The index m pairs column and caption, so the columns of a day must stay in
    // the order of mealCaptions.
    for (const MenuDay &day : menuDays())
        for (int m = 0; m < 3; ++m)
            t.texts.append({day.columns[m], day.caption + QLatin1Char(' ') + meals[m], 150});
    t.ranges = {{QStringLiteral("BASTAR"), QStringLiteral("BITTAR"), QStringLiteral("Başlangıç - Bitiş Tarihi")}};
    return t;
}

TrackedTable monthlyTable()
{
    TrackedTable t;
    t.table = QStringLiteral("AYLIKYEMEK");
    t.savedMessage = InfoSavedMessage;
    t.defaults = {{QStringLiteral("ISLEM"), MenuKind}};
    t.todayColumns = {QStringLiteral("TARIH")};
    // The meals of a month's row have no length limit, unlike those of a week, but the name of the
    // preparer has. AKSAM carries the afternoon meal, as its caption says.
    t.texts = {{QStringLiteral("MENU"), QStringLiteral("Menü Hazırlayan"), 70},
               {QStringLiteral("SABAH"), QStringLiteral("Sabah"), 0},
               {QStringLiteral("OGLE"), QStringLiteral("Öğle"), 0},
               {QStringLiteral("AKSAM"), QStringLiteral("İkindi"), 0}};
    return t;
}

}  // namespace

const QList<MenuDay> &menuDays()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QList<MenuDay> days = [] {
        QList<MenuDay> out;
        // The prefix is spelled in plain ASCII because column names are made from it: CARSAMBA
        // gives CARSAMBAOGLE. The caption and the printed name keep their Turkish letters and are
        // therefore read as UTF-8.
        const struct {
            const char *caption, *printed, *prefix;
        } names[] = {{"Pazartesi", "PAZARTESİ", "PAZARTESI"}, {"Salı", "SALI", "SALI"},
                     {"Çarşamba", "ÇARŞAMBA", "CARSAMBA"},   {"Perşembe", "PERŞEMBE", "PERSEMBE"},
                     {"Cuma", "CUMA", "CUMA"},               {"Cumartesi", "CUMARTESİ", "CUMARTESI"},
                     {"Pazar", "PAZAR", "PAZAR"}};
        for (const auto &n : names) {
            const QString prefix = QString::fromLatin1(n.prefix);
            // Adding the usual ending to CUMA would name a column that the table does not have.
            const QString afternoon = prefix == QLatin1String("CUMA") ? QStringLiteral("CUMAAKSA") : prefix + QStringLiteral("AKSAM");
            out.append({QString::fromUtf8(n.caption), QString::fromUtf8(n.printed),
                        {prefix + QStringLiteral("SABAH"), prefix + QStringLiteral("OGLE"), afternoon}});
        }
        return out;
    }();
    return days;
}

QStringList mealCaptions() { return {QStringLiteral("Sabah"), QStringLiteral("Öğle"), QStringLiteral("İkindi")}; }

WeeklyMenuLogic::WeeklyMenuLogic(db::Connection &conn, session::Prompt &prompt) : TrackedLogic(conn, prompt, weeklyTable()) {}

MonthlyMenuLogic::MonthlyMenuLogic(db::Connection &conn, session::Prompt &prompt)
    : TrackedLogic(conn, prompt, monthlyTable())
{
}

}  // namespace tracking
