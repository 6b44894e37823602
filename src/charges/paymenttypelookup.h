// The payment-type catalogue (TURTANIM) as other screens' pickers read it. Logic only.
//
//   charges::paymentTypes(conn)                       // every type: debit and payment entry
//   charges::paymentTypes(conn, charges::incomeKind())   // "Gelir" only: general income entry
//   charges::paymentTypes(conn, charges::expenseKind())  // "Gider" only: bulk debiting
//   charges::findPaymentType(conn, "25")              // one type by its code, e.g. for ODEMEAD
//
// Other tables store a type by its code TURAD (in ODEMETURU) and join on equality with it; a type
// with an empty kind is offered only where no kind filter applies.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace charges {

struct PaymentType {
    int sira = 0;         // SIRA
    QString code;         // TURAD, what ODEMETURU holds
    QString name;         // ACIKLAMA, what lists and receipts show and ODEMEAD copies
    QString kind;         // TIPI: "Gelir", "Gider", "Sayaç" or empty
    QString color;        // RENGI
    QString accountCode;  // HESAPKODU
    QString accountName;  // HESAPADI
};

QString incomeKind();   // "Gelir"
QString expenseKind();  // "Gider"
QString meterKind();    // "Sayaç"
// The code under which late interest is accrued.
QString lateInterestCode();  // "25"

// Types by SIRA; an empty `kind` gives every type, otherwise only the types of that kind.
QList<PaymentType> paymentTypes(db::Connection &conn, const QString &kind = {});
// The type with that code (the first by SIRA should codes repeat), or nothing.
std::optional<PaymentType> findPaymentType(db::Connection &conn, const QString &code);

}  // namespace charges
