#pragma once
// The time stamp that package and image names are made of.

#include <ctime>
#include <string>

namespace caskwell {

// Whole seconds from 3000-01-01 08:00:00 to the given local time: negative, with its sign.
std::string timeStampText(const std::tm& localTime);

} // namespace caskwell
