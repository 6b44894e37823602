// "Borç Ödenen Tahakkuk Ekranı": the school-wide browser of the statement rows (TAHAKKUK) with
// their cards, its search panel's choices and the lists it prints. Read only.
#pragma once

#include "searchlist.h"

#include "reports/catalogue.h"

#include <QStringList>

namespace accrual::browser {

QString browserScreen();  // the screen's caption and command

// The drop-downs' items; the first item of each optional one is empty (no condition).
QStringList months();          // "Ay": empty, "Ocak" ... "Aralık"
QStringList paymentMethods();  // "Ödeme Tipi": empty, "Nakit", "Çek", "Senet", "Banka", "Teminat"
QStringList currencies();      // "Birimi": empty, "TL", "$", "€", "GBP"
QStringList states();          // "İşlem": empty, "NORMAL", "AYRILDI"
QStringList kinds();           // "İşlem Türü": empty, "Borç", "Ödenen", "Gecikme Faizi"
QStringList sortCaptions();    // "Sırala": empty (no choice) and the three orders
QStringList schoolTypes();     // "Okul Şekli": empty, "Tam Gün", ...; no command reads it

// The order of "Sırala" item `index`; no choice keeps the database's order.
ledger::StatementSort sortOf(int index);
// "Sırala" item of an order (0 for the database's).
int sortIndexOf(ledger::StatementSort sort);

// The three printed lists.
enum class BrowserReport { List, English, ByUser };
QString reportName(BrowserReport report);
QString reportTitle(BrowserReport report);

// The search panel as catalogue filters, and back: what the screen prints is built from the same
// filters velmora-cli is given.
reports::Filters catalogueFilters(const ledger::StatementSearch &search, ledger::StatementSort sort);
ledger::StatementSearch searchOf(const reports::Filters &filters);
ledger::StatementSort sortOf(const reports::Filters &filters);
QList<reports::FilterSpec> browserFilters();

// The three lists of this screen, the status screen's six and the yearly book.
void registerReports();

class StatementBrowserLogic : public SearchListLogic {
public:
    StatementBrowserLogic(db::Connection &conn, session::Prompt &prompt);

    // Reads the pickers and lists every statement row by student, date and kind. Throws db::DbError.
    void open();
    // "Filtrele": the rows meeting every filled field, in the order of `sort`. False, with the
    // reason told and the list as it was, when a field cannot be read or the query fails.
    bool filter(const ledger::StatementSearch &search, ledger::StatementSort sort);
    // "Hepsi": every row, fields ignored; by student when no order is chosen.
    bool showAll(std::optional<ledger::StatementSort> sort);

    // What the listed rows were chosen by: the reports print exactly these.
    reports::Filters listedFilters() const { return catalogueFilters(m_search, m_sort); }

    const QStringList &classNames() const { return m_classes; }
    const QStringList &groupNames() const { return m_groups; }
    const QStringList &typeNames() const { return m_types; }

private:
    bool list(const ledger::StatementSearch &search, ledger::StatementSort sort);
    ledger::StatementSearch m_search;
    ledger::StatementSort m_sort = ledger::StatementSort::ByStudent;
    QStringList m_classes, m_groups, m_types;
};

}  // namespace accrual::browser
