#include "register.h"

namespace accrual {

// The accrual screen comes with its own change; until then its command stays disabled.
void registerScreens() {}

}  // namespace accrual
