/*
 * Collects the filters of one bank report and opens its preview. The constructor picks the report
 * from the session's ReportMode and enables the filters to suit it. runReport() reads the boxes
 * through filters() at each press, so changes made between two runs take effect.
 */
#include "reportview.h"

#include "bankprint.h"
#include "db/dberror.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/focus.h"
#include "shell/queryscreen.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace banks {

BankReportDialog::BankReportDialog(shell::ScreenContext &context) : QDialog(context.parent), m_context(context)
{
    const int mode = context.session.ReportMode;
    // Modes 1 to 4 are cast straight to BankReport, so the enum's values must stay in step with
    // them. Another number, such as 0 or 5, falls back to Movements.
    m_report = mode >= 1 && mode <= 4 ? static_cast<BankReport>(mode) : BankReport::Movements;
    setWindowTitle(QStringLiteral("Banka Raporları") + QStringLiteral(" - ") + reportCaption(m_report));

    const FilterChoices choices = filterChoices(context.conn);
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Sorgu Ekranı"));
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Adds one row with two boxes and stores them in the caller's array: index 0 is the lower
    // bound and 1 the upper, the order filters() relies on.
    auto pair = [&](const QString &caption, QComboBox **boxes, const QStringList &items) {
        grid->addWidget(new QLabel(caption, page), row, 0);
        for (int i = 0; i < 2; ++i) {
            boxes[i] = new QComboBox(page);
            boxes[i]->setEditable(true);
            // The blank first entry is preselected, so a bound stays empty until the user fills
            // it.
            boxes[i]->addItem(QString());
            boxes[i]->addItems(items);
            boxes[i]->setCurrentIndex(0);
            grid->addWidget(boxes[i], row, 1 + i);
        }
        ++row;
    };
    pair(QStringLiteral("Banka No"), m_bankNo, choices.bankNos);
    pair(QStringLiteral("Banka Adı"), m_bankName, choices.bankNames);
    pair(QStringLiteral("Şube Adı"), m_branch, choices.branches);
    grid->addWidget(new QLabel(QStringLiteral("Baş Tar-Bit Tar"), page), row, 0);
    for (int i = 0; i < 2; ++i) {
        m_date[i] = new shell::NullableDateEdit(page);
        // An invalid QDate leaves the box empty instead of on a date nobody chose.
        m_date[i]->setValue(QDate());
        m_date[i]->setEnabled(m_report != BankReport::Banks);
        grid->addWidget(m_date[i], row, 1 + i);
    }
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Sıralama Şekli"), page), row, 0);
    m_order = new QComboBox(page);
    m_order->addItems(orderNames());
    m_order->setCurrentIndex(0);
    // AccountStatus takes no choice of order, yet filters() still passes the index 0 set above.
    m_order->setEnabled(m_report != BankReport::AccountStatus);
    grid->addWidget(m_order, row, 1, 1, 2);

    // This call also fills m_run, so it has to come before m_run is used below.
    QHBoxLayout *buttons = shell::reportButtonRow(this, [this] { return runReport(); }, &m_run);
    m_run->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    shell::EnterMovesFocus::install(this);
}

bool BankReportDialog::runReport()
{
    registerReports();  // a no-op once the program registered its reports
    return reports::previewCatalogueReport(m_context, templateName(m_report), catalogueFilters(m_report, filters()),
                                           {NoMovementMessage}, this);
}

// Takes the text shown and not the index, so a typed value outside the lists counts too. The order
// goes out as its position in orderNames().
BankReportFilters BankReportDialog::filters() const
{
    BankReportFilters f;
    f.bankNoFrom = m_bankNo[0]->currentText();
    f.bankNoTo = m_bankNo[1]->currentText();
    f.bankNameFrom = m_bankName[0]->currentText();
    f.bankNameTo = m_bankName[1]->currentText();
    f.branchFrom = m_branch[0]->currentText();
    f.branchTo = m_branch[1]->currentText();
    f.dateFrom = m_date[0]->value();
    f.dateTo = m_date[1]->value();
    f.order = m_order->currentIndex();
    return f;
}

}  // namespace banks
