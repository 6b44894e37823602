// The vouchers of general expense and income entry ("Tahsilat Makbuzu (1 li)", "(2 li)"): one
// row of BORC or ODEME with KARTID = 0 and its payment type, one or two copies a page. No widgets.
#pragma once

#include "generalentry.h"
#include "reports/catalogue.h"

namespace books::expenses {

// The catalogue name of the voucher of `kind` with `copies` (1 or 2) copies a page.
QString voucherReport(GeneralKind kind, int copies);
// The row is the session's PaymentRowId: the SIRA of the general row.
inline const QString VoucherRowFilter = QStringLiteral("PaymentRowId");
inline const QString NoVoucherMessage =
    QStringLiteral("Bu kaydın ödeme türü tanımlı değil; makbuz basılamadı.");

// The voucher of the general row `sira`; nothing to print when no such row has a defined type.
reports::BuildResult buildVoucher(const reports::BuildContext &context, GeneralKind kind, int copies, qint64 sira);

// The reports of general income and expenses in the report catalogue.
void registerReports();

}  // namespace books::expenses
