// Private to db/: turning a Firebird status vector into a DbError.
#pragma once

#include "dberror.h"

#include <ibase.h>

namespace db::detail {

// True when the status vector holds an error.
inline bool failed(const ISC_STATUS *status) { return status[0] == 1 && status[1] != 0; }

// Builds the error for a failed call; `summary` says in Turkish what was being done.
DbError errorFromStatus(const ISC_STATUS *status, const QString &summary = {});

// Throws errorFromStatus when the status vector holds an error.
inline void check(const ISC_STATUS *status, const QString &summary = {})
{
    if (failed(status))
        throw errorFromStatus(status, summary);
}

}  // namespace db::detail
