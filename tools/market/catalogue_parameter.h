#pragma once
// The maker's catalogue service's side of the request parameter (catalogue_key.h builds it):
// the archive name a parameter asks for.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell::market {

// The archive name a parameter asks for, deciphered with the week's key of `time`, or nothing
// when the parameter is not hex text (either letter case) of whole bytes. A server that wants
// to accept requests made just before a week ended can also try the previous week's time.
std::optional<std::string>
catalogueFileNameFromParameter(std::string_view parameter,
                               std::chrono::system_clock::time_point time);

} // namespace caskwell::market
