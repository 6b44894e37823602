/*
 * Turns search fields into printable reports over the statement rows. A request travels as
 * SummaryFilters, is packed into catalogue filters under the field captions, and is unpacked again
 * by the callback that registerReports gave the catalogue. buildSummary then checks the fields,
 * queries the ledger and hands the rows to a template. Two modes first rebuild a shared work table
 * under a lock, while the others read the statements directly. The receipt takes the same route
 * with its own request type. The mode table drives the templates, the titles and the registration.
 */
#include "summaries.h"

#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "ledger/rules.h"
#include "ledger/statementsums.h"
#include "ledger/students.h"
#include "shell/format.h"

#include <QHash>
#include <QtMath>
#include <functional>

namespace accrual::summaries {

namespace {

// These captions are also the keys of the catalogue filters. catalogueFilters writes under them,
// summaryFilters reads under them and registerReports declares them, so all three must use the
// same constant or a field is lost on the way.
const QString DateCaption = QStringLiteral("İşlem Tarihi");
const QString StudentNo = QStringLiteral("Öğrenci No");
const QString Name = QStringLiteral("Adı");
const QString Surname = QStringLiteral("Soyadı");
const QString Teacher = QStringLiteral("Sor. Öğretmen");
const QString TypeCaption = QStringLiteral("Ödeme Türü");
const QString Group = QStringLiteral("Grup Kodu");
const QString ClassName = QStringLiteral("Kat Sınıf");
const QString State = QStringLiteral("Durum");
const QString ReceiptStudent = QStringLiteral("ReceiptStudentId");

constexpr int MonthlyMatrixMode = 16;
constexpr int PeriodBalanceMode = 22;

struct ModeInfo {
    int mode;
    const char *templateName;
    const char *title;
};
// The first entry is the fallback for an unknown mode in reportTemplate, reportTitle and
// buildSummary, and the screen opens in it too, so the order of the rows matters. Titles hold
// Turkish letters and are decoded as UTF-8; template names are plain ASCII.
const ModeInfo Modes[] = {
    {1, "frmtahakkukrapor_cari_hesap_listesi", "CARİ HESAP LİSTESİ"},
    {3, "frmtahakkukrapor_aylara_gore_durum", "AYLARA GÖRE DURUM LİSTESİ"},
    {4, "frmtahakkukrapor_odeme_adina_gore_durum", "ÖDEME ADINA GÖRE DURUM LİSTESİ"},
    {7, "frmtahakkukrapor_ogrencilere_gore_durum", "ÖĞRENCİLERE GÖRE DURUM LİSTESİ"},
    {10, "frmtahakkukrapor_borcu_olanlar", "BORCU OLAN ÖĞRENCİLERİN LİSTESİ"},
    {MonthlyMatrixMode, "frmtahakkukrapor_aylara_gore_borc", "AYLARA GÖRE BORÇ LİSTESİ"},
    {PeriodBalanceMode, "frmtahakkukrapor_aylik_bakiye", "BORCU OLAN ÖĞRENCİLERİN LİSTESİ"},
};

// Gives nullptr for a mode that is not in the table; callers test for it before they read the
// entry.
const ModeInfo *infoOf(int mode)
{
    for (const ModeInfo &m : Modes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}

// In milliseconds, and shared by every rebuild in the process; setRebuildLockTimeout changes it
// for the rebuilds that start afterwards.
int g_lockTimeoutMs = 15000;

// "Borçlu" for a balance above 0 after rounding to the cent, "Alacaklı" otherwise.
QString standing(double balance)
{
    // Rounding first keeps a stray fraction from making a debtor: 0.004 rounds to 0 cents and
    // gives "Alacaklı", while 0.01 is 1 cent and gives "Borçlu". A balance of exactly 0 or below
    // is "Alacaklı".
    return qRound64(balance * 100.0) > 0 ? QStringLiteral("Borçlu") : QStringLiteral("Alacaklı");
}

QVariant column(const reports::Dataset &d, int row, const char *name)
{
    return d.value(row, d.columnIndex(QString::fromLatin1(name)));
}

// The search of the screen as the statement rows' conditions; the period modes take the dates
// as their period and mode 22 leaves the student number out.
std::optional<ledger::StatementConditions> conditionsOf(int mode, const SummaryFilters &f, QString *refusal)
{
    ledger::StatementSearch s;
    s.patterns = true;
    // Mode 22 gets its dates as arguments of rebuildPeriodBalances, so they are left out of the
    // row conditions here.
    if (mode != PeriodBalanceMode) {
        s.from = f.from;
        s.to = f.to;
    }
    // A range with one end blank restricts nothing. Only when both ends are filled are they
    // checked as whole numbers, and the first bad one ends the search with its refusal.
    if (usesStudentNumber(mode) && !f.studentFrom.trimmed().isEmpty() && !f.studentTo.trimmed().isEmpty()) {
        for (const QString &end : {f.studentFrom, f.studentTo}) {
            reports::wholeNumber(StudentNo, end, refusal);
            if (!refusal->isEmpty())
                return std::nullopt;
        }
        s.studentNo = f.studentFrom;
        s.studentNoTo = f.studentTo;
    }
    s.name = f.name;
    s.surname = f.surname;
    s.teacher = f.teacher;
    s.typeCode = f.typeCode.trimmed();
    s.group = f.group;
    s.className = f.className;
    // The drop-down shows "Normal" and "Ayrıldı"; the cards keep the states as "NORMAL", "AYRILDI".
    if (f.state == 1)
        s.state = ledger::EnrolledState;
    else if (f.state == 2)
        s.state = ledger::WithdrawnState;
    return ledger::statementConditions(s, refusal);
}

// Rebuilds a work table and reads back what this run wrote, in one unit of work under the
// table's lock: a second workstation waits until this one has committed, then writes its own.
reports::Dataset rebuilt(db::Connection &conn, const QString &table, const std::function<void()> &rebuild,
                         const std::function<void(db::Query &)> &select)
{
    // The rows are read before the commit, while the lock is still held. Reading them after it
    // would let another workstation replace the table in between and this run would print the
    // other's rows. An exception from the rebuild or the select leaves without committing.
    db::UnitOfWork work(conn);
    db::holdLockRow(conn, table, g_lockTimeoutMs, rebuildBusyMessage());
    rebuild();
    db::Query q(conn);
    select(q);
    reports::Dataset rows = reports::Dataset::fromQuery(q);
    work.commit();
    return rows;
}

reports::BuildResult ready(const reports::BuildContext &context, int mode, const QString &dataset, reports::Dataset rows,
                           const QString &period = {})
{
    // An empty list is answered before the template is loaded, so the user hears that there is
    // nothing to print even when the template could not be read.
    if (rows.isEmpty())
        return reports::BuildResult::nothing(NothingToPrintMessage);
    QString error;
    auto report = reports::Report::load(reportTemplate(mode), context.dataFolder, &error);
    if (!report || !report->fill(context.conn, reports::schoolParameter(context), &error))
        return reports::BuildResult::failed(error);
    report->setDataset(dataset, std::move(rows));
    report->setText(QStringLiteral("Baslik"), reportTitle(mode));
    // Set only when there is a period to show; at present mode 22 is the one caller that passes
    // one.
    if (!period.isEmpty())
        report->setText(QStringLiteral("Donem"), period);
    return reports::BuildResult::ready(std::move(*report));
}

// 5 March 2024 becomes "05.03.2024"; an invalid date becomes an empty string, so an open end of a
// period prints as nothing.
QString dateText(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

}  // namespace

QString reportScreen() { return QStringLiteral("Tahakkuk Raporu"); }
QString receiptScreen() { return QStringLiteral("Tahakkuk Makbuzu"); }

// Keeps the order of the table, so first() is the default mode.
QList<int> reportModes()
{
    QList<int> out;
    for (const ModeInfo &m : Modes)
        out << m.mode;
    return out;
}

bool isReportMode(int mode) { return infoOf(mode) != nullptr; }

QString reportTemplate(int mode)
{
    const ModeInfo *m = infoOf(mode);
    return QString::fromLatin1(m ? m->templateName : Modes[0].templateName);
}

QString reportTitle(int mode)
{
    const ModeInfo *m = infoOf(mode);
    return QString::fromUtf8(m ? m->title : Modes[0].title);
}

bool usesSearch(int mode) { return mode != MonthlyMatrixMode; }
// Mode 16 fails both tests, and mode 22 fails only this one: it is searched, but not by student
// number.
bool usesStudentNumber(int mode) { return mode != MonthlyMatrixMode && mode != PeriodBalanceMode; }

// The position is the stored value: conditionsOf reads 1 as enrolled and 2 as withdrawn, and 0
// sets no state. Reordering this list would change what is searched.
QStringList stateChoices() { return {QString(), QStringLiteral("Normal"), QStringLiteral("Ayrıldı")}; }

QStringList orderChoices()
{
    return {QStringLiteral("Öğrenci No'ya Göre Sırala"), QStringLiteral("İşlem Tarihine Göre Sırala"),
            QStringLiteral("Grup Koduna Göre Sırala")};
}

QString rebuildBusyMessage()
{
    return QStringLiteral("Bu liste başka bir iş istasyonunda hazırlanıyor; biraz sonra tekrar deneyiniz.");
}

void setRebuildLockTimeout(int ms) { g_lockTimeoutMs = ms; }

SummaryFilters openingFilters(int mode, const QDate &today)
{
    SummaryFilters f;
    // Opened on 15 February 2024, mode 22 starts with 1 to 29 February 2024, since daysInMonth
    // follows leap years. The other modes, or an invalid today, start with empty dates.
    if (mode == PeriodBalanceMode && today.isValid()) {
        f.from = QDate(today.year(), today.month(), 1);
        f.to = QDate(today.year(), today.month(), today.daysInMonth());
    }
    return f;
}

// Packs only the fields the mode searches by, so whatever stands in the other fields of the screen
// has no effect on the report.
reports::Filters catalogueFilters(int mode, const SummaryFilters &f)
{
    reports::Filters out;
    if (!usesSearch(mode))
        return out;
    out.setRange(DateCaption, f.from, f.to);
    if (usesStudentNumber(mode))
        out.setRange(StudentNo, f.studentFrom, f.studentTo);
    out.set(Name, f.name);
    out.set(Surname, f.surname);
    out.set(Teacher, f.teacher);
    out.set(TypeCaption, f.typeCode);
    out.set(Group, f.group);
    out.set(ClassName, f.className);
    out.set(State, f.state);
    return out;
}

// The way back from catalogueFilters. It reads every caption whatever the mode is, and leaves it
// to buildSummary and conditionsOf to ignore what the mode does not use.
SummaryFilters summaryFilters(const reports::Filters &in)
{
    SummaryFilters f;
    f.from = in.dateFrom(DateCaption);
    f.to = in.dateTo(DateCaption);
    f.studentFrom = in.from(StudentNo);
    f.studentTo = in.to(StudentNo);
    f.name = in.text(Name);
    f.surname = in.text(Surname);
    f.teacher = in.text(Teacher);
    f.typeCode = in.text(TypeCaption);
    f.group = in.text(Group);
    f.className = in.text(ClassName);
    f.state = in.choice(State, 0);
    return f;
}

reports::BuildResult buildSummary(const reports::BuildContext &context, int mode, const SummaryFilters &f)
{
    if (!isReportMode(mode))
        mode = Modes[0].mode;
    QString refusal;
    if (usesSearch(mode))
        refusal = reports::dateRangeRefusal(DateCaption, f.from, f.to);
    // Mode 16 gets default conditions because it takes no search. For the rest, an empty optional
    // means a refusal, either from the student numbers or from statementConditions.
    std::optional<ledger::StatementConditions> conditions;
    if (refusal.isEmpty())
        conditions = usesSearch(mode) ? conditionsOf(mode, f, &refusal) : ledger::StatementConditions{};
    if (!refusal.isEmpty() || !conditions)
        return reports::BuildResult::failed(refusal);
    db::Connection &conn = context.conn;

    // These two modes print from a work table that is rebuilt for each report. Only the rebuild
    // and its read stand inside the try; a DbError from the queries of the other modes goes on to
    // the caller.
    if (mode == MonthlyMatrixMode || mode == PeriodBalanceMode) {
        reports::Dataset rows;
        try {
            if (mode == MonthlyMatrixMode)
                rows = rebuilt(conn, QStringLiteral("TAHAKKUKAY"), [&] { ledger::rebuildMonthlyDebts(conn); },
                               [](db::Query &q) { ledger::selectMonthlyDebts(q); });
            else
                rows = rebuilt(conn, QStringLiteral("AYLIKBAKIYE"),
                               [&] { ledger::rebuildPeriodBalances(conn, *conditions, f.from, f.to); },
                               [](db::Query &q) { ledger::selectPeriodBalances(q); });
        } catch (const db::DbError &e) {
            // The message can promise that the old list still stands because rebuilt commits only
            // after the rebuild and the read have both succeeded.
            return reports::BuildResult::failed(
                QStringLiteral("%1\nListe yeniden hazırlanamadı; önceki liste olduğu gibi duruyor.").arg(e.message()));
        }
        if (mode == MonthlyMatrixMode)
            return ready(context, mode, QStringLiteral("aylar"), std::move(rows));
        // The template expects the standing as a column, so it is worked out from TOPLAM here; the
        // grouped sums further down use TUTAR for the same purpose.
        rows.addColumn(QStringLiteral("DURUMU"), [](const reports::Dataset &d, int r) {
            return QVariant(standing(column(d, r, "TOPLAM").toDouble()));
        });
        // With either end given, the text has both places around the dash, and an absent end is
        // left blank.
        const QString period = f.from.isValid() || f.to.isValid() ? dateText(f.from) + QStringLiteral(" - ") + dateText(f.to)
                                                                  : QString();
        return ready(context, mode, QStringLiteral("bakiye"), std::move(rows), period);
    }

    db::Query q(conn);
    if (mode == 1) {
        ledger::selectStatementLines(q, *conditions);
        return ready(context, mode, QStringLiteral("satir"), reports::Dataset::fromQuery(q));
    }
    // Modes 3, 4 and 7 each name their grouping; what remains at this point is mode 10, which gets
    // one sum per student.
    const ledger::StatementGrouping grouping = mode == 3   ? ledger::StatementGrouping::StudentMonth
                                               : mode == 4 ? ledger::StatementGrouping::TypeStudent
                                               : mode == 7 ? ledger::StatementGrouping::StudentType
                                                           : ledger::StatementGrouping::Student;
    ledger::selectStatementSums(q, *conditions, grouping);
    reports::Dataset rows = reports::Dataset::fromQuery(q);
    // A month of "3" reads "3 Ayı". An empty month stays empty instead of leaving the suffix alone
    // on the page.
    rows.addColumn(QStringLiteral("AYADI"), [](const reports::Dataset &d, int r) {
        const QString month = column(d, r, "AY").toString();
        return QVariant(month.isEmpty() ? QString() : month + QStringLiteral(" Ayı"));
    });
    rows.addColumn(QStringLiteral("DURUMU"), [](const reports::Dataset &d, int r) {
        return QVariant(standing(column(d, r, "TUTAR").toDouble()));
    });
    return ready(context, mode, QStringLiteral("toplam"), std::move(rows));
}

QString accrualReceiptTemplate() { return QStringLiteral("frmtahakkukmakbuz_makbuz"); }

// The id travels as text in the filters and is read back with in.id in the callback registered for
// the receipt.
reports::Filters catalogueFilters(const AccrualReceiptRequest &r)
{
    reports::Filters out;
    out.set(ReceiptStudent, QString::number(r.studentId));
    out.setRange(DateCaption, r.from, r.to);
    return out;
}

// Checks the dates, reads the lines, adds them up per currency and fills a master row for the head
// of the page. The student's details come from the card, while the receipt number and date are
// taken from the first line, which exists because an empty result has returned before.
reports::BuildResult buildAccrualReceipt(const reports::BuildContext &context, const AccrualReceiptRequest &r)
{
    const QString refusal = reports::dateRangeRefusal(DateCaption, r.from, r.to);
    if (!refusal.isEmpty())
        return reports::BuildResult::failed(refusal);
    db::Query q(context.conn);
    ledger::selectReceiptLines(q, r.studentId, r.from, r.to);
    reports::Dataset lines = reports::Dataset::fromQuery(q);
    if (lines.isEmpty())
        return reports::BuildResult::nothing(NoAccrualReceiptMessage);

    // The totals per currency of the same rows: TL, $ and €, each with its sign.
    const QStringList currencies{QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€")};
    QHash<QString, double> totals;
    double total = 0;
    for (int i = 0; i < lines.rowCount(); ++i) {
        const double amount = column(lines, i, "TUTAR").toDouble();
        total += amount;
        // A row without a currency is in TL, as every amount is unless it says otherwise.
        const QString currency = column(lines, i, "PARABIRIMI").toString().trimmed();
        // Rows of 100 TL, 50 $ and 25 without a currency give 125 under TL and 50 under $.
        totals[currency.isEmpty() ? currencies[0] : currency] += amount;
    }
    // Walks the fixed list and not the hash, so the order is TL, $, €. A currency with no rows
    // reads as 0 and is left out, as is one whose rows cancel out to the cent.
    QStringList paid;
    for (const QString &c : currencies)
        if (qRound64(totals.value(c) * 100.0) != 0)
            paid << shell::formatMoney(totals.value(c)) + QLatin1Char(' ') + c;
    // Keeps the paid text from being blank when every currency came to zero.
    if (paid.isEmpty())
        paid << shell::formatMoney(0) + QStringLiteral(" TL");

    const QVariantMap student = ledger::studentRowPreferringSchool(context.conn, r.studentId, context.schoolCode);
    QStringList columns{QStringLiteral("ADI"),     QStringLiteral("SOYADI"),     QStringLiteral("CARIKODU"),
                        QStringLiteral("GRUBU"),   QStringLiteral("OZEL_KODU3"), QStringLiteral("MAKBUZNO"),
                        QStringLiteral("ISLEMTARIHI"), QStringLiteral("TOPLAM"),  QStringLiteral("TLTOPLAM"),
                        QStringLiteral("USDTOPLAM"), QStringLiteral("EURTOPLAM"), QStringLiteral("ODENENLER"),
                        QStringLiteral("IMZA")};
    // Values are matched to the column names above by position, so an entry added or moved in one
    // list must be added or moved in the other.
    const QVariantList copy{student.value(QStringLiteral("ADI")), student.value(QStringLiteral("SOYADI")),
                            student.value(QStringLiteral("CARIKODU")), student.value(QStringLiteral("GRUBU")),
                            student.value(QStringLiteral("OZEL_KODU3")), column(lines, 0, "MAKBUZNO"),
                            column(lines, 0, "ISLEMTARIHI"), shell::formatMoney(total),
                            shell::formatMoney(totals.value(currencies[0])), shell::formatMoney(totals.value(currencies[1])),
                            shell::formatMoney(totals.value(currencies[2])), paid.join(QStringLiteral(" ")),
                            reports::signatureName(context)};
    QString error;
    auto report = reports::Report::load(accrualReceiptTemplate(), context.dataFolder, &error);
    if (!report || !report->fill(context.conn, reports::schoolParameter(context), &error))
        return reports::BuildResult::failed(error);
    // The page holds two identical copies: each copy is a master row over the same lines.
    report->setDataset(QStringLiteral("kopya"), reports::Dataset(columns, {copy, copy}));
    // The lines are moved away here, so everything read from them, such as the receipt number, has
    // to be read earlier.
    report->setDataset(QStringLiteral("satir"), std::move(lines));
    return reports::BuildResult::ready(std::move(*report));
}

void registerReports()
{
    // The claim lets the first call register and turns later ones away, so the screens can call
    // this before each preview without adding the reports twice.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("accrual/summaries")))
        return;
    using Type = reports::FilterSpec::Type;
    for (const int mode : reportModes()) {
        QList<reports::FilterSpec> filters;
        if (usesSearch(mode)) {
            filters << reports::FilterSpec{DateCaption, Type::Date, true, {}};
            if (usesStudentNumber(mode))
                filters << reports::FilterSpec{StudentNo, Type::Number, true, {}};
            filters << reports::FilterSpec{Name, Type::Text, false, {}} << reports::FilterSpec{Surname, Type::Text, false, {}}
                    << reports::FilterSpec{Teacher, Type::Text, false, {}}
                    << reports::FilterSpec{TypeCaption, Type::Text, false, {}}
                    << reports::FilterSpec{Group, Type::Text, false, {}}
                    << reports::FilterSpec{ClassName, Type::Text, false, {}}
                    << reports::FilterSpec{State, Type::Choice, false, stateChoices()};
        }
        // The name must equal the one buildSummary passes to ready for the same mode, or the
        // catalogue would announce a dataset that the report does not carry.
        const QString dataset = mode == 1                   ? QStringLiteral("satir")
                                : mode == MonthlyMatrixMode ? QStringLiteral("aylar")
                                : mode == PeriodBalanceMode ? QStringLiteral("bakiye")
                                                            : QStringLiteral("toplam");
        reports::ReportCatalogue::instance().add(
            {reportTemplate(mode), reportTitle(mode), reportTemplate(mode), {QStringLiteral("okul"), dataset}, filters,
             [mode](const reports::BuildContext &context, const reports::Filters &in) {
                 return buildSummary(context, mode, summaryFilters(in));
             }});
    }
    reports::ReportCatalogue::instance().add(
        {accrualReceiptTemplate(), QString(), accrualReceiptTemplate(),
         {QStringLiteral("okul"), QStringLiteral("kopya"), QStringLiteral("satir")},
         {{ReceiptStudent, Type::Number, false, {}}, {DateCaption, Type::Date, true, {}}},
         [](const reports::BuildContext &context, const reports::Filters &in) {
             return buildAccrualReceipt(context, {in.id(ReceiptStudent), in.dateFrom(DateCaption), in.dateTo(DateCaption)});
         }});
}

}  // namespace accrual::summaries
