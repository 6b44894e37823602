#include "register.h"

#include "invoicelistview.h"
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

void openLists(shell::ScreenContext &ctx, int reportMode, QWidget *parent)
{
    ctx.session.ReportMode = reportMode;
    InvoiceListDialog dialog(ctx, invoiceListMode(reportMode), parent);
    dialog.exec();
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
        commands.lists = [](InvoiceDialog &d, int mode) { openLists(d.context(), mode, &d); };
        InvoiceDialog dialog(logic, ctx, commands, ctx.parent);
        dialog.exec();
    } catch (const db::DbError &e) {
        ctx.prompt.error(e.message());
    }
}

}  // namespace

void registerScreens()
{
    auto &registry = shell::ScreenRegistry::instance();
    registry.add(InvoiceDialog::caption(), [](shell::ScreenContext &ctx, const shell::Command &) { openInvoices(ctx); });
    registry.add(InvoiceListDialog::caption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        openLists(ctx, ctx.session.ReportMode, ctx.parent);
    });
}

}  // namespace invoices
