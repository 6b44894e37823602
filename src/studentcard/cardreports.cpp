/*
 * Turns one student into a filled report. cardReport loads the template that belongs to the kind,
 * attaches the student and the school, and then adds the rows that only some kinds need.
 * registerReports enters the same kinds in the report catalogue, each with a builder that calls
 * cardReport later with the school, data folder and student id of that print. The rows themselves
 * come from the readers in cardprints and from the ledger.
 */
#include "cardreports.h"

#include "cardprints.h"
#include "db/connection.h"
#include "db/notes.h"
#include "ledger/accountstatement.h"

#include <QTextDocument>

namespace studentcard {

namespace {

reports::Dataset toDataset(const Rows &rows) { return reports::Dataset::fromRows(rows); }

// An empty map means that no row was found and becomes a dataset without rows. Wrapped in a list
// regardless, it would count as one record with blank fields.
reports::Dataset oneRow(const QVariantMap &row) { return toDataset(row.isEmpty() ? Rows{} : Rows{row}); }

// The "Mini Anket" answers are the card's check boxes, stored "True" or "False"; the forms print
// the box, ticked as the card shows it, rather than the stored word.
void printSurveyAsBoxes(QVariantMap &student)
{
    for (const char *column : {"DAVRANISBOZUKLUGU", "KONUSMABOZUKLUGU", "SAGLIKSIGORTASI", "YURUMEBOZUKLUGU",
                               "ANNEBABABERABER", "KENDINEAITODA", "ALERJISI", "GORME"}) {
        const QString key = QString::fromLatin1(column);
        // Only a column the row really has is replaced, so no key is added that the query did not
        // return. Anything but the exact text "True" gives the empty box: "False", an empty text
        // and NULL alike.
        if (student.contains(key))
            student.insert(key, student.value(key).toString() == QLatin1String("True") ? QStringLiteral("\u2611")
                                                                                      : QStringLiteral("\u2610"));
    }
}

}  // namespace

// registerReports walks this list, so a kind left out here does not reach the catalogue, even with
// its template name and datasets in place.
QList<CardReport> allCardReports()
{
    return {CardReport::InfoCard,    CardReport::PersonalForm,  CardReport::Accidents,  CardReport::Medicines,
            CardReport::Development, CardReport::Statement,     CardReport::PaymentReport, CardReport::FamilyForm,
            CardReport::ApplicationForm, CardReport::ParentContract, CardReport::RegistrationContract};
}

QString templateName(CardReport kind)
{
    switch (kind) {
    case CardReport::InfoCard:
        return QStringLiteral("frmkart_ogrenci_bilgi_karti");
    case CardReport::PersonalForm:
        return QStringLiteral("frmkart_kisisel_bilgi_formu");
    case CardReport::Accidents:
        return QStringLiteral("frmkart_kaza_listesi");
    case CardReport::Medicines:
        return QStringLiteral("frmkart_ilac_listesi");
    case CardReport::Development:
        return QStringLiteral("frmkart_gelisim_tablosu");
    case CardReport::Statement:
        return QStringLiteral("frmkart_cari_hesap_ekstresi");
    case CardReport::PaymentReport:
        return QStringLiteral("frmkart_odeme_raporu");
    case CardReport::FamilyForm:
        return QStringLiteral("frmkart_aile_katilim_formu");
    case CardReport::ApplicationForm:
        return QStringLiteral("frmkart_basvuru_formu");
    case CardReport::ParentContract:
        return QStringLiteral("frmkart_veli_sozlesmesi");
    case CardReport::RegistrationContract:
        return QStringLiteral("frmkart_kayit_sozlesmesi");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a kind without a name.
    return {};
}

std::optional<reports::Report> cardReport(db::Connection &conn, const QString &dataFolder, CardReport kind, qint64 studentId,
                                          const QString &schoolCode, QString *error)
{
    // The template comes first: when it cannot be read, the function returns before a single query
    // has run.
    auto report = reports::Report::load(templateName(kind), dataFolder, error);
    if (!report)
        return std::nullopt;
    QVariantMap student = studentRow(conn, studentId, schoolCode);
    // The notes are kept as rich text; the report prints what they say.
    if (const QString note = student.value(QStringLiteral("OZELNOT")).toString(); !note.isEmpty()) {
        // The document serves as a converter only. Its plain text replaces the field in this copy
        // of the row, and the stored note keeps its formatting.
        QTextDocument doc;
        db::setNote(doc, note);
        student.insert(QStringLiteral("OZELNOT"), doc.toPlainText());
    }
    if (!student.isEmpty())
        printSurveyAsBoxes(student);
    // The dataset is made from the row as it stands now, so it has to follow the changes to the
    // note and the boxes above.
    report->setDataset(QStringLiteral("kart"), oneRow(student));
    report->setDataset(QStringLiteral("okul"), oneRow(schoolRow(conn, schoolCode)));
    switch (kind) {
    case CardReport::Accidents:
        report->setDataset(QStringLiteral("kaza"), toDataset(accidentRows(conn, studentId)));
        break;
    case CardReport::Medicines:
        report->setDataset(QStringLiteral("ilac"), toDataset(medicineRows(conn, studentId)));
        break;
    case CardReport::Development:
        report->setDataset(QStringLiteral("gelisim"), toDataset(developmentRows(conn, studentId)));
        break;
    case CardReport::Statement: {
        const ledger::AccountStatement st = ledger::readAccountStatement(conn, studentId);
        report->setDataset(QStringLiteral("ekstre"), toDataset(st.rows));
        report->setDataset(QStringLiteral("toplam"),
                           oneRow({{QStringLiteral("BORC"), st.totals.debit},
                                   {QStringLiteral("ODENEN"), st.totals.paid},
                                   {QStringLiteral("FAIZ"), st.totals.interest},
                                   {QStringLiteral("KALAN"), st.totals.remaining()}}));
        // The accrual date of the statement: the latest one of its rows.
        QDate accrued;
        // A null QDate sorts before each valid one, so it works as the starting value: rows with 3
        // May, no date and 10 June give 10 June. Without a dated row TARIH stays null, and the
        // dataset still has its one row.
        for (const QVariantMap &r : st.rows)
            accrued = std::max(accrued, r.value(QStringLiteral("TAHAKKUKTARIH")).toDate());
        report->setDataset(QStringLiteral("tahakkuk"), oneRow({{QStringLiteral("TARIH"), accrued}}));
        break;
    }
    case CardReport::PaymentReport: {
        const PaymentReport pr = paymentReport(conn, studentId);
        report->setDataset(QStringLiteral("borc"), toDataset(pr.debits));
        report->setDataset(QStringLiteral("odeme"), toDataset(pr.payments));
        // The paid total goes in under two names, ODEMELER and ODENEN, with the same value. The
        // one map then feeds three datasets, so their figures cannot differ.
        const QVariantMap totals{{QStringLiteral("BORC"), pr.debitTotal},
                                 {QStringLiteral("ODEMELER"), pr.paidTotal},
                                 {QStringLiteral("ODENEN"), pr.paidTotal},
                                 {QStringLiteral("FAIZ"), pr.interestTotal},
                                 {QStringLiteral("KALAN"), pr.remaining()}};
        report->setDataset(QStringLiteral("toplam"), oneRow(totals));
        // The sections print as details of the student's one row, in this order.
        report->setDataset(QStringLiteral("planbaslik"), oneRow(totals));
        report->setDataset(QStringLiteral("odemebaslik"), oneRow(totals));
        break;
    }
    // The other kinds print from kart and okul alone.
    default:
        break;
    }
    return report;
}

void registerReports()
{
    // The claim succeeds once; a later call returns here instead of adding the reports a second
    // time.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("studentcard")))
        return;
    for (const CardReport kind : allCardReports()) {
        QStringList datasets{QStringLiteral("kart"), QStringLiteral("okul")};
        switch (kind) {
        case CardReport::Accidents:
            datasets << QStringLiteral("kaza");
            break;
        case CardReport::Medicines:
            datasets << QStringLiteral("ilac");
            break;
        case CardReport::Development:
            datasets << QStringLiteral("gelisim");
            break;
        case CardReport::Statement:
            datasets << QStringLiteral("ekstre") << QStringLiteral("toplam") << QStringLiteral("tahakkuk");
            break;
        case CardReport::PaymentReport:
            datasets << QStringLiteral("borc") << QStringLiteral("odeme") << QStringLiteral("toplam");
            break;
        default:
            break;
        }
        // The builder runs long after this loop has ended, so it holds the kind by value. A
        // template that cannot be read travels on as an empty optional together with the error
        // text.
        reports::ReportCatalogue::instance().add(
            {templateName(kind), QString(), templateName(kind), datasets,
             {{StudentFilter, reports::FilterSpec::Type::Number, false, {}}},
             [kind](const reports::BuildContext &ctx, const reports::Filters &f) {
                 QString error;
                 auto r = cardReport(ctx.conn, ctx.dataFolder, kind, f.id(StudentFilter), ctx.schoolCode, &error);
                 return reports::BuildResult::from(std::move(r), error);
             }});
    }
}

}  // namespace studentcard
