/*
 * Builds three search windows on SearchScreen, whose fields are added under a caption and read
 * back by that same caption. On the two list screens a button gathers the fields, has the logic
 * run the query through relist, and the rows are shown with their sums. Printing goes through the
 * report catalogue: the accrual screen prints the search its rows came from, the status screen
 * prints what its fields hold at that moment. The yearly book has no list and goes from its fields
 * straight to the preview.
 */
#include "browserview.h"

#include "db/dberror.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "shell/chunkedquery.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace accrual::browser {

namespace {

using Column = shell::RecordListModel::Column;
using Kind = shell::RecordListModel::Kind;

const QString Filter = QStringLiteral("Filtrele");
const QString All = QStringLiteral("Hepsi");
const QString Reports = QStringLiteral("Raporlar");
const QString Exit = QStringLiteral("Çıkış");
// Shared by the code that adds these fields and the code that reads them; the two must use the
// same text, as the caption is how a field is found.
const QString NumberCaption = QStringLiteral("Öğrenci No");
const QString TeacherCaption = QStringLiteral("Sor. Öğretmen");

const reports::NothingToPrint nothingListed{QStringLiteral("Listede yazdırılacak kayıt yok."), false};

// The last column is hidden by its position in showListed(), so a new column goes before ISLEM or
// the wrong one disappears.
QList<Column> statementColumns()
{
    return {{QStringLiteral("AY"), QStringLiteral("Ay")},
            {QStringLiteral("CARIKODU"), QStringLiteral("Öğrenci No")},
            {QStringLiteral("ADI"), QStringLiteral("Adı")},
            {QStringLiteral("SOYADI"), QStringLiteral("Soyadı")},
            {QStringLiteral("UNVANI"), QStringLiteral("Sorumlu Öğretmen")},
            {QStringLiteral("GRUBU"), QStringLiteral("Sınıf")},
            {QStringLiteral("OZEL_KODU3"), QStringLiteral("Grubu")},
            {QStringLiteral("ISLEMTUR"), QStringLiteral("İşlem Türü")},
            {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), Kind::Date},
            {QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı")},
            {QStringLiteral("ISLEMADI"), QStringLiteral("Ödeme Tipi")},
            {QStringLiteral("BORC"), QStringLiteral("Borç"), Kind::Money},
            {QStringLiteral("ODENEN"), QStringLiteral("Ödenen"), Kind::Money},
            {QStringLiteral("FAIZ"), QStringLiteral("Faiz"), Kind::Money},
            {QStringLiteral("PARABIRIMI"), QStringLiteral("Birimi")},
            {QStringLiteral("ISLEM"), QStringLiteral("İşlem")}};
}

// The headings differ from the field names in places: ALACAK is shown as "Ödenen" and TOPLAM as
// "Kalan".
QList<Column> statusColumns()
{
    return {{QStringLiteral("ISLEM"), QStringLiteral("İşlem")},
            {QStringLiteral("CARIKODU"), QStringLiteral("Öğrenci No")},
            {QStringLiteral("ADI"), QStringLiteral("Adı")},
            {QStringLiteral("SOYADI"), QStringLiteral("Soyadı")},
            {QStringLiteral("UNVANI"), QStringLiteral("Sor. Öğretmen")},
            {QStringLiteral("OZEL_KODU3"), QStringLiteral("Grubu")},
            {QStringLiteral("NOT1"), QStringLiteral("Okul Şekli")},
            {QStringLiteral("BORC"), QStringLiteral("Borç"), Kind::Money},
            {QStringLiteral("ALACAK"), QStringLiteral("Ödenen"), Kind::Money},
            {QStringLiteral("FAIZ"), QStringLiteral("Faiz"), Kind::Money},
            {QStringLiteral("TOPLAM"), QStringLiteral("Kalan"), Kind::Money},
            {QStringLiteral("BIRIM"), QStringLiteral("Para Birimi")}};
}

// The position in this list is cast straight to StatusReport by the menu, so the captions must
// stay in the order of that enum's values; a swap would print another list than the one chosen.
QStringList statusReportCaptions()
{
    return {QStringLiteral("Borç Ödenen Durum Listesi"),        QStringLiteral("Borç Ödenen Durum Listesi (İngilizce)"),
            QStringLiteral("Borcu Olan Öğrencilerin Listesi"),  QStringLiteral("İcraya Verilen Öğrencilerin Listesi"),
            QStringLiteral("Dava Edilen Öğrencilerin Listesi"), QStringLiteral("İhtar Edilen Öğrencilerin Listesi")};
}

}  // namespace

// --- Borç Ödenen Tahakkuk Ekranı ----------------------------------------------------------

StatementBrowserDialog::StatementBrowserDialog(shell::ScreenContext &context, StatementBrowserLogic &logic)
    : SearchScreen(context, browserScreen(), true), m_logic(logic)
{
    setObjectName(QStringLiteral("frmtahakkukekrani"));
    addDateRange(QStringLiteral("İşlem Tarihi"), m_from, m_to);
    // The students are asked of the logic when the picker needs them, through a reference, so the
    // logic must outlive the dialog. The teacher and class fields are named by caption here and
    // added only below.
    addStudentPicker(NumberCaption, [&logic] { return logic.students(); }, TeacherCaption, QStringLiteral("Sınıfı"));
    addText(TeacherCaption);
    addText(QStringLiteral("Adı"));
    addText(QStringLiteral("Soyadı"));
    addChoice(QStringLiteral("Ay"), months());
    // The names were read by the logic's open(). The empty string in front makes the first item
    // mean no condition, as in the fixed lists.
    addChoice(QStringLiteral("Sınıfı"), QStringList{QString()} + logic.classNames());
    addChoice(QStringLiteral("Ödeme Tipi"), paymentMethods());
    addChoice(QStringLiteral("Grubu"), QStringList{QString()} + logic.groupNames());
    addText(QStringLiteral("Kullanıcı"), 100);
    addChoice(QStringLiteral("Birimi"), currencies());
    addChoice(QStringLiteral("İşlem"), states());
    addChoice(QStringLiteral("İşlem Türü"), kinds());
    addChoice(QStringLiteral("Ödeme Türü"), QStringList{QString()} + logic.typeNames());
    addChoice(QStringLiteral("Sırala"), sortCaptions());
    addChoice(QStringLiteral("Okul Şekli"), schoolTypes());

    // With no order chosen the rows come as the database gives them. "Hepsi" below passes the
    // missing choice on instead, and showAll() then lists by student.
    connect(addCommand(Filter), &QPushButton::clicked, this,
            [this] { relist([this] { return m_logic.filter(searchFields(), chosenSort().value_or(ledger::StatementSort::Written)); }); });
    connect(addCommand(All), &QPushButton::clicked, this, [this] { relist([this] { return m_logic.showAll(chosenSort()); }); });
    // The lambda below maps the menu's positions to reports: 0 is the list, 1 the English one, and
    // the remaining entry the list by user. Reordering the captions means changing it too.
    addMenuCommand(Reports,
                   {QStringLiteral("Tahakkuk Listesi"), QStringLiteral("Tahakkuk Listesi İngilizce"),
                    QStringLiteral("Kullanıcı Adına Göre Liste")},
                   [this](int i) { print(i == 0 ? BrowserReport::List : i == 1 ? BrowserReport::English : BrowserReport::ByUser); });
    connect(addCommand(Exit), &QPushButton::clicked, this, &QDialog::reject);
    // Shows the rows that the logic's open() has already listed, so the window does not start
    // empty.
    showListed();
    finish(QSize(1340, 720));
    m_from->setFocus();
}

// Gathers the conditions only; the order is read apart by chosenSort(), because the two buttons
// treat a missing order differently.
ledger::StatementSearch StatementBrowserDialog::searchFields() const
{
    ledger::StatementSearch s;
    s.from = m_from->value();
    s.to = m_to->value();
    s.studentNo = textOf(NumberCaption);
    s.teacher = textOf(TeacherCaption);
    s.name = textOf(QStringLiteral("Adı"));
    s.surname = textOf(QStringLiteral("Soyadı"));
    s.month = choiceOf(QStringLiteral("Ay"));
    s.className = choiceOf(QStringLiteral("Sınıfı"));
    s.method = choiceOf(QStringLiteral("Ödeme Tipi"));
    s.group = choiceOf(QStringLiteral("Grubu"));
    // A pattern is taken as typed: blanks may be part of it.
    s.user = text(QStringLiteral("Kullanıcı"))->text();
    s.currency = choiceOf(QStringLiteral("Birimi"));
    s.state = choiceOf(QStringLiteral("İşlem"));
    s.kind = choiceOf(QStringLiteral("İşlem Türü"));
    s.typeName = choiceOf(QStringLiteral("Ödeme Türü"));
    return s;
}

std::optional<ledger::StatementSort> StatementBrowserDialog::chosenSort() const
{
    const int index = choice(QStringLiteral("Sırala"))->currentIndex();
    // Index 0 is the empty item and -1 is the combo box without a current item; both mean that no
    // order was chosen. Returning no value, and not Written, lets each caller pick its own
    // default.
    if (index <= 0)
        return std::nullopt;
    return sortOf(index);
}

void StatementBrowserDialog::showListed()
{
    // Called even without rows, so that the grid follows the logic's state; the column and sum
    // steps below need rows and are skipped.
    showRows(m_logic.rows(), statementColumns());
    if (!m_logic.rows())
        return;
    // Sixteen columns give index 15, ISLEM. It is hidden after showRows because the view has to
    // have its columns before one of them can be hidden.
    const int hidden = static_cast<int>(statementColumns().size()) - 1;
    grid()->view()->setColumnHidden(hidden, true);
    // TUTAR has no column of its own in the grid, so its sum is paired with the PARABIRIMI column.
    showSumsLater([this] { return m_logic.sums(); }, {{QStringLiteral("TUTAR"), QStringLiteral("PARABIRIMI")}});
}

// Prints by the search behind the listed rows, not by the fields. If "Mart" was listed and "Nisan"
// is then picked without pressing "Filtrele", the report is still for "Mart".
void StatementBrowserDialog::print(BrowserReport report)
{
    // The preview finds the report by name, so the catalogue must hold it first; repeated calls
    // add nothing.
    registerReports();
    reports::previewCatalogueReport(m_context, reportName(report), m_logic.listedFilters(), nothingListed, this);
}

// --- Borç Ödenen Durum Ekranı ---------------------------------------------------------------

StatusBrowserDialog::StatusBrowserDialog(shell::ScreenContext &context, StatusBrowserLogic &logic)
    : SearchScreen(context, statusScreen(), true), m_logic(logic)
{
    setObjectName(QStringLiteral("frmdurumekrani"));
    // As on the accrual screen, the picker keeps a reference to the logic, which must outlive the
    // dialog.
    addStudentPicker(NumberCaption, [&logic] { return logic.students(); }, TeacherCaption, QStringLiteral("Sınıfı"));
    addText(TeacherCaption);
    addText(QStringLiteral("Adı"));
    addText(QStringLiteral("Soyadı"));
    addChoice(QStringLiteral("Sınıfı"), QStringList{QString()} + logic.classNames());
    addChoice(QStringLiteral("Grubu"), QStringList{QString()} + logic.groupNames());
    addChoice(QStringLiteral("İşlem"), statusStates());
    addPrice(QStringLiteral("Fiyat"), priceOperators());
    addChoice(QStringLiteral("Birimi"), statusCurrencies());
    addChoice(QStringLiteral("Okul Şekli"), schoolTypes());
    addChoice(QStringLiteral("Sırala"), statusSortCaptions());
    addCheck(QStringLiteral("Borcu Olan Öğrencileri Listele"));
    addCheck(QStringLiteral("İcraya Verilenleri Listele"));
    addCheck(QStringLiteral("Dava Edilenleri Listele"));
    addCheck(QStringLiteral("İhtar Edilenleri Listele"));
    addCheck(QStringLiteral("Alacaklı Olan Öğrencileri Listele"));

    // No order is passed separately: the chosen sort travels inside the fields. "Hepsi" reads no
    // fields at all.
    connect(addCommand(Filter), &QPushButton::clicked, this, [this] { relist([this] { return m_logic.filter(fields()); }); });
    connect(addCommand(All), &QPushButton::clicked, this, [this] { relist([this] { return m_logic.showAll(); }); });
    // The menu position is the report's enum value, which ties this cast to the order of
    // statusReportCaptions().
    addMenuCommand(Reports, statusReportCaptions(), [this](int i) { print(static_cast<StatusReport>(i)); });
    connect(addCommand(Exit), &QPushButton::clicked, this, &QDialog::reject);
    showListed();
    finish(QSize(1340, 720));
    text(NumberCaption)->setFocus();
}

// Used both for filtering and for printing, so a field read here takes part in the two alike.
StatusFields StatusBrowserDialog::fields() const
{
    StatusFields f;
    f.studentNo = textOf(NumberCaption);
    f.teacher = textOf(TeacherCaption);
    f.name = textOf(QStringLiteral("Adı"));
    f.surname = textOf(QStringLiteral("Soyadı"));
    f.className = choiceOf(QStringLiteral("Sınıfı"));
    f.group = choiceOf(QStringLiteral("Grubu"));
    f.state = choiceOf(QStringLiteral("İşlem"));
    f.price = priceText();
    f.currency = choiceOf(QStringLiteral("Birimi"));
    f.schoolType = choiceOf(QStringLiteral("Okul Şekli"));
    // Kept as the raw item index, where the accrual screen turns it into an order at once.
    f.sort = choice(QStringLiteral("Sırala"))->currentIndex();
    f.debtors = check(QStringLiteral("Borcu Olan Öğrencileri Listele"))->isChecked();
    f.enforcement = check(QStringLiteral("İcraya Verilenleri Listele"))->isChecked();
    f.sued = check(QStringLiteral("Dava Edilenleri Listele"))->isChecked();
    f.warned = check(QStringLiteral("İhtar Edilenleri Listele"))->isChecked();
    return f;
}

void StatusBrowserDialog::showListed()
{
    showRows(m_logic.rows(), statusColumns());
    // Without rows there is nothing to add up, so no sums are asked for.
    if (m_logic.rows())
        showSumsLater([this] { return m_logic.sums(); });
}

// Starts from the fields as they stand now, not from the rows listed, so a condition typed but not
// yet filtered by does affect the print.
void StatusBrowserDialog::print(StatusReport report)
{
    StatusFields f = fields();
    // Adjusts the ticks in the copy to suit the report; the four boxes are then set from it, so
    // that the panel shows the conditions the print was made with.
    tickFor(report, f);
    check(QStringLiteral("Borcu Olan Öğrencileri Listele"))->setChecked(f.debtors);
    check(QStringLiteral("İcraya Verilenleri Listele"))->setChecked(f.enforcement);
    check(QStringLiteral("Dava Edilenleri Listele"))->setChecked(f.sued);
    check(QStringLiteral("İhtar Edilenleri Listele"))->setChecked(f.warned);
    QString error;
    const reports::Filters filters = catalogueFilters(report, f);
    // The select is made here only to learn whether the fields can be read; the reason is told and
    // no preview opens. The catalogue's builder makes its own select from the same filters.
    if (!reportSelect(report, filters, &error)) {
        m_context.prompt.message(error);
        return;
    }
    registerReports();
    reports::previewCatalogueReport(m_context, reportName(report), filters, nothingListed, this);
}

// --- Yıllık Bilanço -------------------------------------------------------------------------

YearlyBookDialog::YearlyBookDialog(shell::ScreenContext &context, const YearlyPickers &pickers)
    : SearchScreen(context, yearlyScreen(), false)
{
    setObjectName(QStringLiteral("frmyillikbilanco"));
    // The list of students is copied into the lambda, so the picker does not depend on the
    // caller's pickers staying alive.
    addStudentPicker(NumberCaption, [students = pickers.students] { return students; }, QStringLiteral("Sorumlu Öğr."),
                     QStringLiteral("Tipi"));
    addText(QStringLiteral("Sorumlu Öğr."));
    addText(QStringLiteral("Adı"));
    addText(QStringLiteral("Soyadı"));
    addChoice(QStringLiteral("Tipi"), QStringList{QString()} + pickers.classes);
    // "Durum" and "İşlem" offer the same items but are separate conditions: fields() puts the
    // first in stateLike and the second in state.
    addChoice(QStringLiteral("Durum"), yearlyStates());
    addChoice(QStringLiteral("İşlem"), yearlyStates());
    addPrice(QStringLiteral("Fiyat"), priceOperators());
    addChoice(QStringLiteral("Sırala"), yearlySortCaptions());
    connect(addCommand(Filter), &QPushButton::clicked, this, [this] {
        // The fields are checked first, and print() runs only if they are accepted. The window
        // closes only when both succeed; otherwise it stays open with the entries kept, so they
        // can be corrected.
        if (fieldsAccepted() && print())
            accept();
    });
    connect(addCommand(QStringLiteral("Vazgeç")), &QPushButton::clicked, this, &QDialog::reject);
    finish(QSize(460, 420));
    text(NumberCaption)->setFocus();
}

// Gathers the panel for print(). The class comes from the drop-down captioned "Tipi", and the sort
// stays an item index.
YearlyFields YearlyBookDialog::fields() const
{
    YearlyFields f;
    f.studentNo = textOf(NumberCaption);
    f.teacher = textOf(QStringLiteral("Sorumlu Öğr."));
    f.name = textOf(QStringLiteral("Adı"));
    f.surname = textOf(QStringLiteral("Soyadı"));
    f.className = choiceOf(QStringLiteral("Tipi"));
    f.stateLike = choiceOf(QStringLiteral("Durum"));
    f.state = choiceOf(QStringLiteral("İşlem"));
    f.price = priceText();
    f.sort = choice(QStringLiteral("Sırala"))->currentIndex();
    return f;
}

// The result decides whether the window closes: false when the fields give no select, otherwise
// whatever the preview returns.
bool YearlyBookDialog::print()
{
    QString error;
    const reports::Filters filters = yearlyCatalogueFilters(fields());
    // Tried before the preview so that an unreadable field is told while the window is still open;
    // the report's builder repeats the same conversion on these filters.
    if (!yearlySelect(filters, &error)) {
        m_context.prompt.message(error);
        return false;
    }
    registerReports();
    return reports::previewCatalogueReport(m_context, yearlyReportName(), filters, nothingListed, this);
}

}  // namespace accrual::browser
