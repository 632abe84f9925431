#include "app/command_line.h"

namespace caskwell {

std::optional<CommandLine> readCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--demo") {
            line.demo = true;
            continue;
        }
        std::string* value = argument == "--home"          ? &line.home
                             : argument == "--screenshots" ? &line.screenshots
                                                           : nullptr;
        if (!value || i + 1 == arguments.size() || arguments[i + 1].empty())
            return std::nullopt;
        *value = arguments[++i];
    }
    if (line.demo && !line.home.empty())
        return std::nullopt;
    return line;
}

} // namespace caskwell
