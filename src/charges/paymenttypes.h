// The "Ödeme Tür Tanımları" screen's logic: the payment types (TURTANIM, plain record screen),
// the account pick from the chart of accounts, and "Hesapları Aktar". No widgets.
#pragma once

#include "chartofaccounts.h"

#include "shell/recordlogic.h"

#include <QStringList>

namespace charges {

QString paymentTypesScreen();  // "Ödeme Tür Tanımları"

class PaymentTypesLogic : public shell::RecordLogic {
public:
    PaymentTypesLogic(db::Connection &conn, session::Prompt &prompt);

    // Reads the chart of accounts and the types: the last type, or a new row when there is none.
    void openScreen();

    // "Ödeme Tipi": empty, "Gelir", "Gider", "Sayaç".
    static QStringList kinds();

    // The "Hesap Kodu" pop-up's rows.
    const QList<Account> &accounts() const { return m_accounts; }
    // A double click in the pop-up: the current type takes the account's code and name and goes
    // into edit mode; nothing is stored until "Kaydet".
    void chooseAccount(int index);
    // "Hesapları Aktar": the built-in chart replaces HESAPTANIM. False (with the error shown)
    // when it failed, and then the table is as it was.
    bool loadChart();

protected:
    QString check(const QVariantMap &row) override;

private:
    QList<Account> m_accounts;
};

}  // namespace charges
