// The student definition screens, registered by their captions.
#pragma once

namespace students {

// "Grup Tanım", "Amaç ve Kazanımlar", "Kat-Sınıf Tanımlama", and those of the
// subfolders (students/<sub>).
void registerScreens();

}  // namespace students
