// Registers the phone-call and decision-book screens by their keys.
#pragma once

namespace tracking {
void registerScreens();
}
