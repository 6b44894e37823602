// Registers the bank, cheque and promissory-note screens by their captions.
#pragma once

namespace banks {
void registerScreens();
}
