#include "familyprints.h"

#include "reports/dataset.h"

namespace students::family {

QString memberFormTitle() { return QStringLiteral("Aile Bilgi Formu"); }
QString detailFormTitle() { return QStringLiteral("Aile Detay Formu"); }
QString familyListTitle() { return QStringLiteral("ÖĞRENCİ AİLE BİLGİLERİ LİSTESİ"); }

namespace {

// Columns every template may name, so a missing row or column prints empty instead of failing.
const QStringList schoolColumns = {QStringLiteral("UNVANI"), QStringLiteral("LOGO")};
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
    auto v = [&](const char *column) { return student.value(QString::fromLatin1(column)).toString(); };
    student.insert(QStringLiteral("EVILCEIL"), joinFilled({v("EVILCE"), v("EVIL")}, QStringLiteral(" / ")));
    student.insert(QStringLiteral("ISADRESTAM"),
                   joinFilled({joinFilled({v("ISADRES"), v("ISILCE")}, QStringLiteral(" ")), v("ISIL")}, QStringLiteral(" / ")));
    return student;
}

reports::Dataset datasetOf(const QList<QVariantMap> &rows, QStringList columns)
{
    for (const QVariantMap &r : rows)
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            if (!columns.contains(it.key()))
                columns << it.key();
    QList<QVariantList> values;
    for (const QVariantMap &r : rows) {
        QVariantList line;
        for (const QString &c : columns)
            line << r.value(c);
        values << line;
    }
    return reports::Dataset(columns, values);
}

}  // namespace

std::optional<reports::Report> familyReport(const QString &title, const FamilyFormData &data, const QString &dataFolder,
                                            QString *error)
{
    QString name;
    if (title == memberFormTitle())
        name = QStringLiteral("aile_bilgi_formu");
    else if (title == detailFormTitle())
        name = QStringLiteral("aile_detay_formu");
    else if (title == familyListTitle())
        name = QStringLiteral("aile_bilgi_listesi");
    else {
        if (error)
            *error = QStringLiteral("Bilinmeyen rapor: %1").arg(title);
        return std::nullopt;
    }
    auto report = reports::Report::load(name, dataFolder, error);
    if (!report)
        return std::nullopt;
    report->setDataset(QStringLiteral("okul"), datasetOf({data.school}, schoolColumns));
    report->setDataset(QStringLiteral("kart"),
                       datasetOf(data.student.isEmpty() ? QList<QVariantMap>() : QList<QVariantMap>{withAddressLines(data.student)},
                                 studentColumns));
    report->setDataset(QStringLiteral("aile"), datasetOf(data.members, memberColumns));
    return report;
}

}  // namespace students::family
