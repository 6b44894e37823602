/*
 * Carries the panel's search between its three forms: struct, catalogue filters and the select
 * that fills the list. Two tables pair a caption with a member of the search, and the filter
 * declaration, the writer and the reader all walk them, so a field added to a table reaches all
 * three. Drop-downs travel as item indexes, texts as they are. The logic keeps the search and
 * order of its last successful list, and the reports are built from those.
 */
#include "browser.h"

#include "ledger/money.h"
#include "ledger/paymenttypes.h"

namespace accrual::browser {

namespace {

// Puts the empty item at index 0, which the index conversions below rely on: 0 means no condition,
// and the real items count from 1.
QStringList withEmpty(QStringList items)
{
    items.prepend(QString());
    return items;
}

const QString DateCaption = QStringLiteral("İşlem Tarihi");
const QString NumberCaption = QStringLiteral("Öğrenci No");
const QString SortCaption = QStringLiteral("Sırala");

// The text fields of the panel by caption, with where each lands in the search.
struct TextField {
    // UTF-8 text, decoded with fromUtf8 at every use; the decoded caption is the key under which
    // the filter is written and read back.
    const char *caption;
    QString ledger::StatementSearch::*member;
};
// Class, group and payment type are drop-downs on the screen, but their items come from the
// database, so they travel here as text and not as an index into a fixed list.
const TextField TextFields[] = {
    {"Sor. Öğretmen", &ledger::StatementSearch::teacher}, {"Adı", &ledger::StatementSearch::name},
    {"Soyadı", &ledger::StatementSearch::surname},        {"Sınıfı", &ledger::StatementSearch::className},
    {"Grubu", &ledger::StatementSearch::group},           {"Kullanıcı", &ledger::StatementSearch::user},
    {"Ödeme Türü", &ledger::StatementSearch::typeName},
};
struct ChoiceField {
    const char *caption;
    QString ledger::StatementSearch::*member;
    // A function and not a stored list: kinds() then reads the ledger's constants when called, not
    // while this table is being initialised.
    QStringList (*items)();
};
const ChoiceField ChoiceFields[] = {
    {"Ay", &ledger::StatementSearch::month, months},
    {"Ödeme Tipi", &ledger::StatementSearch::method, paymentMethods},
    {"Birimi", &ledger::StatementSearch::currency, currencies},
    {"İşlem", &ledger::StatementSearch::state, states},
    {"İşlem Türü", &ledger::StatementSearch::kind, kinds},
};

}  // namespace

QString browserScreen() { return QStringLiteral("Borç Ödenen Tahakkuk Ekranı"); }

QStringList months()
{
    return withEmpty({QStringLiteral("Ocak"), QStringLiteral("Şubat"), QStringLiteral("Mart"), QStringLiteral("Nisan"),
                      QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"),
                      QStringLiteral("Ağustos"), QStringLiteral("Eylül"), QStringLiteral("Ekim"), QStringLiteral("Kasım"),
                      QStringLiteral("Aralık")});
}

QStringList paymentMethods()
{
    return withEmpty({QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"), QStringLiteral("Banka"),
                      QStringLiteral("Teminat")});
}

QStringList currencies()
{
    return withEmpty({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")});
}

QStringList states() { return withEmpty({QStringLiteral("NORMAL"), QStringLiteral("AYRILDI")}); }

QStringList kinds() { return withEmpty({ledger::DebitKind, ledger::PaymentKind, ledger::InterestKind}); }

QStringList sortCaptions()
{
    return withEmpty({QStringLiteral("Öğrenci Numarasına Göre Sırala"), QStringLiteral("İşlem Tarihine Göre Sırala"),
                      QStringLiteral("Kullanıcı Adına Göre Sırala")});
}

QStringList schoolTypes()
{
    return withEmpty({QStringLiteral("Tam Gün"), QStringLiteral("Yarım Gün (Sabah)"), QStringLiteral("Yarım Gün (Öğle)")});
}

// The cases follow the order of sortCaptions(), so a caption inserted there moves them. Index 0,
// or one out of range, gives Written.
ledger::StatementSort sortOf(int index)
{
    switch (index) {
    case 1:
        return ledger::StatementSort::ByStudent;
    case 2:
        return ledger::StatementSort::ByDate;
    case 3:
        return ledger::StatementSort::ByUser;
    default:
        return ledger::StatementSort::Written;
    }
}

// Inverse of sortOf for the three orders that have an item. Statement has none and shares 0 with
// Written, so after a trip through the filters it comes back as Written.
int sortIndexOf(ledger::StatementSort sort)
{
    switch (sort) {
    case ledger::StatementSort::ByStudent:
        return 1;
    case ledger::StatementSort::ByDate:
        return 2;
    case ledger::StatementSort::ByUser:
        return 3;
    case ledger::StatementSort::Written:
    case ledger::StatementSort::Statement:
        break;
    }
    return 0;
}

QString reportName(BrowserReport report)
{
    switch (report) {
    case BrowserReport::List:
        return QStringLiteral("tahakkuk_ekrani_tahakkuk_listesi");
    case BrowserReport::English:
        return QStringLiteral("tahakkuk_ekrani_tahakkuk_listesi_ingilizce");
    case BrowserReport::ByUser:
        return QStringLiteral("tahakkuk_ekrani_kullanici_listesi");
    }
    return {};
}

QString reportTitle(BrowserReport report)
{
    return report == BrowserReport::English ? QStringLiteral("LIST OF OWED-PAID MONIES")
                                            : QStringLiteral("BORÇ ÖDENEN TAHAKKUK LİSTESİ");
}

QList<reports::FilterSpec> browserFilters()
{
    QList<reports::FilterSpec> out{{DateCaption, reports::FilterSpec::Type::Date, true, {}},
                                   {NumberCaption, reports::FilterSpec::Type::Number, false, {}}};
    for (const TextField &t : TextFields)
        out.append({QString::fromUtf8(t.caption), reports::FilterSpec::Type::Text, false, {}});
    for (const ChoiceField &c : ChoiceFields)
        out.append({QString::fromUtf8(c.caption), reports::FilterSpec::Type::Choice, false, c.items()});
    out.append({SortCaption, reports::FilterSpec::Type::Choice, false, sortCaptions()});
    return out;
}

reports::Filters catalogueFilters(const ledger::StatementSearch &s, ledger::StatementSort sort)
{
    reports::Filters f;
    f.setRange(DateCaption, s.from, s.to);
    f.set(NumberCaption, s.studentNo);
    for (const TextField &t : TextFields)
        f.set(QString::fromUtf8(t.caption), s.*(t.member));
    // indexOf gives -1 for a value that is not among the items, and max turns that into 0, the
    // empty item. "Mart" is stored as 3; an unknown month is stored as 0 and sets no condition.
    for (const ChoiceField &c : ChoiceFields)
        f.set(QString::fromUtf8(c.caption), std::max<int>(0, c.items().indexOf(s.*(c.member))));
    f.set(SortCaption, sortIndexOf(sort));
    return f;
}

ledger::StatementSearch searchOf(const reports::Filters &f)
{
    ledger::StatementSearch s;
    s.from = f.dateFrom(DateCaption);
    s.to = f.dateTo(DateCaption);
    s.studentNo = f.text(NumberCaption);
    for (const TextField &t : TextFields)
        s.*(t.member) = f.text(QString::fromUtf8(t.caption));
    // value() returns an empty string for an index outside the list, so a bad index means no
    // condition instead of an invalid access. Index 3 of the months gives "Mart" back.
    for (const ChoiceField &c : ChoiceFields)
        s.*(c.member) = c.items().value(f.choice(QString::fromUtf8(c.caption)));
    return s;
}

ledger::StatementSort sortOf(const reports::Filters &f) { return sortOf(f.choice(SortCaption)); }

StatementBrowserLogic::StatementBrowserLogic(db::Connection &conn, session::Prompt &prompt)
    : SearchListLogic(conn, prompt, {QStringLiteral("BORC"), QStringLiteral("ODENEN"), QStringLiteral("FAIZ"), QStringLiteral("TUTAR")})
{
}


// Has to run before the dialog is constructed, because the dialog fills its class, group and type
// drop-downs from these lists in its constructor.
void StatementBrowserLogic::open()
{
    m_classes = ledger::classNames(m_conn);
    m_groups = ledger::groupNames(m_conn);
    m_types = ledger::paymentTypeNames(m_conn);
    list({}, ledger::StatementSort::ByStudent);
}

bool StatementBrowserLogic::filter(const ledger::StatementSearch &search, ledger::StatementSort sort)
{
    return list(search, sort);
}

bool StatementBrowserLogic::showAll(std::optional<ledger::StatementSort> sort)
{
    // A missing order and Written both become ByStudent here, whereas filter() runs Written as it
    // is given.
    const ledger::StatementSort order = sort && *sort != ledger::StatementSort::Written ? *sort : ledger::StatementSort::ByStudent;
    return list({}, order);
}

// Hides the base class's list, hence the qualified call inside.
bool StatementBrowserLogic::list(const ledger::StatementSearch &search, ledger::StatementSort sort)
{
    QString error;
    if (!SearchListLogic::list(ledger::statementSearch(search, sort, &error), error))
        return false;
    // Stored only once the list has succeeded. After a failure the old rows stay, and
    // listedFilters() must go on describing those rows.
    m_search = search;
    m_sort = sort;
    return true;
}

}  // namespace accrual::browser
