// The staging screens, registered by their captions.
#pragma once

namespace charges::bulk {

// "Toplu Borçlandırma İşlemi", "Toplu Ödeme İşlemi", "Hızlı Aidat Ödeme İşlemi".
void registerScreens();

}  // namespace charges::bulk
