/*
 * Holds the table of list modes, turns filter values into a KART select with bound parameters, and
 * runs the report for the mode found in the session. StudentListsLogic::makeReport() registers the
 * reports, hands the filters to the catalogue by template name and gets the built report back;
 * along that way buildListQuery() makes the SQL and, for labels, labelRows() regroups the rows.
 * Typed values travel as parameters and not inside the SQL text. Mode numbers tie the table, the
 * queries and the catalogue entries together.
 */
#include "studentlists.h"

#include "listreports.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "ledger/rules.h"
#include "ledger/students.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"

namespace lists {

namespace {

struct ModeInfo {
    int mode;
    const char *report;  // template name after "frmraporfihrist_"
    const char *title;
};

// The source for every mode lookup below and, through listModes(), for the catalogue entries; a
// number not listed here is no list. Modes 7 and 8 share a title, so a title does not identify a
// list, while the template names differ.
const ModeInfo Modes[] = {
    {1, "fihrist_listesi", "ÖĞRENCİ FİHRİST LİSTESİ"},
    {2, "hazirun_cetveli", "HAZİRUN CETVELİ"},
    {3, "telefon_listesi", "ÖĞRENCİLERİN TELEFON LİSTESİ"},
    {4, "ev_adresi_listesi", "ÖĞRENCİLERİN EV ADRESLERİ LİSTESİ"},
    {5, "veli_is_adresi_listesi", "VELİLERİN İŞ ADRESİ LİSTESİ"},
    {6, "ogrenci_listesi", "ÖĞRENCİLERİN LİSTESİ"},
    {7, "taahhutlu_mektup_ev", "TAAHHÜTLÜ MEKTUP LİSTESİ"},
    {8, "taahhutlu_mektup_is", "TAAHHÜTLÜ MEKTUP LİSTESİ"},
    {10, "adres_etiketleri", "ADRES ETİKET LİSTESİ"},
    {12, "dogum_tarihi_listesi", "DOĞUM TARİHİ LİSTESİ"},
    {13, "evlilik_yildonumu_listesi", "VELİ EVLİLİK YIL DÖNÜMÜ LİSTESİ"},
    {16, "kan_grubu_listesi", "KAN GRUPLARINA GÖRE ÖĞRENCİ LİSTESİ"},
    {17, "tc_kimlik_listesi", "ÖĞRENCİLERİN TC KİMLİK LİSTESİ"},
    {18, "sofor_listesi", "ÖĞRENCİ ŞÖFÖR LİSTESİ"},
};

// Returns a pointer into the static table, so it stays valid; null means an unknown mode, and
// callers have to test for it.
const ModeInfo *infoOf(int mode)
{
    for (const ModeInfo &m : Modes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}

constexpr int BloodGroupMode = 16;

// Every column any list prints; the blood group is the one the student card edits.
const char *const Columns =
    "SELECT SIRA, CARIKODU, ADI, SOYADI, UNVANI, GRUBU, OZEL_KODU3, EVADRESI, EVILCE, EVIL, "
    "ISADRES, ISILCE, ISIL, ISTEL, EVTEL, EVCEP, E_MAIL, KIRACIADSOYAD, DOGUMTARIHI, KABULTARIHI, "
    "TCKIMLIKNO, KABULSAYI AS KANGRUBU, EVEMAIL, KOOPID FROM KART";

}  // namespace

QString screenCaption() { return QStringLiteral("Öğrenci Raporları"); }
QString windowTitle() { return QStringLiteral("Öğrenci Raporları "); }
QString nothingToPrintMessage() { return QStringLiteral("Yazdırılacak kayıt bulunamadı."); }

// The position of a caption is the value of ListFilters::order and the index into the orders array
// of buildListQuery(); a change here needs the same change there.
QStringList orderCaptions()
{
    return {QStringLiteral("Öğrenci No'ya Göre Sırala"),      QStringLiteral("Adına Göre Sırala"),
            QStringLiteral("Soyadına Göre Sırala"),           QStringLiteral("Grubuna Göre Sırala "),
            QStringLiteral("Sorumlu Öğretmeni'ne Göre Sırala"), QStringLiteral("Kat-Sınıfına Göre Sırala")};
}

QList<int> listModes()
{
    QList<int> out;
    for (const ModeInfo &m : Modes)
        out << m.mode;
    return out;
}

bool isListMode(int mode) { return infoOf(mode) != nullptr; }

// Mode 10 gives "frmraporfihrist_adres_etiketleri". The result serves as both the catalogue key
// and the template to load; an unknown mode gives an empty string.
QString templateName(int mode)
{
    const ModeInfo *m = infoOf(mode);
    return m ? QStringLiteral("frmraporfihrist_") + QString::fromUtf8(m->report) : QString();
}

QString reportTitle(int mode)
{
    const ModeInfo *m = infoOf(mode);
    return m ? QString::fromUtf8(m->title) : QString();
}

// Collects one condition per filter in use and the values beside it, then joins the conditions
// with AND. A failure comes back before any SQL is put together, and the caller may pass a null
// error pointer.
std::optional<ListQuery> buildListQuery(int reportMode, const ListFilters &f, QString *error)
{
    ListQuery q;
    QStringList where;
    const QString state = f.state.trimmed();
    // Withdrawn students are reachable only by asking for them in "Durumu".
    if (state.isEmpty()) {
        where << ledger::enrolledCondition();
        // The condition and the parameter it names both come from ledger, so they have to be used
        // as a pair.
        q.parameters.insert(ledger::EnrolledParameter, ledger::EnrolledState);
    } else {
        where << QStringLiteral("ISLEM LIKE :DURUMU");
        // Bound to LIKE, so a typed % or _ works as a wildcard.
        q.parameters.insert(QStringLiteral("DURUMU"), state);
    }

    // With one box empty the pair is skipped altogether, so a bad number in a half-filled pair
    // raises no error.
    if (f.number.filled()) {
        bool okFrom = false, okTo = false;
        // Parsed so that the bounds are bound as whole numbers. "100" to "200" includes both ends;
        // a reversed pair such as 200 to 100 matches no card.
        const qint64 from = f.number.from.trimmed().toLongLong(&okFrom);
        const qint64 to = f.number.to.trimmed().toLongLong(&okTo);
        if (!okFrom || !okTo) {
            if (error)
                *error = QStringLiteral("Öğrenci No bir tam sayı olmalıdır.");
            return std::nullopt;
        }
        where << QStringLiteral("CARIKODU BETWEEN :NO1 AND :NO2");
        q.parameters.insert(QStringLiteral("NO1"), from);
        q.parameters.insert(QStringLiteral("NO2"), to);
    }
    // The ranges are references into the caller's filters, so they are read within this call and
    // nothing is copied. Column and parameter names are fixed text from this table, which is why
    // the column can be placed straight into the SQL.
    const struct {
        const Range &range;
        const char *column;
        const char *param;
    } ranges[] = {
        {f.name, "ADI", "ADI"},           {f.surname, "SOYADI", "SOYADI"},   {f.teacher, "UNVANI", "UNVANI"},
        {f.identity, "TCKIMLIKNO", "TC"}, {f.mother, "ANAADI", "ANAADI"},    {f.father, "BABAADI", "BABAADI"},
        {f.homeCity, "ILI", "EVILI"},     {f.homeDistrict, "EVILCE", "EVILCE"}, {f.workCity, "ISIL", "ISIL"},
        {f.workDistrict, "ISILCE", "ISILCE"},
    };
    for (const auto &r : ranges) {
        if (!r.range.filled())
            continue;
        // For the name pair this gives "ADI BETWEEN :ADI_1 AND :ADI_2". The comparison is on text:
        // from "Ali" to "Can" takes in "Can" but not "Canan", which sorts after it.
        const QString p = QString::fromLatin1(r.param);
        where << QStringLiteral("%1 BETWEEN :%2_1 AND :%2_2").arg(QString::fromLatin1(r.column), p);
        q.parameters.insert(p + QStringLiteral("_1"), r.range.from.trimmed());
        q.parameters.insert(p + QStringLiteral("_2"), r.range.to.trimmed());
    }
    // The class label is compared as chosen from the tree: exact, unless the user typed wildcards.
    if (!f.classLabel.trimmed().isEmpty()) {
        where << QStringLiteral("GRUBU LIKE :GRUBU");
        // Tested trimmed but bound as it stands, unlike the other values, so blanks inside the
        // chosen label still match the card.
        q.parameters.insert(QStringLiteral("GRUBU"), f.classLabel);
    }
    if (!f.group.trimmed().isEmpty()) {
        where << QStringLiteral("OZEL_KODU3 = :GRUP");
        q.parameters.insert(QStringLiteral("GRUP"), f.group.trimmed());
    }
    if (!f.driver.trimmed().isEmpty()) {
        where << QStringLiteral("EVEMAIL LIKE :SOFOR");
        q.parameters.insert(QStringLiteral("SOFOR"), f.driver.trimmed());
    }

    // Indexed by ListFilters::order: 2 sorts by SOYADI, 5 by class and then number. An index
    // outside the array, such as -1, leaves the order empty and the select gets no ORDER BY.
    static const char *const orders[] = {"CARIKODU", "ADI", "SOYADI", "GRUBU", "UNVANI", "GRUBU, CARIKODU"};
    QString order;
    if (reportMode == BloodGroupMode)
        order = QStringLiteral("KABULSAYI, CARIKODU");
    else if (f.order >= 0 && f.order < int(std::size(orders)))
        order = QString::fromLatin1(orders[f.order]);

    // The list of conditions is never empty, since the state filter adds one in both of its
    // branches; WHERE can therefore stand unconditionally.
    q.sql = QString::fromLatin1(Columns) + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        q.sql += QStringLiteral(" ORDER BY ") + order;
    return q;
}

// Seven students give three rows: two full ones and a last one with a single label.
reports::Dataset labelRows(const reports::Dataset &students)
{
    constexpr int PerRow = 3;
    QStringList columns;
    for (int i = 1; i <= PerRow; ++i)
        columns << QStringLiteral("AD%1").arg(i) << QStringLiteral("ADRES%1").arg(i) << QStringLiteral("ILCEIL%1").arg(i);
    const int name = students.columnIndex(QStringLiteral("ADI"));
    const int surname = students.columnIndex(QStringLiteral("SOYADI"));
    const int address = students.columnIndex(QStringLiteral("EVADRESI"));
    const int district = students.columnIndex(QStringLiteral("EVILCE"));
    const int city = students.columnIndex(QStringLiteral("EVIL"));
    // Trimming after the join removes the blank left over when one of the two parts is empty.
    auto joined = [&](int r, int a, int b) {
        return QStringList{students.value(r, a).toString(), students.value(r, b).toString()}.join(QLatin1Char(' ')).trimmed();
    };
    QList<QVariantList> rows;
    for (int r = 0; r < students.rowCount(); ++r) {
        // Every third student opens a new row, filled with empty strings so that unused labels at
        // the end print blank.
        if (r % PerRow == 0)
            rows.append(QVariantList(columns.size(), QString()));
        QVariantList &row = rows.last();
        // First of the three cells of this student's label. For r = 4 it is (4 % 3) * 3 = 3, which
        // is AD2 in the second row.
        const int at = (r % PerRow) * 3;
        row[at] = joined(r, name, surname);
        row[at + 1] = students.value(r, address).toString();
        row[at + 2] = joined(r, district, city);
    }
    return reports::Dataset(columns, rows);
}

StudentListsLogic::StudentListsLogic(db::Connection &conn, session::Session &s, session::Settings &settings,
                                     session::Prompt &prompt)
    : m_conn(conn), m_session(s), m_settings(settings), m_prompt(prompt),
      m_mode(isListMode(s.ReportMode) ? s.ReportMode : 6)
{
}

QStringList StudentListsLogic::distinctValues(const QString &column) { return ledger::studentColumnValues(m_conn, column); }

QStringList StudentListsLogic::numbers() { return distinctValues(QStringLiteral("CARIKODU")); }
QStringList StudentListsLogic::names() { return distinctValues(QStringLiteral("ADI")); }
QStringList StudentListsLogic::surnames() { return distinctValues(QStringLiteral("SOYADI")); }

QList<ClassNode> StudentListsLogic::classTree()
{
    QList<ClassNode> nodes;
    db::Query q(m_conn, QStringLiteral("SELECT TANIMNO, TANIM, ACIKLAMA, KOD FROM TANIMLAR ORDER BY SIRANO"));
    q.exec();
    while (q.next())
        nodes.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return nodes;
}

QStringList StudentListsLogic::groups()
{
    QStringList out;
    db::Query q(m_conn, QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
    q.exec();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The filters go out under their captions and are turned back into a ListFilters by the catalogue
// entry, so this screen and other users of the catalogue take the same path to the report.
std::optional<reports::Report> StudentListsLogic::makeReport(const ListFilters &filters)
{
    registerReports();  // a no-op once the program registered its reports
    // Settings and session are read at each run, so a school or data folder changed since the
    // dialog opened is used.
    const reports::BuildContext context{m_conn, m_settings.dataFolder(), m_session.ActiveSchoolCode, m_session.UserLogin,
                                        QDateTime::currentDateTime()};
    reports::BuildResult built = reports::buildReport(templateName(m_mode), context, catalogueFilters(m_mode, filters));
    if (built.status != reports::BuildResult::Status::Ready) {
        m_prompt.error(built.message);
        return std::nullopt;
    }
    return std::move(built.report);
}

}  // namespace lists
