/*
 * Adds the student card to the screen registry; the handler builds a new modal dialog for each
 * command.
 */
#include "register.h"

#include "cardview.h"
#include "shell/screens.h"

namespace studentcard {

void registerScreens()
{
    shell::ScreenRegistry::instance().add(cardCaption(), [](shell::ScreenContext &context, const shell::Command &) {
        StudentCardDialog card(context);
        card.exec();
    });
}

}  // namespace studentcard
