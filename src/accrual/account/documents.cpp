/*
 * Builds the three account documents, statement, warning letter and payment plan, for one student
 * or for all, and exports one student's document as a PDF handed to the mail program.
 * buildDocument() is the common entry for mail and for the report catalogue. Each builder collects
 * one card per student with the totals added, gathers the detail rows in the same student order,
 * and loads the report template only when something is left to print. Titles, file names and mail
 * texts come from a table indexed by AccountDocument.
 */
#include "documents.h"

#include "db/dberror.h"
#include "ledger/accountstatement.h"
#include "ledger/statements.h"
#include "ledger/students.h"
#include "reports/document.h"
#include "reports/export.h"
#include "reports/format.h"

#include <QDir>
#include <algorithm>

namespace accrual::account {

namespace {

using ledger::Rows;

const QString MoneyPattern = QStringLiteral("#.###,##");

QString money(double value) { return reports::formatNumber(value, MoneyPattern); }

// The students to print, each card with the columns the document adds, by student number.
void sortByStudentNumber(Rows &cards)
{
    // The number is compared as a number, so 9 comes before 10, which as text it would not. Codes
    // that are not numeric count as 0 and come first; equal ones are put in order by SIRA.
    std::stable_sort(cards.begin(), cards.end(), [](const QVariantMap &a, const QVariantMap &b) {
        const double na = a.value(QStringLiteral("CARIKODU")).toDouble();
        const double nb = b.value(QStringLiteral("CARIKODU")).toDouble();
        if (na != nb)
            return na < nb;
        return a.value(QStringLiteral("SIRA")).toLongLong() < b.value(QStringLiteral("SIRA")).toLongLong();
    });
}

// The cards of the students printed: one query for a school's every student.
QVariantMap cardOf(const reports::BuildContext &ctx, std::optional<qint64> only, const QHash<qint64, QVariantMap> &all,
                   qint64 id)
{
    // A single student is read from the database; in a run over all students the card comes from
    // the map, and an id not in it gives an empty card, which the callers skip.
    return only ? ledger::studentRowPreferringSchool(ctx.conn, id, ctx.schoolCode) : all.value(id);
}

// Empty for a single student, as cardOf() then does not look at the map.
QHash<qint64, QVariantMap> everyCard(const reports::BuildContext &ctx, std::optional<qint64> only)
{
    return only ? QHash<qint64, QVariantMap>() : ledger::studentRowsById(ctx.conn, ctx.schoolCode);
}

std::optional<reports::Report> load(const reports::BuildContext &ctx, AccountDocument document, QString *error)
{
    auto report = reports::Report::load(reportName(document), ctx.dataFolder, error);
    if (report) {
        report->setPrintTime(ctx.printTime);
        const QVariantMap school = ledger::schoolRow(ctx.conn, ctx.schoolCode);
        // A school that is not found gives a dataset with no rows, not one row of blanks.
        report->setDataset(QStringLiteral("okul"), reports::Dataset::fromRows(school.isEmpty() ? Rows{} : Rows{school}));
    }
    return report;
}

QDate latestAccrual(const Rows &lines)
{
    // Starts as a null date, which is less than any valid one, so rows without an accrual date do
    // not count. If no row has one the result stays null.
    QDate d;
    for (const QVariantMap &r : lines)
        d = std::max(d, r.value(QStringLiteral("TAHAKKUKTARIH")).toDate());
    return d;
}

QString letterFinding(const QDate &printed, double dues, double interest)
{
    // All four values go in with one call, so a percent sign and digit inside a value would not be
    // taken for a placeholder. The total is added up here: dues of 1500 and interest of 120 give
    // 1620.
    return QStringLiteral("Yönetim kurulumuzun hesaplarınız üzerinde yaptığı inceleme sonucunda %1 tarihi itibari ile "
                          "%2 TL aidat, %3 TL gecikme cezası olmak üzere toplam %4 TL Borcunuz olduğu tespit edilmiştir")
        .arg(printed.toString(QStringLiteral("dd.MM.yyyy")), money(dues), money(interest), money(dues + interest));
}

// The letter takes every statement line and its amounts from the status row; the statement takes
// the lines of defined types and the totals summed with them. Both fill the same "kart" and
// "ekstre" datasets.
reports::BuildResult statementOrLetter(const reports::BuildContext &ctx, AccountDocument document,
                                       std::optional<qint64> only)
{
    const bool letter = document == AccountDocument::Letter;
    const ledger::StatementLines which = letter ? ledger::StatementLines::Every : ledger::StatementLines::DefinedTypes;
    QList<ledger::AccountStatement> statements;
    if (only)
        statements << ledger::readAccountStatement(ctx.conn, *only, which);
    else
        statements = ledger::readAccountStatements(ctx.conn, std::nullopt, which);
    QHash<qint64, QVariantMap> status;
    if (letter)
        for (const QVariantMap &r : ledger::statusRows(ctx.conn, only))
            status.insert(r.value(QStringLiteral("KARTID")).toLongLong(), r);  // the latest wins
    const QHash<qint64, QVariantMap> cards = everyCard(ctx, only);

    Rows masters;
    // Points into `statements`, so that list must not be changed or copied over until the detail
    // lines have been collected below.
    QHash<qint64, const ledger::AccountStatement *> byStudent;
    for (const ledger::AccountStatement &s : std::as_const(statements)) {
        // No card for a student without lines, and no letter without a status row, as its amounts
        // would all be missing.
        if (s.rows.isEmpty() || (letter && !status.contains(s.studentId)))
            continue;
        QVariantMap card = cardOf(ctx, only, cards, s.studentId);
        if (card.isEmpty())
            continue;
        // last() needs at least one row, which the check above guarantees.
        const double lastBalance = s.rows.last().value(QStringLiteral("KALAN")).toDouble();
        if (letter) {
            const QVariantMap st = status.value(s.studentId);
            // Dues are what was charged less what was credited: BORC 5000 and ALACAK 3500 leave
            // 1500. Interest stays separate and is added only for GENELTOPLAM.
            const double dues = st.value(QStringLiteral("BORC")).toDouble() - st.value(QStringLiteral("ALACAK")).toDouble();
            const double interest = st.value(QStringLiteral("FAIZ")).toDouble();
            card.insert(QStringLiteral("AIDAT"), dues);
            card.insert(QStringLiteral("FAIZ1"), interest);
            card.insert(QStringLiteral("GENELTOPLAM"), dues + interest);
            card.insert(QStringLiteral("NETICE"), letterFinding(ctx.printTime.date(), dues, interest));
        } else {
            card.insert(QStringLiteral("TAHAKKUKTARIH"), latestAccrual(s.rows));
            card.insert(QStringLiteral("TOPLAMBORC"), s.totals.debit);
            card.insert(QStringLiteral("TOPLAMODENEN"), s.totals.paid);
            card.insert(QStringLiteral("TOPLAMFAIZ"), s.totals.interest);
        }
        // The statement ends where its last line does: the running balance, not a second sum.
        card.insert(QStringLiteral("SONKALAN"), lastBalance);
        masters << card;
        byStudent.insert(s.studentId, &s);
    }
    // Reached with no cards when every student was skipped; this is reported as nothing to print,
    // not as a failure.
    if (masters.isEmpty())
        return reports::BuildResult::nothing(nothingToPrintMessage());
    sortByStudentNumber(masters);
    Rows lines;
    // Lines are appended in the sorted order of the cards, so both datasets run through the
    // students alike. The lookup relies on a card's SIRA being the id its statement was stored
    // under.
    for (const QVariantMap &m : std::as_const(masters))
        lines += byStudent.value(m.value(QStringLiteral("SIRA")).toLongLong())->rows;

    QString error;
    auto report = load(ctx, document, &error);
    if (!report)
        return reports::BuildResult::failed(error);
    report->setDataset(QStringLiteral("kart"), reports::Dataset::fromRows(masters));
    report->setDataset(QStringLiteral("ekstre"), reports::Dataset::fromRows(lines));
    return reports::BuildResult::ready(std::move(*report));
}

// Unlike the statement, the plan has two detail datasets, debits and payments, and reads one
// payment report per student.
reports::BuildResult plan(const reports::BuildContext &ctx, std::optional<qint64> only)
{
    const QHash<qint64, QVariantMap> cards = everyCard(ctx, only);
    QList<qint64> ids;
    if (only) {
        ids << *only;
    } else {
        Rows all = cards.values();
        // Sorted before the reports are read, so cards, debits and payments all come out by
        // student number and need no sorting later.
        sortByStudentNumber(all);
        for (const QVariantMap &c : std::as_const(all))
            ids << c.value(QStringLiteral("SIRA")).toLongLong();
    }
    Rows masters, debits, payments;
    for (const qint64 id : std::as_const(ids)) {
        const ledger::PaymentReport p = ledger::paymentReport(ctx.conn, id);
        // One of the two is enough: a student with payments but no debits is still printed.
        if (p.debits.isEmpty() && p.payments.isEmpty())
            continue;
        QVariantMap card = cardOf(ctx, only, cards, id);
        if (card.isEmpty())
            continue;
        card.insert(QStringLiteral("TOPLAMBORC"), p.debitTotal);
        card.insert(QStringLiteral("TOPLAMODENEN"), p.paidTotal);
        card.insert(QStringLiteral("TOPLAMFAIZ"), p.interestTotal);
        card.insert(QStringLiteral("TOPLAMKALAN"), p.remaining());
        masters << card;
        // Appended only after the card is accepted, so no detail row is left without its student.
        debits += p.debits;
        payments += p.payments;
    }
    if (masters.isEmpty())
        return reports::BuildResult::nothing(nothingToPrintMessage());
    QString error;
    auto report = load(ctx, AccountDocument::Plan, &error);
    if (!report)
        return reports::BuildResult::failed(error);
    report->setDataset(QStringLiteral("kart"), reports::Dataset::fromRows(masters));
    report->setDataset(QStringLiteral("borc"), reports::Dataset::fromRows(debits));
    report->setDataset(QStringLiteral("odeme"), reports::Dataset::fromRows(payments));
    return reports::BuildResult::ready(std::move(*report));
}

}  // namespace

namespace {

// What each document is called, where it is exported and how it is mailed.
struct DocumentTexts {
    // UTF-8 text, so the readers below convert with fromUtf8(); another conversion could spoil the
    // Turkish letters.
    const char *report, *title, *file, *subject, *body;
};

const DocumentTexts &textsOf(AccountDocument document)
{
    // The rows must stand in the order of the AccountDocument values, because the value is the
    // index. A new document needs its row at the matching place.
    static const DocumentTexts texts[] = {
        {"frmtahakkuk_cari_hesap_ekstresi", "Cari Hesap Ekstresi", "CariHesap.pdf", "Cari Hesap Ekstresi",
         " Cari Hesap Ekstreniz Ektedir. Bilginize"},
        {"frmtahakkuk_ihtar_ikaz_yazisi", "İhtar İkaz Yazısı", "IHTARIKAZ.pdf", "İhtar İkaz Yazısı ",
         " İhtar İkaz Yazınız Ektedir. Bilginize"},
        {"frmtahakkuk_odeme_plani_ekstresi", "Ödeme Planı Ekstresi", "odeme.pdf", "Ödeme Planı Listeniz",
         " Ödeme Planı Listeniz Ektedir. Bilginize"},
    };
    return texts[static_cast<int>(document)];
}

}  // namespace

QString reportName(AccountDocument document) { return QString::fromUtf8(textsOf(document).report); }
QString documentTitle(AccountDocument document) { return QString::fromUtf8(textsOf(document).title); }
QString nothingToPrintMessage() { return QStringLiteral("Yazdırılacak hesap hareketi yok."); }
QString exportFileName(AccountDocument document) { return QString::fromUtf8(textsOf(document).file); }
QString mailSubject(AccountDocument document) { return QString::fromUtf8(textsOf(document).subject); }

QString mailBody(AccountDocument document, const QString &schoolTitle)
{
    // The body texts begin with a space because they are joined straight to the school's title.
    return schoolTitle + QString::fromUtf8(textsOf(document).body);
}

reports::BuildResult buildDocument(const reports::BuildContext &context, AccountDocument document,
                                   std::optional<qint64> student)
{
    return document == AccountDocument::Plan ? plan(context, student) : statementOrLetter(context, document, student);
}

// Goes step by step from building through layout and PDF to the mail program, and the first step
// that fails ends it with its message. The file path in the result stays empty until the PDF has
// been written.
DocumentMail mailDocument(const reports::BuildContext &context, AccountDocument document, qint64 student,
                          const QString &mailCommand)
{
    // The plain id becomes a filled optional, so this always builds for one student and never for
    // all.
    reports::BuildResult built = buildDocument(context, document, student);
    if (built.status != reports::BuildResult::Status::Ready)
        return {false, built.message, {}};
    reports::Document layout(*built.report);
    if (layout.status() == reports::Document::Status::Failed)
        return {false, layout.errorString(), {}};
    // A built report can still lay out to no pages, so emptiness is checked again here and once
    // more after the export.
    if (layout.status() == reports::Document::Status::Empty)
        return {false, nothingToPrintMessage(), {}};
    // The name depends on the document alone: every student's statement goes to CariHesap.pdf in
    // the data folder.
    const QString file = QDir(context.dataFolder).filePath(exportFileName(document));
    const reports::ExportResult exported = reports::exportDocument(layout, file, reports::ExportFormat::Pdf);
    if (!exported.written())
        return {false, exported.status == reports::ExportResult::Status::Empty ? nothingToPrintMessage() : exported.error, {}};

    const QVariantMap card = ledger::studentRowPreferringSchool(context.conn, student, context.schoolCode);
    const QVariantMap school = ledger::schoolRow(context.conn, context.schoolCode);
    messaging::MailMessage mail;
    // A blank address adds no recipient, and the mail is still passed on with an empty list.
    if (const QString to = card.value(QStringLiteral("E_MAIL")).toString().trimmed(); !to.isEmpty())
        mail.to << to;
    mail.from = school.value(QStringLiteral("EMAIL")).toString().trimmed();
    mail.subject = mailSubject(document);
    mail.body = mailBody(document, school.value(QStringLiteral("UNVANI")).toString().trimmed());
    mail.attachments << file;
    const messaging::MailResult handed = messaging::handOffMail(mail, mailCommand);
    // The PDF is already on disk at this point, so the message names it and the path is returned
    // with the failure.
    if (!handed.ok)
        return {false, handed.message + QStringLiteral("\nBelge diskte kaldı: %1").arg(QDir::toNativeSeparators(file)), file};
    return {true, handed.message, file};
}

void registerReports()
{
    // Only the call that obtains the claim adds the reports; any other leaves the catalogue as it
    // is.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("accrual/account")))
        return;
    const AccountDocument documents[] = {AccountDocument::Statement, AccountDocument::Letter, AccountDocument::Plan};
    for (const AccountDocument document : documents) {
        // These names have to match the datasets the builders set: "okul" comes from load(),
        // "kart" from both builders, and the rest from the one that makes the document.
        QStringList datasets{QStringLiteral("okul"), QStringLiteral("kart")};
        if (document == AccountDocument::Plan)
            datasets << QStringLiteral("borc") << QStringLiteral("odeme");
        else
            datasets << QStringLiteral("ekstre");
        reports::ReportCatalogue::instance().add(
            {reportName(document), documentTitle(document), reportName(document), datasets,
             {{StudentFilter, reports::FilterSpec::Type::Number, false, {}}},
             [document](const reports::BuildContext &ctx, const reports::Filters &f) {
                 // An id of 0 or less means no student was chosen and prints all of them: 42
                 // builds for student 42, 0 for everyone. `document` is captured by value because
                 // the catalogue keeps the function after the loop has ended.
                 const qint64 id = f.id(StudentFilter);
                 return buildDocument(ctx, document, id > 0 ? std::optional<qint64>(id) : std::nullopt);
             }});
    }
}

}  // namespace accrual::account
