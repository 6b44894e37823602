/*
 * Turns family rows into printable reports and enters the three prints in the report catalogue.
 * The title is the key: catalogueName maps it to the template name, familyReport loads that
 * template and fills its datasets okul, kart and aile. When the catalogue builds a print, its
 * filters come in by caption, are turned back into ids or a FamilyFilter, and the rows are read at
 * that moment before built wraps the result. The table ListFilters ties each text caption to its
 * filter field, so writing, reading and declaring the list's filters stay in step.
 */
#include "familyprints.h"

#include "ledger/rows.h"
#include "reports/dataset.h"

namespace students::family {

QString memberFormTitle() { return QStringLiteral("Aile Bilgi Formu"); }
QString detailFormTitle() { return QStringLiteral("Aile Detay Formu"); }
QString familyListTitle() { return QStringLiteral("ÖĞRENCİ AİLE BİLGİLERİ LİSTESİ"); }

namespace {

// Columns every template may name, so a missing row or column prints empty instead of failing.
const QStringList schoolColumns = {QStringLiteral("UNVANI"), QStringLiteral("LOGO")};
// EVILCEIL and ISADRESTAM are worked out by withAddressLines; they are listed here too so that the
// columns exist when there is no student row.
const QStringList studentColumns = {
    QStringLiteral("UYENO"),   QStringLiteral("CARIKODU"), QStringLiteral("ADI"),       QStringLiteral("SOYADI"),
    QStringLiteral("UNVANI"),  QStringLiteral("GRUBU"),    QStringLiteral("KABULSAYI"), QStringLiteral("TCKIMLIKNO"),
    QStringLiteral("EVADRESI"), QStringLiteral("EVILCE"),  QStringLiteral("EVIL"),      QStringLiteral("EVTEL"),
    QStringLiteral("EVCEP"),   QStringLiteral("E_MAIL"),   QStringLiteral("ISADRES"),   QStringLiteral("ISILCE"),
    QStringLiteral("ISIL"),    QStringLiteral("ISTEL"),    QStringLiteral("ISCEP"),     QStringLiteral("BANKA"),
    QStringLiteral("BELGE3"),  QStringLiteral("HESAPNO"),  QStringLiteral("EVILCEIL"),  QStringLiteral("ISADRESTAM")};
const QStringList memberColumns = {
    QStringLiteral("ADI"),      QStringLiteral("SOYADI"),     QStringLiteral("TCKIMLIK"),      QStringLiteral("AILEDURUM"),
    QStringLiteral("MEDHAL"),   QStringLiteral("PLAKA"),      QStringLiteral("DOGTAR"),        QStringLiteral("DOGYER"),
    QStringLiteral("CEPTEL"),   QStringLiteral("ISTEL"),      QStringLiteral("EMAIL"),         QStringLiteral("ACIKLAMA"),
    QStringLiteral("CARIKODU"), QStringLiteral("GRUBU"),      QStringLiteral("OGRENCIADI"),    QStringLiteral("OGRENCISOYADI"),
    QStringLiteral("OZEL_KODU3")};

// The filled parts of an address joined, so an empty one prints nothing rather than " / ".
QString joinFilled(const QStringList &parts, const QString &separator)
{
    // Parts holding only spaces count as empty. {"A", " ", "B"} with " / " gives "A / B", and {"",
    // "B"} gives "B" with no separator.
    QStringList filled;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            filled << p.trimmed();
    return filled.join(separator);
}

// The student's home district with its city and the work address with its district and city,
// as the detail form prints them.
QVariantMap withAddressLines(QVariantMap student)
{
    // `student` is a copy, so the caller's row stays as it was. The lambda reads that copy by
    // reference, which works because the inserts below add columns it never reads.
    auto v = [&](const char *column) { return student.value(QString::fromLatin1(column)).toString(); };
    student.insert(QStringLiteral("EVILCEIL"), joinFilled({v("EVILCE"), v("EVIL")}, QStringLiteral(" / ")));
    // Joined in two steps because the separators differ. ISADRES "Cadde 5", ISILCE empty and ISIL
    // "Ankara" give "Cadde 5" first, then "Cadde 5 / Ankara".
    student.insert(QStringLiteral("ISADRESTAM"),
                   joinFilled({joinFilled({v("ISADRES"), v("ISILCE")}, QStringLiteral(" ")), v("ISIL")}, QStringLiteral(" / ")));
    return student;
}

// The given columns come first and keep their order; row keys outside them are appended as they
// are met. Columns {A, B} with one row {B: 1, C: 2} give the header A, B, C and the line empty, 1,
// 2.
reports::Dataset datasetOf(const QList<QVariantMap> &rows, QStringList columns)
{
    for (const QVariantMap &r : rows)
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            if (!columns.contains(it.key()))
                columns << it.key();
    QList<QVariantList> values;
    // A second pass, because the column list must be complete before a line is built: every line
    // then has one value per column, and a missing key yields an invalid QVariant.
    for (const QVariantMap &r : rows) {
        QVariantList line;
        for (const QString &c : columns)
            line << r.value(c);
        values << line;
    }
    return reports::Dataset(columns, values);
}

}  // namespace

QString catalogueName(const QString &title)
{
    if (title == memberFormTitle())
        return QStringLiteral("aile_bilgi_formu");
    if (title == detailFormTitle())
        return QStringLiteral("aile_detay_formu");
    if (title == familyListTitle())
        return QStringLiteral("aile_bilgi_listesi");
    // A null string marks an unknown title; familyReport tests for it before loading anything.
    return {};
}

std::optional<reports::Report> familyReport(const QString &title, const FamilyFormData &data, const QString &dataFolder,
                                            QString *error)
{
    const QString name = catalogueName(title);
    if (name.isEmpty()) {
        if (error)
            *error = QStringLiteral("Bilinmeyen rapor: %1").arg(title);
        return std::nullopt;
    }
    auto report = reports::Report::load(name, dataFolder, error);
    if (!report)
        return std::nullopt;
    // The school goes in as one row even when it is empty, so okul has a line of blanks. An empty
    // student gives kart no row at all; without that test withAddressLines would turn it into a
    // row of blanks.
    report->setDataset(QStringLiteral("okul"), datasetOf({data.school}, schoolColumns));
    report->setDataset(QStringLiteral("kart"),
                       datasetOf(data.student.isEmpty() ? QList<QVariantMap>() : QList<QVariantMap>{withAddressLines(data.student)},
                                 studentColumns));
    report->setDataset(QStringLiteral("aile"), datasetOf(data.members, memberColumns));
    return report;
}

namespace {

// The list screen's filter boxes, in its order.
struct ListFilter {
    const char *caption;
    QString FamilyFilter::*member;
};
// The captions are UTF-8 literals, hence fromUtf8 wherever they are used. "Doğum Yeri" has to stay
// last: registerReports places the birth date just before the last entry.
const ListFilter ListFilters[] = {
    {"Öğrenci No", &FamilyFilter::studentNo}, {"Adı", &FamilyFilter::name},
    {"Soyadı", &FamilyFilter::surname},       {"TC Kimlik No", &FamilyFilter::identityNo},
    {"Yakınlık", &FamilyFilter::relation},    {"Medeni Hali", &FamilyFilter::marital},
    {"Araç Plakası", &FamilyFilter::plate},   {"Doğum Yeri", &FamilyFilter::birthPlace},
};
// Kept out of the table because its field is a date and the table's member pointers take QString
// fields only.
const QString BirthDateFilter = QStringLiteral("Doğum Tarihi");

// The reverse of catalogueFilters: what that function stores under a caption is read back here
// under the same one.
FamilyFilter familyFilter(const reports::Filters &filters)
{
    FamilyFilter f;
    for (const ListFilter &l : ListFilters)
        f.*(l.member) = filters.text(QString::fromUtf8(l.caption));
    f.birthDate = filters.date(BirthDateFilter);
    return f;
}

reports::BuildResult built(const QString &title, const FamilyFormData &data, const reports::BuildContext &ctx)
{
    QString error;
    auto r = familyReport(title, data, ctx.dataFolder, &error);
    return reports::BuildResult::from(std::move(r), error);
}

}  // namespace

reports::Filters catalogueFilters(const FamilyFilter &filter)
{
    reports::Filters out;
    for (const ListFilter &l : ListFilters)
        out.set(QString::fromUtf8(l.caption), filter.*(l.member));
    out.set(BirthDateFilter, filter.birthDate);
    return out;
}

void registerReports()
{
    // The claim comes before any add, so when it is refused the catalogue is left untouched.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("students/family")))
        return;
    using Type = reports::FilterSpec::Type;
    const QStringList datasets{QStringLiteral("okul"), QStringLiteral("kart"), QStringLiteral("aile")};
    auto &catalogue = reports::ReportCatalogue::instance();
    catalogue.add({catalogueName(memberFormTitle()), memberFormTitle(), catalogueName(memberFormTitle()), datasets,
                   {{StudentFilter, Type::Number, false, {}}, {MemberFilter, Type::Number, false, {}}},
                   [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       return built(memberFormTitle(),
                                    memberFormData(ctx.conn, ctx.schoolCode, f.id(StudentFilter), f.id(MemberFilter)), ctx);
                   }});
    catalogue.add({catalogueName(detailFormTitle()), detailFormTitle(), catalogueName(detailFormTitle()), datasets,
                   {{StudentFilter, Type::Number, false, {}}},
                   [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       return built(detailFormTitle(), detailFormData(ctx.conn, ctx.schoolCode, f.id(StudentFilter)), ctx);
                   }});
    QList<reports::FilterSpec> listFilters;
    // The student number is the one table entry declared as a number; comparing member pointers
    // finds it without relying on its caption.
    for (const ListFilter &l : ListFilters)
        listFilters.append({QString::fromUtf8(l.caption), l.member == &FamilyFilter::studentNo ? Type::Number : Type::Text,
                            false, {}});
    // With eight entries the date goes in at index 7 and pushes "Doğum Yeri" to index 8, the order
    // the boxes have on the list screen.
    listFilters.insert(listFilters.size() - 1, {BirthDateFilter, Type::Date, false, {}});
    catalogue.add({catalogueName(familyListTitle()), familyListTitle(), catalogueName(familyListTitle()), datasets,
                   listFilters, [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       QString sql;
                       QVariantMap params;
                       // A refused query ends the build with the student number message, before
                       // anything is read.
                       if (!FamilyListLogic::buildQuery(familyFilter(f), sql, params))
                           return reports::BuildResult::failed(studentNoMessage());
                       FamilyFormData data;
                       // The list fills the members only, so its okul dataset is one blank row and
                       // its kart dataset has none.
                       data.members = ledger::readRows(ctx.conn, sql, params);
                       return built(familyListTitle(), data, ctx);
                   }});
}

}  // namespace students::family
