// "Borç Ödenen Durum Ekranı" and "Yıllık Bilanço": the students' status rows (DURUM) with their
// cards, searched, listed and printed. Read only.
#pragma once

#include "searchlist.h"

#include "ledger/status.h"
#include "reports/catalogue.h"

#include <QStringList>
#include <optional>

namespace accrual::browser {

QString statusScreen();  // "Borç Ödenen Durum Ekranı"
QString yearlyScreen();  // "Yıllık Bilanço"

// The drop-downs' items; the first of each is empty (no condition, or no order chosen).
QStringList priceOperators();      // "Fiyat": empty, "=", "<", ">"
QStringList statusCurrencies();    // "Birimi": empty, "TL", "$", "€", "GDP"
QStringList statusStates();        // "İşlem": empty, "NORMAL", "AYRILDI"
QStringList statusSortCaptions();  // "Sırala" of the status screen
QStringList yearlyStates();        // "Durum" and "İşlem" of the yearly screen: empty, "Normal", "Ayrıldı"
QStringList yearlySortCaptions();  // "Sırala" of the yearly screen

// "Fiyat" as one text: the operator followed by the amount (">1.000,50"), the screen's two
// editors joined and what velmora-cli is given. Empty when the amount is empty (no condition).
// False, with a Turkish `error`, for an amount without an operator or one that is no amount.
bool readPrice(const QString &text, std::optional<ledger::PriceCondition> &price, QString *error);

// What the status screen's panel holds.
struct StatusFields {
    QString studentNo, teacher, name, surname, className, group, state;
    QString price;  // see readPrice()
    QString currency, schoolType;
    int sort = 0;   // "Sırala" item
    bool debtors = false;      // "Borcu Olan Öğrencileri Listele"
    bool enforcement = false;  // "İcraya Verilenleri Listele"
    bool sued = false;         // "Dava Edilenleri Listele"
    bool warned = false;       // "İhtar Edilenleri Listele"
};

// The status screen's six printed lists.
enum class StatusReport { List, English, Debtors, Enforcement, Sued, Warned };
QString reportName(StatusReport report);
QString reportTitle(StatusReport report);
// What printing the list does to the panel first: the debtor list ticks the debtor box, the
// enforcement, sued and warned lists tick their own. A ticked box stays ticked.
void tickFor(StatusReport report, StatusFields &fields);
// The panel as the catalogue filters of `report` (only those it reads), and the search they give.
reports::Filters catalogueFilters(StatusReport report, const StatusFields &fields);
QList<reports::FilterSpec> statusFilters(StatusReport report);
// Nothing, with `error`, when a field cannot be read.
std::optional<ledger::StatementSelect> reportSelect(StatusReport report, const reports::Filters &filters, QString *error);

// The yearly status book.
QString yearlyReportName();
QString yearlyReportTitle();
struct YearlyFields {
    QString studentNo, teacher, name, surname, className;
    QString stateLike;  // "Durum"
    QString state;      // "İşlem"
    QString price;
    int sort = 0;
};
reports::Filters yearlyCatalogueFilters(const YearlyFields &fields);
QList<reports::FilterSpec> yearlyFilters();
std::optional<ledger::StatementSelect> yearlySelect(const reports::Filters &filters, QString *error);

class StatusBrowserLogic : public SearchListLogic {
public:
    StatusBrowserLogic(db::Connection &conn, session::Prompt &prompt);

    // Reads the pickers and lists every status row by student number. Throws db::DbError.
    void open();
    // "Filtrele": the search fields, "Birimi", "Fiyat" and the debtor box (TOPLAM > 1), in the
    // order of "Sırala". False, with the reason told and the list as it was, when a field
    // cannot be read or the query fails.
    bool filter(const StatusFields &fields);
    // "Hepsi": every row by student number, fields ignored.
    bool showAll();

    const QStringList &classNames() const { return m_classes; }
    const QStringList &groupNames() const { return m_groups; }

private:
    bool list(const ledger::StatusSearch &search, ledger::StatusSort sort);
    QStringList m_classes, m_groups;
};

// The yearly screen needs its pickers only; "Filtrele" prints through the catalogue.
struct YearlyPickers {
    QStringList classes;  // GRUPTANIM.GRUPAD
    QList<ledger::StudentHit> students;
};
YearlyPickers readYearlyPickers(db::Connection &conn);

}  // namespace accrual::browser
