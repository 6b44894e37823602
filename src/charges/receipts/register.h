// The receipt-printing screen and the debt and payment lists, registered by their captions.
#pragma once

namespace charges::receipts {

void registerScreens();

}  // namespace charges::receipts
