// Edits for numeric columns of the admin screens: the shared number box.
#pragma once

#include "shell/numberedit.h"

namespace admin {

using shell::NumberEdit;

}  // namespace admin
