#pragma once
// How many bytes one gzip answer or one zip member may unpack to. A small download can unpack to
// gigabytes, and five workers unpack at once; unpacking stops past the limit and the download
// counts as failed. The default suits every catalogue the services send; tests give small ones.

#include <cstddef>

namespace caskwell {

inline constexpr std::size_t defaultUnpackLimit = std::size_t{64} * 1024 * 1024;

} // namespace caskwell
