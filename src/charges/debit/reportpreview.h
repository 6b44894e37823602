// Lays a report of the entry screens out and previews it; a report that failed is shown as an
// error, and one without rows goes to `whenEmpty` instead of an empty window.
#pragma once

#include <QWidget>
#include <functional>

namespace reports {
class Report;
}
namespace session {
class Prompt;
}

namespace charges::debit {

void previewReport(session::Prompt &prompt, const reports::Report &report, const std::function<void()> &whenEmpty,
                   QWidget *parent);

}  // namespace charges::debit
