#include "config/app_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace caskwell {

namespace {

constexpr char folderName[] = "caskwell";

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

// An XDG base directory: the variable's value when it is absolute, else the default below the
// user's home.
std::filesystem::path baseDirectory(const std::string& variable, const std::string& userHome,
                                    const std::filesystem::path& fallback) {
    const std::filesystem::path value(variable);
    if (value.is_absolute())
        return value / folderName;
    return absoluteFolder(std::filesystem::path(userHome) / fallback / folderName);
}

bool holdsAccountData(const std::filesystem::path& folder) {
    std::error_code error;
    const AppHome oneFolder(folder);
    return std::filesystem::exists(oneFolder.cookieFile(), error) ||
           std::filesystem::exists(oneFolder.browserFolder(), error);
}

} // namespace

HomeEnvironment currentHomeEnvironment() {
    HomeEnvironment environment{
        environmentValue("CASKWELL_HOME"), environmentValue("XDG_CONFIG_HOME"),
        environmentValue("XDG_DATA_HOME"), environmentValue("XDG_CACHE_HOME"),
        environmentValue("HOME"),          environmentValue("XDG_STATE_HOME")};
    if (environment.userHome.empty())
        environment.userHome = accountHome();
    return environment;
}

AppHome::AppHome(std::filesystem::path root)
    : config_(root), data_(root), cache_(root), state_(root) {}

AppHome::AppHome(std::filesystem::path config, std::filesystem::path data,
                 std::filesystem::path cache, std::filesystem::path state)
    : config_(std::move(config)), data_(std::move(data)), cache_(std::move(cache)),
      state_(std::move(state)) {}

AppHome resolveAppHome(std::string_view homeArgument, const HomeEnvironment& environment) {
    if (!homeArgument.empty())
        return AppHome(absoluteFolder(std::filesystem::path(homeArgument)));
    if (!environment.caskwellHome.empty())
        return AppHome(absoluteFolder(environment.caskwellHome));
    const std::filesystem::path config =
        baseDirectory(environment.xdgConfigHome, environment.userHome, ".config");
    if (holdsAccountData(config))
        return AppHome(config);
    return AppHome(config,
                   baseDirectory(environment.xdgDataHome, environment.userHome, ".local/share"),
                   baseDirectory(environment.xdgCacheHome, environment.userHome, ".cache"),
                   baseDirectory(environment.xdgStateHome, environment.userHome, ".local/state"));
}

AppHome AppHome::open(std::string_view homeArgument) {
    AppHome home = resolveAppHome(homeArgument, currentHomeEnvironment());
    home.create();
    return home;
}

bool AppHome::create() const {
    bool created = true;
    for (const std::filesystem::path& folder : {config_, data_, cache_, state_}) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        created = std::filesystem::is_directory(folder, error) && created;
    }
    return created;
}

std::filesystem::path AppHome::catalogueFolder() const {
    // A one-folder home keeps the catalogues beside the options, where they always were.
    return isOneFolder() ? optionsFolder() : cache_ / "catalogues";
}

std::optional<std::filesystem::path> AppHome::catalogueFile(std::string_view categoryId) const {
    if (categoryId.empty() || categoryId.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return catalogueFolder() / (std::string(categoryId) + ".txt");
}

} // namespace caskwell
