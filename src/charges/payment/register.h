// Registers "Ödeme Giriş İşlemi" with the main window's registry.
#pragma once

namespace charges::payment {
void registerScreens();
}
