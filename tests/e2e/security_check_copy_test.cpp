// caskwell-cli copy against a marketplace that puts its security check in front of the item
// pages: the whole job waits for one check with a single probe, goes on by itself once the check
// is lifted, and gives up after --check-wait; and a job paced by [PACING] page_per_second.
#include "e2e/cli_run.h"
#include "e2e/package_reader.h"

#include "config/ini_file.h"
#include "job/list_file.h"
#include "text/text_search.h"
#include "text/text_split.h"

#include <gtest/gtest.h>

#include <mutex>

namespace caskwell::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string warning = "！！！请先点暂停，然后点浏览器按钮打开登陆窗口输入验证码！";

std::size_t linesContaining(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (const std::string& line : splitText(text, "\n"))
        count += contains(line, part) ? 1 : 0;
    return count;
}

// The sample items 1 to 10, `rounds` times over.
std::vector<std::string> itemIds(int rounds) {
    std::vector<std::string> ids;
    for (int round = 0; round < rounds; ++round)
        for (int i = 1; i <= 10; ++i)
            ids.push_back(std::to_string(600000000000LL + i));
    return ids;
}

// The marketplace's answers to item pages, in the order it gave them.
struct ItemAnswer {
    long ms = 0;        // since the marketplace started
    bool check = false; // the security-check page
};

class SecurityCheckCopyTest : public ::testing::Test {
protected:
    static market::MarketOptions checking(int every, std::chrono::milliseconds liftsAfter) {
        market::MarketOptions options;
        options.securityEvery = every;
        options.securityLiftsAfter = liftsAfter;
        options.requestLog = [](const std::string& line) {
            if (!contains(line, " /offer/"))
                return;
            const std::lock_guard lock(answersMutex);
            answers.push_back({std::stol(line), contains(line, "security-check")});
        };
        return options;
    }

    explicit SecurityCheckCopyTest(market::MarketOptions options) : env_("check", options) {
        // The sample marketplace serves everything on one host; the item pages get a name of
        // their own, as on the real marketplace, so that a check holds back only them.
        IniFile(env_.home().servicesFile(), IniEncoding::GbkOrUtf8)
            .write("HOSTS", "ItemDetailHost",
                   "localhost:" + std::to_string(env_.market().httpsPort()));
        const std::lock_guard lock(answersMutex);
        answers.clear();
    }

    CliResult copy(const std::vector<std::string>& ids,
                   const std::vector<std::string>& flags = {}) {
        const auto list = env_.writeList("list.txt", ids);
        std::vector<std::string> args{"--home",          env_.homeDir().string(), "copy",
                                      "--list",          list.string(),           "--out",
                                      package().string()};
        args.insert(args.end(), flags.begin(), flags.end());
        return runCli(args);
    }
    std::filesystem::path package() const { return env_.dir() / "checked.csv"; }
    std::filesystem::path list() const { return env_.dir() / "list.txt"; }

    // The checks the marketplace answered, each as the times of its check pages. A check ends
    // with an item page without it; item pages answered in the same moments as the first check
    // pages were asked for before the check began.
    static std::vector<std::vector<long>> checks() {
        const std::lock_guard lock(answersMutex);
        std::vector<std::vector<long>> found;
        long lastCheck = 0;
        long lastPage = 0;
        for (const ItemAnswer& answer : answers) {
            if (!answer.check) {
                lastPage = answer.ms;
                continue;
            }
            if (found.empty() || lastPage > lastCheck + 50)
                found.emplace_back();
            found.back().push_back(answer.ms);
            lastCheck = answer.ms;
        }
        return found;
    }

    static inline std::mutex answersMutex;
    static inline std::vector<ItemAnswer> answers;
    MarketHome env_;
};

class LiftingCheckTest : public SecurityCheckCopyTest {
protected:
    LiftingCheckTest() : SecurityCheckCopyTest(checking(20, 3s)) {}
};

TEST_F(LiftingCheckTest, TheJobWaitsForEachCheckWithOneProbeAndGoesOnByItself) {
    const CliResult result = copy(itemIds(6));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(taobaoRows(fileBytes(package())).size(), 60u);

    const std::vector<std::vector<long>> seen = checks();
    ASSERT_FALSE(seen.empty());
    // Once per check: the log line, the line on standard error, the end of the wait.
    EXPECT_EQ(linesContaining(result.out, warning), seen.size()) << result.out;
    EXPECT_EQ(linesContaining(result.err, "需要通过安全验证：请用浏览器打开 http://localhost:"),
              seen.size())
        << result.err;
    EXPECT_EQ(linesContaining(result.out, "安全验证已通过，继续复制"), seen.size());
    for (const std::vector<long>& check : seen) {
        // The requests in flight when the check began meet it at once; after that only the probe
        // asks, its waits growing from 2 s.
        long last = check.front();
        std::size_t atOnce = 0;
        for (const long ms : check) {
            if (ms - check.front() < 1000) {
                ++atOnce;
                continue;
            }
            EXPECT_GE(ms - last, 1500) << "a request during the wait, not a probe";
            last = ms;
        }
        EXPECT_LE(atOnce, 5u);
    }
}

class LastingCheckTest : public SecurityCheckCopyTest {
protected:
    LastingCheckTest() : SecurityCheckCopyTest(checking(10, 0ms)) {}
};

TEST_F(LastingCheckTest, CheckWaitStopsWritesWhatIsDoneAndKeepsTheRest) {
    const Clock::time_point start = Clock::now();
    const CliResult result = copy(itemIds(2), {"--check-wait", "2", "--update-list"});
    const auto took = Clock::now() - start;
    ASSERT_EQ(result.exitCode, 3) << result.err;
    EXPECT_EQ(linesContaining(result.err, "安全验证等了 2 秒仍未通过（--check-wait）"), 1u)
        << result.err;
    EXPECT_EQ(linesContaining(result.err, "最多等 2 秒"), 1u) << result.err;
    EXPECT_GE(took, 2s);
    EXPECT_LT(took, 30s); // not the probe's 60-second steps

    const std::size_t written = taobaoRows(fileBytes(package())).size();
    EXPECT_GE(written, 1u);
    EXPECT_LT(written, 20u);
    EXPECT_EQ(importListFile(list().string())->entries.size(), 20u - written);
}

class PacedCopyTest : public SecurityCheckCopyTest {
protected:
    PacedCopyTest() : SecurityCheckCopyTest(checking(0, 0ms)) {
        IniFile(env_.home().servicesFile(), IniEncoding::GbkOrUtf8)
            .write("PACING", "page_per_second", "4");
    }
};

TEST_F(PacedCopyTest, TheItemHostGetsNoMoreThanTheRateAsks) {
    const CliResult result = copy(itemIds(1));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::lock_guard lock(answersMutex);
    ASSERT_EQ(answers.size(), 10u);
    // Four a second, with gaps a tenth longer or shorter: never more than five in a second.
    for (std::size_t first = 0; first < answers.size(); ++first) {
        std::size_t inSecond = 0;
        for (const ItemAnswer& answer : answers)
            inSecond += answer.ms >= answers[first].ms && answer.ms < answers[first].ms + 1000;
        EXPECT_LE(inSecond, 5u) << "from " << answers[first].ms << " ms";
    }
}

} // namespace
} // namespace caskwell::testing
