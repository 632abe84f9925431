#pragma once
// What happens to the links of the descriptions when the package is written, over the whole
// package text at once.

#include "config/settings.h"

#include <functional>
#include <string>
#include <string_view>

namespace caskwell {

// Receives whole log lines, each ending in "\r\n".
using LogSink = std::function<void(const std::string&)>;

// `packageText` with its description links kept, removed (tags gone, linked text and pictures
// stay) or pointed at `replacementLink` ("$" and a digit in it insert that group of the link
// match). Logs a start and an end line unless it is told to keep links or the text has no
// "href" at all.
std::string applyLinkHandling(std::string_view packageText, LinkHandling handling,
                              std::string_view replacementLink, const LogSink& log);

// `packageText` with the hidden source links turned into real links when `addSourceLink` is on.
// Runs after applyLinkHandling, which their placeholders let them pass untouched.
std::string resolveHiddenLinks(std::string_view packageText, bool addSourceLink);

} // namespace caskwell
