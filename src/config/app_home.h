#pragma once
// The application home: the folders that hold the options and service hosts (settings), the
// cookie file and the browser profile (the account's data), the catalogue cache and the
// spreadsheet export (things that can be made again), and the operation logs (the program's
// state). A home given by the user is one folder for all of them; otherwise they follow the XDG
// base directories.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

// The parts of the environment the home is found from.
struct HomeEnvironment {
    std::string caskwellHome;  // $CASKWELL_HOME
    std::string xdgConfigHome; // $XDG_CONFIG_HOME
    std::string xdgDataHome;   // $XDG_DATA_HOME
    std::string xdgCacheHome;  // $XDG_CACHE_HOME
    std::string userHome;      // $HOME, else the account's home folder
    std::string xdgStateHome;  // $XDG_STATE_HOME
};

HomeEnvironment currentHomeEnvironment();

class AppHome {
public:
    // Everything in one folder.
    explicit AppHome(std::filesystem::path root);
    // Settings, account data, the cache and the state in folders of their own.
    AppHome(std::filesystem::path config, std::filesystem::path data, std::filesystem::path cache,
            std::filesystem::path state);

    // Resolves the home from the argument and the current environment and creates it.
    static AppHome open(std::string_view homeArgument);

    // Creates the folders and their parents; false when one does not exist afterwards.
    bool create() const;

    // The settings folder; the whole home when it is one folder.
    const std::filesystem::path& root() const { return config_; }
    const std::filesystem::path& dataFolder() const { return data_; }
    const std::filesystem::path& cacheFolder() const { return cache_; }
    const std::filesystem::path& stateFolder() const { return state_; }
    bool isOneFolder() const { return config_ == data_ && data_ == cache_ && cache_ == state_; }

    std::filesystem::path optionsFolder() const { return config_ / "options"; }
    std::filesystem::path optionsFile() const { return optionsFolder() / "options.ini"; }
    std::filesystem::path servicesFile() const { return optionsFolder() / "services.ini"; }
    // The user's page rules, beside options/.
    std::filesystem::path rulesFile() const { return config_ / "rules.ini"; }
    std::filesystem::path cookieFile() const { return data_ / "cookies.txt"; }
    std::filesystem::path browserFolder() const { return data_ / "browser"; }
    std::filesystem::path spreadsheetFile() const { return cache_ / "temp.xlsx"; }
    std::filesystem::path catalogueFolder() const;
    // The operation logs, one file a day (session/day_log.h).
    std::filesystem::path logFolder() const { return state_ / "logs"; }

    // The catalogue cache file of a category. A category id from a reply becomes part of a file
    // name only when it is all digits; anything else gets no file.
    std::optional<std::filesystem::path> catalogueFile(std::string_view categoryId) const;

private:
    std::filesystem::path config_;
    std::filesystem::path data_;
    std::filesystem::path cache_;
    std::filesystem::path state_;
};

// `homeArgument` (the program's --home) when given, else $CASKWELL_HOME: one folder. Else the
// XDG homes ($XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_CACHE_HOME, $XDG_STATE_HOME; only absolute
// values count, else ~/.config, ~/.local/share, ~/.cache, ~/.local/state), each with a
// "caskwell" folder; except that a
// settings folder that already holds a cookie file or a browser profile is a home made before
// the split and stays one folder. The folders are absolute.
AppHome resolveAppHome(std::string_view homeArgument, const HomeEnvironment& environment);

} // namespace caskwell
