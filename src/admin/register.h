// The screens of schools, users and the SQL console, registered by their captions.
#pragma once

namespace admin {

void registerScreens();

}  // namespace admin
