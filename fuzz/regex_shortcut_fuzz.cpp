// The search with its literal shortcut against the engine alone, on patterns and subjects built
// from the input's bytes: any difference is a finding.
#include "support/regex_shortcut_case.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    // Each choice takes the next byte; past the end every choice is the first.
    const auto choose = [&](std::size_t n) { return at < size ? data[at++] % n : 0; };
    const std::string difference =
        caskwell::testing::shortcutDifference(caskwell::testing::randomShortcutCase(choose));
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
