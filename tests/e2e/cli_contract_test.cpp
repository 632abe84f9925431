// The command-line contract: refused input, exit codes and messages.
#include "e2e/cli_run.h"

#include "job/job_texts.h"
#include "job/list_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace caskwell::testing {
namespace {

// Each test gets its own home bound to a fresh sample marketplace. copy() prepends --home and the
// copy command to the given arguments.
class CliContractTest : public ::testing::Test {
protected:
    MarketHome env_{"cli-contract"};

    CliResult copy(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--home", env_.homeDir().string(), "copy"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args);
    }
};

TEST_F(CliContractTest, RefusedInputExitsWithTwoAndSaysWhy) {
    // 1001 ids are enough for the list to be refused with the too-many-rows message.
    std::vector<std::string> many;
    for (int i = 0; i < 1001; ++i)
        many.push_back(std::to_string(100000 + i));
    const std::string manyList = env_.writeList("many.txt", many).string();
    const std::string emptyList = env_.writeList("empty.txt", {}).string();
    // The out folder is never created here; each case must be refused before anything is written.
    const std::string out = (env_.dir() / "out" / "goods.csv").string();

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Where the expected message is only an option's name, the case checks just that the message
    // names the option at fault.
    const std::vector<Case> cases{
        {{"--list", (env_.dir() / "missing.txt").string()}, "无法读取列表文件"},
        // Worded for the command line, not for the window's address bar.
        {{"--list", emptyList, "--out", out}, "列表中没有宝贝：先用 caskwell-cli collect"},
        {{"--list", manyList, "--out", out}, std::string(jobtext::tooManyRows)},
        {{"--list", emptyList, "--price", "mul"}, "选择调整价格后，加减乘除后的空格不能为空！"},
        {{"--list", emptyList, "--price", "pow:2"}, "--price"},
        {{"--list", emptyList, "--mode", "other"}, "other"},
        {{"--list", env_.dir().string()}, "无法读取列表文件"},
        {{"--list", emptyList, "--price", "mul:abc"}, "--price"},
        {{"--list", emptyList, "--price", "add:1,5"}, "--price"},
        {{"--list", emptyList, "--price", "sub:-2"}, "--price"},
        {{"--list", emptyList, "--price", "mul:1e3"}, "--price"},
        {{"--list", emptyList, "--price", "div:1.2.3"}, "--price"},
        // Full-width digits are digits: the operand passes and the empty list is what is refused.
        {{"--list", emptyList, "--price", "mul:１．５", "--out", out}, "列表中没有宝贝"},
        {{"--list", emptyList, "--out", (env_.dir() / ".csv").string()},
         "--out 的文件名不正确（\".\" 前须有文字）：" + (env_.dir() / ".csv").string()},
        {{"--list", emptyList, "--out", env_.dir().string()}, "--out"},
        {{}, "--list"},
    };
    // Each case must exit with 2, carry its text on standard error, and leave standard output
    // empty.
    for (const Case& c : cases) {
        const CliResult result = copy(c.args);
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST_F(CliContractTest, ItemsWithoutPagesGiveAnEmptyPackageAndKeepTheirRows) {
    // Offer ids the marketplace does not know: every item fails, the package has no rows.
    const auto list = env_.writeList("unknown.txt", {"1", "2", "3"});
    const auto out = env_.dir() / "out" / "goods.csv";
    std::filesystem::create_directories(out.parent_path());
    const CliResult result =
        copy({"--list", list.string(), "--out", out.string(), "--update-list"});
    // Exit code 3 here means the package was written, but with no item in it.
    EXPECT_EQ(result.exitCode, 3) << result.err; // written, without any item
    EXPECT_NE(result.out.find("去除空ID宝贝【实际宝贝数量为3  个宝贝】\n"), std::string::npos);
    EXPECT_NE(result.out.find("成功： 0 失败：3 正在写文件...\n"), std::string::npos);
    EXPECT_NE(result.out.find(" 文件写成功！\n"), std::string::npos);
    // Progress lines end in a line feed alone, with no carriage return anywhere on standard
    // output.
    EXPECT_EQ(result.out.find('\r'), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(out));
    // With --update-list, all three failed items are still in the list afterwards.
    const auto kept = importListFile(list.string());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->entries.size(), 3u);
}

TEST_F(CliContractTest, AListThatIsNoListIsRefusedAndKept) {
    const auto list = env_.dir() / "binary.txt";
    // 0xFF is neither GBK nor UTF-8.
    const std::string bytes = "\xFF||600000000004||1||https://detail.1688.com/offer/1.html\r\n";
    std::ofstream(list, std::ios::binary) << bytes;
    const CliResult result = copy({"--list", list.string(), "--update-list"});
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("列表文件不是有效的宝贝列表："), std::string::npos) << result.err;
    // The refused list is left byte for byte as it was, even with --update-list.
    EXPECT_EQ(fileBytes(list), bytes);
}

// Every marketplace answer takes 100 ms, so a ten-item job is still running when the interrupts
// arrive.
class SlowMarketContractTest : public ::testing::Test {
protected:
    static market::MarketOptions slow() {
        market::MarketOptions options;
        options.behaviour.latency = std::chrono::milliseconds(100);
        return options;
    }
    MarketHome env_{"cli-contract-slow", slow()};
};

TEST_F(SlowMarketContractTest, TwoCtrlCsStopWithoutWritingAndKeepTheList) {
    std::vector<std::string> ids;
    for (int i = 1; i <= 10; ++i)
        ids.push_back(std::to_string(600000000000LL + i));
    const auto list = env_.writeList("list.txt", ids);
    const std::string before = fileBytes(list);
    const auto out = env_.dir() / "out" / "goods.csv";
    std::filesystem::create_directories(out.parent_path());
    // Two SIGINTs are sent: the first 1500 ms after start, the second 200 ms later.
    const CliResult result = runCli({"--home", env_.homeDir().string(), "copy", "--list",
                                     list.string(), "--out", out.string(), "--update-list"},
                                    std::chrono::milliseconds(1500), 2);
    // 130 is 128 plus SIGINT's number 2. The second Ctrl-C ends the job without writing the
    // package, and the list keeps its bytes despite --update-list.
    EXPECT_EQ(result.exitCode, 130) << result.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(fileBytes(list), before);
    // Each Ctrl-C says what it does.
    EXPECT_NE(result.err.find("已完成的宝贝写入数据包"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("不写数据包，直接结束"), std::string::npos) << result.err;
}

// A folder that takes the package file's place while the job runs: even root cannot write there.
TEST_F(SlowMarketContractTest, AnUnwritablePackageLeavesTheListAsItWas) {
    const auto list = env_.writeList("list.txt", {"600000000004", "600000000005"});
    const std::string before = fileBytes(list);
    const auto out = env_.dir() / "out" / "goods.csv";
    std::filesystem::create_directories(out.parent_path());
    // Once the first item page is asked for, the start-up's trial write is behind the job.
    std::thread blocker([this, &out] {
        // Waits up to 2000 × 5 ms, ten seconds, for the first item request. A directory is then
        // made at the package's path, so the final write fails.
        for (int i = 0; i < 2000 && env_.market().requestCount("/offer/") == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::filesystem::create_directories(out);
    });
    const CliResult result = runCli({"--home", env_.homeDir().string(), "copy", "--list",
                                     list.string(), "--out", out.string(), "--update-list"});
    blocker.join();
    // A failed package write gives exit code 1, reports no successful downloads, and leaves the
    // list untouched.
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.out.find(" 文件写失败！"), std::string::npos);
    EXPECT_NE(result.err.find("成功下载： 0"), std::string::npos) << result.err;
    EXPECT_EQ(fileBytes(list), before);
}

TEST_F(CliContractTest, AClosedStandardOutputDoesNotEndTheJob) {
    const auto list = env_.writeList("piped.txt", {"600000000004", "600000000005"});
    const auto out = env_.dir() / "out" / "piped.csv";
    std::filesystem::create_directories(out.parent_path());
    // The paths are single-quoted for the shell. head reads one byte and exits, so the program's
    // later writes to standard output meet a closed pipe.
    const std::string command = std::string(CASKWELL_CLI) + " --home '" + env_.homeDir().string() +
                                "' copy --list '" + list.string() + "' --out '" + out.string() +
                                "' | head -c 1 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The pipeline's status is head's; the package tells whether the job went on.
    EXPECT_TRUE(std::filesystem::exists(out));
}

} // namespace
} // namespace caskwell::testing
