// Qt's own texts in Turkish: the buttons of message boxes ("Evet", "Hayır", "Tamam"), the file
// dialogs and the edits' context menus.
#pragma once

class QCoreApplication;
class QTranslator;

namespace shell {

// Loads Qt's Turkish translations (the qtbase catalogue of the system's Qt) into `app`; the
// translator, or null when the catalogue is not installed (the texts then stay English).
QTranslator *installTurkishTranslations(QCoreApplication &app);

}  // namespace shell
