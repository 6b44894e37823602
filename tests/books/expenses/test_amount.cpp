// The amount rule of general income and expense rows.
#include "books/expenses/amount.h"

#include <gtest/gtest.h>

using books::expenses::generalAmount;

namespace {

// Checks generalAmount() with a table of cases: price plus VAT minus discount, multiplied by the
// rate unless the currency is TL. An empty expected value means that no amount can be computed,
// which is kept apart from an amount of 0.
struct AmountCase {
    const char *name;
    QVariant price, vat, discount;
    QString currency;
    QVariant rate;
    std::optional<double> expected;
};

}  // namespace

TEST(GeneralAmount, FollowsThePriceVatDiscountAndRateRule)
{
    // Both percentages are taken from the bare price: 100 with 18 and 5 gives 100 + 18 - 5 = 113,
    // where one after the other would give 112.1.
    const AmountCase cases[] = {
        {"vat only", 1000.0, 18, 0, "TL", {}, 1180.0},
        {"discount only", 1000.0, 0, 10, "TL", {}, 900.0},
        {"vat and discount from the price, not one after the other", 100.0, 18, 5, "TL", {}, 113.0},
        {"income example", 500.0, 8, 0, "TL", {}, 540.0},
        {"foreign currency times the rate", 10.0, 18, 0, "$", 30.0, 354.0},
        {"a rate is ignored in TL", 10.0, 18, 0, "TL", 30.0, 11.8},
        {"nothing rounded", 33.33, 18, 0, "TL", {}, 33.33 + 18 * 33.33 / 100},
        {"empty values count as 0", {}, {}, {}, "TL", {}, 0.0},
        {"empty percentages leave the price", 250.0, {}, {}, "€", 2.0, 500.0},
        {"a foreign amount never comes from a missing rate", 10.0, 18, 0, "$", {}, std::nullopt},
        {"an empty text is no rate", 10.0, 0, 0, "GDP", QString(), std::nullopt},
    };
    for (const AmountCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> got = generalAmount(c.price, c.vat, c.discount, c.currency, c.rate);
        // Presence is compared first, so the values are dereferenced below only when both exist.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected);
        }
    }
}
