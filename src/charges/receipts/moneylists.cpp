/*
 * Turns the filters of the debt and payment screens into two kinds of list report.
 * catalogueFilters() stores a filter struct under the caption constants; the functions registered
 * with the catalogue read the same captions back into a struct and call the matching build
 * function. That function has searchOf() check the input, runs the ledger query and lets
 * listReport() put the rows into the template. Refused input, a template that fails to load and an
 * empty list come back as a BuildResult without a report.
 */
#include "moneylists.h"

#include "charges/payment/paymententry.h"
#include "db/query.h"
#include "ledger/money.h"

namespace charges::receipts {

namespace {

const QString StudentNo = QStringLiteral("Öğrenci No");
const QString Name = QStringLiteral("Adı");
const QString Surname = QStringLiteral("Soyadı");
const QString Date = QStringLiteral("İşlem Tarihi");
const QString TypeCaption = QStringLiteral("Ödeme Türü");
const QString ClassName = QStringLiteral("Kat Sınıf");
const QString Group = QStringLiteral("Grubu");
const QString BankNo = QStringLiteral("Banka No");
const QString Method = QStringLiteral("Ödeme Tipi");
const QString Order = QStringLiteral("Sıralama Şekli");

// Picks the grouped template in debtTemplate() and also forces a fitting row order in
// buildDebtList(); the two must stay together.
constexpr int GroupedDebtMode = 2;

// The third value is true just for the date, the one filter that setShared() stores as a from–to
// range. A flag that disagrees with set() or setRange() would break the link between the two.
QList<reports::FilterSpec> sharedFilters()
{
    using Type = reports::FilterSpec::Type;
    return {{StudentNo, Type::Number, false, {}}, {Name, Type::Text, false, {}},     {Surname, Type::Text, false, {}},
            {Date, Type::Date, true, {}},          {TypeCaption, Type::Text, false, {}}, {ClassName, Type::Text, false, {}},
            {Group, Type::Text, false, {}}};
}

// Mirror image of readShared(). A new shared filter needs an entry in sharedFilters(), here and
// there, all with the same caption, or its value is lost on the way to the query.
void setShared(reports::Filters &out, const StudentListFilters &f)
{
    out.set(StudentNo, f.studentNo);
    out.set(Name, f.name);
    out.set(Surname, f.surname);
    out.setRange(Date, f.date.from, f.date.to);
    out.set(TypeCaption, f.type);
    out.set(ClassName, f.className);
    out.set(Group, f.group);
}

void readShared(const reports::Filters &in, StudentListFilters &f)
{
    f.studentNo = in.text(StudentNo);
    f.name = in.text(Name);
    f.surname = in.text(Surname);
    f.date = {in.dateFrom(Date), in.dateTo(Date)};
    f.type = in.text(TypeCaption);
    f.className = in.text(ClassName);
    f.group = in.text(Group);
}

// The checks and conditions both lists share; a refusal comes back as the failed result.
std::optional<reports::BuildResult> searchOf(const StudentListFilters &f, ledger::StudentListSearch &s)
{
    // The first refusal wins: the date range is looked at only if the student number raised none,
    // so its message is not overwritten.
    QString refusal;
    s.number = reports::wholeNumber(StudentNo, f.studentNo, &refusal);
    if (refusal.isEmpty())
        refusal = reports::dateRangeRefusal(Date, f.date.from, f.date.to);
    if (!refusal.isEmpty())
        return reports::BuildResult::failed(refusal);
    // The payment type is left to the callers, since the debt search keeps it as typePattern and
    // the payment search as type.
    s.namePattern = f.name;
    s.surnamePattern = f.surname;
    if (f.date.from.isValid() && f.date.to.isValid())
        s.date = {f.date.from, f.date.to};
    // A date with one end filled has set no condition: with a from-date alone, s.date keeps its
    // default and the list is not limited by date.
    s.className = f.className;
    s.group = f.group;
    return std::nullopt;
}

// The list's rows into `dataset` of the template `name`, with the school's heading.
reports::BuildResult listReport(const reports::BuildContext &context, const QString &name, const QString &dataset,
                                db::Query &rows, const QString &nothing)
{
    // Takes a query that selectDebtList() or selectPaymentList() has already prepared. `nothing`
    // is the message for an empty list, which is a different result from a failure.
    QString error;
    auto report = reports::Report::load(name, context.dataFolder, &error);
    if (!report)
        return reports::BuildResult::failed(error);
    reports::Dataset data = reports::Dataset::fromQuery(rows);
    if (data.isEmpty())
        return reports::BuildResult::nothing(nothing);
    // Reached only with at least one row, so the heading is not fetched for a list that will not
    // be shown.
    if (!report->fill(context.conn, reports::schoolParameter(context), &error))
        return reports::BuildResult::failed(error);
    // The rows are moved into the report and the report into the result; neither may be used after
    // its move.
    report->setDataset(dataset, std::move(data));
    return reports::BuildResult::ready(std::move(*report));
}

}  // namespace

QString debtScreen() { return QStringLiteral("Öğrenci Borç Raporu"); }
QString paymentScreen() { return QStringLiteral("Aidat Gelirler Raporu"); }

// Positions count here, not texts: buildDebtList() maps 0, 1 and 2 to student, date and class.
// Moving an entry changes what a stored index means.
QStringList debtOrders()
{
    return {QStringLiteral("Öğrenci Numarasına Göre Sırala"), QStringLiteral("İşlem Tarihine Göre Sırala"), QString()};
}

// The empty third choice means no order here, whereas in debtOrders() it means by class.
QStringList paymentOrders()
{
    return {QStringLiteral("Üye Numarasına Göre Sırala"), QStringLiteral("İşlem Tarihine Göre Sırala"), QString()};
}

// Blank entries of paymentMethods() are skipped because the leading one already stands for no
// choice; index 1 is therefore the first method with a name.
QStringList paymentMethodChoices()
{
    QStringList out{QString()};
    for (const QString &m : charges::payment::paymentMethods())
        if (!m.isEmpty())
            out << m;
    return out;
}

// Any mode but 2 gets the plain list, so a ReportMode of 0 works like 1.
QString debtTemplate(int mode)
{
    return mode == GroupedDebtMode ? QStringLiteral("frmborcrapor_gider_listesi") : QStringLiteral("frmborcrapor_borc_listesi");
}

QString paymentTemplate() { return QStringLiteral("frmaidatrapor_odeme_listesi"); }

reports::Filters catalogueFilters(const DebtListFilters &f)
{
    reports::Filters out;
    setShared(out, f);
    out.set(Order, f.order);
    return out;
}

reports::Filters catalogueFilters(const PaymentListFilters &f)
{
    reports::Filters out;
    setShared(out, f);
    out.set(BankNo, f.bankNo);
    out.set(Method, f.method);
    out.set(Order, f.order);
    return out;
}

// In mode 2 the order is narrowed to keep a student's debits together: the opening choice 1, by
// date, becomes by student, while choice 2 stays by class. In another mode 1 remains by date. An
// index outside 0 to 2, such as the -1 of a combo box without a selection, means unordered in mode
// 1 and by student in mode 2.
reports::BuildResult buildDebtList(const reports::BuildContext &context, int mode, const DebtListFilters &f)
{
    ledger::DebtSearch s;
    if (auto refused = searchOf(f, s))
        return *refused;
    s.typePattern = f.type;
    // The captions say what each order does: by student number, or by date (the screen's
    // choice on opening); the third, empty choice groups by class.
    ledger::DebtOrder order = f.order == 0   ? ledger::DebtOrder::ByStudent
                              : f.order == 1 ? ledger::DebtOrder::ByDate
                              : f.order == 2 ? ledger::DebtOrder::ByClass
                                             : ledger::DebtOrder::Unordered;
    // The grouped list needs each student's debits together.
    if (mode == GroupedDebtMode && order != ledger::DebtOrder::ByClass)
        order = ledger::DebtOrder::ByStudent;
    db::Query q(context.conn);
    ledger::selectDebtList(q, s, order);
    return listReport(context, debtTemplate(mode), QStringLiteral("borc"), q, NoDebtsMessage);
}

reports::BuildResult buildPaymentList(const reports::BuildContext &context, const PaymentListFilters &f)
{
    ledger::PaymentSearch s;
    if (auto refused = searchOf(f, s))
        return *refused;
    s.type = f.type;
    s.bankNo = f.bankNo;
    // QList::value() gives an empty string for an index out of range, so a bad index ends up the
    // same as index 0, no method chosen.
    s.method = paymentMethodChoices().value(f.method);
    // Unlike the debt list, an unknown index falls back to by student, the same as 0.
    const ledger::PaymentOrder order = f.order == 1   ? ledger::PaymentOrder::ByDate
                                       : f.order == 2 ? ledger::PaymentOrder::Unordered
                                                      : ledger::PaymentOrder::ByStudent;
    db::Query q(context.conn);
    ledger::selectPaymentList(q, s, order);
    return listReport(context, paymentTemplate(), QStringLiteral("odeme"), q, NoPaymentsMessage);
}

void registerListReports()
{
    using Type = reports::FilterSpec::Type;
    for (const int mode : {1, GroupedDebtMode}) {
        QList<reports::FilterSpec> filters = sharedFilters();
        filters << reports::FilterSpec{Order, Type::Choice, false, debtOrders()};
        // The mode is captured by value, since the builder runs long after this loop has ended.
        // Template name and mode thus stay paired for each entry.
        reports::ReportCatalogue::instance().add(
            {debtTemplate(mode), QString(), debtTemplate(mode), {QStringLiteral("okul"), QStringLiteral("borc")}, filters,
             [mode](const reports::BuildContext &context, const reports::Filters &in) {
                 DebtListFilters f;
                 readShared(in, f);
                 // The fallback 1 repeats the default of DebtListFilters::order; change both
                 // together, or a report run without a choice would be sorted differently from the
                 // screen.
                 f.order = in.choice(Order, 1);
                 return buildDebtList(context, mode, f);
             }});
    }
    QList<reports::FilterSpec> filters = sharedFilters();
    filters << reports::FilterSpec{BankNo, Type::Text, false, {}}
            << reports::FilterSpec{Method, Type::Choice, false, paymentMethodChoices()}
            << reports::FilterSpec{Order, Type::Choice, false, paymentOrders()};
    // The dataset name "odeme" has to match the one buildPaymentList() hands to listReport().
    reports::ReportCatalogue::instance().add(
        {paymentTemplate(), QString(), paymentTemplate(), {QStringLiteral("okul"), QStringLiteral("odeme")}, filters,
         [](const reports::BuildContext &context, const reports::Filters &in) {
             PaymentListFilters f;
             readShared(in, f);
             f.bankNo = in.text(BankNo);
             f.method = in.choice(Method, 0);
             f.order = in.choice(Order, 0);
             return buildPaymentList(context, f);
         }});
}

}  // namespace charges::receipts
