#pragma once
// The price adjustment the user chose in the generation wizard.

#include "config/run_options.h"

#include <string>
#include <string_view>

namespace caskwell {

// The value rounded half away from zero to `places` decimal places. A tiny nudge before the
// decision lets prices such as 2.675, which binary numbers hold slightly below the half, round up
// as written. A zero result is plain 0, never -0.
double roundHalfAwayFromZero(double value, int places);

// The price text combined with the wizard's operator (none chosen divides) and operand, rounded
// to whole yuan or to two places; the text unchanged when adjusting is off.
std::string adjustPrice(std::string_view priceText, const RunOptions& options);

} // namespace caskwell
