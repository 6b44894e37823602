// The school-wide browsers, registered by their captions with the main window.
#pragma once

namespace accrual::browser {

// The hand-over with which a command opens the status screen with its debtor box ticked.
inline constexpr const char *DebtorsOnlyHandover = "DebtorsOnly";

void registerScreens();

}  // namespace accrual::browser
