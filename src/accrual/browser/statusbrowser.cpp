/*
 * Turns the fields of the status screen and the yearly book into searches, for the grid and for
 * the printed lists. For the grid, StatusBrowserLogic::filter() fills a StatusSearch and lists it.
 * The printed way goes through report filters: catalogueFilters() and yearlyCatalogueFilters()
 * write the fields under their captions, and reportSelect() and yearlySelect() read them back into
 * a search. Drop-downs travel as positions in the lists defined here, with 0 for nothing chosen,
 * so writer, reader and list must agree on captions and on order.
 */
#include "statusbrowser.h"

#include "ledger/money.h"
#include "ledger/rules.h"
#include "session/prompt.h"
#include "shell/format.h"

namespace accrual::browser {

namespace {

// The empty item takes position 0, which moves each real one up by one: in statusStates() NORMAL
// is 1 and AYRILDI is 2.
QStringList withEmpty(QStringList items)
{
    items.prepend(QString());
    return items;
}

// These captions are the keys of the report filters; a filter written under one text and read
// under another would be lost, so both sides use the constant.
const QString NumberCaption = QStringLiteral("Öğrenci No");
const QString StateCaption = QStringLiteral("İşlem");
const QString PriceCaption = QStringLiteral("Fiyat");
const QString CurrencyCaption = QStringLiteral("Birimi");
const QString SchoolTypeCaption = QStringLiteral("Okul Şekli");
const QString SortCaption = QStringLiteral("Sırala");
const QString DebtorsCaption = QStringLiteral("Borcu Olan Öğrencileri Listele");
const QString YearlyTeacherCaption = QStringLiteral("Sorumlu Öğr.");
const QString YearlyClassCaption = QStringLiteral("Tipi");
const QString YearlyStateLikeCaption = QStringLiteral("Durum");

// A box as a catalogue filter: not ticked or ticked.
QStringList tickChoices() { return {QStringLiteral("Hayır"), QStringLiteral("Evet")}; }

// The text fields both screens share, by caption, in StatusFields.
struct TextField {
    const char *caption;
    QString StatusFields::*member;
};
// Pairs a caption with the member it fills, so that describing, writing and reading the filters
// walk one table and stay in step.
const TextField TextFields[] = {
    {"Sor. Öğretmen", &StatusFields::teacher}, {"Adı", &StatusFields::name},
    {"Soyadı", &StatusFields::surname},        {"Sınıfı", &StatusFields::className},
    {"Grubu", &StatusFields::group},
};

QStringList schoolTypes()
{
    return withEmpty({QStringLiteral("Tam Gün"), QStringLiteral("Yarım Gün (Sabah)"), QStringLiteral("Yarım Gün (Öğle)")});
}

// The order of "Sırala" item `index`: the status screen's "Filtrele", the yearly book and the
// warned list sort by one column, the other printed lists put the class after the number.
ledger::StatusSort sortOf(int index, bool numberThenClass)
{
    // The cases are positions in the sort captions, counted from the empty item at 0. That item,
    // and a position outside the list, gives Stored.
    switch (index) {
    case 1:
        return numberThenClass ? ledger::StatusSort::ByNumberAndClass : ledger::StatusSort::ByNumber;
    case 2:
        return ledger::StatusSort::ByName;
    case 3:
        return ledger::StatusSort::BySurname;
    case 4:
        return ledger::StatusSort::ByTeacher;
    case 5:
        return ledger::StatusSort::ByClass;
    default:
        return ledger::StatusSort::Stored;
    }
}

// Tells which optional filters a list has. statusFilters(), catalogueFilters() and reportSelect()
// all ask here, so a filter that is not offered is neither written nor read; captions not named
// here belong to every list.
bool uses(StatusReport report, const QString &caption)
{
    if (caption == PriceCaption)
        return report != StatusReport::English && report != StatusReport::Debtors;
    if (caption == SchoolTypeCaption)
        return report == StatusReport::List;
    if (caption == DebtorsCaption)
        return report == StatusReport::List || report == StatusReport::English;
    return true;
}

}  // namespace

QString statusScreen() { return QStringLiteral("Borç Ödenen Durum Ekranı"); }
QString yearlyScreen() { return QStringLiteral("Yıllık Bilanço"); }

QStringList priceOperators() { return withEmpty({QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">")}); }

QStringList statusCurrencies()
{
    return withEmpty({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GDP")});
}

QStringList statusStates() { return withEmpty({QStringLiteral("NORMAL"), QStringLiteral("AYRILDI")}); }

QStringList statusSortCaptions()
{
    return withEmpty({QStringLiteral("Öğrenci Numarasına Göre Sırala"), QStringLiteral("Adına Göre Sırala"),
                      QStringLiteral("Soyadına Göre Sırala"), QStringLiteral("Sor. Öğretmenine Göre Sırala"),
                      QStringLiteral("Kat Sınıfına Göre Listele")});
}

QStringList yearlyStates() { return withEmpty({QStringLiteral("Normal"), QStringLiteral("Ayrıldı")}); }

QStringList yearlySortCaptions()
{
    return withEmpty({QStringLiteral("Öğrenci Numarasına Göre Sırala"), QStringLiteral("Adına Göre Sırala"),
                      QStringLiteral("Soyadına Göre Sırala"), QStringLiteral("Okuluna Göre Sırala"),
                      QStringLiteral("Odasına Göre Sırala")});
}

// Splits ">1.250,50" into the operator > and the amount 1250.50. There are three results: true
// with a condition, true without one when there is no amount, and false with the reason in error,
// which may be null. An amount without an operator is refused rather than taken as equal.
bool readPrice(const QString &text, std::optional<ledger::PriceCondition> &price, QString *error)
{
    price.reset();
    QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    ledger::PriceCondition c;
    const QChar op = t.at(0);
    if (op == QLatin1Char('=') || op == QLatin1Char('<') || op == QLatin1Char('>')) {
        c.op = op == QLatin1Char('<') ? ledger::PriceCondition::Op::Less
               : op == QLatin1Char('>') ? ledger::PriceCondition::Op::Greater
                                        : ledger::PriceCondition::Op::Equal;
        t = t.mid(1).trimmed();
        if (t.isEmpty())
            return true;  // an operator alone: no amount, no condition
    } else {
        if (error)
            *error = QStringLiteral("Fiyat ile karşılaştırmak için önce =, < veya > seçiniz.");
        return false;
    }
    if (!shell::parseMoney(t, c.amount)) {
        if (error)
            *error = QStringLiteral("Fiyat bir tutar olmalıdır (örneğin 1.250,50): \"%1\"").arg(t);
        return false;
    }
    // Stored only after the amount was read; on each earlier return price stays empty.
    price = c;
    return true;
}

QString reportName(StatusReport report)
{
    // Without a default case a compiler can warn when a new StatusReport has no name here; a value
    // outside the enum gives an empty text.
    switch (report) {
    case StatusReport::List:
        return QStringLiteral("durum_ekrani_durum_listesi");
    case StatusReport::English:
        return QStringLiteral("durum_ekrani_durum_listesi_ingilizce");
    case StatusReport::Debtors:
        return QStringLiteral("durum_ekrani_borclu_listesi");
    case StatusReport::Enforcement:
        return QStringLiteral("durum_ekrani_icra_listesi");
    case StatusReport::Sued:
        return QStringLiteral("durum_ekrani_dava_listesi");
    case StatusReport::Warned:
        return QStringLiteral("durum_ekrani_ihtar_listesi");
    }
    return {};
}

QString reportTitle(StatusReport report)
{
    switch (report) {
    case StatusReport::List:
        return QStringLiteral("BORÇ ÖDENEN DURUM LİSTESİ");
    case StatusReport::English:
        return QStringLiteral("OWED AND PAİD ACCOUNTS LİST");
    case StatusReport::Debtors:
        return QStringLiteral("BORCU OLAN ÖĞRENCİLERİN LİSTESİ");
    case StatusReport::Enforcement:
        return QStringLiteral("İCRAYA VERİLEN ÖĞRENCİLERİN LİSTESİ");
    case StatusReport::Sued:
        return QStringLiteral("DAVA EDİLEN ÖĞRENCİLERİN LİSTESİ");
    case StatusReport::Warned:
        return QStringLiteral("İHTAR EDİLEN ÖĞRENCİLERİN LİSTESİ");
    }
    return {};
}

// Ticks the box that belongs to a list's own condition. The two general lists have none and leave
// the fields as they are, and boxes already ticked are not cleared.
void tickFor(StatusReport report, StatusFields &fields)
{
    switch (report) {
    case StatusReport::Debtors:
        fields.debtors = true;
        break;
    case StatusReport::Enforcement:
        fields.enforcement = true;
        break;
    case StatusReport::Sued:
        fields.sued = true;
        break;
    case StatusReport::Warned:
        fields.warned = true;
        break;
    case StatusReport::List:
    case StatusReport::English:
        break;
    }
}

// The position of a choice counts within the items given here, so they have to be the same lists
// that catalogueFilters() and reportSelect() use.
QList<reports::FilterSpec> statusFilters(StatusReport report)
{
    QList<reports::FilterSpec> out{{NumberCaption, reports::FilterSpec::Type::Number, false, {}}};
    for (const TextField &t : TextFields)
        out.append({QString::fromUtf8(t.caption), reports::FilterSpec::Type::Text, false, {}});
    out.append({StateCaption, reports::FilterSpec::Type::Choice, false, statusStates()});
    if (uses(report, PriceCaption))
        out.append({PriceCaption, reports::FilterSpec::Type::Text, false, {}});
    if (uses(report, SchoolTypeCaption))
        out.append({SchoolTypeCaption, reports::FilterSpec::Type::Choice, false, schoolTypes()});
    if (uses(report, DebtorsCaption))
        out.append({DebtorsCaption, reports::FilterSpec::Type::Choice, false, tickChoices()});
    out.append({SortCaption, reports::FilterSpec::Type::Choice, false, statusSortCaptions()});
    return out;
}

// Writes the panel's fields as filters. "AYRILDI" becomes position 2; a text that is not among a
// drop-down's items has indexOf() -1, which is raised to 0, the empty item, and so sets no
// condition.
reports::Filters catalogueFilters(StatusReport report, const StatusFields &f)
{
    reports::Filters out;
    out.set(NumberCaption, f.studentNo);
    for (const TextField &t : TextFields)
        out.set(QString::fromUtf8(t.caption), f.*(t.member));
    out.set(StateCaption, std::max<int>(0, statusStates().indexOf(f.state)));
    if (uses(report, PriceCaption))
        out.set(PriceCaption, f.price);
    if (uses(report, SchoolTypeCaption))
        out.set(SchoolTypeCaption, std::max<int>(0, schoolTypes().indexOf(f.schoolType)));
    if (uses(report, DebtorsCaption))
        out.set(DebtorsCaption, f.debtors ? 1 : 0);
    out.set(SortCaption, f.sort);
    return out;
}

// A list's own condition comes from the report, not from a filter: the debtor list has no debtor
// filter and the three legal lists have no mark filter, so their conditions hold even when the
// filters are empty.
std::optional<ledger::StatementSelect> reportSelect(StatusReport report, const reports::Filters &filters, QString *error)
{
    ledger::StatusSearch s;
    s.studentNo = filters.text(NumberCaption);
    // Serves only as a place for the member pointers to write to; the values are copied into the
    // search below.
    StatusFields panel;
    for (const TextField &t : TextFields)
        panel.*(t.member) = filters.text(QString::fromUtf8(t.caption));
    s.teacher = panel.teacher;
    s.name = panel.name;
    s.surname = panel.surname;
    s.className = panel.className;
    s.group = panel.group;
    // The way back from position to text: 2 gives "AYRILDI", while 0 or a position outside the
    // list gives an empty text.
    s.state = statusStates().value(filters.choice(StateCaption));
    if (uses(report, PriceCaption) && !readPrice(filters.text(PriceCaption), s.price, error))
        return std::nullopt;
    if (uses(report, SchoolTypeCaption))
        s.schoolType = schoolTypes().value(filters.choice(SchoolTypeCaption));
    const bool debtors = uses(report, DebtorsCaption) && filters.choice(DebtorsCaption) == 1;
    switch (report) {
    case StatusReport::List:
    case StatusReport::English:
        if (debtors)
            s.balanceAbove = 0;
        break;
    case StatusReport::Debtors:
        s.balanceAbove = 1;
        break;
    case StatusReport::Enforcement:
        s.mark = ledger::LegalMark::Enforcement;
        break;
    case StatusReport::Sued:
        s.mark = ledger::LegalMark::Sued;
        break;
    case StatusReport::Warned:
        s.mark = ledger::LegalMark::Warned;
        break;
    }
    // For position 1 the warned list sorts by number alone and the other five by number and class;
    // the remaining positions mean the same for all six.
    return ledger::statusSearch(s, sortOf(filters.choice(SortCaption), report != StatusReport::Warned), error);
}

QString yearlyReportName() { return QStringLiteral("yillik_bilanco_durum_defteri"); }
QString yearlyReportTitle() { return QStringLiteral("BORÇ  ÖDENEN YILLIK DURUM LİSTESİ"); }

// "Durum" and "İşlem" offer the same items but end in different members of the search, stateLike
// and state.
QList<reports::FilterSpec> yearlyFilters()
{
    return {{NumberCaption, reports::FilterSpec::Type::Number, false, {}},
            {YearlyTeacherCaption, reports::FilterSpec::Type::Text, false, {}},
            {QStringLiteral("Adı"), reports::FilterSpec::Type::Text, false, {}},
            {QStringLiteral("Soyadı"), reports::FilterSpec::Type::Text, false, {}},
            {YearlyClassCaption, reports::FilterSpec::Type::Text, false, {}},
            {YearlyStateLikeCaption, reports::FilterSpec::Type::Choice, false, yearlyStates()},
            {StateCaption, reports::FilterSpec::Type::Choice, false, yearlyStates()},
            {PriceCaption, reports::FilterSpec::Type::Text, false, {}},
            {SortCaption, reports::FilterSpec::Type::Choice, false, yearlySortCaptions()}};
}

reports::Filters yearlyCatalogueFilters(const YearlyFields &f)
{
    reports::Filters out;
    out.set(NumberCaption, f.studentNo);
    out.set(YearlyTeacherCaption, f.teacher);
    out.set(QStringLiteral("Adı"), f.name);
    out.set(QStringLiteral("Soyadı"), f.surname);
    out.set(YearlyClassCaption, f.className);
    out.set(YearlyStateLikeCaption, std::max<int>(0, yearlyStates().indexOf(f.stateLike)));
    out.set(StateCaption, std::max<int>(0, yearlyStates().indexOf(f.state)));
    out.set(PriceCaption, f.price);
    out.set(SortCaption, f.sort);
    return out;
}

std::optional<ledger::StatementSelect> yearlySelect(const reports::Filters &filters, QString *error)
{
    ledger::StatusSearch s;
    s.studentNo = filters.text(NumberCaption);
    s.teacher = filters.text(YearlyTeacherCaption);
    s.name = filters.text(QStringLiteral("Adı"));
    s.surname = filters.text(QStringLiteral("Soyadı"));
    s.className = filters.text(YearlyClassCaption);
    // The drop-downs say "Normal" and "Ayrıldı"; the cards store the states in capitals, which the
    // Turkish collation tells apart, so the items stand for the stored values.
    const QStringList stored{QString(), ledger::EnrolledState, ledger::WithdrawnState};
    // The stored values have to keep the order of yearlyStates(): position 2, "Ayrıldı", gives
    // WithdrawnState, and position 0 the empty text.
    s.stateLike = stored.value(filters.choice(YearlyStateLikeCaption));
    s.state = stored.value(filters.choice(StateCaption));
    if (!readPrice(filters.text(PriceCaption), s.price, error))
        return std::nullopt;
    return ledger::statusSearch(s, sortOf(filters.choice(SortCaption), false), error);
}

StatusBrowserLogic::StatusBrowserLogic(db::Connection &conn, session::Prompt &prompt)
    : SearchListLogic(conn, prompt, {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("FAIZ"), QStringLiteral("TOPLAM")})
{
}

// registerScreens() calls this before it builds the dialog, so the class and group names are read
// and the first rows listed by then.
void StatusBrowserLogic::open()
{
    m_classes = ledger::classTreeNames(m_conn);
    m_groups = ledger::groupNames(m_conn);
    showAll();
}

// Lists what the panel's fields ask for. A price that cannot be read is told here, and a select
// that is missing or refused is told by the base list(). Either way false means the former rows
// are still the listed ones.
bool StatusBrowserLogic::filter(const StatusFields &f)
{
    ledger::StatusSearch s;
    s.studentNo = f.studentNo;
    s.teacher = f.teacher;
    s.name = f.name;
    s.surname = f.surname;
    s.className = f.className;
    s.group = f.group;
    s.state = f.state;
    s.currency = f.currency;
    QString error;
    if (!readPrice(f.price, s.price, &error)) {
        m_prompt.message(error);
        return false;
    }
    if (f.debtors)
        s.balanceAbove = 1;
    return list(s, sortOf(f.sort, false));
}

// Searches with no field set; the order is by number whatever the panel's sort says.
bool StatusBrowserLogic::showAll() { return list({}, ledger::StatusSort::ByNumber); }

bool StatusBrowserLogic::list(const ledger::StatusSearch &search, ledger::StatusSort sort)
{
    QString error;
    // error is bound by reference, so the text statusSearch() writes reaches the base list()
    // whichever argument is evaluated first. The base has to be named because this class's own
    // list() hides it.
    return SearchListLogic::list(ledger::statusSearch(search, sort, &error), error);
}

// The yearly dialog takes no logic object, so its class names and students are read together here
// before it is built.
YearlyPickers readYearlyPickers(db::Connection &conn) { return {ledger::classNames(conn), ledger::searchStudents(conn)}; }

}  // namespace accrual::browser
