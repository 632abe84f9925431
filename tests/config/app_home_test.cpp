/*
 * Checks where the application keeps its files. resolveAppHome picks a home from the argument,
 * then the first environment value, then the XDG folders, then the user's home. The result is
 * either one folder for everything or separate config, data, cache and state folders. The AppHome
 * then names each file inside them, creates its folders and maps category ids to catalogue files.
 */
#include "config/app_home.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace caskwell {
namespace {

using testing::TempFolder;

TEST(AppHomeTest, ResolvesTheHomeInOrder) {
    struct Case {
        const char* name;
        std::string argument;
        HomeEnvironment environment;
        std::filesystem::path config, data, cache, state;
    };
    // HomeEnvironment takes the home value, then the XDG config, data and cache values, the user's
    // home and the XDG state value, as the expected folders show.
    const HomeEnvironment xdg{"", "/xc", "/xd", "/xk", "/home/u", "/xs"};
    const std::vector<Case> cases{
        {"argument first: one folder",
         "/opt/h",
         {"/env/h", "/xc", "/xd", "/xk", "/home/u", "/xs"},
         "/opt/h",
         "/opt/h",
         "/opt/h",
         "/opt/h"},
        {"then CASKWELL_HOME: one folder",
         "",
         {"/env/h", "/xc", "/xd", "/xk", "/home/u", "/xs"},
         "/env/h",
         "/env/h",
         "/env/h",
         "/env/h"},
        {"then the XDG homes", "", xdg, "/xc/caskwell", "/xd/caskwell", "/xk/caskwell",
         "/xs/caskwell"},
        {"relative XDG values are ignored",
         "",
         {"", "xc", "xd", "xk", "/home/u", "xs"},
         "/home/u/.config/caskwell",
         "/home/u/.local/share/caskwell",
         "/home/u/.cache/caskwell",
         "/home/u/.local/state/caskwell"},
        {"then the user's home",
         "",
         {"", "", "", "", "/home/u", ""},
         "/home/u/.config/caskwell",
         "/home/u/.local/share/caskwell",
         "/home/u/.cache/caskwell",
         "/home/u/.local/state/caskwell"},
    };
    for (const Case& c : cases) {
        const AppHome home = resolveAppHome(c.argument, c.environment);
        EXPECT_EQ(home.root(), c.config) << c.name;
        EXPECT_EQ(home.dataFolder(), c.data) << c.name;
        EXPECT_EQ(home.cacheFolder(), c.cache) << c.name;
        EXPECT_EQ(home.stateFolder(), c.state) << c.name;
        // In each case logs sit in a logs folder under the state folder.
        EXPECT_EQ(home.logFolder(), c.state / "logs") << c.name;
    }

    // A relative argument is resolved against the working folder and still makes a one-folder
    // home.
    const AppHome relative = resolveAppHome("rel/home", {});
    EXPECT_TRUE(relative.isOneFolder());
    EXPECT_EQ(relative.root(), std::filesystem::current_path() / "rel/home");
}

TEST(AppHomeTest, AHomeFromBeforeTheSplitStaysOneFolder) {
    // Either file in the config home counts as account data and keeps that home as one folder.
    for (const char* accountData : {"cookies.txt", "browser/data"}) {
        TempFolder folder;
        const HomeEnvironment environment{"",
                                          (folder.path() / "config").string(),
                                          (folder.path() / "data").string(),
                                          (folder.path() / "cache").string(),
                                          "/home/u",
                                          (folder.path() / "state").string()};
        // With neither file present, the XDG folders stay split.
        EXPECT_FALSE(resolveAppHome("", environment).isOneFolder());
        const std::filesystem::path file = folder.path() / "config" / "caskwell" / accountData;
        std::filesystem::create_directories(file.parent_path());
        testing::writeBytes(file, "x");
        const AppHome home = resolveAppHome("", environment);
        EXPECT_TRUE(home.isOneFolder()) << accountData;
        // The home is then rooted at the config folder, so the cookie file is found where it
        // already is.
        EXPECT_EQ(home.cookieFile(), folder.path() / "config" / "caskwell" / "cookies.txt");
    }
}

TEST(AppHomeTest, NamesItsFilesAndCreatesItself) {
    TempFolder folder;
    const AppHome home(folder.path() / "a" / "b");
    EXPECT_TRUE(home.create());
    EXPECT_TRUE(std::filesystem::is_directory(home.root()));
    EXPECT_EQ(home.optionsFile(), home.root() / "options" / "options.ini");
    EXPECT_EQ(home.servicesFile(), home.root() / "options" / "services.ini");
    EXPECT_EQ(home.cookieFile(), home.root() / "cookies.txt");
    EXPECT_EQ(home.browserFolder(), home.root() / "browser");
    EXPECT_EQ(home.spreadsheetFile(), home.root() / "temp.xlsx");

    EXPECT_EQ(home.logFolder(), home.root() / "logs");

    // The split constructor takes config, data, cache and state in that order. Options go to
    // config, cookies and the browser to data, the spreadsheet and catalogues to cache, and logs
    // to state.
    const AppHome split(folder.path() / "c", folder.path() / "d", folder.path() / "k",
                        folder.path() / "s");
    EXPECT_TRUE(split.create());
    for (const char* name : {"c", "d", "k", "s"})
        EXPECT_TRUE(std::filesystem::is_directory(folder.path() / name)) << name;
    EXPECT_EQ(split.optionsFile(), folder.path() / "c" / "options" / "options.ini");
    EXPECT_EQ(split.cookieFile(), folder.path() / "d" / "cookies.txt");
    EXPECT_EQ(split.browserFolder(), folder.path() / "d" / "browser");
    EXPECT_EQ(split.spreadsheetFile(), folder.path() / "k" / "temp.xlsx");
    // A split home keeps catalogues under the cache folder's catalogues folder, while a one-folder
    // home keeps them under options.
    EXPECT_EQ(split.catalogueFile("1"), folder.path() / "k" / "catalogues" / "1.txt");
    EXPECT_EQ(split.logFolder(), folder.path() / "s" / "logs");
}

TEST(AppHomeTest, OnlyAllDigitCategoryIdsName) {
    const AppHome home("/h");
    struct Case {
        std::string categoryId;
        std::optional<std::filesystem::path> expected;
    };
    // Only ids made of ASCII digits name a file. Empty ids, path pieces, letters, spaces, a sign
    // and full-width digits give none.
    const std::vector<Case> cases{
        {"50010850", std::filesystem::path("/h/options/50010850.txt")},
        {"0", std::filesystem::path("/h/options/0.txt")},
        {"", std::nullopt},
        {"../1", std::nullopt},
        {"12/34", std::nullopt},
        {"123a", std::nullopt},
        {" 123", std::nullopt},
        {"-1", std::nullopt},
        {"１２", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(home.catalogueFile(c.categoryId), c.expected) << c.categoryId;
}

TEST(AppHomeTest, AHomeThatCannotBeCreatedSaysSo) {
    TempFolder folder;
    testing::writeBytes(folder.path() / "file", "x");
    // A regular file standing in the path stops the folders from being made, so create returns
    // false.
    EXPECT_FALSE(AppHome(folder.path() / "file" / "home").create());
}

} // namespace
} // namespace caskwell
