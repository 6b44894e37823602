// Registers the screens of the school's books with the main window's registry.
#pragma once

namespace books {
void registerScreens();
}
