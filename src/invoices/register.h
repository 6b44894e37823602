// Registers the invoice screens by their captions.
#pragma once

namespace invoices {
void registerScreens();
}
