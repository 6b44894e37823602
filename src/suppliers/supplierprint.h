// The supplier card's two prints in the report catalogue: "Firma Borç Ödenen Listesi" (the
// balance of every supplier, through the scratch table CARIDURUM) and "Firma Cari Hesap Ekstresi"
// (one supplier's debts beside its payments, landscape). No widgets.
#pragma once

#include "reports/catalogue.h"

namespace db {
class Connection;
}

namespace suppliers {

inline const QString BalanceListReport = QStringLiteral("frmcari_borc_odenen_listesi");
inline const QString StatementReport = QStringLiteral("frmcari_cari_hesap_ekstresi");
// The statement's supplier is the session's SupplierCode (its BLRSKODU).
inline const QString SupplierFilter = QStringLiteral("SupplierCode");
inline const QString NoSupplierMessage = QStringLiteral("Basılacak firma kaydı bulunamadı.");

// Rebuilds CARIDURUM whole, one line per supplier in CARIKODU order with its debts, paid rows and
// the difference (missing sums as 0), in one unit of work that one workstation at a time runs;
// returns the lines this run wrote.
reports::Dataset rebuildBalanceList(db::Connection &conn);

void registerReports();

}  // namespace suppliers
