#include "register.h"

#include "paymententry.h"
#include "paymententryview.h"
#include "paymentreceipts.h"

#include "db/dberror.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"

namespace charges::payment {

namespace {

// Lays the receipt out and previews it (zoom, save, print, find); a payment without a receipt
// is told so instead of opening an empty window.
ReceiptPrinter printer(shell::ScreenContext &ctx)
{
    return [&ctx](ReceiptForm form, qint64 paymentId, QWidget *parent) {
        registerReports();  // a no-op once the program registered its reports
        reports::Filters filters;
        filters.set(PaymentFilter, QString::number(paymentId));
        reports::previewCatalogueReport(ctx, receiptFormInfo(form).templateName, filters, {NoReceiptMessage, true}, parent);
    };
}

}  // namespace

void registerScreens()
{
    shell::ScreenRegistry::instance().add(PaymentEntryDialog::caption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        try {
            PaymentEntryLogic logic(ctx.conn, ctx.session, ctx.prompt);
            if (!logic.load())
                return;
            PaymentEntryDialog dialog(logic, ctx, printer(ctx), ctx.parent);
            dialog.exec();
        } catch (const db::DbError &e) {
            ctx.prompt.error(e.message());
        }
    });
}

}  // namespace charges::payment
