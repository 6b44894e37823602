// The accrual subsystem's screens, registered by their captions with the main window.
#pragma once

namespace accrual {

void registerScreens();

}  // namespace accrual
