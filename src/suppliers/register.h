// Registers the supplier screens with the main window's registry.
#pragma once

namespace suppliers {
void registerScreens();
}
