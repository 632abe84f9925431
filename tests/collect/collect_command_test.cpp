// caskwell-cli collect, run as the built program against the sample marketplace in this process.
#include "collect_fixture.h"

#include "collect/collect_texts.h"
#include "files/file_read.h"
#include "job/list_file.h"
#include "market/sample_shops.h"
#include "support/temp_folder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace caskwell::testing {
namespace {

namespace fs = std::filesystem;

// Wraps text in single quotes for the shell. Each quote inside becomes '\'' (close, escaped quote,
// reopen), so "Tom's" becomes 'Tom'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// exitCode stays -1 when the program did not exit normally.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class CollectCommandTest : public CollectorTest {
protected:
    void SetUp() override {
        CollectorTest::SetUp();
        // The program is built beside this test: build/src/cli next to build/tests/collect.
        cli_ = fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() /
               "src" / "cli" / "caskwell-cli";
        // Without the built program the tests are skipped rather than failed.
        if (!fs::exists(cli_))
            GTEST_SKIP() << "caskwell-cli is not built: " << cli_;
        listFile = (dir_ / "list.txt").string();
    }

    CliRun collect(const std::vector<std::string>& arguments) const {
        // Each run gets its own home folder under the temporary folder.
        std::string command = quoted(cli_.string()) + " --home " + quoted((dir_ / "home").string());
        for (const std::string& argument : arguments)
            command += " " + quoted(argument);
        const fs::path out = dir_ / "out";
        const fs::path err = dir_ / "err";
        // stdout and stderr go to files that are read back after the run. A missing file reads as
        // empty.
        command += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
        const int status = std::system(command.c_str());
        // WEXITSTATUS is meaningful only after a normal exit, so a run ended by a signal reports
        // -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFileBytes(out).value_or(""),
                readFileBytes(err).value_or("")};
    }

    std::vector<ItemEntry> listed() const {
        // A missing list file parses as an empty list.
        return parseListFile(readFileBytes(listFile).value_or(""));
    }

    std::string listFile;

private:
    fs::path cli_;
    testing::TempFolder temp_;
    // temp_ comes before dir_ so the folder exists when dir_ takes its path.
    const fs::path dir_ = temp_.path();
};

TEST_F(CollectCommandTest, AppendsTheCollectedRowsToTheListFile) {
    const CliRun shopRun =
        collect({"collect", "--mode", "shop", "--list", listFile, shop("shop3")});
    EXPECT_EQ(shopRun.exitCode, 0) << shopRun.err;
    // The command's output lines end with a plain newline, and no carriage return may appear.
    EXPECT_NE(shopRun.out.find("  共搜索到：15 个商品\n"), std::string::npos) << shopRun.out;
    EXPECT_NE(shopRun.out.find("  宝贝下载完成 【共提取了：  15  个宝贝】\n"), std::string::npos);
    EXPECT_EQ(shopRun.out.find('\r'), std::string::npos);
    const std::vector<ItemEntry> shopRows = listed();
    ASSERT_EQ(shopRows.size(), 15u);
    // Rows keep the order in which the shop lists its offers.
    for (std::size_t i = 0; i < shopRows.size(); ++i)
        EXPECT_EQ(shopRows[i].offerId, market::sampleOfferId(i));

    // Several addresses in item mode are collected as pasted lines; earlier rows stay.
    const std::string first = http("/offer/9000001.html");
    const std::string failing = http("/offer/9000003.html");
    const CliRun itemRun =
        collect({"collect", "--mode", "item", "--list", listFile, first, failing, first});
    EXPECT_EQ(itemRun.exitCode, 0) << itemRun.err;
    EXPECT_NE(itemRun.out.find("  地址输入不正确，未识别到宝贝！地址：" + failing + "\n"),
              std::string::npos)
        << itemRun.out;
    EXPECT_NE(itemRun.out.find("  已跳过 1 个列表中已有的宝贝\n"), std::string::npos);
    std::vector<ItemEntry> expected = shopRows;
    expected.push_back({"标题标签带空格的样品", "", first, "9000001"});
    EXPECT_EQ(listed(), expected);
    const std::string bytes = readFileBytes(listFile).value_or("");
    // The list file uses CRLF line ends and never doubles the carriage return.
    EXPECT_TRUE(bytes.ends_with("9000001.html\r\n"));
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
}

TEST_F(CollectCommandTest, LongListsNeedAnAcceptedPageRange) {
    const std::string address = shop("shop50", "/search.htm?&search=y&scid=3&");
    struct Case {
        std::vector<std::string> pages;
        int exitCode;
        std::string_view message;
        std::size_t rows;
    };
    // A missing, too wide, out-of-range or unparsable page range exits with code 2, prints its
    // message on stderr and writes no rows. Only 49-50 is collected.
    const std::vector<Case> cases{
        {{}, 2, collecttext::rangeExplanation, 0},
        {{"--pages", "10-46"}, 2, collecttext::rangeTooWide, 0},
        {{"--pages", "50-50"}, 2, collecttext::rangeOutOfBounds, 0},
        {{"--pages", "seven"}, 2, "--pages", 0},
        {{"--pages", "49-50"}, 0, "", 4},
    };
    for (const Case& c : cases) {
        // The list file is removed each time so the row count starts at zero.
        fs::remove(listFile);
        std::vector<std::string> arguments{"collect", "--mode", "list", "--list", listFile};
        arguments.insert(arguments.end(), c.pages.begin(), c.pages.end());
        arguments.push_back(address);
        const CliRun run = collect(arguments);
        const std::string label = c.pages.empty() ? "no --pages" : c.pages.back();
        EXPECT_EQ(run.exitCode, c.exitCode) << label << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << label << ": " << run.err;
        EXPECT_EQ(listed().size(), c.rows) << label;
    }
}

TEST_F(CollectCommandTest, RefusesIncompleteCommands) {
    // A missing --list, an unknown mode and a missing address must each exit with code 2.
    // arguments[2] labels the case.
    const std::vector<std::vector<std::string>> cases{
        {"collect", "--mode", "shop", shop("shop1")},
        {"collect", "--mode", "street", "--list", listFile, shop("shop1")},
        {"collect", "--mode", "shop", "--list", listFile},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(collect(arguments).exitCode, 2) << arguments[2];
        // A refused command must not create the list file.
        EXPECT_FALSE(fs::exists(listFile)) << arguments[2];
    }
}

} // namespace
} // namespace caskwell::testing
