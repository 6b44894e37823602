/*
 * Works out a row's amount: price 200, VAT 20 and discount 5 give 200 + 15 x 200 / 100 = 230, and
 * a foreign rate of 30 makes that 6900.
 */
#include "amount.h"

namespace books::expenses {

namespace {

bool empty(const QVariant &v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

}  // namespace

std::optional<double> generalAmount(const QVariant &price, const QVariant &vat, const QVariant &discount,
                                    const QString &currency, const QVariant &rate)
{
    const double p = price.toDouble();
    const double amount = p + (vat.toDouble() - discount.toDouble()) * p / 100.0;
    if (currency.trimmed() == HomeCurrency || currency.trimmed().isEmpty())
        return amount;
    // A rate of 0 is not empty and gives 0.
    if (empty(rate))
        return std::nullopt;
    return amount * rate.toDouble();
}

}  // namespace books::expenses
