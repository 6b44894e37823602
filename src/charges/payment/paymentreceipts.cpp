/*
 * Turns one payment row into a printable receipt and offers each form to the report catalogue. A
 * form picks its template, the payment query fills the "makbuz" dataset and the school query the
 * "okul" dataset, and then the month and collector texts are set. The catalogue builders
 * registered at the end run that same path and translate its outcome into ready, nothing to print
 * or failed.
 */
#include "paymentreceipts.h"

#include "charges/debit/debitentry.h"
#include "db/query.h"
#include "ledger/money.h"
#include "shell/format.h"

namespace charges::payment {

const QList<ReceiptFormInfo> &receiptForms()
{
    // The first entry doubles as the fallback of receiptFormInfo, so the list must never be empty.
    // The space at the end of the second caption is part of the string, and an exact lookup by
    // caption needs it.
    static const QList<ReceiptFormInfo> forms{
        {ReceiptForm::A, QStringLiteral("Makbuz Bas (1 li)"), QStringLiteral("frmodeme_makbuz_1li"), 2},
        {ReceiptForm::B, QStringLiteral("Makbuz Bas (3 li) "), QStringLiteral("frmodeme_makbuz_3li"), 3},
        {ReceiptForm::C, QStringLiteral("Makbuz Bas Özel"), QStringLiteral("frmodeme_makbuz_ozel"), 2},
        {ReceiptForm::D, QStringLiteral("Makbuz Bas 1 İngilizce"), QStringLiteral("frmodeme_makbuz_ingilizce_1"), 2},
        {ReceiptForm::E, QStringLiteral("Makbuz Bas 2 İngilizce"), QStringLiteral("frmodeme_makbuz_ingilizce_2"), 2},
        {ReceiptForm::F, QStringLiteral("Makbuz Bas (2 li) Özel 2"), QStringLiteral("frmodeme_makbuz_2li_ozel_2"), 2},
    };
    return forms;
}

const ReceiptFormInfo &receiptFormInfo(ReceiptForm form)
{
    for (const ReceiptFormInfo &f : receiptForms())
        if (f.form == form)
            return f;
    // Reached only by a value outside the enum, since each form has its entry above.
    return receiptForms().first();
}

QString receiptMonthText(const QDate &paymentDate)
{
    if (!paymentDate.isValid())
        return {};
    return charges::debit::turkishMonthName(paymentDate.month()) + QStringLiteral(" Ayı");
}

// The template is loaded before any query runs, so an unreadable one costs no database work.
// Database errors are not caught here and pass to the caller.
std::optional<reports::Report> receiptReport(const ReceiptSource &source, ReceiptForm form, QString *error)
{
    auto report = reports::Report::load(receiptFormInfo(form).templateName, source.dataFolder, error);
    if (!report)
        return std::nullopt;

    db::Query q(source.conn);
    ledger::selectReceipt(q, source.paymentId);
    QStringList columns;
    for (int i = 0; i < q.columnCount(); ++i)
        columns << q.columnName(i);
    // These names are appended after the query's own columns, so each line must add its three
    // values in exactly this order.
    const QStringList computed{QStringLiteral("TUTARYAZI"), QStringLiteral("TLTUTARYAZI"), QStringLiteral("OGRENCI")};
    QList<QVariantList> rows;
    QDate paymentDate;
    while (q.next()) {
        QVariantList line;
        for (int i = 0; i < q.columnCount(); ++i)
            line << q.value(i);
        // Should the query return several rows, the last one's date decides the month text.
        paymentDate = q.value(QStringLiteral("ODEMETARIHI")).toDate();
        // The amounts as "#.###,##": TUTARYAZI in the row's own currency, as it stands beside
        // PARABIRIMI ($100 at 32.5 prints "100,00 $", not the 3.250,00 TL it came to), and
        // TLTUTARYAZI in TL; then the student with the parent behind a slash.
        const QString currency = q.value(QStringLiteral("PARABIRIMI")).toString().trimmed();
        // A blank currency counts as TL, and the trimming lets " TL " match too; both then print
        // TUTAR rather than FIYATI.
        const bool foreign = !currency.isEmpty() && currency != QLatin1String("TL");
        const double tl = q.value(QStringLiteral("TUTAR")).toDouble();
        line << shell::formatMoney(foreign ? q.value(QStringLiteral("FIYATI")).toDouble() : tl) << shell::formatMoney(tl)
             << q.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') + q.value(QStringLiteral("SOYADI")).toString() +
                    QStringLiteral(" / ") + q.value(QStringLiteral("KIRACIADSOYAD")).toString();
        rows << line;
    }
    // The caller may pass a null `error`, hence the test before writing the message.
    if (rows.isEmpty()) {
        if (error)
            *error = NoReceiptMessage;
        return std::nullopt;
    }

    db::Query school(source.conn, QStringLiteral("SELECT UNVANI, ADI_SOYADI, ADRESI, EMAIL, TEL, CEP, LOGO FROM KOOPERATIF "
                                                 "WHERE BLGLKODU = :K"));
    // The code is bound as a number; text that is not numeric becomes 0.
    school.bind(QStringLiteral("K"), source.schoolCode.toDouble());
    school.exec();
    reports::Dataset okul = reports::Dataset::fromQuery(school);
    // Has to be read before okul is moved into the report below. Without a school row the name is
    // empty and the receipt is still built.
    const QString manager = okul.isEmpty() ? QString() : okul.value(0, okul.columnIndex(QStringLiteral("ADI_SOYADI"))).toString();

    report->setDataset(QStringLiteral("makbuz"), reports::Dataset(columns + computed, rows));
    report->setDataset(QStringLiteral("okul"), std::move(okul));
    report->setText(MonthField, receiptMonthText(paymentDate));
    // A login of nothing but spaces also gives way to the manager; any other is printed untrimmed.
    report->setText(CollectorField, source.userLogin.trimmed().isEmpty() ? manager : source.userLogin);
    // The given day is joined with the present clock time; an invalid date leaves the report's own
    // print time alone.
    if (source.printDate.isValid())
        report->setPrintTime(QDateTime(source.printDate, QTime::currentTime()));
    return report;
}

void registerReports()
{
    // Only the first claim of this key goes on, so repeated calls do not add the forms twice.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("charges/payment")))
        return;
    for (const ReceiptFormInfo &info : receiptForms()) {
        const ReceiptForm form = info.form;
        reports::ReportCatalogue::instance().add(
            {info.templateName, QString(), info.templateName, {QStringLiteral("makbuz"), QStringLiteral("okul")},
             {{PaymentFilter, reports::FilterSpec::Type::Number, false, {}}},
             [form](const reports::BuildContext &ctx, const reports::Filters &f) {
                 QString error;
                 // Filled by position, so the order must follow the fields of ReceiptSource.
                 auto r = receiptReport({ctx.conn, f.id(PaymentFilter), ctx.schoolCode, ctx.userLogin, ctx.dataFolder,
                                         ctx.printTime.date()},
                                        form, &error);
                 if (r)
                     return reports::BuildResult::ready(std::move(*r));
                 // The two outcomes are told apart by the message text alone, so receiptReport
                 // must report a missing receipt with this very constant.
                 return error == NoReceiptMessage ? reports::BuildResult::nothing(error)
                                                  : reports::BuildResult::failed(error);
             }});
    }
}

}  // namespace charges::payment
