// Registers the student lists screen "Öğrenci Raporları" with the main window's screen registry.
#pragma once

namespace lists {
void registerScreens();
}
