/*
 * Sets up the session with its plan, and holds the repeated text replacement.
 */
#include "session.h"

#include <cmath>

namespace session {

Session::Session() : Plan{QDate(), ReportMode, 0, 0, PaymentAmount, {}, {}, SelectedBankNo, {}, {}, {}, {}} {}

void Session::setPaymentAmount(double amount) { PaymentAmount = std::round(amount * 10000.0) / 10000.0; }

// Also zeroes ReportMode and PaymentAmount and empties SelectedBankNo through the references, so
// read those first.
void InstalmentPlan::reset()
{
    FirstDate = QDate();
    InstalmentCount = 0;
    MonthStep = 0;
    DayStep = 0;
    InstalmentAmount = 0;
    CurrencyCode.clear();
    PaymentTypeCode.clear();
    PlanBankNo.clear();
    PlanGroup.clear();
    PlanClass.clear();
    PlanDescription.clear();
    PaymentMethod.clear();
}

QString ReplaceAllText(QString text, const QString &pattern, const QString &replacement)
{
    // A replacement holding the pattern would keep the loop below finding matches forever, so it
    // gets one pass.
    if (pattern.isEmpty() || replacement.contains(pattern))
        return text.replace(pattern, replacement);
    for (qsizetype at = text.indexOf(pattern); at >= 0; at = text.indexOf(pattern))
        text.replace(at, pattern.size(), replacement);
    return text;
}

}  // namespace session
