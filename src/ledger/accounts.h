// The students' accounts as the accrual reads them: each card once, with its debits and payments.
#pragma once

#include "rows.h"

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace ledger {

// Every card (or only the card `only`) by SIRA, a repeated id once, with its BORC and ODEME rows
// in the order the database returns them; each table is read in one pass.
std::vector<StudentAccount> readAccounts(db::Connection &conn, std::optional<qint64> only = std::nullopt);

}  // namespace ledger
