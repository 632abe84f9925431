#include "engine/item/adjust_price.h"

#include <gtest/gtest.h>

#include <cmath>

namespace caskwell {
namespace {

RunOptions adjusting(const std::string& op, double operand, const std::string& rounding = "") {
    RunOptions options;
    options.adjustPrice = true;
    options.priceOperator = op;
    options.priceOperand = operand;
    options.priceRounding = rounding;
    return options;
}

TEST(AdjustPriceTest, CombinesAndRounds) {
    const std::string wholeYuan = "元以下四舍五入";
    struct Case {
        std::string price;
        RunOptions options;
        std::string adjusted;
    };
    const std::vector<Case> cases = {
        {"2.675", adjusting("乘", 1), "2.68"},
        {"1.005", adjusting("乘", 1), "1.01"},
        {"12.3", adjusting("乘", 1.5, wholeYuan), "18"},
        {"10", adjusting("除", 3), "3.33"},
        {"12.50", adjusting("乘", 1), "12.5"},
        {"12.5", adjusting("乘", 1, wholeYuan), "13"},
        {"12.49", adjusting("乘", 1, wholeYuan), "12"},
        {"10", adjusting("加", 2.5), "12.5"},
        {"10", adjusting("减", 12.345), "-2.35"},
        {"0.001", adjusting("减", 0.005), "0"},
        {"", adjusting("加", 5), "5"},
        {"abc", adjusting("乘", 2), "0"},
        {"10", adjusting("除", 0), "10"},
        {"10", adjusting("", 4), "2.5"},
        {"12.50", RunOptions{}, "12.50"},
        {"", RunOptions{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price + " " + c.options.priceOperator + " " +
                     std::to_string(c.options.priceOperand) + " " + c.options.priceRounding);
        EXPECT_EQ(adjustPrice(c.price, c.options), c.adjusted);
    }
}

TEST(AdjustPriceTest, RoundsHalfAwayFromZero) {
    struct Case {
        double value;
        int places;
        double rounded;
    };
    const std::vector<Case> cases = {
        {2.5, 0, 3}, {-2.5, 0, -3}, {2.4999, 0, 2}, {-0.004, 2, 0}, {0.125, 2, 0.13}, {0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.places));
        const double rounded = roundHalfAwayFromZero(c.value, c.places);
        EXPECT_DOUBLE_EQ(rounded, c.rounded);
        EXPECT_FALSE(rounded == 0 && std::signbit(rounded));
    }
}

} // namespace
} // namespace caskwell
