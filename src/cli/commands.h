#pragma once
// The subcommands of caskwell-cli. Each registers itself on the program's parser; its callback
// runs the command and leaves the program's exit code.

#include <string>

namespace CLI {
class App;
}

namespace caskwell {

// Exit codes: the package was written with every item / could not be written / the input was
// refused / the package was written without some items / the package was written but the list
// file could not be rewritten / the job was stopped without writing.
inline constexpr int exitOk = 0;
inline constexpr int exitFailed = 1;
inline constexpr int exitRefused = 2;
inline constexpr int exitPartial = 3;
inline constexpr int exitListNotUpdated = 4;
inline constexpr int exitStopped = 130;

// `home` is the value of the global --home option, read when the command runs.
void registerCopyCommand(CLI::App& app, const std::string& home, int& exitCode);
void registerCollectCommand(CLI::App& app, const std::string& home, int& exitCode);
void registerDemoCommand(CLI::App& app, int& exitCode);
void registerCheckCommand(CLI::App& app, int& exitCode);
void registerRulesCommand(CLI::App& app, const std::string& home, int& exitCode);
void registerInspectCommand(CLI::App& app, const std::string& home, int& exitCode);

} // namespace caskwell
