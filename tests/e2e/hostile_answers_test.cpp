// caskwell-cli copy against answers of the sample marketplace that are hostile on purpose: each
// ends with the job finished, memory bounded and nothing of the hostile answer taken.
#include "e2e/cli_run.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace caskwell::testing {
namespace {

// The most memory a finished child process of this one held at once.
long childPeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024;
}

TEST(HostileAnswers, EndBoundedWithTheAnswerRefused) {
    struct Case {
        std::string offerId;
        std::string what;
        std::vector<std::string> servicePaths; // each asked once, its answer refused
        std::string catalogueCid;              // the catalogue file that must not be kept
    };
    const std::vector<Case> cases{
        {"666000000004",
         "a zip bomb from the archive service, then a gzip bomb from the auxiliary service",
         {"/cskw_api/down.php", "/cat2.aspx"},
         "50099001"},
    };
    for (const Case& c : cases) {
        MarketHome env("hostile-answers");
        const auto list = env.writeList("list.txt", {c.offerId});
        const auto out = env.dir() / "out" / "goods.csv";
        std::filesystem::create_directories(out.parent_path());
        const CliResult result = runCli({"--home", env.homeDir().string(), "copy", "--list",
                                         list.string(), "--out", out.string()});

        // The item lost its catalogue to the hostile answer: it stays in the list, not written.
        EXPECT_EQ(result.exitCode, 3) << c.what << "\n" << result.err;
        EXPECT_NE(result.out.find(" 宝贝未写入数据包："), std::string::npos)
            << c.what << result.out;
        // Each bomb unpacks to 1 GiB; a client that stops at its limit stays far below.
        EXPECT_LT(childPeakMegabytes(), 512) << c.what;
        for (const std::string& path : c.servicePaths)
            EXPECT_EQ(env.market().requestCount(path), 1u) << c.what << " " << path;
        // Both sources failed: no catalogue kept, the missing category reported.
        const auto catalogue = env.home().optionsFolder() / (c.catalogueCid + ".txt");
        EXPECT_LT(fileBytes(catalogue).size(), 700u) << c.what;
        EXPECT_EQ(env.market().noticeCount(), 1u) << c.what;
    }
}

} // namespace
} // namespace caskwell::testing
