/*
 * Keeps the KOOPERATIF table of schools, where a row's ODA column names the school's own database
 * file. SchoolDefinitionLogic edits the rows: createSchool() commits a new row, copies the main
 * file to the new path and empties the student tables in the copy, and postExtras() carries a
 * saved row into the main file and the school's file. SchoolSelectionLogic lists the schools with
 * load() and moves the shared connection to one of them with select(). mainFileParams() and
 * schoolFileParams() work out which file is meant, for the embedded engine and for a server.
 */
#include "schools.h"

#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace admin {

namespace {

const QString Table = QStringLiteral("KOOPERATIF");
const QString Key = QStringLiteral("BLGLKODU");
constexpr int FileColumnLength = 50;  // KOOPERATIF.ODA

shell::RecordTable definitionTable()
{
    shell::RecordTable t;
    t.table = Table;
    t.keyColumn = Key;
    t.variant = shell::RecordVariant::Card;
    t.savedMessage = schoolSavedMessage();
    return t;
}

// The folder part of a path as the server writes it (either separator).
QString folderOf(const QString &path)
{
    // The separator stays on the result: "C:\data\main.gdb" gives "C:\data\", so joinPath() adds
    // none and the server's own style is kept. A bare file name gives an empty folder, and
    // joinPath() then returns the name alone.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

}  // namespace

QString schoolDefinitionCaption() { return QStringLiteral("Velmora Anaokulu ve Kreş Tanımı"); }
QString schoolSelectionCaption() { return QStringLiteral("Velmora Anaokulu ve Kreş Seçimi"); }
QString schoolSavedMessage() { return QStringLiteral("Bilgileri Kayıt Edildi"); }
QString newDatabaseMessage() { return QStringLiteral("Yeni Database Yaratıldı."); }
QString chooseSchoolMessage() { return QStringLiteral("Lütfen Anaokulu Seçimi Yapınız"); }

QString schoolFileName(qint64 number) { return QStringLiteral("VelKoop%1.GDB").arg(number); }

QString schoolCodeText(const QVariant &code)
{
    if (code.isNull() || !code.isValid())
        return {};
    const double d = code.toDouble();
    // Whole numbers are written without decimals or exponent, 3.0 as "3"; 2.5 falls through to the
    // variant's own text. Below 1e15 a double holds whole numbers exactly and the cast cannot
    // overflow.
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
        return QString::number(static_cast<qint64>(d));
    return code.toString();
}

db::ConnectionParams mainFileParams(const db::Connection &conn, const session::Settings &settings)
{
    db::ConnectionParams p = conn.params();
    if (!p.server.trimmed().isEmpty()) {
        // Logged in through the server address: the main file's path on that server, as at login.
        p.database = settings.value(QStringLiteral("ServerDatabasePath"), settings.databasePath()).toString();
        return p;
    }
    p.database = settings.databasePath();
    return p;
}

db::ConnectionParams schoolFileParams(const db::ConnectionParams &current, const session::Settings &settings,
                                      const QString &file)
{
    const QString path = file.trimmed();
    static const QRegularExpression windowsPath(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    // With the embedded engine, a path with a drive letter is looked up by file name in the data
    // folder: "D:\Okul\VelKoop3.GDB" finds "VELKOOP3.GDB" there. Without a match, or on a server,
    // the path is used as recorded.
    if (locate(current).server.isEmpty() && windowsPath.match(path).hasMatch()) {
        const QString name = path.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
        const QDir folder(settings.dataFolder());
        // Windows did not tell the letters' case apart: VelKoop1.GDB may be VELKOOP1.GDB here.
        for (const QString &entry : folder.entryList(QDir::Files))
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return sameServer(current, folder.filePath(entry));
    }
    return sameServer(current, path);
}

namespace {

// Writes the school's row into the KOOPERATIF of another file: the columns that file has.
void copySchoolRow(const db::ConnectionParams &target, const QVariantMap &row)
{
    db::Connection other;
    other.open(target);
    QStringList columns;
    // Restricted to the columns both sides have, so a file with a different structure can still
    // take the row. The key is left out of SET since it selects the row.
    for (const db::ColumnInfo &c : db::schema::columns(other, Table))
        if (row.contains(c.name) && c.name != Key)
            columns << c.name;
    QVariantMap values;
    QStringList sets, marks;
    for (const QString &c : std::as_const(columns)) {
        values.insert(c, row.value(c));
        sets << c + QStringLiteral(" = :") + c;
        marks << QLatin1Char(':') + c;
    }
    values.insert(Key, row.value(Key));
    // Update first, insert when no row was changed. With no shared column there is nothing to set,
    // so a count tells whether the row is there; 0 leads to the insert in both cases.
    const qint64 changed =
        columns.isEmpty() ? other.scalar(QStringLiteral("SELECT COUNT(*) FROM KOOPERATIF WHERE BLGLKODU = :BLGLKODU"),
                                         {{Key, row.value(Key)}})
                                .toLongLong()
                          : other.execute(QStringLiteral("UPDATE KOOPERATIF SET %1 WHERE BLGLKODU = :BLGLKODU")
                                              .arg(sets.join(QStringLiteral(", "))),
                                          values);
    if (changed == 0)
        other.execute(QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU%1) VALUES (:BLGLKODU%2)")
                          .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", ")),
                               marks.isEmpty() ? QString() : QStringLiteral(", ") + marks.join(QStringLiteral(", "))),
                      values);
    other.commit();
    other.close();
}

}  // namespace

// ---------------------------------------------------------------------------------------------

SchoolDefinitionLogic::SchoolDefinitionLogic(db::Connection &conn, session::Prompt &prompt,
                                             const session::Settings &settings)
    : RecordLogic(conn, prompt, definitionTable()), m_settings(settings)
{
}

QStringList SchoolDefinitionLogic::interestTypes() { return {QStringLiteral("Aylık"), QStringLiteral("Günlük")}; }

void SchoolDefinitionLogic::show()
{
    open(false);
    if (rowCount() == 0)
        newRecord();
}

QString SchoolDefinitionLogic::schoolFolder(const db::ConnectionParams &main) const
{
    if (!main.isRemote())
        return m_settings.dataFolder();
    // On a server the school files lie beside its main file.
    return folderOf(locate(main).path);
}

QString SchoolDefinitionLogic::freeSchoolFile(const db::ConnectionParams &main, const QString &folder, qint64 number)
{
    QString file = joinPath(folder, schoolFileName(number));
    // For number 7 this tries VelKoop7.GDB, then VelKoop7_2.GDB, VelKoop7_3.GDB and so on until
    // one is free. On a server a probe is a real attach.
    for (int k = 2; databaseExists(sameServer(main, file)); ++k)
        file = joinPath(folder, QStringLiteral("VelKoop%1_%2.GDB").arg(number).arg(k));
    return file;
}

void SchoolDefinitionLogic::emptyStudentData(const db::ConnectionParams &file)
{
    // A connection of its own with its own transaction: the program's stays on the current file.
    db::Connection second;
    second.open(file);
    // The four deletes share one commit, so the copy is not committed half emptied.
    for (const char *table : {"BORC", "ODEME", "KART", "BANKAHAREKET"})
        second.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    second.commit();
    second.close();
}

void SchoolDefinitionLogic::removeRow(qint64 number, const QString &file)
{
    db::Connection &conn = connection();
    // Number and file must both match, so a row that has since been given another path is left
    // alone.
    conn.execute(QStringLiteral("DELETE FROM KOOPERATIF WHERE BLGLKODU = :N AND ODA = :F"),
                 {{QStringLiteral("N"), number}, {QStringLiteral("F"), file}});
    conn.commit();
}

bool SchoolDefinitionLogic::createSchool(const CopyProgress &progress)
{
    // A row being edited is posted first; a new row nobody typed into is dropped.
    if (isEditing()) {
        // Moving to the row that is already current posts the edit; still editing afterwards means
        // that the post did not go through.
        moveTo(currentIndex());
        if (isEditing())
            return false;
    }
    db::Connection &conn = connection();
    session::Prompt &ask = prompt();
    qint64 number = 0;
    QString file;
    db::ConnectionParams target;
    try {
        conn.commit();
        const db::ConnectionParams main = mainFileParams(conn, m_settings);
        const QString folder = schoolFolder(main);
        // The restore needs the folder to be there; on a server it is the main file's own folder.
        if (!main.isRemote())
            QDir().mkpath(folder);

        db::UnitOfWork work(conn);
        number = conn.ids().next(db::IdScope::allRows(Table, Key));
        const QString planned = joinPath(folder, schoolFileName(number));
        file = freeSchoolFile(main, folder, number);
        // Checked before the insert, so neither row nor file has been made when this returns. A
        // folder of 37 characters, the slash and VelKoop7.GDB make 50 and just fit.
        if (file.size() > FileColumnLength) {
            ask.error(QStringLiteral("Yeni okulun veritabanı dosyasının yolu %1 karakterden uzun olamaz:\n%2\n"
                                     "Veri klasörünü (DataFolder) daha kısa bir yola alınız.")
                          .arg(FileColumnLength)
                          .arg(file));
            return false;
        }
        conn.execute(QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU, ODA, FAIZTIPI, FAIZORANI, OPSIYONGUN) "
                                    "VALUES (:N, :F, :T, :R, :G)"),
                     {{QStringLiteral("N"), number},
                      {QStringLiteral("F"), file},
                      {QStringLiteral("T"), QStringLiteral("Aylık")},
                      {QStringLiteral("R"), 5},
                      {QStringLiteral("G"), 0}});
        // From here a rollback can no longer take the row back, so a failed copy has to be undone
        // with removeRow().
        work.commit();
        target = sameServer(main, file);
        if (file != planned)
            ask.warning(QStringLiteral("%1 adında bir veritabanı zaten var; ona dokunulmadı.\n"
                                       "Yeni okulun veritabanı %2 olarak yaratılıyor.")
                            .arg(planned, file));

        // The copy is made after the row is committed, so the new file lists its own school.
        try {
            copyDatabase(main, target, progress);
            emptyStudentData(target);
        } catch (const db::DbError &) {
            // Only what this command made goes again: the copy (never a file that was there
            // before, since the restore only creates) and the row.
            try {
                // The restore may have failed before it created a file, and then there is nothing
                // to drop.
                if (databaseExists(target))
                    dropDatabase(target);
            } catch (const db::DbError &) {
                // A half-made file may refuse the attach that a drop needs; a local one is then
                // deleted directly.
                if (!target.isRemote())
                    QFile::remove(target.database);
            }
            // The rethrow hands the first error to the outer catch, which reloads the records
            // without this row and reports the failure.
            removeRow(number, file);
            throw;
        }
    } catch (const db::DbError &e) {
        open(false);
        last();
        ask.error(QStringLiteral("Yeni okulun veritabanı yaratılamadı.\n") + e.message());
        return false;
    }

    ask.message(newDatabaseMessage());
    open(false);
    last();
    // The new row waits in edit mode for its name and data.
    setValue(Key, value(Key));
    return true;
}

void SchoolDefinitionLogic::postExtras(const QVariantMap &row)
{
    const db::Connection &conn = connection();
    QList<db::ConnectionParams> targets;
    // Targets are compared by attach string. The current file is skipped because it already holds
    // the saved row, and a file that is both main file and school file is written once.
    const auto add = [&](const db::ConnectionParams &p) {
        if (p.attachString() == conn.params().attachString())
            return;
        for (const db::ConnectionParams &t : std::as_const(targets))
            if (t.attachString() == p.attachString())
                return;
        targets << p;
    };
    add(mainFileParams(conn, m_settings));
    const QString file = row.value(QStringLiteral("ODA")).toString().trimmed();
    if (!file.isEmpty())
        add(schoolFileParams(conn.params(), m_settings, file));

    QStringList failed;
    for (const db::ConnectionParams &target : std::as_const(targets)) {
        // One failing file does not stop the next; the failures are gathered for a single warning,
        // as the row itself is already saved.
        try {
            copySchoolRow(target, row);
        } catch (const db::DbError &e) {
            failed << target.attachString() + QStringLiteral(": ") + e.summary();
        }
    }
    if (!failed.isEmpty())
        prompt().warning(QStringLiteral("Bilgiler bu veritabanına kaydedildi, ancak şu veritabanlarına aktarılamadı:\n%1\n\n"
                                        "Bu okulun ekranları ve raporları eski bilgileri gösterebilir; \"Database\" "
                                        "alanındaki yolu düzeltip yeniden kaydedin.")
                             .arg(failed.join(QLatin1Char('\n'))));
}

void SchoolDefinitionLogic::setLogo(const QByteArray &bytes)
{
    connection().commit();
    // Empty bytes clear the column to null instead of storing an empty picture.
    setValue(QStringLiteral("LOGO"), bytes.isEmpty() ? QVariant() : QVariant(bytes));
    connection().commit();
}

// ---------------------------------------------------------------------------------------------

SchoolSelectionLogic::SchoolSelectionLogic(db::Connection &conn, session::Session &session,
                                           const session::Settings &settings, session::Prompt &prompt)
    : m_conn(conn), m_session(session), m_settings(settings), m_prompt(prompt)
{
}

void SchoolSelectionLogic::load()
{
    m_schools.clear();
    db::Query q(m_conn, QStringLiteral("SELECT BLGLKODU, UNVANI, ODA FROM KOOPERATIF ORDER BY BLGLKODU"));
    q.exec();
    while (q.next())
        m_schools << School{q.value(0), q.value(1).toString(), q.value(2).toString()};
    // Ends the reading transaction, so the list can stay on screen without holding it open.
    m_conn.commit();
}

bool SchoolSelectionLogic::select(int row)
{
    if (row < 0 || row >= m_schools.size())
        return false;
    const School school = m_schools[row];
    // The way back: after a failed open the connection is pointed at these parameters again.
    const db::ConnectionParams previous = m_conn.params();
    // A school that names no file works on the main file.
    const db::ConnectionParams target = school.file.trimmed().isEmpty()
                                            ? mainFileParams(m_conn, m_settings)
                                            : schoolFileParams(previous, m_settings, school.file);
    try {
        // Pending work belongs to the file being left, so it is committed before the connection
        // opens another.
        m_conn.commit();
        m_conn.open(target);
    } catch (const db::DbError &e) {
        // Never fall back silently: the school's students would land in another file.
        QString reconnect;
        try {
            m_conn.open(previous);
        } catch (const db::DbError &again) {
            reconnect = QStringLiteral("\n\nÖnceki veritabanına da yeniden bağlanılamadı:\n") + again.message();
        }
        // `reconnect` is empty unless the way back failed as well, so the message tells whether
        // the program still has a database.
        m_prompt.error(QStringLiteral("\"%1\" anaokulunun veritabanı açılamadı:\n%2\n\n%3%4")
                           .arg(school.name, target.attachString(), e.message(), reconnect));
        return false;
    }
    // Set after the open has succeeded, so that code and connection change together; a failed
    // switch leaves the former code in place.
    m_session.ActiveSchoolCode = schoolCodeText(school.code);
    return true;
}

bool SchoolSelectionLogic::canClose()
{
    // A code left from an earlier selection also counts, so closing is refused just while no
    // school is active.
    if (!m_session.ActiveSchoolCode.isEmpty())
        return true;
    m_prompt.message(chooseSchoolMessage());
    return false;
}

}  // namespace admin
