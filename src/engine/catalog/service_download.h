#pragma once
// How the category search and the catalogue reach their services: the body of an address,
// empty when the download failed. The engine hands in the web client; tests their own.

#include <functional>
#include <string>
#include <string_view>

namespace caskwell {

using ServiceDownload = std::function<std::string(std::string_view url)>;

} // namespace caskwell
