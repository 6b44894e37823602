/*
 * Reads a command line, runs the one command it names and returns the process exit code: 0 for
 * done, 1 for a failure, 2 for wrong usage or input, 3 for a report with nothing to print. run()
 * first sorts all arguments into options and plain words, so options may stand before or after the
 * command, then picks the command from the plain words and their number. Results go to one stream,
 * progress and errors to the other, so output can be piped. Database errors thrown inside a
 * command are caught in run() and end as a message and code 1. The two report commands share the
 * undo guard, the output file check and the export step.
 */
#include "cli.h"

#include "accrual/run.h"
#include "admin/backup.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "db/upgrade.h"
#include "ledger/students.h"
#include "messaging/smsgateway.h"
#include "reports/catalogue.h"
#include "reports/document.h"
#include "reports/export.h"
#include "reports/report.h"
#include "reports/templateparser.h"
#include "session/settings.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTime>

#include <optional>

namespace cli {

namespace {

// Goes to the output stream with code 0 for --help, and to the error stream with code 2 when the
// words or options do not fit a command. The exit codes promised here are the ones the functions
// below return, so both must change together.
const char *const Usage =
    "Kullanım: velmora-cli [--server SUNUCU] [--user KULLANICI] [--password PAROLA] KOMUT ...\n"
    "  init                          ayarlardaki ana veritabanı dosyası yoksa yaratır\n"
    "  create-db YOL                 tüm tablolarıyla yeni bir veritabanı dosyası yaratır\n"
    "  upgrade YOL                   eski bir veritabanına eksik alanları ve tabloları ekler\n"
    "  sql YOL CÜMLE [--commit]      tek bir SQL cümlesi çalıştırır; değişiklikler yalnız\n"
    "                                --commit ile kalıcı olur\n"
    "  accrual YOL --date YYYY-AA-GG [--student SIRA] [--school KOD]\n"
    "                                tüm öğrencilerin (ya da --student ile bir öğrencinin)\n"
    "                                tahakkukunu yapar; dosyada birden çok okul varsa\n"
    "                                --school ile okul kodu verilir\n"
    "  clear-accrual YOL             tüm tahakkuk satırlarını siler\n"
    "  report ŞABLON --db YOL [--param AD=DEĞER ...] --out DOSYA\n"
    "                                raporu DOSYA'ya yazar; türü uzantısından anlaşılır\n"
    "                                (pdf, png, jpg, tif, html, csv, txt, xlsx). ŞABLON yerleşik\n"
    "                                bir şablonun adı ya da bir .xml dosyası; veri klasöründe\n"
    "                                aynı adlı dosya varsa o kullanılır. Kayıt yoksa çıkış kodu 3.\n"
    "  reports                       programın bütün raporlarını listeler: ad, başlık, süzgeçler\n"
    "  print RAPOR --db YOL [--school KOD] [--filter \"SÜZGEÇ=DEĞER\" ...] --out DOSYA\n"
    "                                raporu ekrandaki gibi süzgeçlerle hazırlar ve DOSYA'ya yazar.\n"
    "                                Aralık BAŞ..SON, BAŞ.. ya da ..SON; tarih YYYY-AA-GG. Çıkış\n"
    "                                kodu 0 yazıldı, 3 yazdırılacak kayıt yok, 1 hata, 2 kullanım.\n"
    "  backup YOL --out DOSYA        veritabanının yedeğini alır; yedek bir kez geri yüklenip\n"
    "                                tablo tablo sayılarak denetlenir, ancak tutarsa DOSYA olur\n"
    "  restore DOSYA --to YOL [--replace]\n"
    "                                yedeği YOL'a geri yükler; var olan bir dosyanın yerine\n"
    "                                yalnız --replace ile, yeni kopya tamamlanıp denetlendikten\n"
    "                                sonra konur, eskisi yanında saklanır\n"
    "  sms --db YOL [--school KOD] --to NUMARA --text METİN\n"
    "  sms --db YOL [--school KOD] --debtors\n"
    "                                okulun SMS hesabıyla tek bir mesaj, ya da bakiyesi 1 TL'den\n"
    "                                fazla olan her öğrencinin velisine kendi bakiyesiyle borç\n"
    "                                hatırlatması gönderir; her numara için bir satır yazar.\n"
    "                                Gönderilemeyen mesaj varsa çıkış kodu 1.\n"
    "Varsayılan kullanıcı ve parola ayar dosyasından okunur; parola VELMORA_DB_PASSWORD ortam\n"
    "değişkeniyle de verilebilir (--password ile verilen parola süreç listesinde görünür).\n";

// Turns one column value into a cell of the tab-separated table that the sql command prints. NULL
// becomes an empty cell and so looks the same as an empty text.
QString formatValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
        // Fifteen significant digits hide the binary rounding of a double: 0.1 prints as 0.1 and
        // not as 0.10000000000000001, and 1234567 prints without an exponent.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QByteArray:
        // Raw bytes would break the table, so only their count is shown.
        return QStringLiteral("<BLOB %1 bayt>").arg(v.toByteArray().size());
    default: {
        QString s = v.toString();
        // A tab or line break inside a text would be read as a new column or row, so each becomes
        // a space.
        s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return s;
    }
    }
}

// The school whose settings the accrual uses: the one given, or the file's only school.
bool chooseSchool(db::Connection &conn, const QString &given, QString &code, QTextStream &err)
{
    QStringList codes;
    // The order of the codes is also the order in which the message for several schools lists
    // them.
    db::Query q(conn, QStringLiteral("SELECT BLGLKODU FROM KOOPERATIF ORDER BY BLGLKODU"));
    q.exec();
    while (q.next())
        codes << QString::number(q.value(0).toDouble(), 'g', 15);
    // A given code is checked against the file even if it holds a single school, so a mistyped
    // code stops the run instead of falling back to that school.
    if (!given.isEmpty()) {
        bool ok = false;
        const double wanted = given.toDouble(&ok);
        // Both sides are compared after the same number formatting, so "07" and "7.0" both find
        // school 7, while "abc" fails the conversion.
        if (!ok || !codes.contains(QString::number(wanted, 'g', 15))) {
            err << "Bu dosyada " << given << " kodlu okul yok.\n";
            return false;
        }
        // The caller gets the normalised spelling, "7" for a typed "07", which is the form the
        // codes were listed in.
        code = QString::number(wanted, 'g', 15);
        return true;
    }
    // Without a given code the choice must be unambiguous: exactly one school, otherwise the user
    // has to decide.
    if (codes.size() == 1) {
        code = codes.first();
        return true;
    }
    if (codes.isEmpty())
        err << "Bu dosyada okul tanımı (KOOPERATIF) yok; tahakkuk yapılamaz.\n";
    else
        err << "Bu dosyada birden çok okul var (" << codes.join(QStringLiteral(", "))
            << "); okul kodunu --school ile verin.\n";
    // On failure the reason is already written and code is left untouched; callers only have to
    // return 2.
    return false;
}

// Checks the texts of the date and the student before opening the database, then the school and
// the student's existence against it, and only then starts the accrual. Each of these refusals
// returns 2 before any accrual row is touched. A db::DbError passes through to run().
int runAccrual(db::Connection &conn, const db::ConnectionParams &params, const QString &dateText,
               const std::optional<QString> &studentText, const QString &schoolText, QTextStream &out,
               QTextStream &err)
{
    // Exactly ten characters: Qt's ISO reader would take "2025-01-31x" as the 31st.
    static const QRegularExpression isoDay(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // The pattern checks the shape and fromString the calendar: "2025-02-30" has the right shape
    // but gives an invalid date. A missing --date arrives as an empty text and fails here as well.
    const QDate date = isoDay.match(dateText).hasMatch() ? QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"))
                                                         : QDate();
    if (!date.isValid()) {
        err << "Tahakkuk tarihi --date YYYY-AA-GG biçiminde verilmeli (verilen: \"" << dateText << "\").\n";
        return 2;
    }
    // A --student given empty must not widen the run to every student.
    bool studentOk = true;
    // The optional tells "not given" from "given empty". When it is absent studentOk stays true
    // and the 0 is not used as a student number.
    const qint64 student = studentText ? studentText->trimmed().toLongLong(&studentOk) : 0;
    // An empty text or "abc" fails the conversion, 0 and -5 fail the range; all of them end here,
    // before the file is opened.
    if (studentText && (!studentOk || student <= 0)) {
        err << "--student bir öğrenci numarası (KART.SIRA, 1 ya da büyük) olmalı (verilen: \"" << *studentText
            << "\").\n";
        return 2;
    }
    conn.open(params);
    QString school;
    if (!chooseSchool(conn, schoolText, school, err)) {
        conn.close();
        return 2;
    }
    // This check needs the open connection, so it cannot join the ones above.
    if (studentText && !ledger::studentExists(conn, student)) {
        conn.close();
        err << "Bu dosyada " << student << " numaralı öğrenci (KART.SIRA) yok.\n";
        return 2;
    }
    accrual::RunSummary summary;
    if (studentText) {
        summary = accrual::runSingle(conn, date, school, student);
    } else {
        accrual::RunOptions options;
        // Starts at -1 so that the first report, at 0 percent, is already shown.
        int lastShown = -1;
        options.progress = [&](int done, int total) {
            // Whole-number division: 2 of 300 students is 0 percent, 3 of 300 is 1. A total of 0
            // counts as 100 percent, which avoids dividing by zero.
            const int percent = total > 0 ? done * 100 / total : 100;
            // Redraws only when the percentage changes, so thousands of students cost about a
            // hundred writes. The last call passes even if its percentage was already shown,
            // because it also ends the line.
            if (percent == lastShown && done != total)
                return;
            lastShown = percent;
            // The carriage return goes back to the start of the line, so each report overwrites
            // the one before it.
            err << "\rTahakkuk: " << done << " / " << total << " öğrenci (%" << percent << ")";
            if (done == total)
                err << "\n";
            err.flush();
        };
        summary = accrual::runBulk(conn, date, school, std::nullopt, options);
    }
    conn.close();
    if (summary.mode == accrual::InterestMode::None)
        err << "Okulun faiz tipi (FAIZTIPI) \"Aylık\" ya da \"Günlük\" değil; yalnız eski tahakkuk satırları silindi.\n";
    out << summary.students << " öğrenci, " << summary.statementRows << " tahakkuk satırı (TAHAKKUK) ve "
        << summary.statusRows << " durum satırı (DURUM) yazıldı.\n";
    return 0;
}

// Bytes moved by a backup or restore, shown in place on the error stream.
admin::CopyProgress byteProgress(const char *what, QTextStream &err)
{
    // The lambda keeps the last shown figure in its own capture, hence mutable. The stream is held
    // by reference and the label by pointer, so both must outlive the copy; the callers pass
    // string literals and a stream that lives through the call.
    return [what, &err, shown = qint64(-1)](qint64 bytes) mutable {
        // Counts whole megabytes: 5,500,000 bytes show as 5 MB. A call that stays within the same
        // megabyte writes nothing, and the initial -1 lets 0 MB be shown once.
        const qint64 mb = bytes / (1024 * 1024);
        if (mb == shown)
            return;
        shown = mb;
        err << "\r" << what << ": " << mb << " MB";
        err.flush();
    };
}

// Reports the backup with the sum of the record counts of its tables. A failure arrives as
// db::DbError and is told by run(), so the success line is reached only when backupDatabase has
// returned.
int runBackup(const db::ConnectionParams &params, const QString &outFile, QTextStream &out, QTextStream &err)
{
    const admin::BackupReport r = admin::backupDatabase(params, outFile, byteProgress("Yedek", err));
    // The progress line has no line end of its own; this closes it before the result is written.
    err << "\n";
    qint64 rows = 0;
    for (qint64 n : r.counts)
        rows += n;
    out << "Yedek alındı ve denetlendi: " << r.file << " (" << r.counts.size() << " tablo, " << rows
        << " kayıt, " << r.bytes << " bayt)\n";
    return 0;
}

// The database path inside target is the file to be written, not the one to be read. When an older
// file was set aside its path is printed too, so that the user can find it again.
int runRestore(const QString &file, const db::ConnectionParams &target, bool replace, QTextStream &out,
               QTextStream &err)
{
    const admin::RestoreReport r = admin::restoreDatabase(file, target, replace, byteProgress("Geri yükleme", err));
    err << "\n";
    out << "Geri yüklendi: " << r.database << "\n";
    if (!r.keptFile.isEmpty())
        out << "Eski dosya saklandı: " << r.keptFile << "\n";
    return 0;
}

// Works in two steps: first everything needed is read from the database, the account and the
// messages, then the connection is closed and the messages are sent. Exactly one of a single
// message or the debtor run is asked for; run() has checked that before calling.
int runSms(db::Connection &conn, const db::ConnectionParams &params, const QString &schoolText, const QString &to,
           const QString &text, bool debtors, const session::Settings &settings, QTextStream &out, QTextStream &err)
{
    conn.open(params);
    const std::optional<messaging::SmsAccount> account = messaging::loadSmsAccount(conn);
    // Without an account nothing can be sent, so this stops with 1 before any debtor is looked up.
    if (!account) {
        conn.close();
        err << "SMS hesabı tanımlı değil (Sms Hesap Tanım); hiçbir mesaj gönderilmedi.\n";
        return 1;
    }
    QList<messaging::SmsMessage> messages;
    QStringList without;
    if (debtors) {
        QString school;
        if (!chooseSchool(conn, schoolText, school, err)) {
            conn.close();
            return 2;
        }
        const QDate today = QDate::currentDate();
        for (const messaging::Debtor &d : messaging::smsDebtors(conn, school)) {
            // No number, no request: the provider would only refuse it.
            if (d.mobile.isEmpty())
                without << QStringLiteral("%1 %2 (öğrenci %3): cep telefonu numarası yok, gönderilmedi")
                               .arg(d.name, d.surname)
                               .arg(d.student);
            else
                messages << messaging::SmsMessage{d.mobile, messaging::balanceReminder(d.name, d.surname, d.balance, today)};
        }
    } else {
        // Free text typed by the user goes through prepareSmsText, while the reminders above are
        // used as balanceReminder builds them.
        messages << messaging::SmsMessage{to.trimmed(), messaging::prepareSmsText(text)};
    }
    // Sending may take long, and nothing after this point needs the database, so it is not kept
    // open meanwhile.
    conn.close();
    // Both lists are empty only in a debtor run that found no one, as a single message always
    // fills the first. Debtors who all lack a number do not stop here: they still get their lines
    // and code 1.
    if (messages.isEmpty() && without.isEmpty()) {
        out << "Bakiyesi 1 TL'den fazla olan öğrenci yok; mesaj gönderilmedi.\n";
        return 0;
    }
    messaging::SmsOptions options;
    options.progress = [&](int done, int total) {
        err << "\rSMS: " << done << " / " << total;
        if (done == total)
            err << "\n";
        err.flush();
        return true;
    };
    const messaging::SmsRun run = messaging::sendSms(*account, messaging::SmsEndpoints::fromSettings(settings), messages, options);
    for (const messaging::SmsResult &r : run.results)
        out << r.logLine() << "\n";
    // These debtors were never handed to sendSms, so the summary printed below cannot count them;
    // their own lines are the only trace of them.
    for (const QString &w : without)
        out << w << "\n";
    out << run.summary() << "\n";
    // A debtor without a number counts as not reached: ten messages sent and one number missing
    // still give 1.
    return run.failedCount() > 0 || !without.isEmpty() ? 1 : 0;
}

// Exit code of a report with nothing to print: not a failure, but scripts want to tell it apart.
constexpr int NothingToPrint = 3;

// A report only reads: whatever a template's SQL wrote is undone on every way out, before the
// connection closes (closing commits what is pending). The run is one unit of work left
// uncommitted, so a report that rebuilds a work table in a unit of its own leaves it as it was.
class ReadOnlyRun {
public:
    // Opens the unit of work at once, so the guard has to be created after the connection is open
    // and before the first query of the report.
    explicit ReadOnlyRun(db::Connection &conn) : m_conn(conn), m_unit(conn) {}
    // The body runs before the members are destroyed, so the rollback comes while m_unit still
    // exists. An exception leaving a destructor would end the program, hence the catch.
    ~ReadOnlyRun()
    {
        try {
            m_conn.rollback();
        } catch (const db::DbError &) {
            // The server drops the transaction with the attachment anyway.
        }
    }
    // A copy would roll back the same connection a second time, at a moment of its own.
    ReadOnlyRun(const ReadOnlyRun &) = delete;
    ReadOnlyRun &operator=(const ReadOnlyRun &) = delete;

private:
    // Only a reference: the connection must outlive the guard, which the callers ensure by
    // declaring it first.
    db::Connection &m_conn;
    db::UnitOfWork m_unit;
};

// Writes the laid-out report and says what became of it.
int exportReport(reports::Document &doc, const QString &outFile, QTextStream &out, QTextStream &err)
{
    const reports::ExportResult r = reports::exportDocument(doc, outFile);
    switch (r.status) {
    // One export can produce several files, and each gets its own line.
    case reports::ExportResult::Status::Written:
        for (const QString &f : r.files)
            out << "Rapor yazıldı: " << f << "\n";
        return 0;
    // Told on the output stream, as the answer to the request, and not among the errors.
    case reports::ExportResult::Status::Empty:
        out << "Raporda yazdırılacak kayıt yok.\n";
        return NothingToPrint;
    case reports::ExportResult::Status::Failed:
        break;
    }
    err << r.error << "\n";
    return 1;
}

// Judges the file by its name alone. Both report commands call it before connecting, so a wrong
// extension costs no database work.
bool checkOutFile(const QString &outFile, QTextStream &err)
{
    if (reports::formatForFile(outFile))
        return true;
    err << "Bu dosya türüne aktarılamaz: " << outFile << " (pdf, png, jpg, tif, html, csv, txt, xlsx)\n";
    return false;
}

// Fills a single template with the raw --param values and exports it, without the catalogue, its
// filters or a school. The template is loaded and the output type checked before the database is
// opened.
int runReport(const QString &templateName, const db::ConnectionParams &params, const QVariantMap &reportParams,
              const QString &outFile, const QString &dataFolder, QTextStream &out, QTextStream &err)
{
    // Laying out text needs Qt's fonts, which exist only under a QGuiApplication. The cast also
    // gives null when there is no application object at all.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        err << "report komutu bir grafik uygulaması ister.\n";
        return 1;
    }
    QString error;
    std::optional<reports::Report> report;
    // Only a name that ends in .xml and exists as a file is read directly. Every other name,
    // including that of a missing .xml file, goes to Report::load, which gets the data folder as
    // well.
    if (templateName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) && QFileInfo::exists(templateName)) {
        QFile file(templateName);
        if (file.open(QIODevice::ReadOnly))
            if (auto t = reports::parseTemplate(file.readAll(), &error))
                report.emplace(std::move(*t));
        // A parse error has already filled the message; it is still empty when the file could not
        // be opened, and then this general one is used.
        if (!report && error.isEmpty())
            error = QStringLiteral("Rapor şablonu okunamadı: %1").arg(templateName);
    } else {
        report = reports::Report::load(templateName, dataFolder, &error);
    }
    if (!report) {
        err << error << "\n";
        return 1;
    }
    if (!checkOutFile(outFile, err))
        return 2;
    db::Connection conn;
    conn.open(params);
    // Must be a named object declared after conn: locals are destroyed in reverse order, so the
    // rollback runs before the connection goes, also on the early returns below.
    const ReadOnlyRun readOnly(conn);
    if (!report->fill(conn, reportParams, &error)) {
        err << error << "\n";
        return 1;
    }
    reports::Document doc(*report);
    return exportReport(doc, outFile, out, err);
}

// Writes one line for each report: name, title and filters, separated by tabs. The first column is
// what the print command expects as its report name.
int listReports(QTextStream &out)
{
    reports::registerProgramReports();
    for (const reports::CatalogueEntry &e : reports::ReportCatalogue::instance().entries()) {
        QStringList filters;
        for (const reports::FilterSpec &f : e.filters)
            filters << reports::describeFilter(f);
        out << e.name << "\t" << e.title << "\t" << filters.join(QStringLiteral("; ")) << "\n";
    }
    return 0;
}

// Prepares a catalogue report with the filters given as texts. The report name, the filters and
// the output type are checked first, each ending with 2, and only then is the database opened.
int runPrint(const QString &name, const db::ConnectionParams &params, const QString &schoolText,
             const QStringList &filterArgs, const QString &outFile, const QString &dataFolder, QTextStream &out,
             QTextStream &err)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        err << "print komutu bir grafik uygulaması ister.\n";
        return 1;
    }
    // The catalogue is searched right after this, so the program's reports have to be registered
    // first.
    reports::registerProgramReports();
    const reports::CatalogueEntry *entry = reports::ReportCatalogue::instance().find(name);
    if (!entry) {
        err << "Böyle bir rapor yok: " << name << " (raporları velmora-cli reports listeler).\n";
        return 2;
    }
    reports::Filters filters;
    // Every argument adds to the same set of filters, and the first one that cannot be parsed for
    // this report stops the run.
    for (const QString &f : filterArgs) {
        QString error;
        if (!reports::parseFilterArgument(*entry, f, filters, &error)) {
            err << error << "\n";
            return 2;
        }
    }
    if (!checkOutFile(outFile, err))
        return 2;
    db::Connection conn;
    conn.open(params);
    const ReadOnlyRun readOnly(conn);
    QString school;
    // A file without a school definition still prints its lists, only without a school heading.
    const bool noSchools = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM KOOPERATIF")).toInt() == 0;
    // The school choice is skipped only when none was given and the file has none; school then
    // stays empty. A code given for a file without schools is still refused, and so is a missing
    // code when there are several.
    if (!(schoolText.isEmpty() && noSchools) && !chooseSchool(conn, schoolText, school, err))
        return 2;
    // No one is logged in: receipts name the school's manager as the collector.
    const reports::BuildContext context{conn, dataFolder, school, QString(), QDateTime::currentDateTime()};
    // Only the Ready status leads on to the report itself; the other two bring a message and
    // return here.
    reports::BuildResult built = reports::buildReport(name, context, filters);
    switch (built.status) {
    case reports::BuildResult::Status::Nothing:
        out << built.message << "\n";
        return NothingToPrint;
    case reports::BuildResult::Status::Failed:
        err << built.message << "\n";
        return 1;
    case reports::BuildResult::Status::Ready:
        break;
    }
    reports::Document doc(*built.report);
    // Laying out can fail even though the report was built, so this is checked before a file is
    // written.
    if (doc.status() == reports::Document::Status::Failed) {
        err << doc.errorString() << "\n";
        return 1;
    }
    return exportReport(doc, outFile, out, err);
}

}  // namespace

// Arguments are expected without the program name. Nothing is executed while they are being read;
// the command starts only when the whole line has been understood.
int run(const QStringList &argsIn, QTextStream &out, QTextStream &err)
{
    session::Settings settings;
    db::ConnectionParams params;
    // The settings are the defaults. They are put in before the loop so that --user and --password
    // can overwrite them.
    params.user = settings.databaseUser();
    params.password = settings.databasePassword();
    bool commit = false;
    bool replace = false;
    bool smsDebtors = false;
    QString smsText;
    bool smsTextGiven = false;
    QString restoreTo;
    QString reportDb, reportOut;
    QVariantMap reportParams;
    QStringList printFilters;
    QString accrualDate, accrualSchool;
    std::optional<QString> accrualStudent;
    QStringList rest;
    QString withoutValue;
    for (int i = 0; i < argsIn.size(); ++i) {
        const QString &a = argsIn[i];
        // Takes the word after the option and moves i past it, so the loop does not see it again.
        // The word is taken as it stands, even if it begins with dashes. The target may be a plain
        // or an optional string, hence auto.
        auto takeValue = [&](auto &target) {
            if (i + 1 >= argsIn.size()) {
                withoutValue = a;
                return false;
            }
            target = argsIn[++i];
            return true;
        };
        if (a == QLatin1String("--server")) {
            // The result can be ignored here: a missing value is remembered in withoutValue and
            // refused after the loop.
            takeValue(params.server);
        } else if (a == QLatin1String("--user")) {
            takeValue(params.user);
        } else if (a == QLatin1String("--password")) {
            takeValue(params.password);
        } else if (a == QLatin1String("--date")) {
            takeValue(accrualDate);
        } else if (a == QLatin1String("--student")) {
            takeValue(accrualStudent);
        } else if (a == QLatin1String("--school")) {
            // Shared by the accrual, print and sms commands.
            takeValue(accrualSchool);
        } else if (a == QLatin1String("--db")) {
            takeValue(reportDb);
        } else if (a == QLatin1String("--out")) {
            takeValue(reportOut);
        } else if (a == QLatin1String("--param")) {
            QString pair;
            // The sign must have a name before it: "AD=5" gives 2, whereas "=5" gives 0 and "AD"
            // gives -1, and both of these are refused.
            const int eq = takeValue(pair) ? int(pair.indexOf(QLatin1Char('='))) : -1;
            if (eq <= 0) {
                err << "--param AD=DEĞER biçiminde olmalı.\n";
                return 2;
            }
            // Only the first sign splits, so "AD=A=B" gives the value "A=B". The name is trimmed,
            // the value is kept with its spaces, and a repeated name replaces the earlier value.
            reportParams.insert(pair.left(eq).trimmed(), pair.mid(eq + 1));
        } else if (a == QLatin1String("--filter")) {
            QString filter;
            if (!takeValue(filter)) {
                err << "--filter \"SÜZGEÇ=DEĞER\" biçiminde olmalı.\n";
                return 2;
            }
            // Kept as typed, because a filter can be parsed only once the report is known, in
            // runPrint.
            printFilters << filter;
        } else if (a == QLatin1String("--commit")) {
            commit = true;
        } else if (a == QLatin1String("--replace")) {
            replace = true;
        } else if (a == QLatin1String("--debtors")) {
            smsDebtors = true;
        } else if (a == QLatin1String("--text")) {
            smsTextGiven = takeValue(smsText);
        } else if (a == QLatin1String("--to")) {
            // Serves two commands: the target database of restore and the phone number of sms.
            takeValue(restoreTo);
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << Usage;
            return 0;
        } else {
            // Unknown options land here too. They raise the word count that each command checks,
            // so "sql YOL CÜMLE --comit" has four words and gets the usage text instead of running
            // without its commit.
            rest << a;
        }
    }
    // Only the last argument can lack a value, so there is at most one option to name.
    if (!withoutValue.isEmpty()) {
        err << withoutValue << " bir değer ister.\n";
        return 2;
    }
    if (rest.size() == 1 && rest[0] == QLatin1String("init")) {
        // The first start of a workstation: the main file with the full schema in the data folder.
        rest << settings.databasePath();
        // An existing file is left alone and counts as success, so init can be repeated at every
        // start.
        if (QFileInfo::exists(rest[1])) {
            out << "Ana veritabanı hazır: " << rest[1] << "\n";
            return 0;
        }
        // From here on init is an ordinary create-db with the configured path as its second word,
        // and it passes down to that branch.
        rest[0] = QStringLiteral("create-db");
    }
    if (rest.size() == 1 && rest[0] == QLatin1String("reports"))
        return listReports(out);
    if (rest.size() == 1 && rest[0] == QLatin1String("sms")) {
        // A single message needs a number and a text that are not blank.
        const bool single = !restoreTo.trimmed().isEmpty() && smsTextGiven && !smsText.trimmed().isEmpty();
        // Equal values mean that both forms were asked for or neither, and each is refused:
        // exactly one must hold.
        if (reportDb.isEmpty() || single == smsDebtors) {
            err << Usage;
            return 2;
        }
        params.database = reportDb;
        try {
            db::Connection conn;
            return runSms(conn, params, accrualSchool, restoreTo, smsText, smsDebtors, settings, out, err);
        } catch (const db::DbError &e) {
            err << e.message() << "\n";
            return 1;
        }
    }
    // All commands below take a second word, so rest[1] may be read without a further check.
    if (rest.size() < 2) {
        err << Usage;
        return 2;
    }
    if (rest[0] == QLatin1String("print")) {
        if (rest.size() != 2 || reportDb.isEmpty() || reportOut.isEmpty()) {
            err << Usage;
            return 2;
        }
        params.database = reportDb;
        try {
            return runPrint(rest[1], params, accrualSchool, printFilters, reportOut, settings.dataFolder(), out, err);
        } catch (const db::DbError &e) {
            err << e.message() << "\n";
            return 1;
        }
    }
    if (rest[0] == QLatin1String("backup") || rest[0] == QLatin1String("restore")) {
        const bool backup = rest[0] == QLatin1String("backup");
        if (rest.size() != 2 || (backup ? reportOut.isEmpty() : restoreTo.isEmpty())) {
            err << Usage;
            return 2;
        }
        // The path that is opened or written: for a backup the second word, for a restore the --to
        // value, while its second word is the backup file.
        params.database = backup ? rest[1] : restoreTo;
        try {
            return backup ? runBackup(params, reportOut, out, err) : runRestore(rest[1], params, replace, out, err);
        } catch (const db::DbError &e) {
            // The error may come in the middle of a progress line, so a line break goes first.
            err << "\n" << e.message() << "\n";
            return 1;
        }
    }
    if (rest[0] == QLatin1String("report")) {
        if (rest.size() != 2 || reportDb.isEmpty() || reportOut.isEmpty()) {
            err << Usage;
            return 2;
        }
        params.database = reportDb;
        try {
            return runReport(rest[1], params, reportParams, reportOut, settings.dataFolder(), out, err);
        } catch (const db::DbError &e) {
            err << e.message() << "\n";
            return 1;
        }
    }
    const QString command = rest[0];
    params.database = rest[1];

    try {
        // Not yet connected: each branch opens or creates its database itself, so an unknown
        // command never touches the file.
        db::Connection conn;
        if (command == QLatin1String("create-db") && rest.size() == 2) {
            // A local path is made absolute and its folder created if needed. A remote path
            // belongs to the server's machine, so it is passed on as typed and no folder is made
            // here.
            if (!params.isRemote()) {
                const QFileInfo file(params.database);
                QDir().mkpath(file.absolutePath());
                params.database = file.absoluteFilePath();
            }
            // The order matters: the empty database has to exist before the schema can be created
            // in it.
            conn.create(params);
            db::schema::create(conn);
            conn.close();
            out << "Veritabanı yaratıldı: " << params.attachString() << "\n";
            return 0;
        }
        if (command == QLatin1String("upgrade") && rest.size() == 2) {
            conn.open(params);
            const db::UpgradeResult r = db::upgradeSchema(conn);
            for (const QString &a : r.added)
                out << "Eklendi: " << a << "\n";
            for (const QString &w : r.widened)
                out << "Genişletildi: " << w << "\n";
            out << db::upgradeDoneMessage() << "\n";
            conn.close();
            return 0;
        }
        if (command == QLatin1String("sql") && rest.size() == 3) {
            conn.open(params);
            db::Query q(conn, rest[2], db::ParamStyle::Raw);
            q.exec();
            // A statement with a result prints a header line and then its rows, separated by tabs;
            // any other prints only the number of records it affected.
            if (q.isSelect()) {
                QStringList header;
                for (int i = 0; i < q.columnCount(); ++i)
                    header << q.columnName(i);
                out << header.join(QLatin1Char('\t')) << "\n";
                while (q.next()) {
                    QStringList cells;
                    for (int i = 0; i < q.columnCount(); ++i)
                        cells << formatValue(q.value(i));
                    out << cells.join(QLatin1Char('\t')) << "\n";
                }
            } else {
                out << q.rowsAffected() << " kayıt etkilendi.\n";
            }
            if (commit) {
                conn.commit();
            } else {
                // A SELECT is rolled back as well, but silently, since the user expects no change
                // from it.
                if (!q.isSelect())
                    err << "Değişiklikler kaydedilmedi; kalıcı olması için --commit verin.\n";
                // Has to come before close(), because closing commits what is pending and would
                // make the change permanent.
                conn.rollback();
            }
            conn.close();
            return 0;
        }
        if (command == QLatin1String("accrual") && rest.size() == 2)
            return runAccrual(conn, params, accrualDate, accrualStudent, accrualSchool, out, err);
        if (command == QLatin1String("clear-accrual") && rest.size() == 2) {
            conn.open(params);
            const qint64 deleted = accrual::clearStatements(conn);
            // The count is printed only after the commit, so a failed commit is never reported as
            // a deletion.
            conn.commit();
            conn.close();
            out << deleted << " tahakkuk satırı silindi.\n";
            return 0;
        }
        // Reached by an unknown command and by a known one with the wrong number of words.
        err << Usage;
        return 2;
    } catch (const db::DbError &e) {
        err << e.fullMessage() << "\n";
        return 1;
    }
}

}  // namespace cli
