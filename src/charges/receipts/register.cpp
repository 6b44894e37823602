#include "register.h"

#include "receiptviews.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QDate>

namespace charges::receipts {

namespace {

// Builds the screen (its pickers read the database) and runs it; a database error is told
// instead of opening a half-filled screen.
template <typename Make>
shell::ScreenFactory screen(Make make)
{
    return [make](shell::ScreenContext &ctx, const shell::Command &) {
        try {
            auto dialog = make(ctx);
            dialog->exec();
        } catch (const db::DbError &e) {
            ctx.prompt.error(e.message());
        }
    };
}

}  // namespace

void registerScreens()
{
    auto &registry = shell::ScreenRegistry::instance();
    registry.add(receiptScreen(), screen([](shell::ScreenContext &ctx) { return std::make_unique<ReceiptPrintDialog>(ctx); }));
    registry.add(debtScreen(), screen([](shell::ScreenContext &ctx) {
                     return std::make_unique<MoneyListDialog>(ctx, MoneyListDialog::Kind::Debts);
                 }));
    registry.add(paymentScreen(), [](shell::ScreenContext &ctx, const shell::Command &command) {
        try {
            MoneyListDialog dialog(ctx, MoneyListDialog::Kind::Payments);
            // Opened for the day's payments (the home page): both dates on today.
            if (command.todayDates)
                for (int end : {0, 1})
                    dialog.dateBox(end)->setValue(QDate::currentDate());
            dialog.exec();
        } catch (const db::DbError &e) {
            ctx.prompt.error(e.message());
        }
    });
}

}  // namespace charges::receipts
