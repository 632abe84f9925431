// Copies against a marketplace that misbehaves: every item either reaches the package exactly as
// a clean run copies it, or stays in the list; no file of the package is anything but a picture
// that was served; hostile answers end their item as failed, with memory bounded.
#include "e2e/cli_run.h"
#include "e2e/package_reader.h"

#include "bytes/image_type.h"
#include "job/list_file.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"
#include "text/text_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sys/resource.h>

namespace caskwell::testing {
namespace {

std::vector<std::string> sampleIds() {
    std::vector<std::string> ids;
    for (int i = 1; i <= 22; ++i)
        ids.push_back(std::to_string(600000000000LL + i));
    return ids;
}

struct CopyRun {
    CliResult result;
    std::vector<PackageRow> rows;
    std::string packageText; // the package file as UTF-8
    std::filesystem::path imageFolder;
    std::vector<ItemEntry> listLeft;
};

CopyRun copyAll(MarketHome& env, const std::vector<std::string>& ids) {
    const auto list = env.writeList("list.txt", ids);
    const auto out = env.dir() / "out" / "goods.csv";
    std::filesystem::create_directories(out.parent_path());
    CopyRun run;
    run.result = runCli({"--home", env.homeDir().string(), "copy", "--list", list.string(), "--out",
                         out.string(), "--update-list"});
    const std::string bytes = fileBytes(out);
    run.rows = taobaoRows(bytes);
    run.packageText = fromGbk(bytes);
    run.imageFolder = env.dir() / "out" / "goods";
    if (const auto left = importListFile(list.string()))
        run.listLeft = left->entries;
    return run;
}

// A row without what differs between two runs: the folder, image names made from the time or
// from addresses that hold the market's port, and the random ids of custom values.
std::string comparable(PackageRow row, const std::filesystem::path& folder) {
    std::string text;
    for (const auto& [column, field] : row)
        text += column + "=" + field + "\n";
    text = replaceAll(text, folder.generic_string(), "<folder>");
    text = std::regex_replace(text, std::regex("[0-9a-f]{16,32}"), "<name>");
    return std::regex_replace(text, std::regex("99\\d{6}"), "<custom>");
}

std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

market::MarketOptions faulty(double rate) {
    market::MarketOptions options;
    options.behaviour.faultRate = rate;
    options.behaviour.faultSeed = 10;
    return options;
}

TEST(FaultyMarketTest, EveryItemIsInThePackageAsCleanlyCopiedOrInTheList) {
    const std::vector<std::string> ids = sampleIds();
    MarketHome cleanEnv("faults-clean");
    const CopyRun clean = copyAll(cleanEnv, ids);
    ASSERT_EQ(clean.result.exitCode, 3) << clean.result.err; // 600000000011 has no title
    std::set<std::string> servedPictures;
    for (const auto& file : filesBelow(clean.imageFolder))
        servedPictures.insert(fileBytes(file));

    // Resets, cut bodies, 503s and answers that are no HTTP, mixed, on four in ten requests.
    MarketHome env("faults", faulty(0.4));
    const CopyRun run = copyAll(env, ids);
    ASSERT_EQ(run.result.exitCode, 3) << run.result.err;

    std::size_t copied = 0;
    std::size_t failedOnTheWay = 0;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const PackageRow row = rowOf(run.rows, id);
        const bool inList = std::ranges::any_of(
            run.listLeft, [&](const ItemEntry& entry) { return entry.offerId == id; });
        EXPECT_NE(row.empty(), !inList) << "an item is in the package or in the list, not both";
        if (row.empty()) {
            failedOnTheWay +=
                contains(run.result.out, "宝贝未写入数据包：https://127.0.0.1:" +
                                             std::to_string(env.market().httpsPort()) + "/offer/" +
                                             id + ".html")
                    ? 1
                    : 0;
            continue;
        }
        ++copied;
        EXPECT_EQ(comparable(row, run.imageFolder),
                  comparable(rowOf(clean.rows, id), clean.imageFolder));
    }
    // Both outcomes happened at this rate.
    EXPECT_GT(copied, 0u);
    EXPECT_GT(failedOnTheWay, 0u);

    // Every file left is a picture that was served, and one a written row names.
    for (const auto& file : filesBelow(run.imageFolder)) {
        SCOPED_TRACE(file.string());
        const std::string bytes = fileBytes(file);
        EXPECT_TRUE(isPictureData(bytes));
        EXPECT_TRUE(servedPictures.contains(bytes));
        const std::string named =
            file.extension() == ".tbi" ? file.stem().string() : file.generic_string();
        EXPECT_TRUE(contains(run.packageText, named));
    }
}

TEST(HostileAnswersTest, EndTheirItemAsFailedWithBoundedMemory) {
    MarketHome env("hostile");
    struct Case {
        std::string offerId;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"666000000005", "下载超过大小上限（32 MB）："}, // a body that never ends
        {"666000000006", "下载超过大小上限（32 MB）："}, // a body announced as 8 GiB
        // a secure page that redirects to plain http
        {"666000000007", "拒绝从加密连接（https）转到不加密连接（http）："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offerId);
        const auto list = env.writeList(c.offerId + ".txt", {c.offerId});
        const auto out = env.dir() / "out" / (c.offerId + ".csv");
        std::filesystem::create_directories(out.parent_path());
        const CliResult result = runCli({"--home", env.homeDir().string(), "copy", "--list",
                                         list.string(), "--out", out.string(), "--update-list"});
        EXPECT_EQ(result.exitCode, 3) << result.err;
        EXPECT_NE(result.out.find("宝贝未写入数据包："), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(c.reason), std::string::npos) << result.out;
        EXPECT_TRUE(taobaoRows(fileBytes(out)).empty());
        EXPECT_EQ(importListFile(list.string())->entries.size(), 1u);
    }
    // The children's peak memory: far below what the endless answers would have taken.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    EXPECT_LT(usage.ru_maxrss, 512 * 1024); // kilobytes
}

} // namespace
} // namespace caskwell::testing
