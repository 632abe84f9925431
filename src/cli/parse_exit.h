#pragma once
// How a command-line program built on CLI11 ends when its arguments do not let it run: --help
// and --version print on standard output and exit 0; a usage error is one line
// "PROGRAM: MESSAGE" on standard error and exit 2.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace caskwell {

inline constexpr int exitUsage = 2;

inline int parseExit(const CLI::App& app, const CLI::ParseError& error) {
    if (error.get_exit_code() == 0)
        return app.exit(error);
    std::string message = error.what();
    // A missing subcommand or option is found before words nobody took, a subcommand's
    // included (`copy --lsit x`); the stray word says more.
    const std::vector<std::string> stray = app.remaining(true);
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && !stray.empty())
        message = "The following argument was not expected: " + stray.front();
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::cerr << app.get_name() << ": " << message << std::endl;
    return exitUsage;
}

} // namespace caskwell
