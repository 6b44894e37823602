// The amount of a general income or expense row from its price, VAT, discount, currency and rate.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace books::expenses {

// TUTAR = FIYATI + (KDV - ISKONTO) x FIYATI / 100, times KUR when the currency is not "TL".
// VAT and discount are whole percents taken as one difference, so both apply to the price, not
// one after the other; empty values count as 0 and nothing is rounded. Nothing when the currency
// is foreign and the rate is empty: an amount must never come from a missing rate.
std::optional<double> generalAmount(const QVariant &price, const QVariant &vat, const QVariant &discount,
                                    const QString &currency, const QVariant &rate);

// The currency of amounts that need no rate.
inline const QString HomeCurrency = QStringLiteral("TL");

}  // namespace books::expenses
