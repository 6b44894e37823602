// The menus published to the parents: the weekly menu with three meals a day (YEMEK) and the
// monthly menu with one row per date (AYLIKYEMEK).
#pragma once

#include "records.h"

namespace tracking {

inline const QString WeeklyMenuScreen = QStringLiteral("Yemek Takip İşlemi");
inline const QString MonthlyMenuScreen = QStringLiteral("Aylık Yemek Listesi");
inline const QString MenuKind = QStringLiteral("Yemek Listesi");

// A day of the weekly menu: its tab, its printed row and its morning, noon and afternoon columns.
struct MenuDay {
    QString caption;  // "Pazartesi"
    QString printed;  // "PAZARTESİ"
    QStringList columns;
};
// Monday to Sunday. Friday's afternoon column is spelled CUMAAKSA in every database.
const QList<MenuDay> &menuDays();
QStringList mealCaptions();  // "Sabah", "Öğle", "İkindi"

class WeeklyMenuLogic : public TrackedLogic {
public:
    WeeklyMenuLogic(db::Connection &conn, session::Prompt &prompt);
};

class MonthlyMenuLogic : public TrackedLogic {
public:
    MonthlyMenuLogic(db::Connection &conn, session::Prompt &prompt);
};

}  // namespace tracking
