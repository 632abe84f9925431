#pragma once
// How the engine's phases download: the body of an address, empty when the download failed.
// The phases use the web client; tests hand in their own.

#include <functional>
#include <string>
#include <string_view>

namespace caskwell {

using Downloader = std::function<std::string(std::string_view url)>;

// A plain GET with the shared cookie store (the worker's request gate applies).
std::string plainFetch(std::string_view url);

} // namespace caskwell
