// The conventions of the three programs' command lines: help and version on standard output
// with exit 0, usage errors as one line on standard error with exit 2, and all of it without a
// display.
#include "e2e/cli_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The process environment as a null-terminated array of "NAME=VALUE" strings, which POSIX leaves
// to the program to declare.
extern char** environ;

namespace caskwell::testing {
namespace {

// The current environment without a display, so the desktop program cannot open a window.
std::vector<std::string> environmentWithoutDisplay() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // Matching on the name with its "=" drops only these exact variables: "DISPLAY_X=1" is
        // kept, since it does not start with "DISPLAY=".
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
            !text.starts_with("QT_QPA_PLATFORM="))
            environment.emplace_back(text);
    }
    return environment;
}

std::string firstLine(const std::string& text) {
    // Without a newline find gives npos and substr keeps the whole text; empty text gives an empty
    // line.
    return text.substr(0, text.find('\n'));
}

// The text of the one day log in `folder`.
std::string dayLogText(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // directory_iterator throws when the folder does not exist, so a run that wrote no log folder
    // fails the test with an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    // With no file the result is empty, so the caller's find checks fail instead of reading past
    // the vector; with several, the first in the iterator's unspecified order is read.
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::string() : fileBytes(files.front());
}

TEST(CommandLinesTest, HelpVersionAndUsageErrors) {
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        int exitCode;
        std::string firstLine; // of standard output for exit 0, of standard error otherwise
    };
    // The version and the three program paths are preprocessor macros, so the expected version
    // lines follow the build.
    const std::string version = CASKWELL_VERSION;
    const std::string cli = CASKWELL_CLI;
    const std::string market = CASKWELL_MARKET;
    std::vector<Case> cases{
        {cli, {"--version"}, 0, "caskwell-cli " + version},
        {cli,
         {"--help"},
         0,
         "Caskwell: copies 1688 items into Taobao Assistant and Business "
         "Assistant import packages"},
        {cli,
         {"help"},
         0,
         "Caskwell: copies 1688 items into Taobao Assistant and Business "
         "Assistant import packages"},
        {cli, {"copy", "--help"}, 0, "copy the items of a list file into a package"},
        {cli, {}, 2, "caskwell-cli: A subcommand is required"},
        {cli, {"--bogus"}, 2, "caskwell-cli: The following argument was not expected: --bogus"},
        {cli, {"copy"}, 2, "caskwell-cli: --list is required"},
        {cli,
         {"copy", "--lsit", "x"},
         2,
         "caskwell-cli: The following argument was not expected: --lsit"},
        {cli,
         {"copy", "--list", "x", "--price", "div:0"},
         2,
         "caskwell-cli: --price: 不能除以 0：div:0"},
        {cli, {"--home"}, 2, "caskwell-cli: --home: 1 required DIR missing"},
        {market, {"--version"}, 0, "caskwell-market " + version},
        {market,
         {"--help"},
         0,
         "The sample marketplace of Caskwell: one local HTTP and HTTPS server on 127.0.0.1 that "
         "plays every remote service the programs talk to. Prints \"http=PORT https=PORT "
         "ca=FILE shop=ADDRESS\" once it serves, then serves until SIGINT or SIGTERM."},
        {market,
         {"--http-port", "70000"},
         2,
         "caskwell-market: --http-port: Value 70000 not in range 0 to 65535"},
        {market,
         {"--latency"},
         2,
         "caskwell-market: --latency: 1 required MS:INT in [0 - 2147483647] missing"},
        {market, {"extra"}, 2, "caskwell-market: The following argument was not expected: extra"},
    };
#ifdef CASKWELL_APP
    // The desktop program's cases run only when its path macro is defined, and are appended after
    // the cli and market cases.
    const std::string app = CASKWELL_APP;
    const std::vector<Case> appCases{
        {app, {"--version"}, 0, "caskwell " + version},
        {app, {"--help"}, 0, "用法：" + app + " [选项]"},
        {app, {"--bogus"}, 2, "caskwell: 未知选项“bogus”。"},
        {app, {"--home"}, 2, "caskwell: “--home”之后缺少值。"},
        {app,
         {"--demo", "--home", "/tmp/h"},
         2,
         "caskwell: --demo 自带临时程序目录，不能与 --home 同用"},
        {app, {"list.txt"}, 2, "caskwell: 多余的参数：list.txt"},
    };
    cases.insert(cases.end(), appCases.begin(), appCases.end());
#endif

    // Built once and passed to every case, so none of the three programs sees a display.
    const std::vector<std::string> environment = environmentWithoutDisplay();
    for (const Case& c : cases) {
        // The case's label for failure messages: the path's last component plus the arguments;
        // with no '/' rfind gives npos, npos + 1 wraps to 0 and the whole path is kept, e.g.
        // "/b/caskwell-cli" with "--help" becomes "caskwell-cli --help".
        std::string line = c.program.substr(c.program.rfind('/') + 1);
        for (const std::string& argument : c.arguments)
            line += " " + argument;
        const CliResult result = runProgram(c.program, c.arguments, environment);
        EXPECT_EQ(result.exitCode, c.exitCode) << line << "\n" << result.err;
        // Success compares only the first line of standard output and demands an empty standard
        // error; a failure must write exactly the one expected line plus newline to standard error
        // and nothing to standard output.
        if (c.exitCode == 0) {
            EXPECT_EQ(firstLine(result.out), c.firstLine) << line;
            EXPECT_EQ(result.err, "") << line;
        } else {
            EXPECT_EQ(result.err, c.firstLine + "\n") << line;
            EXPECT_EQ(result.out, "") << line;
        }
    }
}

TEST(CommandLinesTest, QuietLeavesOnlyFailuresAndTheOutcome) {
    MarketHome env("quiet");
    // Two offers, so the outcome line below reads 2 successes and 0 failures even though one
    // item's description pictures fail.
    const auto list = env.writeList("list.txt", {"600000000001", "600000000017"});
    const auto out = env.dir() / "goods.csv";
    const CliResult result = runCli({"--home", env.homeDir().string(), "--quiet", "copy", "--list",
                                     list.string(), "--out", out.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Item 17's description has pictures that cannot be fetched.
    EXPECT_NE(result.out.find("重新下载失败"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("成功： 2 失败：0 正在写文件...\n"), std::string::npos);
    EXPECT_NE(result.out.find(" 文件写成功！\n"), std::string::npos);
    EXPECT_NE(result.out.find(" 数据包存放位置"), std::string::npos) << result.out;
    // The check's count without its lines (item 17 lacks description pictures).
    EXPECT_NE(result.out.find(" 数据包检查：1 个宝贝可能被拒绝\n"), std::string::npos)
        << result.out;
    // Under --quiet the per-item start line is absent from standard output, while the download
    // totals appear on standard error.
    EXPECT_EQ(result.out.find("开始下载"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("下载总数： 2  成功下载： 2  下载失败： 0"), std::string::npos);
    // The day log keeps every line all the same.
    const std::string log = dayLogText(env.homeDir() / "logs");
    EXPECT_NE(log.find("开始下载"), std::string::npos) << log;
    EXPECT_NE(log.find(" 文件写成功！\n"), std::string::npos) << log;
}

TEST(CommandLinesTest, VerboseTellsEachRequestAndTheDayLogKeepsIt) {
    MarketHome env("verbose");
    // One offer, whose page request is looked for on standard error, not standard output, and in
    // the day log.
    const auto list = env.writeList("list.txt", {"600000000001"});
    const CliResult result =
        runCli({"--home", env.homeDir().string(), "--verbose", "copy", "--list", list.string(),
                "--out", (env.dir() / "goods.csv").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Address, status, size and time of the item page's request.
    const std::string itemPage = "/offer/600000000001.html 200 ";
    EXPECT_NE(result.err.find(itemPage), std::string::npos) << result.err;
    // Each verbose request line is expected to hold the method and full address, and to end with
    // the time in milliseconds.
    EXPECT_NE(result.err.find("  GET http"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(" 毫秒\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find(itemPage), std::string::npos);
    const std::string log = dayLogText(env.homeDir() / "logs");
    EXPECT_NE(log.find(itemPage), std::string::npos) << log;
    EXPECT_NE(log.find("开始下载"), std::string::npos) << log;
}

} // namespace
} // namespace caskwell::testing
