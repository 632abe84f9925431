/*
 * Checks how adjustPrice combines a price text with a chosen arithmetic operator and operand, then
 * rounds to cents or to a whole yuan and formats the result. It also checks how
 * roundHalfAwayFromZero rounds on its own. A helper builds RunOptions with adjustment switched on,
 * and each table row runs under SCOPED_TRACE so a failure names its price and expected text.
 */
#include "engine/item/adjust_price.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace caskwell {
namespace {

// roundToWholeYuan defaults to false, so rows that don't pass it round to two decimal places.
RunOptions adjusting(std::optional<ArithmeticOperator> op, double operand,
                     bool roundToWholeYuan = false) {
    RunOptions options;
    options.adjustPrice = true;
    options.priceOperator = op;
    options.priceOperand = operand;
    options.roundToWholeYuan = roundToWholeYuan;
    return options;
}

TEST(AdjustPriceTest, CombinesAndRounds) {
    constexpr bool wholeYuan = true;
    struct Case {
        std::string price;
        RunOptions options;
        std::string adjusted;
    };
    // 2.675 and 1.005 times 1 must still round up to 2.68 and 1.01, although their nearest doubles
    // lie just below the half. An empty price counts as 0 (empty plus 5 gives 5) and unreadable
    // text gives 0. Dividing by 0 leaves the price unchanged. Trailing zeros are dropped (12.50
    // gives 12.5), and 0.001 minus 0.005 gives "0", not a negative zero. With RunOptions left
    // default, the text comes back exactly as given.
    const std::vector<Case> cases = {
        {"2.675", adjusting(ArithmeticOperator::Multiply, 1), "2.68"},
        {"1.005", adjusting(ArithmeticOperator::Multiply, 1), "1.01"},
        {"12.3", adjusting(ArithmeticOperator::Multiply, 1.5, wholeYuan), "18"},
        {"10", adjusting(ArithmeticOperator::Divide, 3), "3.33"},
        {"12.50", adjusting(ArithmeticOperator::Multiply, 1), "12.5"},
        {"12.5", adjusting(ArithmeticOperator::Multiply, 1, wholeYuan), "13"},
        {"12.49", adjusting(ArithmeticOperator::Multiply, 1, wholeYuan), "12"},
        {"10", adjusting(ArithmeticOperator::Add, 2.5), "12.5"},
        {"10", adjusting(ArithmeticOperator::Subtract, 12.345), "-2.35"},
        {"0.001", adjusting(ArithmeticOperator::Subtract, 0.005), "0"},
        {"", adjusting(ArithmeticOperator::Add, 5), "5"},
        {"abc", adjusting(ArithmeticOperator::Multiply, 2), "0"},
        {"10", adjusting(ArithmeticOperator::Divide, 0), "10"},
        {"10", adjusting(std::nullopt, 4), "2.5"}, // no operator chosen divides
        {"12.50", RunOptions{}, "12.50"},
        {"", RunOptions{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price + " -> " + c.adjusted);
        EXPECT_EQ(adjustPrice(c.price, c.options), c.adjusted);
    }
}

TEST(AdjustPriceTest, RoundsHalfAwayFromZero) {
    struct Case {
        double value;
        int places;
        double rounded;
    };
    // Halves go away from zero in both signs, so 2.5 gives 3 and -2.5 gives -3. The value 0.125 to
    // two places gives 0.13.
    const std::vector<Case> cases = {
        {2.5, 0, 3}, {-2.5, 0, -3}, {2.4999, 0, 2}, {-0.004, 2, 0}, {0.125, 2, 0.13}, {0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.places));
        const double rounded = roundHalfAwayFromZero(c.value, c.places);
        EXPECT_DOUBLE_EQ(rounded, c.rounded);
        // A zero result must be a positive zero, so rounding -0.004 to two places may not leave a
        // sign bit behind.
        EXPECT_FALSE(rounded == 0 && std::signbit(rounded));
    }
}

} // namespace
} // namespace caskwell
