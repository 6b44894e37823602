/*
 * Takes a report from the catalogue to the screen and answers whether a preview was shown. The
 * screen-level call fills a BuildContext from the session, the named call builds the report, and
 * previewReport lays it out and opens the window. Failures go to an error box and an empty result
 * to the caller's NothingToPrint wording; both return false.
 */
#include "catalogpreview.h"

#include "previewwindow.h"
#include "reports/document.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"

#include <QDateTime>

namespace reports {

namespace {

void tell(session::Prompt &prompt, const NothingToPrint &nothing, const QString &text)
{
    if (nothing.plainMessage)
        prompt.message(text);
    else
        prompt.information(text);
}

}  // namespace

bool previewReport(session::Prompt &prompt, const Report &report, const NothingToPrint &nothing, QWidget *parent)
{
    Document doc(report);
    // Failure is asked for before emptiness, so a template that does not fit shows its reason and
    // not the message for an empty report.
    if (doc.status() == Document::Status::Failed) {
        prompt.error(doc.errorString());
        return false;
    }
    // showPreview opens no window for a report without a page either.
    if (doc.status() == Document::Status::Empty || !showPreview(doc, parent)) {
        tell(prompt, nothing, nothing.text);
        return false;
    }
    return true;
}

bool previewCatalogueReport(session::Prompt &prompt, const QString &name, const BuildContext &context,
                            const Filters &filters, const NothingToPrint &nothing, QWidget *parent)
{
    const BuildResult built = buildReport(name, context, filters);
    switch (built.status) {
    case BuildResult::Status::Failed:
        prompt.error(built.message);
        return false;
    case BuildResult::Status::Nothing:
        // The build's own message wins; nothing.text stands in when it is empty.
        tell(prompt, nothing, built.message.isEmpty() ? nothing.text : built.message);
        return false;
    case BuildResult::Status::Ready:
        break;
    }
    // previewReport returns after the window has closed, so `built` holds the report for the whole
    // preview.
    return previewReport(prompt, *built.report, nothing, parent);
}

bool previewCatalogueReport(shell::ScreenContext &screen, const QString &name, const Filters &filters,
                            const NothingToPrint &nothing, QWidget *parent)
{
    const BuildContext context{screen.conn, screen.settings.dataFolder(), screen.session.ActiveSchoolCode,
                               screen.session.UserLogin, QDateTime::currentDateTime()};
    return previewCatalogueReport(screen.prompt, name, context, filters, nothing, parent);
}

}  // namespace reports
