#pragma once
// Compiled patterns kept for the whole process: a pattern text with its flags is compiled once
// and then shared by every facility and thread that asks for it. Most patterns are constants
// run on every item; patterns built from page text come and go, so the store is bounded.

#include "regex/compiled_pattern.h"

#include <string_view>

namespace caskwell {

// `pattern` compiled with `flags`, from the store when it was compiled before; null when it is
// invalid.
SharedPattern sharedPattern(std::string_view pattern, PatternFlags flags);

} // namespace caskwell
