#include "register.h"

#include "invoicelogic.h"
#include "invoiceprint.h"
#include "invoiceview.h"

#include "db/dberror.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"

namespace invoices {

namespace {

void printInvoice(InvoiceDialog &d)
{
    InvoiceLogic &logic = d.logic();
    shell::ScreenContext &ctx = d.context();
    bool stored = false;
    if (!d.run([&] { stored = logic.postPending(); }) || !stored || logic.currentId() == 0)
        return;
    registerReports();
    const InvoiceLayout layout = loadInvoiceLayout(ctx.settings.dataFolder());
    if (!layout.problem.isEmpty())
        ctx.prompt.warning(layout.problem);
    shell::ScreenContext here{ctx.conn, ctx.session, ctx.settings, ctx.prompt, &d};
    reports::previewCatalogueReport(here, invoiceReportName(), invoiceFilters(logic.currentId(), logic.book()),
                                    {QStringLiteral("Faturanın basılacak satırı yok."), false}, &d);
}

void openInvoices(shell::ScreenContext &ctx)
{
    // The main window opens one book or the other; anything else has no invoices of its own.
    const QString book = ctx.session.OperationKind == purchaseBook() ? purchaseBook() : salesBook();
    try {
        InvoiceLogic logic(ctx.conn, ctx.prompt, book);
        logic.load();
        InvoiceDialog::Commands commands;
        commands.print = printInvoice;
        InvoiceDialog dialog(logic, ctx, commands, ctx.parent);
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
