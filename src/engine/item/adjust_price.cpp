/*
 * Adjusts a price text by the run options: it combines the text with the operator and operand,
 * then rounds the number read back.
 */
#include "engine/item/adjust_price.h"

#include "text/numbers.h"

#include <cmath>

namespace caskwell {

double roundHalfAwayFromZero(double value, int places) {
    const double scale = std::pow(10.0, places);
    // Example: 2.675 at two places scales to just under 267.5, and the nudge lifts it to 0.5 or
    // more. The result rounds up to 268, giving 2.68.
    const double scaled = std::fabs(value) * scale + 1e-12;
    double whole = std::floor(scaled);
    if (scaled - whole >= 0.5)
        whole += 1;
    if (whole == 0)
        return 0;
    const double magnitude = whole / scale;
    return value < 0 ? -magnitude : magnitude;
}

std::string adjustPrice(std::string_view priceText, const RunOptions& options) {
    if (!options.adjustPrice)
        return std::string(priceText);
    // A price adjusted without an operator chosen is divided.
    const std::string combined =
        applyOperator(priceText, options.priceOperator.value_or(ArithmeticOperator::Divide),
                      formatNumber(options.priceOperand));
    // With whole yuan chosen, 12.5 becomes 13.
    const int places = options.roundToWholeYuan ? 0 : 2;
    return formatNumber(roundHalfAwayFromZero(readNumber(combined), places));
}

} // namespace caskwell
