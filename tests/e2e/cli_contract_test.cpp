// The command-line contract: refused input, exit codes and messages.
#include "e2e/cli_run.h"

#include "job/job_texts.h"
#include "job/list_file.h"

#include <gtest/gtest.h>

namespace caskwell::testing {
namespace {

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
    std::vector<std::string> many;
    for (int i = 0; i < 1001; ++i)
        many.push_back(std::to_string(100000 + i));
    const std::string manyList = env_.writeList("many.txt", many).string();
    const std::string emptyList = env_.writeList("empty.txt", {}).string();
    const std::string out = (env_.dir() / "out" / "goods.csv").string();

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"--list", (env_.dir() / "missing.txt").string()}, "无法读取列表文件"},
        {{"--list", emptyList, "--out", out}, std::string(jobtext::emptyList)},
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
        {{"--list", emptyList, "--price", "mul:１．５", "--out", out},
         std::string(jobtext::emptyList)},
        {{"--list", emptyList, "--out", env_.dir().string()}, "--out"},
        {{}, "--list"},
    };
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
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("去除空ID宝贝【实际宝贝数量为3  个宝贝】\n"), std::string::npos);
    EXPECT_NE(result.out.find("成功： 0 失败：3 正在写文件...\n"), std::string::npos);
    EXPECT_NE(result.out.find(" 文件写成功！\n"), std::string::npos);
    EXPECT_EQ(result.out.find('\r'), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(out));
    const auto kept = importListFile(list.string());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 3u);
}

} // namespace
} // namespace caskwell::testing
