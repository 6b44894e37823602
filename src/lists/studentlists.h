// The student lists of "Öğrenci Raporları": filters, orders, the KART query they make and the
// report of each list mode. No widgets; the dialog in listsview.h sits on top.
#pragma once

#include "reports/report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace db {
class Connection;
}
namespace session {
class Prompt;
class Session;
class Settings;
}  // namespace session

namespace lists {

QString screenCaption();  // "Öğrenci Raporları", the caption the commands open
QString windowTitle();    // "Öğrenci Raporları " as the window shows it
QString nothingToPrintMessage();

// A from–to pair: it filters only when both boxes are filled, inclusively.
struct Range {
    QString from;
    QString to;
    bool filled() const { return !from.trimmed().isEmpty() && !to.trimmed().isEmpty(); }
};

struct ListFilters {
    Range number;        // "Öğrenci No": CARIKODU
    Range name;          // "Adı": ADI
    Range surname;       // "Soyadı": SOYADI
    Range teacher;       // "Sor. Öğretmen": UNVANI
    Range identity;      // "Tc Kimlik": TCKIMLIKNO
    Range mother;        // "Anne Adı": ANAADI
    Range father;        // "Baba Adı": BABAADI
    Range homeCity;      // "Ev İli": ILI
    Range homeDistrict;  // "Ev İlçesi": EVILCE, the home district the lists print
    Range workCity;      // "İş İli": ISIL
    Range workDistrict;  // "İş İlçesi": ISILCE
    QString classLabel;  // "Kat Sınıf": GRUBU LIKE, exact unless the user types wildcards
    QString group;       // "Grubu": OZEL_KODU3 equal
    QString driver;      // "Şöförü": EVEMAIL LIKE
    QString state;       // "Durumu": ISLEM LIKE; empty lists the enrolled ("NORMAL") students
    int order = 0;       // index into orderCaptions(); -1 for no order
};

// "Sıralama Şekli", in the drop-down's order.
QStringList orderCaptions();

// The list modes the screen prints, and each one's template and printed title.
QList<int> listModes();
bool isListMode(int mode);
QString templateName(int mode);
QString reportTitle(int mode);

struct ListQuery {
    QString sql;
    QVariantMap parameters;  // every filter value, bound by name
};

// The KART select for a list with these filters. Fails (nullopt, message in `error`) when a
// filled "Öğrenci No" is not a whole number.
std::optional<ListQuery> buildListQuery(int reportMode, const ListFilters &filters, QString *error);

// One node of the class tree (TANIMLAR).
struct ClassNode {
    QString key;        // TANIMNO
    QString name;       // TANIM
    QString label;      // ACIKLAMA: the full label the card keeps in GRUBU
    QString parentKey;  // KOD
};

class StudentListsLogic {
public:
    StudentListsLogic(db::Connection &conn, session::Session &s, session::Settings &settings, session::Prompt &prompt);

    // The list this screen prints (ReportMode); an unknown mode falls back to the student list.
    int reportMode() const { return m_mode; }
    QString title() const { return reportTitle(m_mode); }

    // Drop-down contents: values of all cards of every school, both enrolment states.
    QStringList numbers();
    QStringList names();
    QStringList surnames();
    QList<ClassNode> classTree();
    QStringList groups();  // KURAGRUPTANIM.KURAAD

    // "Rapor Al": the report with its rows, or nullopt after telling the user why not (bad
    // input, a database error, a template that cannot be read).
    std::optional<reports::Report> makeReport(const ListFilters &filters);

private:
    QStringList distinctValues(const QString &column);

    db::Connection &m_conn;
    session::Session &m_session;
    session::Settings &m_settings;
    session::Prompt &m_prompt;
    int m_mode;
};

// Address labels (list 10) print three to a row: each row of the result holds up to three
// students as NAME1, ADDRESS1, CITY1, NAME2, ...
reports::Dataset labelRows(const reports::Dataset &students);

}  // namespace lists
