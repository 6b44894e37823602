#include "register.h"

#include "cashbookview.h"
#include "ledgerview.h"
#include "spreadsheetview.h"

#include "shell/screens.h"

namespace books::journals {

void registerScreens()
{
    auto &registry = shell::ScreenRegistry::instance();
    // "Kasa (Gelir Gider) Defteri" opens it with empty dates, the daily cash book with today's.
    registry.add(QStringLiteral("Gelir Gider Kasa Defteri"), [](shell::ScreenContext &context, const shell::Command &command) {
        CashBookDialog dialog(context, command.todayDates);
        dialog.exec();
    });
    registry.add(QStringLiteral("İşletme Defteri Hazırla"), [](shell::ScreenContext &context, const shell::Command &) {
        PeriodBookDialog dialog(context, PeriodBookDialog::Screen::BusinessLedger);
        dialog.exec();
    });
    // "Bilanço Gelir Gider Defteri" and "Bilanço Gelir Gider Listesi" open the same screen.
    registry.add(QStringLiteral("Bilanço Hesap Sorgula"), [](shell::ScreenContext &context, const shell::Command &) {
        PeriodBookDialog dialog(context, PeriodBookDialog::Screen::BalanceBook);
        dialog.exec();
    });
    registry.add(QStringLiteral("Çarşaf Liste Hazırla"), [](shell::ScreenContext &context, const shell::Command &) {
        SpreadsheetDialog dialog(context);
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        dialog.exec();
    });
}

}  // namespace books::journals
