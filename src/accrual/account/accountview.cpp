/*
 * Builds the account dialog and passes its commands to AccountLogic, which holds the data; the
 * widgets only show it. A command that runs an accrual first takes the date from the editor, then
 * calls the logic, and then refresh() copies card, rows and sums back into fields, grid and
 * footer. The logic must have been opened before the dialog is constructed, because the grid model
 * is built on its statement. Bulk runs work on the GUI thread, with a progress dialog that keeps
 * the window alive and carries the cancel.
 */
#include "accountview.h"

#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/focus.h"
#include "shell/recordmodel.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace accrual::account {

namespace {

using Column = shell::RecordListModel::Column;
using Kind = shell::RecordListModel::Kind;

QList<Column> gridColumns()
{
    return {{QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), Kind::Date},
            {QStringLiteral("ISLEMTUR"), QStringLiteral("İşlem Türü")},
            {QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü")},
            {QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı")},
            {QStringLiteral("ODEMETIPI"), QStringLiteral("Ödeme Tipi")},
            {QStringLiteral("BORC"), QStringLiteral("Borç"), Kind::Money},
            {QStringLiteral("ODENEN"), QStringLiteral("Ödenen"), Kind::Money},
            {QStringLiteral("FAIZ"), QStringLiteral("Faiz"), Kind::Money},
            {QStringLiteral("TUTAR"), QStringLiteral("Kalan"), Kind::Money},
            {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi")},
            // Kept in the grid for the row's identity, not shown.
            {QStringLiteral("SIRAKOD"), QStringLiteral("Sıra")},
            {QStringLiteral("KARTID"), QStringLiteral("Kart No")},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}};
}

// These names are looked up with columnOf(), so each has to match a column in gridColumns().
const QStringList HiddenColumns{QStringLiteral("SIRAKOD"), QStringLiteral("KARTID"), QStringLiteral("ACIKLAMA")};

}  // namespace

AccountDialog::AccountDialog(AccountLogic &logic, shell::ScreenContext &context, QWidget *parent)
    : QDialog(parent), m_logic(logic), m_ctx(context)
{
    setObjectName(QStringLiteral("frmtahakkuk"));
    setWindowTitle(accountScreen());
    auto *layout = new QVBoxLayout(this);

    auto *title = new QLabel(accountScreen() + QLatin1Char(' '), this);
    title->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 12pt; padding: 4px; "
                                        "background: #dfe8f3; border: 1px solid #9fb3cc; }"));
    layout->addWidget(title);

    m_toolBar = new shell::RecordToolBar(logic.prompt(), this);
    m_toolBar->addCommand(QStringLiteral("Çıkış"), [this] { reject(); });
    m_toolBar->addDropDown(QStringLiteral("Tahakkuk Yap"), {{QStringLiteral("Tek Tahakkuk Yap"), [this] { runSingle(); }},
                                                            {QStringLiteral("Toplu Tahakkuk Yap"), [this] { runBulk(); }}});
    m_toolBar->addCommand(QStringLiteral("Temizle"), [this] { clearStatements(); });
    m_toolBar->addCommand(QStringLiteral("Cari Hesap Ekstresi"), [this] { preview(AccountDocument::Statement); });
    m_toolBar->addCommand(QStringLiteral("Ödeme Planı Ekstresi"), [this] { preview(AccountDocument::Plan); });
    m_toolBar->addCommand(QStringLiteral("İhtar İkaz Yazısı"), [this] { preview(AccountDocument::Letter); });
    // The single-SMS screen is not built yet: its command shows, disabled.
    m_toolBar->addCommand(QStringLiteral("Sms Gönder"), [] {})->setEnabled(false);
    m_toolBar->addDropDown(QStringLiteral("E-Mail Gönder"),
                           {{QStringLiteral("Cari Hesap Ekstresi E Mail Gönder"), [this] { mail(AccountDocument::Statement); }},
                            {QStringLiteral("İhtar İkaz Yazısı E-Mail Gönder"), [this] { mail(AccountDocument::Letter); }},
                            {QStringLiteral("Ödeme Planı E-Mail Gönder"), [this] { mail(AccountDocument::Plan); }}});
    layout->addWidget(m_toolBar);

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *form = new QGridLayout(page);
    // `column` is the key in the student's card that fills the field; `row` and `col` count pairs
    // of label and editor, not cells of the layout.
    const struct {
        const char *caption;
        const char *column;
        int row, col;
    } fields[] = {
        {"Adı", "ADI", 0, 0},          {"Soyadı", "SOYADI", 0, 1},         {"Öğrenci No", "CARIKODU", 0, 2},
        {"Sor. Öğretmen", "UNVANI", 1, 0}, {"Ev Tel", "EVTEL", 1, 1},      {"Kat Sınıf", "GRUBU", 1, 2},
        {"Cep Tel", "EVCEP", 2, 0},    {"Grubu", "OZEL_KODU3", 2, 1},      {"E-Mail", "E_MAIL", 2, 2},
    };
    for (const auto &f : fields) {
        auto *edit = new QLineEdit(page);
        edit->setReadOnly(true);
        // Shown, not entered: Enter and Tab go from the date to the grid.
        edit->setFocusPolicy(Qt::ClickFocus);
        // The student number is greyed out as well as read-only.
        if (qstrcmp(f.column, "CARIKODU") == 0)
            edit->setEnabled(false);
        // Each pair takes two layout columns: E_MAIL with col 2 has its label in column 4 and its
        // editor in column 5.
        form->addWidget(new QLabel(QString::fromUtf8(f.caption), page), f.row, f.col * 2);
        form->addWidget(edit, f.row, f.col * 2 + 1);
        // Kept by card column, so refresh() can fill every field in one loop and field() can find
        // one by name.
        m_fields.insert(QString::fromLatin1(f.column), edit);
    }
    // Columns 1, 3 and 5 hold the editors and share the spare width; the labels in 0, 2 and 4 keep
    // their own.
    for (int c = 1; c < 6; c += 2)
        form->setColumnStretch(c, 1);
    tabs->addTab(page, QStringLiteral("Öğrenci Bilgileri"));
    layout->addWidget(tabs);

    auto *dateRow = new QHBoxLayout;
    auto *dateLabel = new QLabel(QStringLiteral("Tahakkuk Tarihi"), this);
    m_date = new shell::NullableDateEdit(this);
    m_date->setPrompt(&logic.prompt());
    // Set before dateChanged is connected, so filling the editor does not write back into the
    // logic.
    m_date->setValue(logic.accrualDate());
    dateLabel->setBuddy(m_date);
    auto *note = new QLabel(accrualNote(), this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(m_date);
    dateRow->addWidget(note, 1);
    layout->addLayout(dateRow);
    connect(m_date, &shell::NullableDateEdit::dateChanged, this, [this](const QDate &d) { m_logic.setAccrualDate(d); });

    m_grid = new shell::FooterGrid(this);
    const QList<Column> columns = gridColumns();
    m_model = new shell::RecordListModel(logic.statement(), columns, this);
    m_grid->setModel(m_model);
    QTableView *view = m_grid->view();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows stay in the order of the statement query; sorting by a click on a header would
    // break up that sequence.
    view->setSortingEnabled(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    for (const QString &hidden : HiddenColumns)
        view->setColumnHidden(m_model->columnOf(hidden), true);
    // A view does not take ownership of its delegates, so each gets the view as parent to be freed
    // with it.
    for (const char *money : {"BORC", "ODENEN", "FAIZ", "TUTAR"})
        view->setItemDelegateForColumn(m_model->columnOf(QString::fromLatin1(money)), new shell::MoneyDelegate(view));
    m_grid->setCaptionColumn(m_model->columnOf(QStringLiteral("ODEMETIPI")));
    layout->addWidget(m_grid, 1);

    setTabOrder(m_date, view);
    shell::EnterMovesFocus::install(this);
    // Comes before refresh(), which widens columns for their footer amounts; fitting to the
    // contents afterwards could shrink them again, as the view does not measure the footer.
    view->resizeColumnsToContents();
    view->horizontalHeader()->setStretchLastSection(true);
    refresh();
    shell::placeCentred(this, QSize(1240, 720));
    m_date->setFocus();
}

QLineEdit *AccountDialog::field(const QString &column) const { return m_fields.value(column); }

void AccountDialog::refresh()
{
    const QVariantMap &student = m_logic.student();
    // A column the card does not have gives an empty text, so nothing of an earlier card stays in
    // the field.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.value()->setText(student.value(it.key()).toString());
    m_model->refresh();
    const QVariantMap sums = m_logic.statementSums();
    QHash<int, double> footer{{m_model->columnOf(QStringLiteral("BORC")), sums.value(QStringLiteral("BORC")).toDouble()},
                              {m_model->columnOf(QStringLiteral("ODENEN")), sums.value(QStringLiteral("ODENEN")).toDouble()},
                              {m_model->columnOf(QStringLiteral("FAIZ")), sums.value(QStringLiteral("FAIZ")).toDouble()}};
    // Starts with the three summed columns; "Kalan" joins only when there is a status total, so
    // before the first accrual it has no footer amount.
    QList<int> sumColumns = footer.keys();
    // Under "Kalan" the status row's balance, not a sum of the rows' amounts.
    if (const std::optional<double> total = m_logic.statusTotal()) {
        const int kalan = m_model->columnOf(QStringLiteral("TUTAR"));
        footer.insert(kalan, *total);
        sumColumns << kalan;
    }
    m_grid->setSumColumns(sumColumns, QStringLiteral("Toplam"));
    m_grid->setSums(footer);
    // A footer amount wider than its column would be cut: the column grows to show it whole.
    QTableView *view = m_grid->view();
    for (const int c : std::as_const(sumColumns)) {
        // The 16 pixels are room around the text: an amount 84 wide wants 100, so a column of 90
        // grows to 100 and one of 120 stays as it is. Columns are never narrowed here.
        const int wanted = view->fontMetrics().horizontalAdvance(m_grid->footerText(c)) + 16;
        if (view->columnWidth(c) < wanted)
            view->setColumnWidth(c, wanted);
    }
}

bool AccountDialog::takeDate()
{
    // Text that cannot be taken as a date stops the command here, with the editor's own complaint.
    // An empty editor gives an invalid date, which AccountLogic refuses with a message before it
    // runs anything.
    if (!m_date->commitText()) {
        m_date->complain();
        return false;
    }
    m_logic.setAccrualDate(m_date->value());
    return true;
}

void AccountDialog::runSingle()
{
    if (!takeDate())
        return;
    m_logic.runSingle();
    // Needed whatever the result: the logic has read its rows again even when the run failed, and
    // it has already told the user why.
    refresh();
}

void AccountDialog::runBulk()
{
    if (!takeDate())
        return;
    // With minimum and maximum both 0 the bar shows only that work is going on, until the first
    // report brings the number of students.
    QProgressDialog progress(QStringLiteral("Toplu tahakkuk yapılıyor..."), QStringLiteral("İptal"), 0, 0, this);
    progress.setWindowTitle(QStringLiteral("Toplu Tahakkuk Yap"));
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once; by default it waits a few seconds first.
    progress.setMinimumDuration(0);
    // With these two left on, reaching the maximum would reset and hide the dialog while the run
    // may still have work to do after its last student. It is closed by hand below instead.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Called by the run with the students done so far and their total: 40 of 200 sets the bar to a
    // fifth and the label to "40 / 200 öğrenci".
    const auto report = [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        progress.setLabelText(QStringLiteral("Toplu tahakkuk yapılıyor: %1 / %2 öğrenci").arg(done).arg(total));
        // The run is on this thread: let the window repaint and the cancel button be pressed.
        QCoreApplication::processEvents();
    };
    // Both callbacks hold the dialog by reference, which works because runBulk() returns before
    // `progress` goes out of scope. A press of the cancel button is noticed when the run next
    // asks.
    m_logic.runBulk(report, [&progress] { return progress.wasCanceled(); });
    progress.close();
    refresh();
}

void AccountDialog::clearStatements()
{
    m_logic.clear();
    // The rows are gone after this, but "Kalan" can still show an amount, because it comes from
    // the status row and that is kept.
    refresh();
}

// Made anew for each mail, so the print time is that of the command and not of the dialog's
// opening.
reports::BuildContext AccountDialog::buildContext() const
{
    return {m_ctx.conn, m_ctx.settings.dataFolder(), m_ctx.session.ActiveSchoolCode, m_ctx.session.UserLogin,
            QDateTime::currentDateTime()};
}

void AccountDialog::preview(AccountDocument document)
{
    m_logic.prepare(document);
    // prepare() may have stored new balances and read the rows again, so the grid is brought up to
    // date before the preview opens.
    refresh();
    reports::Filters filters;
    // The catalogue's builder takes a positive id as "this student only"; without one it would
    // build the document for all students.
    filters.set(StudentFilter, QString::number(m_logic.studentId()));
    reports::previewCatalogueReport(m_ctx, reportName(document), filters, {nothingToPrintMessage()}, this);
}

void AccountDialog::mail(AccountDocument document)
{
    m_logic.mail(document, buildContext(), m_ctx.settings.mailCommand());
    // Follows failed mails too, since the balance may have been updated before the mail was
    // refused.
    refresh();
}

}  // namespace accrual::account
