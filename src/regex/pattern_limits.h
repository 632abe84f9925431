#pragma once
// How long a pattern may be. Real patterns are short; one built from megabytes of a broken page
// is refused (it finds nothing) rather than compiled at length for nothing, so callers that
// would build such a pattern can skip the work.

#include <cstddef>

namespace caskwell {

inline constexpr std::size_t longestPattern = 64 * 1024;

} // namespace caskwell
