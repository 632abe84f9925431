#include "config/app_home.h"

#include "config/temp_folder.h"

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
        std::filesystem::path expected;
    };
    const std::vector<Case> cases{
        {"argument first", "/opt/h", {"/env/h", "/xdg", "/home/u"}, "/opt/h"},
        {"then CASKWELL_HOME", "", {"/env/h", "/xdg", "/home/u"}, "/env/h"},
        {"then XDG_CONFIG_HOME", "", {"", "/xdg", "/home/u"}, "/xdg/caskwell"},
        {"relative XDG_CONFIG_HOME is ignored",
         "",
         {"", "xdg", "/home/u"},
         "/home/u/.config/caskwell"},
        {"then the user's home", "", {"", "", "/home/u"}, "/home/u/.config/caskwell"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveHomeFolder(c.argument, c.environment), c.expected) << c.name;

    const auto relative = resolveHomeFolder("rel/home", {});
    EXPECT_TRUE(relative.is_absolute());
    EXPECT_EQ(relative, std::filesystem::current_path() / "rel/home");
}

TEST(AppHomeTest, NamesItsFilesAndCreatesItself) {
    TempFolder folder;
    const AppHome home(folder.path() / "a" / "b");
    EXPECT_TRUE(home.create());
    EXPECT_TRUE(std::filesystem::is_directory(home.root()));
    EXPECT_EQ(home.optionsFile(), home.root() / "options" / "options.ini");
    EXPECT_EQ(home.servicesFile(), home.root() / "options" / "services.ini");
    EXPECT_EQ(home.cookieFile(), home.root() / "cookies.txt");
    EXPECT_EQ(home.spreadsheetFile(), home.root() / "temp.xlsx");
}

TEST(AppHomeTest, OnlyAllDigitCategoryIdsName) {
    const AppHome home("/h");
    struct Case {
        std::string categoryId;
        std::optional<std::filesystem::path> expected;
    };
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
    EXPECT_FALSE(AppHome(folder.path() / "file" / "home").create());
}

} // namespace
} // namespace caskwell
