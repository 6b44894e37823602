// The accrual reports' screens, registered by their captions.
#pragma once

namespace accrual::summaries {

void registerScreens();

}  // namespace accrual::summaries
