// Every printed report of the program, registered once: its name, title, template, datasets and
// filters, and the one function that builds it from filter values. Screens call it with what
// their editors hold; velmora-cli calls it with what --filter gave.
#pragma once

#include "report.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace reports {

// A filter as the screen shows it: its caption (or, for what the screen takes from the session,
// the session field's name), what it holds and whether it is a from–to pair.
struct FilterSpec {
    enum class Type { Text, Number, Date, Choice };
    QString name;
    Type type = Type::Text;
    bool range = false;
    QStringList choices;  // the drop-down's items for Choice; the first is preselected
};

// Filter values by name. A range keeps both ends; an end left empty is an empty editor. Text and
// number values are kept as typed, dates as QDate (invalid when empty), choices as the item's index.
class Filters {
public:
    void set(const QString &name, const QVariant &value) { m_values.insert(name, {value, {}}); }
    void setRange(const QString &name, const QVariant &from, const QVariant &to) { m_values.insert(name, {from, to}); }

    bool contains(const QString &name) const { return m_values.contains(name); }
    QStringList names() const { return m_values.keys(); }

    QString text(const QString &name) const { return m_values.value(name).from.toString(); }
    QString from(const QString &name) const { return m_values.value(name).from.toString(); }
    QString to(const QString &name) const { return m_values.value(name).to.toString(); }
    QDate dateFrom(const QString &name) const { return m_values.value(name).from.toDate(); }
    QDate dateTo(const QString &name) const { return m_values.value(name).to.toDate(); }
    QDate date(const QString &name) const { return dateFrom(name); }
    // The chosen item's index; `fallback` when the filter was not given.
    int choice(const QString &name, int fallback = 0) const
    {
        return m_values.contains(name) ? m_values.value(name).from.toInt() : fallback;
    }
    // A whole number (an id); 0 when empty or not a number.
    qint64 id(const QString &name) const;

private:
    struct Value {
        QVariant from;
        QVariant to;
    };
    QMap<QString, Value> m_values;
};

// What a report is built on besides its filters.
struct BuildContext {
    db::Connection &conn;
    QString dataFolder;   // its templates win over the built-in ones
    QString schoolCode;   // ActiveSchoolCode
    QString userLogin;    // UserLogin
    QDateTime printTime;  // what [DATE] and [TIME] print, and the date printed on forms
};

struct BuildResult {
    enum class Status { Ready, Nothing, Failed };
    Status status = Status::Failed;
    std::optional<Report> report;
    QString message;  // why nothing prints, or what failed (Turkish)

    static BuildResult ready(Report r);
    static BuildResult nothing(const QString &message);
    static BuildResult failed(const QString &message);
    // Ready with the report, or failed with `error` when there is none.
    static BuildResult from(std::optional<Report> report, const QString &error);
};

struct CatalogueEntry {
    QString name;          // unique; what `velmora-cli print` is given
    QString title;         // the printed title
    QString templateName;  // built in; a file of the same name in the data folder wins
    QStringList datasets;  // the datasets the report is filled with
    QList<FilterSpec> filters;
    // Db errors may be thrown; the catalogue turns them into a failed result.
    std::function<BuildResult(const BuildContext &, const Filters &)> build;

    const FilterSpec *filter(const QString &name) const;
};

class ReportCatalogue {
public:
    static ReportCatalogue &instance();

    // A name registered twice keeps the first entry and is remembered as a defect.
    void add(CatalogueEntry entry);
    const CatalogueEntry *find(const QString &name) const;
    // In the order of registration.
    const QList<CatalogueEntry> &entries() const { return m_entries; }
    const QStringList &duplicates() const { return m_duplicates; }
    // True the first time a registrar asks under `key`: a subsystem registers once however often
    // the program, its screens and the tests call its registrar.
    bool claim(const QString &key);

private:
    QList<CatalogueEntry> m_entries;
    QStringList m_duplicates;
    QStringList m_claimed;
};

// The active school's code (ActiveSchoolCode) as the templates' :OKUL parameter, which is
// KOOPERATIF.BLGLKODU: a number, or no value for a code that is none.
QVariant schoolParameter(const QString &schoolCode);

// Builds the report `name` from `filters`: an unknown report or filter fails with a message, a
// database error fails with the server's summary, and the print time of the context is set.
BuildResult buildReport(const QString &name, const BuildContext &context, const Filters &filters);

// One line of `velmora-cli reports`'s filter column, e.g. "Öğrenci No (metin aralığı)".
QString describeFilter(const FilterSpec &filter);

// Reads "CAPTION=VALUE" of the command line into `filters`: a range as FROM..TO, FROM.. or ..TO,
// dates as YYYY-MM-DD, a choice by its item's text (or its number from 1). False with a Turkish
// message when the caption is not a filter of the report or the value does not fit it.
bool parseFilterArgument(const CatalogueEntry &entry, const QString &argument, Filters &filters, QString *error);

// The checks a search screen makes before it builds: why a from–to pair of dates cannot be used
// (the from-date after the to-date), or empty; and a whole number typed into a number box
// ("Öğrenci No"), nothing with `refusal` set when the text is not one. An empty text is no number
// and no refusal.
QString dateRangeRefusal(const QString &caption, const QDate &from, const QDate &to);
std::optional<qint64> wholeNumber(const QString &caption, const QString &text, QString *refusal);

// Who signs a receipt under "Yönetim Kurulu": the logged-in user (UserLogin) when there is one,
// otherwise the active school's manager (KOOPERATIF.ADI_SOYADI). db::DbError from the query.
QString signatureName(const BuildContext &context);
// The active school as the templates' school dataset binds it: :OKUL, the code as a number (null
// when the context has no school).
QVariantMap schoolParameter(const BuildContext &context);

// Every report of the program, from each subsystem's registrar; defined by the build
// (velmora_program_reports) and called once by the program, the CLI and the tests.
void registerProgramReports();

}  // namespace reports
