// A second run on a package that is already at --out, one after the other and at once: the
// package is never replaced by a run that does not hold its rows.
#include "e2e/cli_run.h"

#include "check/package_check.h"
#include "job/default_package_path.h"
#include "job/list_file.h"
#include "job/package_lock.h"
#include "text/text_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <thread>

namespace caskwell::testing {
namespace {

using namespace std::chrono_literals;

class PackageAtOutTest : public ::testing::Test {
protected:
    CliResult copy(const std::string& listName, const std::vector<std::string>& ids,
                   const std::vector<std::string>& flags) {
        const std::string list = env_.writeList(listName, ids).string();
        std::vector<std::string> arguments{
            "--home", env_.homeDir().string(), "copy",         "--list", list,
            "--out",  package_.string(),       "--update-list"};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        return runCli(arguments);
    }
    // The titles of the package's rows, and whether a picture a row names is missing.
    std::vector<std::string> titles(bool* pictureMissing = nullptr) const {
        const PackageCheckResult result =
            checkPackageFile(package_, imageFolderFor(package_.string()));
        EXPECT_TRUE(result.readable) << result.error;
        if (pictureMissing)
            *pictureMissing = std::ranges::any_of(result.check.problems, [](const auto& p) {
                return p.code == ProblemCode::PictureMissing;
            });
        return result.check.titles;
    }

    static market::MarketOptions slowMarket() {
        market::MarketOptions options;
        options.behaviour.latency = 20ms; // a run lasts long enough for a second to start
        return options;
    }

    MarketHome env_{"package-at-out", slowMarket()};
    const std::filesystem::path package_ = env_.dir() / "goods.csv";
};

TEST_F(PackageAtOutTest, ASecondRunKeepsTheFirstRunsRowsUnlessToldOtherwise) {
    struct Case {
        std::string mode;
        std::vector<std::string> flags;
        int exitCode;
        bool firstRowsKept, secondRowsAdded;
    };
    const std::vector<Case> cases{
        {"taobao", {}, 2, true, false},
        {"taobao", {"--append"}, 0, true, true},
        {"biz", {"--append"}, 0, true, true},
        {"taobao", {"--overwrite"}, 0, false, true},
    };
    const std::vector<std::string> first{"600000000004", "600000000005"};
    const std::vector<std::string> second{"600000000006", "600000000007"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + (c.flags.empty() ? "" : " " + c.flags[0]));
        std::filesystem::remove(package_);
        std::filesystem::remove_all(imageFolderFor(package_.string()));
        ASSERT_EQ(copy("first.txt", first, {"--mode", c.mode}).exitCode, 0);
        const std::vector<std::string> firstTitles = titles();
        ASSERT_EQ(firstTitles.size(), 2u);

        std::vector<std::string> flags{"--mode", c.mode};
        flags.insert(flags.end(), c.flags.begin(), c.flags.end());
        const CliResult again = copy("second.txt", second, flags);
        EXPECT_EQ(again.exitCode, c.exitCode) << again.err;
        if (c.exitCode == 2) {
            EXPECT_TRUE(contains(again.err, "数据包已存在")) << again.err;
            EXPECT_TRUE(contains(again.err, "--append")) << again.err;
            // The list keeps its rows: they are in no package.
            EXPECT_EQ(importListFile((env_.dir() / "second.txt").string())->entries.size(), 2u);
        }
        bool pictureMissing = true;
        const std::vector<std::string> after = titles(&pictureMissing);
        EXPECT_FALSE(pictureMissing);
        EXPECT_EQ(after.size(), (c.firstRowsKept ? 2u : 0u) + (c.secondRowsAdded ? 2u : 0u));
        if (c.firstRowsKept) {
            EXPECT_EQ(std::vector(after.begin(), after.begin() + 2), firstTitles);
        }
    }
}

TEST_F(PackageAtOutTest, TwoRunsStartedAtOnceOnOnePackageDoNotBothWriteIt) {
    std::vector<std::string> firstIds, secondIds;
    for (int i = 1; i <= 10; ++i)
        if (i != 9) // no main pictures
            firstIds.push_back(std::to_string(600000000000LL + i));
    for (int i = 12; i <= 15; ++i)
        secondIds.push_back(std::to_string(600000000000LL + i));
    auto first = std::async(std::launch::async, [&] { return copy("a.txt", firstIds, {}); });
    // The second starts once the first holds the package.
    for (int i = 0; i < 1000 && !std::filesystem::exists(lockPathFor(package_.string())); ++i)
        std::this_thread::sleep_for(10ms);
    const CliResult second = copy("b.txt", secondIds, {"--append"});
    const CliResult firstResult = first.get();
    EXPECT_EQ(firstResult.exitCode, 0) << firstResult.err;
    EXPECT_EQ(second.exitCode, 2) << second.err;
    EXPECT_TRUE(contains(second.err, "另一个任务正在生成这个数据包")) << second.err;
    // The refused run's list keeps every row; the package holds the first list.
    EXPECT_EQ(importListFile((env_.dir() / "b.txt").string())->entries.size(), secondIds.size());
    EXPECT_EQ(titles().size(), firstIds.size());
}

} // namespace
} // namespace caskwell::testing
