// Registers "Borç Ödenen Faiz Tahakkuk İşlemi" with the main window (the student card opens it).
#pragma once

namespace accrual::account {

void registerScreens();

}  // namespace accrual::account
