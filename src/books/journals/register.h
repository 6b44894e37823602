// Registers the books' screens (cash book, business ledger, balance book, spreadsheet list).
#pragma once

namespace books::journals {
void registerScreens();
}
