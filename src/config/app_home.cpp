#include "config/app_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace caskwell {

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string accountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr)
        return {};
    return found->pw_dir;
}

std::filesystem::path absoluteFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return error ? folder : absolute;
}

} // namespace

HomeEnvironment currentHomeEnvironment() {
    HomeEnvironment environment{environmentValue("CASKWELL_HOME"),
                                environmentValue("XDG_CONFIG_HOME"), environmentValue("HOME")};
    if (environment.userHome.empty())
        environment.userHome = accountHome();
    return environment;
}

std::filesystem::path resolveHomeFolder(std::string_view homeArgument,
                                        const HomeEnvironment& environment) {
    if (!homeArgument.empty())
        return absoluteFolder(std::filesystem::path(homeArgument));
    if (!environment.caskwellHome.empty())
        return absoluteFolder(environment.caskwellHome);
    const std::filesystem::path xdg(environment.xdgConfigHome);
    if (xdg.is_absolute())
        return xdg / "caskwell";
    return absoluteFolder(std::filesystem::path(environment.userHome) / ".config" / "caskwell");
}

AppHome AppHome::open(std::string_view homeArgument) {
    AppHome home(resolveHomeFolder(homeArgument, currentHomeEnvironment()));
    home.create();
    return home;
}

bool AppHome::create() const {
    std::error_code error;
    std::filesystem::create_directories(root_, error);
    return std::filesystem::is_directory(root_, error);
}

std::optional<std::filesystem::path> AppHome::catalogueFile(std::string_view categoryId) const {
    if (categoryId.empty() || categoryId.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return optionsFolder() / (std::string(categoryId) + ".txt");
}

} // namespace caskwell
