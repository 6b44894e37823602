/*
 * Connects the invoice dialogs to the shell. registerScreens enters two openers in the screen
 * registry under the dialogs' captions, and each runs later with the context it is given. The
 * invoice opener builds the logic for one book, loads it and hands the dialog its print, design
 * and list commands as callbacks. Printing and designing both post the pending edits first and
 * stop when that fails. The list screens take their mode from the session, where openLists also
 * stores it.
 */
#include "register.h"

#include "invoicelistview.h"
#include "invoicelogic.h"
#include "invoiceprint.h"
#include "invoiceview.h"

#include "db/dberror.h"
#include "reports/designer.h"
#include "reports/report.h"
#include "reports/view/catalogpreview.h"
#include "reports/view/designerwindow.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/recordlogic.h"
#include "shell/screens.h"

#include <QDir>

namespace invoices {

namespace {

// Previews the current invoice for printing. The report is asked for by invoice id and book, so
// pending edits are posted first; a failed run, a refused post or an id still 0 ends the command.
void printInvoice(InvoiceDialog &d)
{
    InvoiceLogic &logic = d.logic();
    shell::ScreenContext &ctx = d.context();
    if (!logic.hasInvoice()) {
        ctx.prompt.message(InvoiceLogic::noInvoiceMessage());
        return;
    }
    bool stored = false;
    if (!d.run([&] { stored = logic.postPending(); }) || !stored || logic.currentId() == 0)
        return;
    registerReports();
    const InvoiceLayout layout = loadInvoiceLayout(ctx.settings.dataFolder());
    if (!layout.problem.isEmpty())
        ctx.prompt.warning(layout.problem);
    // Same connection, session, settings and prompt, but with this dialog as the parent in place
    // of the window the screen was opened from.
    shell::ScreenContext here{ctx.conn, ctx.session, ctx.settings, ctx.prompt, &d};
    reports::previewCatalogueReport(here, invoiceReportName(), invoiceFilters(logic.currentId(), logic.book()),
                                    {QStringLiteral("Faturanın basılacak satırı yok."), false}, &d);
}

// "Fatura Dizayn İşlemi": the layout the invoice prints with, in the designer; saving writes the
// design file of the data folder. A design file that could not be read is kept under another name
// before the first save, so what the school wrote is never lost.
void designInvoice(InvoiceDialog &d)
{
    InvoiceLogic &logic = d.logic();
    shell::ScreenContext &ctx = d.context();
    bool stored = false;
    if (!d.run([&] { stored = logic.postPending(); }) || !stored)
        return;
    const QString folder = ctx.settings.dataFolder();
    const InvoiceLayout layout = loadInvoiceLayout(folder);
    const QString path = designFilePath(folder);
    if (!layout.problem.isEmpty())
        ctx.prompt.warning(layout.problem + QStringLiteral("\nKaydettiğinizde okunamayan dosya %1 adıyla saklanacak.")
                                                .arg(QDir::toNativeSeparators(keptDesignFilePath(folder))));
    // The design is declared before the window that works on it, so it outlives the window.
    reports::TemplateDesign design(layout.layout);
    const qint64 invoice = logic.currentId();
    const QString book = logic.book();
    // The preview fills the template the designer passes in, so it needs no saved file. Invoice id
    // and book are copied when the designer opens; ctx is held by reference, which holds because
    // exec() returns before this function does.
    reports::DesignerWindow window(design, path, ctx.prompt, [&ctx, invoice, book](const reports::ReportTemplate &t, QWidget *parent) {
        reports::Report report(t);
        bool filled = false;
        if (!shell::runShowingErrors(ctx.prompt, [&] { filled = fillInvoiceReport(report, ctx.conn, invoice, book); }))
            return;
        if (!filled) {
            ctx.prompt.information(QStringLiteral("Önizleme için faturanın en az bir satırı olmalı."));
            return;
        }
        reports::previewReport(ctx.prompt, report, {QStringLiteral("Faturanın basılacak satırı yok."), false}, parent);
    }, &d);
    // The folder is created before the unreadable file is kept, as both work in it; either failure
    // is shown and gives false.
    window.setBeforeSave([&ctx, folder] {
        if (!QDir().mkpath(folder)) {
            ctx.prompt.error(QStringLiteral("Veri klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(folder)));
            return false;
        }
        QString error;
        if (!keepUnreadableDesignFile(folder, nullptr, &error)) {
            ctx.prompt.error(error);
            return false;
        }
        return true;
    });
    window.exec();
}

void openLists(shell::ScreenContext &ctx, int reportMode, QWidget *parent)
{
    // Set before the dialog is built and not put back afterwards, so the registered list screen
    // starts from this mode unless something else changes it.
    ctx.session.ReportMode = reportMode;
    InvoiceListDialog dialog(ctx, invoiceListMode(reportMode), parent);
    dialog.exec();
}

void openInvoices(shell::ScreenContext &ctx)
{
    // The main window opens one book or the other; anything else has no invoices of its own.
    const QString book = ctx.session.OperationKind == purchaseBook() ? purchaseBook() : salesBook();
    try {
        // The dialog keeps a reference to the logic, so the logic is declared first and destroyed
        // last.
        InvoiceLogic logic(ctx.conn, ctx.prompt, book);
        logic.load();
        InvoiceDialog::Commands commands;
        commands.print = printInvoice;
        commands.design = designInvoice;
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
