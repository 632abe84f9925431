#pragma once
// A message box the host shows on behalf of a configuration command.

#include <string>

namespace caskwell {

struct UserMessage {
    std::string text;
    std::string title; // empty: the box has no title
};

} // namespace caskwell
