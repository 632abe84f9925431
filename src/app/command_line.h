#pragma once
// The desktop program's own arguments: `caskwell [--home DIR] [--demo] [--screenshots DIR]`.

#include <optional>
#include <string>
#include <vector>

namespace caskwell {

struct CommandLine {
    std::string home;        // the application home; empty: $CASKWELL_HOME or the default
    bool demo = false;       // run against the sample marketplace in a temporary home
    std::string screenshots; // save pictures of the main window and the wizard there, then end
};

// nullopt for arguments it does not know or a missing value.
std::optional<CommandLine> readCommandLine(const std::vector<std::string>& arguments);

inline constexpr char usageText[] = "usage: caskwell [--home DIR] [--demo] [--screenshots DIR]\n";

} // namespace caskwell
