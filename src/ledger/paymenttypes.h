// The payment-type catalogue (TURTANIM) as pickers, prints and the accrual read it.
//
//   ledger::paymentTypes(conn)                          // every type: debit and payment entry
//   ledger::paymentTypes(conn, ledger::incomeKind())    // "Gelir" only: general income entry
//   ledger::paymentTypes(conn, ledger::expenseKind())   // "Gider" only: bulk debiting
//   ledger::findPaymentType(conn, "25")                 // one type by its code, e.g. for ODEMEAD
//
// Other tables store a type by its code TURAD (in ODEMETURU) and join on equality with it; a type
// with an empty kind is offered only where no kind filter applies. Empty columns read as null
// texts, so a caller can tell them from empty ones.
#pragma once

#include "rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace ledger {

QString incomeKind();   // "Gelir"
QString expenseKind();  // "Gider"
QString meterKind();    // "Sayaç"
// The code under which late interest is accrued.
QString lateInterestCode();  // "25"

// Types by SIRA; an empty `kind` gives every type, otherwise only the types of that kind.
QList<PaymentType> paymentTypes(db::Connection &conn, const QString &kind = {});
// The type with that code (the first by SIRA should codes repeat), or nothing.
std::optional<PaymentType> findPaymentType(db::Connection &conn, const QString &code);
// Whether another type already has this code; `ownSira`, when given, is the SIRA of the type being
// edited, which does not count. Lists join on the code, so a second type of a code doubles rows.
bool paymentTypeCodeTaken(db::Connection &conn, const QString &code, const std::optional<QVariant> &ownSira = std::nullopt);
// The names (ACIKLAMA) of the types in alphabetical order, empty names left out.
QStringList paymentTypeNames(db::Connection &conn);

}  // namespace ledger
