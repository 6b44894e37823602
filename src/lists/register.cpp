#include "register.h"

#include "listsview.h"
#include "shell/screens.h"

namespace lists {

void registerScreens()
{
    // Every list mode opens the same screen; the mode comes in through the session.
    shell::ScreenRegistry::instance().add(screenCaption(), [](shell::ScreenContext &context, const shell::Command &) {
        StudentListsDialog dialog(context);
        dialog.exec();
    });
}

}  // namespace lists
