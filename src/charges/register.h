// The payment-type screen, registered by its caption.
#pragma once

namespace charges {

// "Ödeme Tür Tanımları", and the screens of the subfolders (charges/<sub>).
void registerScreens();

}  // namespace charges
