// "Çarşaf Liste Hazırla" (Tfrmcarsaf): the students' accounts from the accrual's lines as wide
// tables — debt, paid, interest and what is still owed per student and payment name — in six
// arrangements, with the screen's filters.
#pragma once

#include "ledger/statementsums.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace books::journals {

// The filters; an empty one adds no condition, the dates count only when both are dates.
struct SpreadsheetFilters {
    QDate from, to;      // "İşlem Tarihi": TAHAKKUK.ISLEMTARIHI
    QString studentNo;   // "Öğrenci No": KART.CARIKODU, a whole number
    QString teacher;     // "Sor. Öğretmen": KART.UNVANI
    QString name;        // "Adı"
    QString surname;     // "Soyadı"
    QString className;   // "Kat Sınıf": KART.GRUBU
    QString group;       // "Grubu": KART.OZEL_KODU3
    QString state;       // "İşlem": KART.ISLEM
    QString typeName;    // "Ödeme Türü": TAHAKKUK.ODEMEAD
    int order = 0;       // "Sırala": index into spreadsheetOrders(), for the plain list
};

// "Sırala": the five orders, then the empty item (the grouping's own order); the first is chosen
// on opening.
QStringList spreadsheetOrders();
// "İşlem": the empty item, "NORMAL", "AYRILDI".
QStringList spreadsheetStates();

struct SpreadsheetArrangement {
    ledger::StatementArrangement arrangement;
    QString command;  // the menu's command
    QString title;    // the printed title
    QString report;   // the catalogue's and the template's name
};
// The six, in the menu's order.
const QList<SpreadsheetArrangement> &spreadsheetArrangements();
const SpreadsheetArrangement &spreadsheetArrangement(ledger::StatementArrangement arrangement);

// The grouped select of the arrangement (see ledger::statementTotals); "Sırala" orders the plain
// list only. Nothing, with `error` set, when the student number is not a whole number.
std::optional<ledger::StatementSelect> spreadsheetSelect(const SpreadsheetFilters &filters,
                                                         ledger::StatementArrangement arrangement, QString *error);

// The message when no accrual line passes the filters.
inline const QString NoSpreadsheetLineMessage =
    QStringLiteral("Seçilen bilgilere uyan tahakkuk kaydı bulunamadı. Tahakkuk yapılmış mı?");

}  // namespace books::journals
