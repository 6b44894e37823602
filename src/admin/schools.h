// The schools: their definition screen (with the database file of a new school) and the choice
// of the active school, which switches the program's connection to that school's file.
#pragma once

#include "databasecopy.h"

#include "shell/recordlogic.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace session {
class Session;
class Settings;
}

namespace admin {

QString schoolDefinitionCaption();  // "Velmora Anaokulu ve Kreş Tanımı"
QString schoolSelectionCaption();   // "Velmora Anaokulu ve Kreş Seçimi"
QString schoolSavedMessage();       // "Bilgileri Kayıt Edildi"
QString newDatabaseMessage();       // "Yeni Database Yaratıldı."
QString chooseSchoolMessage();      // "Lütfen Anaokulu Seçimi Yapınız"

// "VelKoop" + N + ".GDB"
QString schoolFileName(qint64 number);
// The text form of BLGLKODU that is ActiveSchoolCode: "1", not "1.0".
QString schoolCodeText(const QVariant &code);

// The installation's main file on the server (or engine) the program works with now.
db::ConnectionParams mainFileParams(const db::Connection &conn, const session::Settings &settings);

// A school's database (its ODA) as this workstation reaches it. On the embedded engine a path of
// the old Windows installation ("C:\VelAnaOkulu\VelKoop1.GDB") names the file of that name in
// the data folder when that file is there; any other path is taken as written.
db::ConnectionParams schoolFileParams(const db::ConnectionParams &current, const session::Settings &settings,
                                      const QString &file);

// "AnaOkulu Kreş Bilgileri", "AnaOkulu Kreş Genel Tanımları", "E-Mail SMTP Ayarları"; card variant.
class SchoolDefinitionLogic : public shell::RecordLogic {
public:
    SchoolDefinitionLogic(db::Connection &conn, session::Prompt &prompt, const session::Settings &settings);

    // On show: an empty list starts a row numbered 1 at once (it gets no database file).
    void show();

    // "Yeni Kayıt": the next school number, its row with the defaults, and its database file, a
    // copy of the main file without students, debits, payments and bank movements. The row is
    // then the current one, in edit mode. False (and nothing left behind) when it failed.
    bool createSchool(const CopyProgress &progress = {});

    // "Logo Ekle": the chosen bitmap becomes the logo of the current row (stored on save).
    void setLogo(const QByteArray &bytes);

    static QStringList interestTypes();  // "Aylık", "Günlük"

    // The file the next school gets in `folder` (a server path when `main` is on a server): the
    // given name, or, when a database of that name is already there, the first free
    // "VelKoop<N>_<k>.GDB". Such a file is left as it is.
    static QString freeSchoolFile(const db::ConnectionParams &main, const QString &folder, qint64 number);

protected:
    // A school's row is kept in three places: the file connected now, the main file that lists
    // the schools, and the school's own file, whose screens and prints read it from there. A
    // save reaches all of them; one that cannot be written is reported.
    void postExtras(const QVariantMap &row) override;

private:
    QString schoolFolder(const db::ConnectionParams &main) const;
    void emptyStudentData(const db::ConnectionParams &file);
    void removeRow(qint64 number, const QString &file);

    const session::Settings &m_settings;
};

// The selection grid: every school of the connected file.
class SchoolSelectionLogic {
public:
    struct School {
        QVariant code;  // BLGLKODU
        QString name;   // UNVANI
        QString file;   // ODA
    };

    SchoolSelectionLogic(db::Connection &conn, session::Session &session, const session::Settings &settings,
                         session::Prompt &prompt);

    void load();
    const QList<School> &schools() const { return m_schools; }

    // Double click: makes the school active and connects to its file (the main file when it
    // names none). A file that cannot be opened is reported and changes nothing: the previous
    // file stays connected and the screen stays open. True when the school is active now.
    bool select(int row);

    // Closing is refused, with its message, until a school is active.
    bool canClose();

private:
    db::Connection &m_conn;
    session::Session &m_session;
    const session::Settings &m_settings;
    session::Prompt &m_prompt;
    QList<School> m_schools;
};

}  // namespace admin
