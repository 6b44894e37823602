/*
 * Produces the payment receipts in several printed forms that share one query and one set of
 * filters. ReceiptFilters travels from the screen through catalogueFilters() into the catalogue
 * and back through receiptFilters() into buildReceipts(), which checks it, loads the form, fetches
 * the payments and adds ready-made text columns. The bulk form also gets its rows regrouped by
 * student, with totals. registerReports() enters these forms and the money lists in the catalogue,
 * and has to run before a preview looks one up by template name.
 */
#include "receiptprints.h"

#include "moneylists.h"

#include "db/query.h"
#include "ledger/money.h"
#include "shell/format.h"

#include <QHash>

namespace charges::receipts {

namespace {

const QString StudentNo = QStringLiteral("Öğrenci No");
const QString Name = QStringLiteral("Adı");
const QString Surname = QStringLiteral("Soyadı");
const QString ValueDate = QStringLiteral("Valor Tarihi");
const QString AccountDate = QStringLiteral("Hesap Tarihi");
const QString TypeCaption = QStringLiteral("Ödeme Türü");
const QString ClassName = QStringLiteral("Kat Sınıf");
const QString BankNo = QStringLiteral("Banka No");
const QString Order = QStringLiteral("Sıralama Şekli");

// Ties the table entry below to the two extra steps in buildReceipts(): regrouping the rows and
// adding the student's total and types.
constexpr int BulkMode = 3;

struct Form {
    int mode;
    const char *templateName;
};
// The first entry doubles as the fallback of receiptTemplate(), so its place matters: mode 0 or 9
// prints the same form as mode 1. A new entry is registered without further work, because
// registerReports() walks the table through receiptModes().
const Form Forms[] = {
    {1, "frmmakbuz_makbuz_3li"},
    {2, "frmmakbuz_makbuz_2li"},
    {BulkMode, "frmmakbuz_toplu_makbuz"},
    {4, "frmmakbuz_makbuz_2li_ozel"},
};

// The cases follow the positions in receiptOrders(). Index 0, and also an index outside the list
// such as -1, gives Default; 4 is the blank last choice and gives Unordered.
ledger::ReceiptOrder orderOf(int index)
{
    switch (index) {
    case 1:
        return ledger::ReceiptOrder::ByStudent;
    case 2:
        return ledger::ReceiptOrder::ByValueDate;
    case 3:
        return ledger::ReceiptOrder::ByAccountDate;
    case 4:
        return ledger::ReceiptOrder::Unordered;
    default:
        return ledger::ReceiptOrder::Default;
    }
}

// A pair of typed texts counts only with both ends filled.
ledger::Between<QString> textBetween(const TextPair &p)
{
    // Trimming serves the test alone; the texts are passed on as typed, spaces included. "A" with
    // an empty second box sets no condition instead of an open range.
    if (p.from.trimmed().isEmpty() || p.to.trimmed().isEmpty())
        return {};
    return {p.from, p.to};
}

// An empty QDate is invalid, so a pair with one date filled sets no condition either.
ledger::Between<QDate> dateBetween(const DatePair &p)
{
    if (!p.from.isValid() || !p.to.isValid())
        return {};
    return {p.from, p.to};
}

// The bulk receipt prints one receipt per student: each student's payments kept together in
// the order the first of them came, the chosen order kept within.
reports::Dataset byStudent(const reports::Dataset &rows)
{
    // A QHash has no dependable order, hence the separate list of keys in order of first
    // appearance. Payments of students 7, 3, 7 come out as 7, 7, 3, and the two payments of 7 keep
    // their order.
    const int student = rows.columnIndex(QStringLiteral("KARTID"));
    QList<QVariant> order;
    QHash<QString, QList<QVariantList>> groups;
    for (const QVariantList &r : rows.rows()) {
        const QString key = r.value(student).toString();
        if (!groups.contains(key))
            order << key;
        // operator[] creates the group when it is missing, so the contains() test has to come
        // before it; afterwards the key would never be entered in `order`.
        groups[key] << r;
    }
    QList<QVariantList> out;
    for (const QVariant &key : order)
        out << groups.value(key.toString());
    return reports::Dataset(rows.columns(), out);
}

QString amountText(double amount) { return shell::formatMoney(amount); }

}  // namespace

QString receiptScreen() { return QStringLiteral("Makbuz Basımı"); }

// The two blank choices differ in text, empty and a single space, but the code tells them apart by
// position, 0 and 4.
QStringList receiptOrders()
{
    return {QString(), QStringLiteral("Öğrenci Numarasına Göre Sırala"), QStringLiteral("Valör Tarihine Göre Sırala"),
            QStringLiteral("İşlem Tarihine Göre Sırala"), QStringLiteral(" ")};
}

QString receiptTemplate(int mode)
{
    for (const Form &f : Forms)
        if (f.mode == mode)
            return QString::fromLatin1(f.templateName);
    return QString::fromLatin1(Forms[0].templateName);
}

QList<int> receiptModes()
{
    QList<int> out;
    for (const Form &f : Forms)
        out << f.mode;
    return out;
}

// The id goes into both ends because a pair with one end empty does not filter: student 125
// becomes the range 125 to 125.
ReceiptFilters filtersForStudent(int receiptStudentId)
{
    ReceiptFilters f;
    f.studentId = {QString::number(receiptStudentId), QString::number(receiptStudentId)};
    return f;
}

// Counterpart of receiptFilters(): what is stored here as a range must be read there with from()
// and to(), and flagged as a range in registerReports().
reports::Filters catalogueFilters(const ReceiptFilters &f)
{
    reports::Filters out;
    out.setRange(StudentNo, f.studentId.from, f.studentId.to);
    out.setRange(Name, f.name.from, f.name.to);
    out.setRange(Surname, f.surname.from, f.surname.to);
    out.setRange(ValueDate, f.valueDate.from, f.valueDate.to);
    out.setRange(AccountDate, f.accountDate.from, f.accountDate.to);
    out.setRange(TypeCaption, f.type.from, f.type.to);
    out.set(ClassName, f.classPattern);
    out.set(BankNo, f.bankNo);
    out.set(Order, f.order);
    return out;
}

ReceiptFilters receiptFilters(const reports::Filters &in)
{
    ReceiptFilters f;
    f.studentId = {in.from(StudentNo), in.to(StudentNo)};
    f.name = {in.from(Name), in.to(Name)};
    f.surname = {in.from(Surname), in.to(Surname)};
    f.valueDate = {in.dateFrom(ValueDate), in.dateTo(ValueDate)};
    f.accountDate = {in.dateFrom(AccountDate), in.dateTo(AccountDate)};
    f.type = {in.from(TypeCaption), in.to(TypeCaption)};
    f.classPattern = in.text(ClassName);
    f.bankNo = in.text(BankNo);
    f.order = in.choice(Order, 0);
    return f;
}

reports::BuildResult buildReceipts(const reports::BuildContext &context, int mode, const ReceiptFilters &f)
{
    QString refusal;
    const auto fromId = reports::wholeNumber(StudentNo, f.studentId.from, &refusal);
    const auto toId = reports::wholeNumber(StudentNo, f.studentId.to, &refusal);
    // Value dates are checked before account dates, and a refusal already set is kept, so the user
    // sees one message, for the first problem found in this loop.
    for (const auto &[caption, pair] : {std::pair{ValueDate, f.valueDate}, std::pair{AccountDate, f.accountDate}})
        if (refusal.isEmpty())
            refusal = reports::dateRangeRefusal(caption, pair.from, pair.to);
    if (!refusal.isEmpty())
        return reports::BuildResult::failed(refusal);

    ledger::ReceiptSearch search;
    if (fromId && toId)
        search.studentId = {fromId, toId};
    search.name = textBetween(f.name);
    search.surname = textBetween(f.surname);
    search.valueDate = dateBetween(f.valueDate);
    search.accountDate = dateBetween(f.accountDate);
    search.type = textBetween(f.type);
    search.classPattern = f.classPattern;
    // The bank number is trimmed, while the class pattern just above goes to the search exactly as
    // typed.
    search.bankNo = f.bankNo.trimmed();

    QString error;
    const QString name = receiptTemplate(mode);
    // Loaded before the query, so a missing or broken form is reported without searching the
    // payments.
    auto report = reports::Report::load(name, context.dataFolder, &error);
    if (!report)
        return reports::BuildResult::failed(error);
    db::Query q(context.conn);
    ledger::selectReceipts(q, search, orderOf(f.order));
    reports::Dataset rows = reports::Dataset::fromQuery(q);
    if (rows.isEmpty())
        return reports::BuildResult::nothing(NoReceiptsMessage);
    // The chosen order may scatter a student's payments; the bulk form needs them side by side to
    // print one receipt per student.
    if (mode == BulkMode)
        rows = byStudent(rows);

    auto text = [](const reports::Dataset &d, int r, const char *column) {
        return d.value(r, d.columnIndex(QString::fromLatin1(column))).toString();
    };
    auto number = [](const reports::Dataset &d, int r, const char *column) {
        return d.value(r, d.columnIndex(QString::fromLatin1(column))).toDouble();
    };
    // Each receipt names its own payment's student: a range of payments is a range of students.
    rows.addColumn(QStringLiteral("OGRENCI"), [&](const reports::Dataset &d, int r) {
        return QVariant(text(d, r, "ADI") + QLatin1Char(' ') + text(d, r, "SOYADI"));
    });
    // TUTAR is in TL; a payment in another currency prints its own amount (FIYATI) beside its
    // PARABIRIMI where the form shows the currency.
    rows.addColumn(QStringLiteral("TUTARYAZI"), [&](const reports::Dataset &d, int r) {
        return QVariant(amountText(number(d, r, "TUTAR")));
    });
    rows.addColumn(QStringLiteral("BIRIMTUTARYAZI"), [&](const reports::Dataset &d, int r) {
        // With PARABIRIMI "USD", FIYATI 100 and TUTAR 3200 the column shows 100; with "TL" or an
        // empty currency it shows 3200.
        const QString currency = text(d, r, "PARABIRIMI").trimmed();
        const bool foreign = !currency.isEmpty() && currency != QLatin1String("TL");
        return QVariant(amountText(number(d, r, foreign ? "FIYATI" : "TUTAR")));
    });
    if (mode == BulkMode) {
        // The student's total and the names of the types paid, for the closing sentence.
        QHash<QString, double> totals;
        QHash<QString, QStringList> types;
        const int student = rows.columnIndex(QStringLiteral("KARTID"));
        // First gathers per student, then the two columns below repeat the result on each of the
        // student's rows. Payments of 100 for type A, 250 for B and 50 for A give 400 and "A, B"
        // on all three rows. The sum uses TUTAR, so payments in different currencies can be added
        // up.
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = rows.value(r, student).toString();
            totals[key] += number(rows, r, "TUTAR");
            const QString type = text(rows, r, "TURADI");
            if (!types[key].contains(type))
                types[key] << type;
        }
        // This function captures locals of the block by reference; it relies on addColumn()
        // calling it before the block ends.
        rows.addColumn(QStringLiteral("TOPLAMYAZI"), [&](const reports::Dataset &d, int r) {
            return QVariant(amountText(totals.value(d.value(r, student).toString())));
        });
        rows.addColumn(QStringLiteral("TURLAR"), [&](const reports::Dataset &d, int r) {
            return QVariant(types.value(d.value(r, student).toString()).join(QStringLiteral(", ")));
        });
    }

    if (!report->fill(context.conn, reports::schoolParameter(context), &error))
        return reports::BuildResult::failed(error);
    // The rows are moved away here, so a further column must be added above this line.
    report->setDataset(QStringLiteral("makbuz"), std::move(rows));
    report->setText(QStringLiteral("Tahsilci"), reports::signatureName(context));
    return reports::BuildResult::ready(std::move(*report));
}

// claim() lets the first call through and stops later ones, which makes it harmless for the
// dialogs to call this before each preview.
void registerReports()
{
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("charges/receipts")))
        return;
    using Type = reports::FilterSpec::Type;
    // The first six take a from–to pair, the last three a single value; the flags have to agree
    // with the setRange() and set() calls in catalogueFilters().
    const QList<reports::FilterSpec> filters{
        {StudentNo, Type::Number, true, {}},    {Name, Type::Text, true, {}},       {Surname, Type::Text, true, {}},
        {ValueDate, Type::Date, true, {}},      {AccountDate, Type::Date, true, {}}, {TypeCaption, Type::Text, true, {}},
        {ClassName, Type::Text, false, {}},     {BankNo, Type::Text, false, {}},     {Order, Type::Choice, false, receiptOrders()},
    };
    for (const int mode : receiptModes()) {
        reports::ReportCatalogue::instance().add(
            {receiptTemplate(mode), QString(), receiptTemplate(mode), {QStringLiteral("okul"), QStringLiteral("makbuz")},
             filters, [mode](const reports::BuildContext &context, const reports::Filters &f) {
                 return buildReceipts(context, mode, receiptFilters(f));
             }});
    }
    // Stands behind the same claim, so the lists too are entered once.
    registerListReports();
}

}  // namespace charges::receipts
