/*
 * Builds the printed invoice from a layout, a query and the totals worked out from it.
 * registerReports puts it in the report catalogue; when the report is run, the builder loads the
 * layout, turns the filters back into an invoice number and a book, and fillInvoiceReport supplies
 * the datasets. The layout is read at each build, so a changed design file shows in the next
 * print. An unreadable design file does not stop printing, and keepUnreadableDesignFile moves it
 * aside before a new design is saved.
 */
#include "invoiceprint.h"

#include "amountwords.h"
#include "invoicelists.h"

#include "db/query.h"
#include "reports/dataset.h"
#include "reports/report.h"
#include "reports/templateparser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace invoices {

namespace {

const QString Fatura = QStringLiteral("fatura");
const QString Toplam = QStringLiteral("toplam");

// The order matters: the book filter holds a position in this list, which the builder turns back
// into the text compared with TIPI.
QStringList books() { return {QStringLiteral("Alış Faturası"), QStringLiteral("Satış Faturası")}; }

}  // namespace

QString invoiceLayoutName() { return QStringLiteral("FATURADIZAYN"); }

QString designFilePath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(invoiceLayoutName() + QStringLiteral(".xml"));
}

QString keptDesignFilePath(const QString &dataFolder)
{
    const QDir dir(dataFolder);
    QString path = dir.filePath(invoiceLayoutName() + QStringLiteral(".okunamayan.xml"));
    // Only finds a free name and creates nothing: after FATURADIZAYN.okunamayan.xml come
    // okunamayan2, okunamayan3 and so on.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(invoiceLayoutName() + QStringLiteral(".okunamayan%1.xml").arg(n));
    return path;
}

InvoiceLayout loadInvoiceLayout(const QString &dataFolder)
{
    InvoiceLayout out;
    QString error;
    const QString path = designFilePath(dataFolder);
    // An empty folder name would make QDir look in the current directory, so it is ruled out
    // before the file is sought.
    if (!dataFolder.isEmpty() && QFileInfo::exists(path)) {
        if (auto own = reports::loadTemplate(invoiceLayoutName(), dataFolder, &error)) {
            out.layout = std::move(*own);
            out.fromDesignFile = true;
            return out;
        }
        // No return here: the reason is kept and the built-in layout below is loaded in its place.
        out.problem = QStringLiteral("Fatura dizayn dosyası okunamadı: %1\n%2\nFatura hazır düzenle basılıyor; dosya "
                                     "olduğu gibi bırakıldı.")
                          .arg(QDir::toNativeSeparators(path), error);
    }
    // The built-in layout, with the background picture the school may have put in the data folder.
    auto builtIn = reports::loadTemplate(invoiceLayoutName(), QString(), &error);
    if (builtIn) {
        builtIn->background.image = reports::backgroundPicture(builtIn->background.file, dataFolder);
        out.layout = std::move(*builtIn);
    }
    return out;
}

bool keepUnreadableDesignFile(const QString &dataFolder, QString *keptAs, QString *error)
{
    const QString path = designFilePath(dataFolder);
    // A file counts as unreadable when loading it leaves a problem. A missing or readable file
    // needs no rename, and then keptAs is left untouched.
    if (!QFileInfo::exists(path) || loadInvoiceLayout(dataFolder).problem.isEmpty())
        return true;
    const QString target = keptDesignFilePath(dataFolder);
    if (!QFile::rename(path, target)) {
        if (error)
            *error = QStringLiteral("Okunamayan dizayn dosyası saklanamadı: %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (keptAs)
        *keptAs = target;
    return true;
}

QString amountLine(double total) { return QStringLiteral("Yalnız ") + amountInWords(total); }

bool fillInvoiceReport(reports::Report &report, db::Connection &conn, qint64 invoiceId, const QString &book)
{
    // The inner join gives no row for an invoice without lines, which is how the caller learns
    // there is nothing to print. Lines have no number of their own, so Firebird's record key
    // stands in for the order they were written.
    db::Query q(conn, QStringLiteral("SELECT F.*, FD.STOKKODU, FD.STOKADI, FD.MIKTARI, FD.FIYATI, FD.KDV AS KDV1, FD.TUTARI, "
                                     "FD.FIYATI * FD.MIKTARI AS NET FROM FATURA F JOIN FATURADETAY FD ON F.SIRA = FD.SIRA "
                                     "WHERE F.SIRA = :PSIRA AND F.TIPI = :PISLEM ORDER BY FD.RDB$DB_KEY"));
    q.bind(QStringLiteral("PSIRA"), invoiceId);
    q.bind(QStringLiteral("PISLEM"), book);
    q.exec();
    reports::Dataset lines = reports::Dataset::fromQuery(q);
    if (lines.isEmpty())
        return false;
    const int net = lines.columnIndex(QStringLiteral("NET"));
    const int amount = lines.columnIndex(QStringLiteral("TUTARI"));
    const int rate = lines.columnIndex(QStringLiteral("KDV1"));
    double netSum = 0;
    double total = 0;
    QList<int> rates;
    for (int r = 0; r < lines.rowCount(); ++r) {
        netSum += lines.value(r, net).toDouble();
        total += lines.value(r, amount).toDouble();
        const QVariant v = lines.value(r, rate);
        // Each rate is listed once and a null one is skipped, while a rate of 0 counts. Lines at
        // 18, 8 and 18 print as "% 8, % 18".
        if (!v.isNull() && !rates.contains(v.toInt()))
            rates << v.toInt();
    }
    std::sort(rates.begin(), rates.end());
    QStringList rateTexts;
    for (int r : std::as_const(rates))
        rateTexts << QStringLiteral("% ") + QString::number(r);
    // The rows are moved away here, so the sums and rates have to be complete before this point.
    report.setDataset(Fatura, std::move(lines));
    // VAT is the difference of the two sums, not a sum of rates: net 300 and total 354 give 54.
    // Subtotal and VAT therefore add up to the total even where a line's amount was taken from a
    // payment.
    report.setDataset(Toplam, reports::Dataset({QStringLiteral("ARATOPLAM"), QStringLiteral("KDVTUTAR"),
                                                QStringLiteral("TUTAR"), QStringLiteral("KDV1")},
                                               {{netSum, total - netSum, total, rateTexts.join(QStringLiteral(", "))}}));
    report.setText(QStringLiteral("Memo14"), amountLine(total));
    return true;
}

QString invoiceReportName() { return QStringLiteral("tfrmfatura_fatura"); }
QString invoiceFilter() { return QStringLiteral("Sıra"); }
QString bookFilter() { return QStringLiteral("OperationKind"); }

reports::Filters invoiceFilters(qint64 invoiceId, const QString &book)
{
    reports::Filters f;
    f.set(invoiceFilter(), QString::number(invoiceId));
    // A book that is not in the list is found at -1 and becomes 0, the first book; the sales book
    // gives 1.
    f.set(bookFilter(), std::max(0, int(books().indexOf(book))));
    return f;
}

void registerReports()
{
    auto &catalogue = reports::ReportCatalogue::instance();
    // The claim succeeds once, so later calls add neither this report nor the lists registered at
    // the end.
    if (!catalogue.claim(QStringLiteral("invoices")))
        return;
    using Type = reports::FilterSpec::Type;
    catalogue.add({invoiceReportName(), QStringLiteral("Fatura"), invoiceLayoutName(), {Fatura, Toplam},
                   {{invoiceFilter(), Type::Number, false, {}}, {bookFilter(), Type::Choice, false, books()}},
                   [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       const InvoiceLayout layout = loadInvoiceLayout(ctx.dataFolder);
                       reports::Report report(layout.layout);
                       const QString book = books().value(f.choice(bookFilter()), books().first());
                       if (!fillInvoiceReport(report, ctx.conn, f.id(invoiceFilter()), book))
                           return reports::BuildResult::nothing(QStringLiteral("Faturanın basılacak satırı yok."));
                       return reports::BuildResult::ready(std::move(report));
                   }});
    registerListReports();
}

}  // namespace invoices
