/*
 * Holds the fixed choices of the spreadsheet list and turns the screen's filters into a grouped
 * select. The table of arrangements ties each grouping to its menu command, printed title and
 * report name, so the menu and the preview use the same entry. spreadsheetSelect() copies the
 * filters into a search, translates the chosen order from its list position, and leaves the
 * building of the select to ledger::statementTotals().
 */
#include "spreadsheet.h"

namespace books::journals {

using ledger::StatementArrangement;

// An item's position is its meaning: spreadsheetSelect() goes by the chosen index, not the text,
// so an item moved or inserted here needs the same change in its table of orders.
QStringList spreadsheetOrders()
{
    return {QStringLiteral("Öğrenci Numarasına Göre Sırala"), QStringLiteral("Adına Göre Sırala"),
            QStringLiteral("Soyadına Göre Sırala"), QStringLiteral("Kat Sınıfına Göre Sırala"),
            QStringLiteral("Grubunu Göre Sırala"), QString()};
}

QStringList spreadsheetStates() { return {QString(), QStringLiteral("NORMAL"), QStringLiteral("AYRILDI")}; }

const QList<SpreadsheetArrangement> &spreadsheetArrangements()
{
    // Built on the first call and kept until the program ends, so the references handed out here
    // and by spreadsheetArrangement() stay valid.
    static const QList<SpreadsheetArrangement> all = {
        {StatementArrangement::Plain, QStringLiteral("Çarşaf Liste Hazırla (Genel Döküm)"), QStringLiteral("ÇARŞAF LİSTE"),
         QStringLiteral("frmcarsaf_genel_dokum")},
        {StatementArrangement::ByStudent, QStringLiteral("Çarşaf Liste Hazırla (Öğrencilere Göre Listele)"),
         QStringLiteral("ÖĞRENCİLERE GÖRE ÇARŞAF LİSTE"), QStringLiteral("frmcarsaf_ogrencilere_gore")},
        {StatementArrangement::ByPaymentName, QStringLiteral("Çarşaf Liste Hazırla (Ödeme Adına Göre Listele)"),
         QStringLiteral("ÖDEME ADINA GÖRE ÇARŞAF LİSTE"), QStringLiteral("frmcarsaf_odeme_adina_gore")},
        {StatementArrangement::ByClass, QStringLiteral("Çarşaf Liste Hazırla (Kat Sınıfına Göre Listele)"),
         QStringLiteral("SINIFINA GÖRE ÇARŞAF LİSTE"), QStringLiteral("frmcarsaf_sinifina_gore")},
        {StatementArrangement::ByGroup, QStringLiteral("Çarşaf Liste Hazırla (Grubuna Göre Listele)"),
         QStringLiteral("GRUBUNA GÖRE ÇARŞAF LİSTE"), QStringLiteral("frmcarsaf_grubuna_gore")},
        {StatementArrangement::ByMonth, QStringLiteral("Çarşaf Liste Hazırla (Aylara Göre Listele)"),
         QStringLiteral("AYLARA GÖRE ÇARŞAF LİSTE"), QStringLiteral("frmcarsaf_aylara_gore")},
    };
    return all;
}

const SpreadsheetArrangement &spreadsheetArrangement(StatementArrangement arrangement)
{
    for (const SpreadsheetArrangement &a : spreadsheetArrangements())
        if (a.arrangement == arrangement)
            return a;
    // An arrangement without an entry falls back to the first one, the plain list, because the
    // function has to return a reference to something.
    return spreadsheetArrangements().first();
}

std::optional<ledger::StatementSelect> spreadsheetSelect(const SpreadsheetFilters &f, StatementArrangement arrangement,
                                                         QString *error)
{
    ledger::StatementSearch search;
    search.from = f.from;
    search.to = f.to;
    search.studentNo = f.studentNo;
    search.teacher = f.teacher;
    search.name = f.name;
    search.surname = f.surname;
    search.className = f.className;
    search.group = f.group;
    search.state = f.state;
    search.typeName = f.typeName;
    // The orders follow spreadsheetOrders(); the empty item keeps the grouping's order.
    static const ledger::StatementTotalsOrder orders[] = {
        ledger::StatementTotalsOrder::ByNumber, ledger::StatementTotalsOrder::ByName,
        ledger::StatementTotalsOrder::BySurname, ledger::StatementTotalsOrder::ByClass,
        ledger::StatementTotalsOrder::ByGroup, ledger::StatementTotalsOrder::Grouping};
    // An index outside the table means the grouping's order: 1 gives ByName, 5 is the empty item
    // and gives Grouping, and -1, a combo box without a selection, gives Grouping too.
    const auto order = f.order >= 0 && f.order < int(std::size(orders)) ? orders[f.order]
                                                                         : ledger::StatementTotalsOrder::Grouping;
    return ledger::statementTotals(search, arrangement, order, error);
}

}  // namespace books::journals
