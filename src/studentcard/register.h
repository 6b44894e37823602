// Registers the student card and the student search with the main window's screen registry.
#pragma once

namespace studentcard {
void registerScreens();
}
