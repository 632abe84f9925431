#pragma once
// The date-time text that starts every log line: 2018年6月7日9时16分33秒, trailing zero parts of
// the time left out, no leading zeros.

#include <ctime>
#include <string>

namespace caskwell {

std::string logTime(const std::tm& time);

// The current local time as a log-line start.
std::string logTime();

} // namespace caskwell
