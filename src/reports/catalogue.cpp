/*
 * Holds the registered reports in one shared list and turns filter values into a finished report
 * or a message saying why there is none. Command-line text passes through parseFilterArgument()
 * into a Filters object; buildReport() then finds the entry by name, checks the filter names
 * against it and runs the entry's build function. Registration has to come before any lookup,
 * because both steps work on what add() has stored. Failures travel as BuildResult or as an error
 * string, so callers get text to show.
 */
#include "catalogue.h"

#include "db/connection.h"
#include "db/dberror.h"

#include <QRegularExpression>

namespace reports {

// Blanks around the number are dropped, so " 12 " gives 12, while "12a" gives 0. A typed "0"
// cannot be told from an empty or unreadable value here.
qint64 Filters::id(const QString &name) const
{
    bool ok = false;
    const qint64 v = text(name).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

BuildResult BuildResult::ready(Report r)
{
    BuildResult b;
    b.status = Status::Ready;
    b.report.emplace(std::move(r));
    return b;
}

BuildResult BuildResult::nothing(const QString &message)
{
    BuildResult b;
    b.status = Status::Nothing;
    b.message = message;
    return b;
}

BuildResult BuildResult::failed(const QString &message)
{
    BuildResult b;
    b.status = Status::Failed;
    b.message = message;
    return b;
}

// `error` is ignored when a report is present. Status::Nothing never comes from here; a builder
// with no rows to print has to call nothing() itself.
BuildResult BuildResult::from(std::optional<Report> report, const QString &error)
{
    return report ? ready(std::move(*report)) : failed(error);
}

// The exact pass runs over the whole list first, so two captions that differ only in letter case
// can each still be reached by their own spelling. The pointer refers into `filters` and lasts as
// long as that list is unchanged.
const FilterSpec *CatalogueEntry::filter(const QString &name) const
{
    for (const FilterSpec &f : filters)
        if (f.name == name)
            return &f;
    // Captions with a trailing blank ("Grubuna Göre Sırala ") or another letter case still match.
    for (const FilterSpec &f : filters)
        if (f.name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Constructed on the first call, so registrars may run in any order without depending on when
// other globals are initialised.
ReportCatalogue &ReportCatalogue::instance()
{
    static ReportCatalogue catalogue;
    return catalogue;
}

// The duplicate test comes first, so a rejected entry never has its template loaded. A template
// that cannot be loaded leaves the title empty and the entry is still registered.
void ReportCatalogue::add(CatalogueEntry entry)
{
    if (find(entry.name)) {
        m_duplicates << entry.name;
        return;
    }
    // Forms print no title of their own; the template's names them.
    if (entry.title.isEmpty())
        if (const auto r = Report::load(entry.templateName, QString(), nullptr))
            entry.title = r->reportTemplate().title;
    // Appending can move the list's storage, so a pointer from find() must not be kept across a
    // later add().
    m_entries << std::move(entry);
}

// Tests and marks in one call: the key counts as claimed before the registrar has added anything,
// and a second caller gets false at once.
bool ReportCatalogue::claim(const QString &key)
{
    if (m_claimed.contains(key))
        return false;
    m_claimed << key;
    return true;
}

const CatalogueEntry *ReportCatalogue::find(const QString &name) const
{
    for (const CatalogueEntry &e : m_entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

// "12" gives 12.0; an empty or non-numeric code gives a null QVariant instead of 0, so it cannot
// match a school numbered 0.
QVariant schoolParameter(const QString &schoolCode)
{
    bool ok = false;
    const double v = schoolCode.toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

// Names are checked before the build function runs, so a misspelt filter is refused instead of
// being silently ignored. An entry without a build function is answered like an unknown report.
BuildResult buildReport(const QString &name, const BuildContext &context, const Filters &filters)
{
    const CatalogueEntry *entry = ReportCatalogue::instance().find(name);
    if (!entry || !entry->build)
        return BuildResult::failed(QStringLiteral("Böyle bir rapor yok: %1").arg(name));
    // This check forgives letter case and outer blanks, but Filters finds its values by exact key.
    // Set values under the spec's own name, as parseFilterArgument() does, or the build function
    // will not find them.
    for (const QString &f : filters.names())
        if (!entry->filter(f))
            return BuildResult::failed(QStringLiteral("\"%1\" raporunun \"%2\" adlı bir süzgeci yok.").arg(name, f));
    BuildResult r;
    // Only db::DbError becomes a failed result; any other exception passes on to the caller.
    try {
        r = entry->build(context, filters);
    } catch (const db::DbError &e) {
        return BuildResult::failed(e.message());
    }
    // Keeps the rule that Ready comes with a report, so callers may dereference it after checking
    // the status alone.
    if (r.status == BuildResult::Status::Ready && !r.report)
        return BuildResult::failed(QStringLiteral("Rapor hazırlanamadı: %1").arg(name));
    // An invalid print time leaves whatever the report already holds.
    if (r.report && context.printTime.isValid())
        r.report->setPrintTime(context.printTime);
    return r;
}

// `range` plays no part for a Choice; its items are listed instead, for example "Sıra (seçim: Ad |
// No)".
QString describeFilter(const FilterSpec &filter)
{
    QString type;
    switch (filter.type) {
    case FilterSpec::Type::Text:
        type = filter.range ? QStringLiteral("metin aralığı") : QStringLiteral("metin");
        break;
    case FilterSpec::Type::Number:
        type = filter.range ? QStringLiteral("sayı aralığı") : QStringLiteral("sayı");
        break;
    case FilterSpec::Type::Date:
        type = filter.range ? QStringLiteral("tarih aralığı") : QStringLiteral("tarih");
        break;
    case FilterSpec::Type::Choice: {
        QStringList items;
        for (const QString &c : filter.choices)
            items << c.trimmed();
        type = QStringLiteral("seçim: ") + items.join(QStringLiteral(" | "));
        break;
    }
    }
    return QStringLiteral("%1 (%2)").arg(filter.name.trimmed(), type);
}

namespace {

// One end of a value: a date strictly as YYYY-MM-DD, a number as a whole number, text as given.
bool parseEnd(const FilterSpec &filterSpec, const QString &text, QVariant &value, QString *error)
{
    // An empty end is accepted and means an open side of a range: an invalid QDate for dates, an
    // empty string for the rest.
    if (text.isEmpty()) {
        value = filterSpec.type == FilterSpec::Type::Date ? QVariant(QDate()) : QVariant(QString());
        return true;
    }
    switch (filterSpec.type) {
    case FilterSpec::Type::Date: {
        // The pattern fixes the digit counts and the date conversion checks the calendar:
        // "2024-2-5" fails the first, "2024-02-30" passes it and fails the second.
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QDate d = iso.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
        if (!d.isValid()) {
            *error = QStringLiteral("\"%1\" için \"%2\" geçerli bir tarih değil; tarih YYYY-AA-GG biçiminde verilir.")
                         .arg(filterSpec.name.trimmed(), text);
            return false;
        }
        value = d;
        return true;
    }
    case FilterSpec::Type::Number: {
        bool ok = false;
        // The conversion serves as a test; what is stored is the trimmed text, so "007" keeps its
        // zeros.
        text.trimmed().toLongLong(&ok);
        if (!ok) {
            *error = QStringLiteral("\"%1\" için \"%2\" bir tam sayı değil.").arg(filterSpec.name.trimmed(), text);
            return false;
        }
        value = text.trimmed();
        return true;
    }
    case FilterSpec::Type::Text:
    case FilterSpec::Type::Choice:
        value = text;
        return true;
    }
    return false;
}

}  // namespace

// `filters` is changed only on success, because every value is parsed before it is set.
bool parseFilterArgument(const CatalogueEntry &entry, const QString &argument, Filters &filters, QString *error)
{
    // Gives the error writes below a target when the caller passed null.
    QString dummy;
    if (!error)
        error = &dummy;
    // Splits at the first equals sign, so "A=b=c" gives the caption "A" and the value "b=c".
    // Position 0 would mean an empty caption and is refused together with a missing sign.
    const int eq = int(argument.indexOf(QLatin1Char('=')));
    if (eq <= 0) {
        *error = QStringLiteral("--filter \"AD=DEĞER\" biçiminde verilir (verilen: \"%1\").").arg(argument);
        return false;
    }
    const QString name = argument.left(eq).trimmed();
    const QString value = argument.mid(eq + 1);
    const FilterSpec *filterSpec = entry.filter(name);
    if (!filterSpec) {
        QStringList known;
        for (const FilterSpec &f : entry.filters)
            known << f.name.trimmed();
        *error = known.isEmpty()
                     ? QStringLiteral("\"%1\" raporunun süzgeci yok (verilen: \"%2\").").arg(entry.name, name)
                     : QStringLiteral("\"%1\" raporunun \"%2\" adlı bir süzgeci yok. Süzgeçleri: %3")
                           .arg(entry.name, name, known.join(QStringLiteral(", ")));
        return false;
    }
    if (filterSpec->type == FilterSpec::Type::Choice) {
        const QString wanted = value.trimmed();
        // With the items "Ad" and "No", both "no" and "2" store index 1. The first item that
        // matches by text or number wins.
        for (int i = 0; i < filterSpec->choices.size(); ++i) {
            if (filterSpec->choices[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0
                || wanted == QString::number(i + 1)) {
                // Stored under the spec's spelling, not the typed one, because the build function
                // looks it up by that exact name.
                filters.set(filterSpec->name, i);
                return true;
            }
        }
        QStringList items;
        for (const QString &c : filterSpec->choices)
            items << c.trimmed();
        *error = QStringLiteral("\"%1\" için \"%2\" seçeneklerden biri değil: %3")
                     .arg(filterSpec->name.trimmed(), value, items.join(QStringLiteral(", ")));
        return false;
    }
    if (!filterSpec->range) {
        QVariant v;
        if (!parseEnd(*filterSpec, value, v, error))
            return false;
        filters.set(filterSpec->name, v);
        return true;
    }
    // Exactly one separator is expected: "10..20" splits into "10" and "20", "..20" leaves the
    // start empty, while "10" and "1..2..3" are refused. The order of the two ends is not compared
    // here.
    const int dots = int(value.indexOf(QStringLiteral("..")));
    if (dots < 0 || value.indexOf(QStringLiteral(".."), dots + 2) >= 0) {
        *error = QStringLiteral("\"%1\" bir aralıktır; BAŞ..SON, BAŞ.. ya da ..SON biçiminde verilir (verilen: \"%2\").")
                     .arg(filterSpec->name.trimmed(), value);
        return false;
    }
    QVariant from, to;
    if (!parseEnd(*filterSpec, value.left(dots), from, error) || !parseEnd(*filterSpec, value.mid(dots + 2), to, error))
        return false;
    filters.setRange(filterSpec->name, from, to);
    return true;
}

// A range with an open end passes, and so does one that starts and ends on the same day.
QString dateRangeRefusal(const QString &caption, const QDate &from, const QDate &to)
{
    if (from.isValid() && to.isValid() && from > to)
        return QStringLiteral("\"%1\" için başlangıç tarihi (%2) bitiş tarihinden (%3) sonra olamaz.")
            .arg(caption.trimmed(), from.toString(QStringLiteral("dd.MM.yyyy")), to.toString(QStringLiteral("dd.MM.yyyy")));
    return {};
}

// Empty and unreadable text both return nullopt; only `refusal` tells them apart. It is not
// cleared here, so pass in an empty string.
std::optional<qint64> wholeNumber(const QString &caption, const QString &text, QString *refusal)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) {
        if (refusal)
            *refusal = QStringLiteral("\"%1\" bir tam sayı olmalıdır (girilen: \"%2\").").arg(caption.trimmed(), t);
        return std::nullopt;
    }
    return v;
}

// The OKUL key is present even when its value is null, so the parameter is there to bind in either
// case.
QVariantMap schoolParameter(const BuildContext &context)
{
    bool ok = false;
    const double school = context.schoolCode.trimmed().toDouble(&ok);
    return {{QStringLiteral("OKUL"), ok ? QVariant(school) : QVariant()}};
}

// The login is tested trimmed but returned as it stands. Without a login and without a numeric
// school code the name is empty and no query runs.
QString signatureName(const BuildContext &context)
{
    if (!context.userLogin.trimmed().isEmpty())
        return context.userLogin;
    const QVariantMap school = schoolParameter(context);
    if (school.value(QStringLiteral("OKUL")).isNull())
        return {};
    return context.conn.scalar(QStringLiteral("SELECT FIRST 1 ADI_SOYADI FROM KOOPERATIF WHERE BLGLKODU = :OKUL"), school)
        .toString();
}

}  // namespace reports
