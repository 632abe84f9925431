// The edges of a run on the command line: a run stopped without writing keeps its journal and
// says how to go on, a resume with other options is refused naming them, and download limits out
// of their range are warned about.
#include "e2e/cli_run.h"

#include "config/ini_file.h"
#include "job/job_journal.h"
#include "text/text_search.h"

#include <gtest/gtest.h>

namespace caskwell::testing {
namespace {

using namespace std::chrono_literals;

market::MarketOptions slowMarket() {
    market::MarketOptions options;
    options.behaviour.latency = 100ms; // a run lasts long enough to be stopped halfway
    return options;
}

TEST(RunEdges, AJobStoppedWithoutWritingGoesOnOnlyWithItsOwnOptions) {
    MarketHome env("run-edges", slowMarket());
    std::vector<std::string> ids;
    for (int i = 1; i <= 22; ++i)
        if (i != 9 && i != 11 && i != 16) // no main pictures, no title, the security check
            ids.push_back(std::to_string(600000000000LL + i));
    const std::string list = env.writeList("list.txt", ids).string();
    const std::filesystem::path package = env.dir() / "goods.csv";
    const std::vector<std::string> copy{"--home", env.homeDir().string(), "copy", "--list", list,
                                        "--out",  package.string()};
    std::vector<std::string> doubled = copy;
    doubled.insert(doubled.end(), {"--price", "mul:2"});

    // Two Ctrl-Cs once some rows are done: no package, the journal stays and the run says so.
    const CliResult stopped = runCli(doubled, 2000ms, 2);
    ASSERT_EQ(stopped.exitCode, 130) << stopped.err;
    ASSERT_TRUE(readJournal(journalPathFor(package.string())));
    ASSERT_FALSE(readJournal(journalPathFor(package.string()))->records.empty());
    EXPECT_TRUE(contains(stopped.err, "--discard")) << stopped.err;

    struct Case {
        std::vector<std::string> flags;
        int exitCode;
        std::string said; // on standard error
    };
    const std::vector<Case> cases{
        {{}, 2, "--resume"},
        {{"--resume"}, 2, "调整价格（上次 mul:2，本次 不调整）"},
        {{"--resume", "--price", "mul:2", "--brand-other"}, 2, "品牌改为"},
        {{"--resume", "--price", "mul:2"}, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = copy;
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        const CliResult result = runCli(arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_TRUE(contains(result.err, c.said)) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(journalPathFor(package.string())));
}

TEST(RunEdges, DownloadLimitsOutOfTheirRangeAreWarnedAbout) {
    MarketHome env("limits");
    const IniFile services(env.home().servicesFile(), IniEncoding::GbkOrUtf8);
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"page_mb", "0"}, {"retries", "99"}, {"total_seconds", "abc"}, {"picture_mb", "8"}})
        services.write("LIMITS", key, value);
    const CliResult result = runCli({"--home", env.homeDir().string(), "copy", "--list",
                                     env.writeList("list.txt", {"600000000004"}).string(), "--out",
                                     (env.dir() / "goods.csv").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const std::string key : {"page_mb=0", "retries=99", "total_seconds=abc"})
        EXPECT_TRUE(contains(result.err, "[LIMITS] " + key)) << result.err;
    EXPECT_FALSE(contains(result.err, "picture_mb")) << result.err;
}

} // namespace
} // namespace caskwell::testing
