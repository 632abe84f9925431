#pragma once
// The cookie file: the Netscape cookie-file layout that command-line HTTP tools read, one cookie
// a line (domain, subdomains flag, path, secure flag, expiry in Unix seconds with 0 for a session
// cookie, name, value; tab-separated), HttpOnly cookies marked by a "#HttpOnly_" prefix.

#include "web/cookie.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

std::string formatCookieFile(const std::vector<Cookie>& cookies);

// The cookies of a cookie file; comment, blank and malformed lines are skipped.
std::vector<Cookie> parseCookieFile(std::string_view text);

// The cookies of the file at `path`: none when it does not exist, nullopt when it cannot be read.
std::optional<std::vector<Cookie>> loadCookieFile(const std::filesystem::path& path);

// Replaces the file at `path` in one step (a temporary file renamed over it), readable and
// writable by the owner only. False when it could not be written.
bool saveCookieFile(const std::filesystem::path& path, const std::vector<Cookie>& cookies);

} // namespace caskwell
