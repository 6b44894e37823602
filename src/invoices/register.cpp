#include "register.h"

#include "invoicelogic.h"
#include "invoiceview.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/screens.h"

namespace invoices {

namespace {

void openInvoices(shell::ScreenContext &ctx)
{
    // The main window opens one book or the other; anything else has no invoices of its own.
    const QString book = ctx.session.OperationKind == purchaseBook() ? purchaseBook() : salesBook();
    try {
        InvoiceLogic logic(ctx.conn, ctx.prompt, book);
        logic.load();
        InvoiceDialog dialog(logic, ctx, {}, ctx.parent);
        dialog.exec();
    } catch (const db::DbError &e) {
        ctx.prompt.error(e.message());
    }
}

}  // namespace

void registerScreens()
{
    shell::ScreenRegistry::instance().add(InvoiceDialog::caption(),
                                          [](shell::ScreenContext &ctx, const shell::Command &) { openInvoices(ctx); });
}

}  // namespace invoices
