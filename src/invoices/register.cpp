#include "register.h"

namespace invoices {

void registerScreens()
{
}

}  // namespace invoices
