#pragma once
// The id given to a value or property the catalogue does not know: a random whole number from
// 99900000 to 99999999, drawn afresh each time.

#include <random>
#include <string>

namespace caskwell {

inline constexpr long customValueIdLowest = 99900000;
inline constexpr long customValueIdHighest = 99999999;

std::string customValueId(std::mt19937& generator);

} // namespace caskwell
