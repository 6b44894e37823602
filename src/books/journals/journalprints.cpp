/*
 * Registers the books' reports in the catalogue and builds them on request. Each builder turns
 * catalogue filters into a period or a filter struct, reads the figures, loads the template with
 * its school heading and attaches the datasets by name. The captions are the keys that tie the
 * filter specs to the conversions in both directions. Dataset names have to agree between the
 * builders, the lists given in registerReports() and the templates.
 */
#include "journalprints.h"

#include "db/query.h"
#include "reports/dataset.h"

namespace books::journals {

namespace {

using Type = reports::FilterSpec::Type;

// The code is passed as a number: "12" becomes 12.0, while an empty code or one such as "12A"
// becomes a null value.
QVariant schoolKey(const QString &code)
{
    bool ok = false;
    const double v = code.toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

// The template with its school heading filled, or nothing with `error` set.
std::optional<reports::Report> loadBook(const reports::BuildContext &ctx, const QString &name, QString *error)
{
    // fill() runs only when the template was loaded, so `error` comes from the step that failed.
    auto r = reports::Report::load(name, ctx.dataFolder, error);
    if (!r || !r->fill(ctx.conn, {{QStringLiteral("OKUL"), schoolKey(ctx.schoolCode)}}, error))
        return std::nullopt;
    return r;
}

reports::BuildResult buildCashBook(const reports::BuildContext &ctx, const reports::Filters &f)
{
    const CashBook book = readCashBook(ctx.conn, cashBookFilters(f));
    QString error;
    auto r = loadBook(ctx, CashBookReport, &error);
    if (!r)
        return reports::BuildResult::failed(error);
    // One row whose values stand in the order of the column names: fees, interest, income,
    // expenses, balance. Swapping either list alone would put a sum under the wrong name.
    r->setDataset(QStringLiteral("kasa"),
                  reports::Dataset({QStringLiteral("AIDAT"), QStringLiteral("FAIZ"), QStringLiteral("GELIR"),
                                    QStringLiteral("GIDER"), QStringLiteral("KALAN")},
                                   {{book.feeTotal, book.interestTotal, book.incomeTotal, book.expenseTotal,
                                     book.remaining()}}));
    r->setDataset(QStringLiteral("aidat"), reports::Dataset::fromRows(book.fees, {QStringLiteral("ODEMETURU"),
                                                                                 QStringLiteral("ODEMEAD"),
                                                                                 QStringLiteral("ODENEN")}));
    // Expenses and income have the same columns, so one list of names serves both.
    const QStringList byType = {QStringLiteral("TURAD"), QStringLiteral("ACIKLAMA"), QStringLiteral("TUTAR")};
    r->setDataset(QStringLiteral("gider"), reports::Dataset::fromRows(book.expenses, byType));
    r->setDataset(QStringLiteral("gelir"), reports::Dataset::fromRows(book.income, byType));
    return reports::BuildResult::ready(std::move(*r));
}

// The ledger layout's one row: its title, the period line and the totals.
reports::Dataset ledgerRow(const LedgerBook &book, const QString &title, const QString &period)
{
    // The sums may be null and stay so, but KALAN is always a number: with nothing summed the row
    // holds four nulls and 0.
    return reports::Dataset({QStringLiteral("BASLIK"), QStringLiteral("DONEM"), QStringLiteral("AIDAT"), QStringLiteral("FAIZ"),
                             QStringLiteral("GELIR"), QStringLiteral("GIDER"), QStringLiteral("KALAN")},
                            {{title, period, book.fees, book.interest, book.income, book.expenseTotal, book.remaining()}});
}

// The period of the filters, or the screens' opening period when the filter is not given.
bool periodOf(const reports::BuildContext &ctx, const reports::Filters &f, QDate *from, QDate *to, QString *refusal)
{
    // What counts is whether the caption is present, not whether its dates are filled: a filter
    // with an empty end goes on to periodRefusal() instead of getting the default period. A valid
    // print time decides the default last day, ahead of the system clock.
    if (!f.contains(DatesCaption)) {
        *from = ledgerPeriodStart();
        *to = ctx.printTime.isValid() ? ctx.printTime.date() : QDate::currentDate();
    } else {
        *from = f.dateFrom(DatesCaption);
        *to = f.dateTo(DatesCaption);
    }
    *refusal = periodRefusal(*from, *to);
    // True means that both dates are valid and `refusal` is empty.
    return refusal->isEmpty();
}

// One catalogue entry of the ledger family. `name` is its key in the catalogue and `templateName`
// the layout it loads; they differ where several books share one template.
struct LedgerVariant {
    QString name;
    QString templateName;
    QString title;
    LedgerLists layout;
    LedgerTotals totals;
    bool periodLine;  // the balance books print the period under the title; the ledger does not
};

// Three of the four entries load the LedgerReport template and therefore use TwoColumns, because
// buildLedger() names the datasets by layout. An entry's layout has to fit its template.
QList<LedgerVariant> ledgerVariants()
{
    return {
        {LedgerReport, LedgerReport, QStringLiteral("İŞLETME DEFTERİ"), LedgerLists::TwoColumns, LedgerTotals::Ledger, false},
        {DetailedLedgerReport, DetailedLedgerReport, QStringLiteral("İ Ş L E T M E   D E F T E R İ"), LedgerLists::Sections,
         LedgerTotals::Ledger, true},
        {LedgerBalanceReport, LedgerReport, QStringLiteral("BİLANÇO"), LedgerLists::TwoColumns, LedgerTotals::Ledger, true},
        {BalanceSheetReport, LedgerReport, QStringLiteral("BİLANÇO LİSTESİ"), LedgerLists::TwoColumns,
         LedgerTotals::BalanceBook, true},
    };
}

reports::BuildResult buildLedger(const LedgerVariant &v, const reports::BuildContext &ctx, const reports::Filters &f)
{
    QDate from, to;
    QString refusal;
    // The period is settled before any query, as readLedgerBook() needs valid dates.
    if (!periodOf(ctx, f, &from, &to, &refusal))
        return reports::BuildResult::failed(refusal);
    const LedgerBook book = readLedgerBook(ctx.conn, from, to, v.totals, v.layout);
    QString error;
    auto r = loadBook(ctx, v.templateName, &error);
    if (!r)
        return reports::BuildResult::failed(error);
    r->setTitle(v.title);
    r->setDataset(QStringLiteral("defter"), ledgerRow(book, v.title, v.periodLine ? periodText(from, to) : QString()));
    // The expenses go under a different name in each layout: "gider" in the two columns,
    // "genelgider" in the sections.
    if (v.layout == LedgerLists::TwoColumns) {
        r->setDataset(QStringLiteral("gider"), book.expenses);
        r->setDataset(QStringLiteral("gelir"), book.payments);
    } else {
        r->setDataset(QStringLiteral("aidat"), book.paidLines);
        r->setDataset(QStringLiteral("genelgelir"), book.generalIncome);
        r->setDataset(QStringLiteral("genelgider"), book.expenses);
    }
    return reports::BuildResult::ready(std::move(*r));
}

// These captions are both the names in the filter specs and the keys the conversions below look
// up, so a caller that passes filters by caption depends on their exact text.
const QString StudentNoCaption = QStringLiteral("Öğrenci No");
const QString TeacherCaption = QStringLiteral("Sor. Öğretmen");
const QString NameCaption = QStringLiteral("Adı");
const QString SurnameCaption = QStringLiteral("Soyadı");
const QString GroupCaption = QStringLiteral("Grubu");
const QString StateCaption = QStringLiteral("İşlem");
const QString TypeNameCaption = QStringLiteral("Ödeme Türü");
const QString OrderCaption = QStringLiteral("Sırala");

QList<reports::FilterSpec> spreadsheetFilterSpecs(ledger::StatementArrangement arrangement)
{
    QList<reports::FilterSpec> out = {{DatesCaption, Type::Date, true, {}},
                                      {StudentNoCaption, Type::Number, false, {}},
                                      {TeacherCaption, Type::Text, false, {}},
                                      {NameCaption, Type::Text, false, {}},
                                      {SurnameCaption, Type::Text, false, {}},
                                      {ClassCaption, Type::Text, false, {}},
                                      {GroupCaption, Type::Text, false, {}},
                                      {StateCaption, Type::Choice, false, spreadsheetStates()},
                                      {TypeNameCaption, Type::Text, false, {}}};
    // The other arrangements offer no choice of order; for them spreadsheetFilters() falls back to
    // order 0.
    if (arrangement == ledger::StatementArrangement::Plain)
        out.append({OrderCaption, Type::Choice, false, spreadsheetOrders()});
    return out;
}

reports::BuildResult buildSpreadsheet(const SpreadsheetArrangement &a, const reports::BuildContext &ctx,
                                      const reports::Filters &f)
{
    QString error;
    // Filters that cannot be turned into a select end in a failure carrying the reason, unlike a
    // select that finds no rows, which is reported as nothing to print.
    const auto select = spreadsheetSelect(spreadsheetFilters(f), a.arrangement, &error);
    if (!select)
        return reports::BuildResult::failed(error);
    // The sort order is joined as SQL text because a bound parameter cannot name a column to sort
    // by. The filter values travel as bound parameters.
    db::Query q(ctx.conn, select->select + QStringLiteral(" ORDER BY ") + select->orderBy);
    q.bindAll(select->params);
    q.exec();
    reports::Dataset lines = reports::Dataset::fromQuery(q);
    // Checked before the template is loaded, so an empty result gives its own message whatever the
    // state of the template.
    if (lines.isEmpty())
        return reports::BuildResult::nothing(NoSpreadsheetLineMessage);
    auto r = loadBook(ctx, a.report, &error);
    if (!r)
        return reports::BuildResult::failed(error);
    // `lines` is moved from here and must not be used afterwards.
    r->setDataset(QStringLiteral("carsaf"), std::move(lines));
    return reports::BuildResult::ready(std::move(*r));
}

}  // namespace

// The inverse of spreadsheetFilters(); a field added to one has to be added to the other, or the
// screen's value is lost on its way to the builder.
reports::Filters catalogueFilters(const SpreadsheetFilters &f, ledger::StatementArrangement arrangement)
{
    reports::Filters out;
    out.setRange(DatesCaption, f.from, f.to);
    out.set(StudentNoCaption, f.studentNo);
    out.set(TeacherCaption, f.teacher);
    out.set(NameCaption, f.name);
    out.set(SurnameCaption, f.surname);
    out.set(ClassCaption, f.className);
    out.set(GroupCaption, f.group);
    // The catalogue holds the state as an index. indexOf() gives -1 for an unknown text, which is
    // raised to 0, the first state. The template argument is spelled out because 0 is an int and
    // indexOf() returns qsizetype.
    out.set(StateCaption, std::max<qsizetype>(0, spreadsheetStates().indexOf(f.state)));
    out.set(TypeNameCaption, f.typeName);
    if (arrangement == ledger::StatementArrangement::Plain)
        out.set(OrderCaption, f.order);
    return out;
}

// Only the student number is trimmed; the other texts are kept as given.
SpreadsheetFilters spreadsheetFilters(const reports::Filters &f)
{
    SpreadsheetFilters out;
    out.from = f.dateFrom(DatesCaption);
    out.to = f.dateTo(DatesCaption);
    out.studentNo = f.text(StudentNoCaption).trimmed();
    out.teacher = f.text(TeacherCaption);
    out.name = f.text(NameCaption);
    out.surname = f.text(SurnameCaption);
    out.className = f.text(ClassCaption);
    out.group = f.text(GroupCaption);
    // A missing choice counts as 0, and value() gives an empty string for an index outside the
    // list.
    out.state = spreadsheetStates().value(f.choice(StateCaption, 0));
    out.typeName = f.text(TypeNameCaption);
    out.order = f.choice(OrderCaption, 0);
    return out;
}

// Uses the caption that periodOf() looks for, so the ledger builders find the period under it.
reports::Filters periodFilters(const QDate &from, const QDate &to)
{
    reports::Filters out;
    out.setRange(DatesCaption, from, to);
    return out;
}

reports::Filters catalogueFilters(const CashBookFilters &f)
{
    reports::Filters out;
    out.setRange(DatesCaption, f.from, f.to);
    out.set(ClassCaption, f.className);
    // "Çek" is stored as 2. A kind not in the list gives -1, raised to 0, which is the empty item
    // and so no filter.
    out.set(PaymentKindCaption, std::max<qsizetype>(0, cashBookPaymentKinds().indexOf(f.paymentKind)));
    return out;
}

// Reverses the conversion above: index 2 becomes "Çek" again, and a missing or out-of-range index
// gives an empty kind, so no filter. The class is trimmed, so " 5A " is looked up as "5A".
CashBookFilters cashBookFilters(const reports::Filters &f)
{
    CashBookFilters out;
    out.from = f.dateFrom(DatesCaption);
    out.to = f.dateTo(DatesCaption);
    out.className = f.text(ClassCaption).trimmed();
    out.paymentKind = cashBookPaymentKinds().value(f.choice(PaymentKindCaption, 0));
    return out;
}

void registerReports()
{
    // The claim comes before the first add, so repeated calls, such as the one on each cash book
    // build, do not add the reports twice.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("books.journals")))
        return;
    auto &catalogue = reports::ReportCatalogue::instance();
    // The fields are the name, the title, the template, the datasets, the filters and the builder.
    // "okul" is in the list although buildCashBook() does not set it: loadBook() fills the school
    // heading.
    catalogue.add({CashBookReport, QStringLiteral("GELİR GİDER KASA DEFTERİ"), CashBookReport,
                   {QStringLiteral("okul"), QStringLiteral("kasa"), QStringLiteral("aidat"), QStringLiteral("gider"),
                    QStringLiteral("gelir")},
                   {{DatesCaption, Type::Date, true, {}},
                    {ClassCaption, Type::Text, false, {}},
                    {PaymentKindCaption, Type::Choice, false, cashBookPaymentKinds()}},
                   buildCashBook});
    for (const LedgerVariant &v : ledgerVariants()) {
        // These names have to match the setDataset() calls buildLedger() makes for the same
        // layout.
        const QStringList datasets = v.layout == LedgerLists::TwoColumns
                                         ? QStringList{QStringLiteral("okul"), QStringLiteral("defter"), QStringLiteral("gider"),
                                                       QStringLiteral("gelir")}
                                         : QStringList{QStringLiteral("okul"), QStringLiteral("defter"), QStringLiteral("aidat"),
                                                       QStringLiteral("genelgelir"), QStringLiteral("genelgider")};
        // The lambda copies `v`, because the list returned by ledgerVariants() is gone after the
        // loop while the catalogue keeps the builder.
        catalogue.add({v.name, v.title, v.templateName, datasets, {{DatesCaption, Type::Date, true, {}}},
                       [v](const reports::BuildContext &ctx, const reports::Filters &f) { return buildLedger(v, ctx, f); }});
    }
    // The arrangement's report name serves as both catalogue name and template name. The builder
    // holds its own copy of `a`, so it does not depend on the loop variable.
    for (const SpreadsheetArrangement &a : spreadsheetArrangements())
        catalogue.add({a.report, a.title, a.report, {QStringLiteral("okul"), QStringLiteral("carsaf")},
                       spreadsheetFilterSpecs(a.arrangement),
                       [a](const reports::BuildContext &ctx, const reports::Filters &f) { return buildSpreadsheet(a, ctx, f); }});
}

}  // namespace books::journals
