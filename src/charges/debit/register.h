// Registers "Borç Giriş İşlemi" and the shared "Dağıtım Bilgileri" with the main window's registry.
#pragma once

namespace charges::debit {
void registerScreens();
}
