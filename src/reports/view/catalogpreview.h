// What every screen that prints does with a report: build it from the catalogue, tell the user
// when there is nothing on it, show a failure in an error box, and otherwise open the preview.
#pragma once

#include "reports/catalogue.h"

#include <QString>

class QWidget;

namespace session {
class Prompt;
}
namespace shell {
struct ScreenContext;
}

namespace reports {

class Report;

// How a screen tells the user its print has nothing on it.
struct NothingToPrint {
    // Shown when the laid-out report has no row. A build that found nothing says why itself.
    QString text;
    // A plain message instead of an information box, for screens that speak that way.
    bool plainMessage = false;
};

// Lays `report` out and previews it; a template that does not fit its data shows the reason in an
// error box. True when the preview was shown.
bool previewReport(session::Prompt &prompt, const Report &report, const NothingToPrint &nothing, QWidget *parent);

// Builds `name` from `filters` and previews it. A build that failed shows its reason in an error
// box; one that found nothing shows its own message.
bool previewCatalogueReport(session::Prompt &prompt, const QString &name, const BuildContext &context,
                            const Filters &filters, const NothingToPrint &nothing, QWidget *parent);

// The same, built for the screen's session (its school, its user) and stamped with the time now.
bool previewCatalogueReport(shell::ScreenContext &screen, const QString &name, const Filters &filters,
                            const NothingToPrint &nothing, QWidget *parent);

}  // namespace reports
