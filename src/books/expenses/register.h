// Registers the screens of general income and expenses with the main window's registry.
#pragma once

namespace books::expenses {
void registerScreens();
}
