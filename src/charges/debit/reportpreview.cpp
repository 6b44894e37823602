/*
 * The document is built once and its status picks the way out: the prompt for a failure, the
 * caller's callback for an empty result, the preview window for the rest.
 */
#include "reportpreview.h"

#include "reports/document.h"
#include "reports/view/previewwindow.h"
#include "session/prompt.h"

namespace charges::debit {

void previewReport(session::Prompt &prompt, const reports::Report &report, const std::function<void()> &whenEmpty,
                   QWidget *parent)
{
    reports::Document doc(report);
    if (doc.status() == reports::Document::Status::Failed) {
        prompt.error(doc.errorString());
        return;
    }
    if (doc.status() == reports::Document::Status::Empty) {
        whenEmpty();
        return;
    }
    reports::showPreview(doc, parent);
}

}  // namespace charges::debit
