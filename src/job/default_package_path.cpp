#include "job/default_package_path.h"

#include "config/app_home.h"
#include "text/text_search.h"
#include "text/text_split.h"
#include "text/time_stamp.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace caskwell {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value of XDG_DESKTOP_DIR in a user-dirs.dirs file, with "$HOME" expanded.
std::string desktopFromUserDirs(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string trimmed = trimText(line);
        if (!trimmed.starts_with("XDG_DESKTOP_DIR="))
            continue;
        std::string value = textBetween(trimmed, "=\"", "\"");
        if (value.starts_with("$HOME"))
            value = home + value.substr(5);
        if (value.starts_with("/"))
            return value;
    }
    return {};
}

} // namespace

std::string desktopDirectory() {
    // $HOME, else the account's home folder, as the application home finds it.
    const std::string home = currentHomeEnvironment().userHome;
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    const std::string fromFile = desktopFromUserDirs(config + "/user-dirs.dirs", home);
    return fromFile.empty() ? home + "/Desktop" : fromFile;
}

std::string defaultPackageFolder(const std::string& desktop) {
    return desktop + "/Tamberly生成数据包";
}

std::string defaultPackagePath(const std::string& desktop, bool bizPackage, const std::tm& now) {
    const std::string folder = defaultPackageFolder(desktop);
    // A folder that cannot be made shows up as a failed write at the end of the run.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Two runs in one second get two packages: a name a package, its journal or its pictures
    // already have takes "-2", "-3"...
    const std::string stem = folder + (bizPackage ? "/aliS" : "/aliT") + timeStampText(now);
    std::string path = stem + ".csv";
    for (int n = 2; std::filesystem::exists(path, error) ||
                    std::filesystem::exists(path + ".journal", error) ||
                    std::filesystem::exists(imageFolderFor(path), error);
         ++n)
        path = stem + "-" + std::to_string(n) + ".csv";
    return path;
}

std::string imageFolderFor(const std::string& packagePath) {
    const std::size_t slash = packagePath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = packagePath.find('.', nameStart);
    return packagePath.substr(0, dot == std::string::npos ? std::string::npos : dot);
}

} // namespace caskwell
