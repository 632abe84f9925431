#pragma once
// The application home: the folder that holds the options, the catalogue cache, the service
// hosts, the cookie file and the spreadsheet export.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

// The parts of the environment the home is found from.
struct HomeEnvironment {
    std::string caskwellHome;  // $CASKWELL_HOME
    std::string xdgConfigHome; // $XDG_CONFIG_HOME
    std::string userHome;      // $HOME, else the account's home folder
};

HomeEnvironment currentHomeEnvironment();

// `homeArgument` (the program's --home) when given, else $CASKWELL_HOME, else
// $XDG_CONFIG_HOME/caskwell (only an absolute $XDG_CONFIG_HOME counts), else
// ~/.config/caskwell. The result is absolute.
std::filesystem::path resolveHomeFolder(std::string_view homeArgument,
                                        const HomeEnvironment& environment);

class AppHome {
public:
    explicit AppHome(std::filesystem::path root) : root_(std::move(root)) {}

    // Resolves the home from the argument and the current environment and creates it.
    static AppHome open(std::string_view homeArgument);

    // Creates the folder and its parents; false when it does not exist afterwards.
    bool create() const;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path optionsFolder() const { return root_ / "options"; }
    std::filesystem::path optionsFile() const { return optionsFolder() / "options.ini"; }
    std::filesystem::path servicesFile() const { return optionsFolder() / "services.ini"; }
    std::filesystem::path cookieFile() const { return root_ / "cookies.txt"; }
    std::filesystem::path spreadsheetFile() const { return root_ / "temp.xlsx"; }

    // The catalogue cache file of a category. A category id from a reply becomes part of a file
    // name only when it is all digits; anything else gets no file.
    std::optional<std::filesystem::path> catalogueFile(std::string_view categoryId) const;

private:
    std::filesystem::path root_;
};

} // namespace caskwell
