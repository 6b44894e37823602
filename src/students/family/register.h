// Registers the family screen, the family list, withdrawal and re-admission by their captions.
#pragma once

namespace students::family {
void registerScreens();
}
