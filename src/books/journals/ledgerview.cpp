/*
 * Runs one dialog in two guises, chosen by the Screen value: the ledger screen offers three
 * reports in a menu, the balance screen a single command. Each command ends in print(), which
 * takes the two dates through the editors' check and the period check before it previews the
 * report. A command closes the window only when print() returned true, so a refused period leaves
 * it open for correction.
 */
#include "ledgerview.h"

#include "businessledger.h"
#include "journalprints.h"

#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "shell/screens.h"
#include "shell/widgets.h"

namespace books::journals {

PeriodBookDialog::PeriodBookDialog(shell::ScreenContext &context, Screen screen)
    : BookDialog(context,
                 screen == Screen::BusinessLedger ? QStringLiteral("İşletme Defteri Hazırla") : QStringLiteral("Bilanço Hesap Sorgula"),
                 screen == Screen::BusinessLedger ? QStringLiteral("Tfrmisletmedefteri") : QStringLiteral("Tfrmbilancohesap"),
                 screen == Screen::BusinessLedger ? QStringLiteral("İşletme Defteri Hazırla") : QStringLiteral("Bilanço Listesi Oluştur"))
{
    auto printing = [this](const QString &name) {
        // The name is captured by value because the returned action runs long after the reference
        // passed to this lambda has gone.
        return [this, name] {
            if (print(name))
                accept();
        };
    };
    if (screen == Screen::BusinessLedger) {
        addMenu(QStringLiteral("Rapor Hazırla"), {{QStringLiteral("İşletme Defteri Yazdır"), printing(LedgerReport)},
                                                  {QStringLiteral("Detaylı İşletme Defteri Yazdır"), printing(DetailedLedgerReport)},
                                                  {QStringLiteral("Bilanço Defteri Yazdır"), printing(LedgerBalanceReport)}});
    } else {
        addCommand(QStringLiteral("Bilanço Oluştur"), printing(BalanceSheetReport));
    }
    addExit(QStringLiteral("Vazgeç"));

    addDateRow(0, DatesCaption, m_date);
    m_date[0]->setValue(ledgerPeriodStart());
    m_date[1]->setValue(QDate::currentDate());
    finish(nullptr, QSize(520, 200));
    m_date[0]->setFocus();
}

bool PeriodBookDialog::print(const QString &reportName)
{
    if (!editorsAccept())
        return false;
    const QString refusal = periodRefusal(m_date[0]->value(), m_date[1]->value());
    if (!refusal.isEmpty()) {
        m_context.prompt.error(refusal);
        // A valid first date sends the focus to the second, also when both dates are valid but the
        // period is refused; an empty first date gets the focus itself.
        m_date[m_date[0]->value().isValid() ? 1 : 0]->setFocus();
        return false;
    }
    registerReports();  // a no-op once the program registered its reports
    return reports::previewCatalogueReport(m_context, reportName, periodFilters(m_date[0]->value(), m_date[1]->value()), {},
                                           this);
}

}  // namespace books::journals
