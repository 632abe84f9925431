// caskwell-cli copy against the sample marketplace over real sockets and TLS: the Taobao
// Assistant package, its images and the log, checked where the package format fixes them.
#include "e2e/cli_run.h"
#include "e2e/package_reader.h"

#include "check/mend_rules.h"
#include "check/package_check.h"
#include "check/problem_report.h"
#include "config/options_file.h"
#include "job/list_file.h"
#include "package/taobao_package.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"
#include "text/text_split.h"

#include <gtest/gtest.h>

#include <regex>

namespace caskwell::testing {
namespace {

std::vector<std::string> sampleIds(int first, int last) {
    std::vector<std::string> ids;
    for (int i = first; i <= last; ++i)
        ids.push_back(std::to_string(600000000000LL + i));
    return ids;
}

class TaobaoCopyTest : public ::testing::Test {
protected:
    explicit TaobaoCopyTest(market::MarketOptions options = {}) : env_("taobao-copy", options) {}

    CliResult copy(const std::vector<std::string>& ids, const std::string& name,
                   const std::vector<std::string>& flags = {}) {
        const auto list = env_.writeList(name + ".txt", ids);
        std::vector<std::string> args{
            "--home", env_.homeDir().string(),   "copy", "--list", list.string(),
            "--out",  packagePath(name).string()};
        args.insert(args.end(), flags.begin(), flags.end());
        std::filesystem::create_directories(packagePath(name).parent_path());
        return runCli(args);
    }
    std::filesystem::path packagePath(const std::string& name) const {
        return env_.dir() / "out" / (name + ".csv");
    }
    std::filesystem::path imageFolder(const std::string& name) const {
        return env_.dir() / "out" / name;
    }
    std::vector<PackageRow> rows(const std::string& name) const {
        return taobaoRows(fileBytes(packagePath(name)));
    }
    static std::size_t linesContaining(const std::string& log, const std::string& text) {
        std::size_t count = 0;
        for (const std::string& line : splitText(log, "\n"))
            count += contains(line, text) ? 1 : 0;
        return count;
    }

    MarketHome env_;
};

TEST_F(TaobaoCopyTest, EverySampleItemBecomesARowWithItsFieldsAndImages) {
    const CliResult result = copy(sampleIds(1, 22), "all");
    ASSERT_EQ(result.exitCode, 3) << result.err; // written without 600000000011

    const std::string bytes = fileBytes(packagePath("all"));
    EXPECT_EQ(bytes.substr(0, 1056), toGbk(taobaoHeaderText()));
    const std::vector<PackageRow> all = rows("all");
    ASSERT_EQ(all.size(), 21u); // 600000000011 has no title
    EXPECT_TRUE(rowOf(all, "600000000011").empty());
    for (const PackageRow& row : all) {
        EXPECT_EQ(row.at("#fields"), "50") << row.at("num_id");
        // Every picture entry names an image file of the package.
        for (const std::string& entry : splitText(row.at("picture"), "|;"))
            EXPECT_TRUE(
                std::filesystem::exists(imageFolder("all") / (textBefore(entry, ":") + ".tbi")))
                << entry;
        // Every local picture reference of the description and the mobile description exists.
        const std::regex local("file://([^\"]+)");
        const std::string& description = row.at("description");
        for (auto it = std::sregex_iterator(description.begin(), description.end(), local);
             it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(std::filesystem::exists((*it)[1].str())) << (*it)[1];
        EXPECT_EQ(description.find("http://127.0.0.1"), std::string::npos) << row.at("num_id");
    }

    // Two-level SKUs (红&gt;S, 红&gt;M) with a colour the catalogue does not list: one random
    // custom value for both, in the SKU list, the custom values and the colour's picture.
    const PackageRow red = rowOf(all, "600000000002");
    EXPECT_EQ(red.at("price"), "11");
    std::smatch vid;
    ASSERT_TRUE(std::regex_match(
        red.at("skuProps"), vid,
        std::regex("11:3::20509:28315;1627207:(999\\d{5});10:5::20509:28314;1627207:\\1;")))
        << red.at("skuProps");
    EXPECT_EQ(red.at("input_custom_cpv"), "1627207:" + vid[1].str() + ":红;");
    EXPECT_TRUE(std::regex_search(
        red.at("picture"),
        std::regex("^[0-9a-f]{32}:2:0:1627207:" + vid[1].str() + "\\|;[0-9a-f]{32}:1:0:\\|;")));

    // The package is code page 936 as Taobao Assistant reads it: "€" is 0x80, what the code page
    // lacks is "?" in the title and a character reference in the description's HTML.
    const PackageRow entities = rowOf(all, "600000000010");
    EXPECT_EQ(entities.at("title"), "Tom Jerry \"猫和老鼠\"<亲子装>印花连衣裙·夏’‘新—款 30° '€??");
    EXPECT_NE(entities.at("description").find("<p>€&#8226;&#134071;</p>"), std::string::npos);
    EXPECT_NE(bytes.find(" '\x80??\","), std::string::npos);
    EXPECT_NE(bytes.find("<p>\x80&#8226;&#134071;</p>"), std::string::npos);

    const PackageRow dress = rowOf(all, "600000000001");
    EXPECT_EQ(dress.at("cid"), "50010850");
    EXPECT_EQ(dress.at("location_state"), "浙江");
    EXPECT_EQ(dress.at("location_city"), "杭州");
    EXPECT_EQ(dress.at("num"), "320");
    EXPECT_TRUE(dress.at("wireless_desc").starts_with("<wapDesc><img>/"));
    EXPECT_EQ(dress.at("description").find("<a "), std::string::npos); // links removed
    EXPECT_NE(dress.at("description").find("点击查看同款纯棉连衣裙"), std::string::npos);

    const PackageRow food = rowOf(all, "600000000012");
    EXPECT_EQ(food.at("foodparame"),
              "contact:0571-88888888;design_code:;factory:杭州宠物食品有限公司;"
              "factory_site:浙江省杭州市余杭区;food_additive:;mix:鸡肉;period:18个月;"
              "plan_storage:开封后1包，需冷藏;prd_license_no:SC10633011000123;"
              "product_date_end:2016-08-31;product_date_start:2016-03-01;"
              "stock_date_end:2016-09-08;stock_date_start:2016-09-01;"
              "supplier:杭州宠物食品有限公司;");
    EXPECT_EQ(food.at("cid"), "50023066"); // the catalogue came from the maker's archive

    const PackageRow strap = rowOf(all, "600000000014");
    EXPECT_EQ(strap.at("qualification"),
              "%7B%20%22var_org_auth_tri_c_code%22%20%3A%20%222016011606123456%22%20%7D");

    const PackageRow shoes = rowOf(all, "600000000019");
    EXPECT_EQ(shoes.at("inputPids"), "20000,13021751,");
    EXPECT_EQ(shoes.at("inputValues"), "abc/中文;系列;S2;型号;A1,X-2016,");

    EXPECT_EQ(rowOf(all, "600000000008").at("cid"), "");
    EXPECT_EQ(rowOf(all, "600000000008").at("price"), "12.5");
    EXPECT_EQ(rowOf(all, "600000000009").at("price"), "");

    // The archive's stray members were not extracted anywhere.
    EXPECT_FALSE(std::filesystem::exists("/tmp/caskwell-market-evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(env_.home().optionsFolder().parent_path() / "evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(env_.home().optionsFolder() / "evil.txt"));

    // The log: a start and a done line for every item, one write.
    EXPECT_EQ(linesContaining(result.out, " 个宝贝:样品"), 22u);
    EXPECT_EQ(linesContaining(result.out, " 个宝贝 下载完成！"), 23u); // and the count line
    EXPECT_EQ(linesContaining(result.out, "成功： 21 失败：1 正在写文件..."), 1u);
    EXPECT_EQ(linesContaining(result.out, " 文件写成功！"), 1u);

    // Fifteen dresses share one new category: its catalogue was asked for once. The refusing
    // property tools led on to the maker's archive and to the auxiliary service.
    market::Market& market = env_.market();
    EXPECT_EQ(market.requestCount("/apitools/ajax_props.do?act=props&cid=50010850"), 1u);
    EXPECT_GE(market.requestCount("/cskw_api/down.php"), 1u);
    EXPECT_EQ(market.requestCount("/cat2.aspx?cid=50023067"), 1u);
    EXPECT_GE(market.noticeCount(), 1u);

    // A catalogue younger than 30 days serves the next run without a download; an older one
    // is asked for again.
    ASSERT_EQ(copy(sampleIds(4, 5), "cached").exitCode, 0);
    EXPECT_EQ(market.requestCount("/apitools/ajax_props.do?act=props&cid=50010850"), 1u);
    const auto cache = env_.home().optionsFolder() / "50010850.txt";
    std::filesystem::last_write_time(cache, std::filesystem::file_time_type::clock::now() -
                                                std::chrono::hours(24 * 31));
    ASSERT_EQ(copy(sampleIds(4, 4), "aged").exitCode, 0);
    EXPECT_EQ(market.requestCount("/apitools/ajax_props.do?act=props&cid=50010850"), 2u);
}

TEST_F(TaobaoCopyTest, RunOptionsShapeTheRows) {
    const CliResult result = copy(sampleIds(1, 2), "options",
                                  {"--price", "mul:1.5", "--round-yuan", "--swap-images",
                                   "--source-link", "--clean-title", "--brand-other"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<PackageRow> all = rows("options");
    ASSERT_EQ(all.size(), 2u);

    const PackageRow red = rowOf(all, "600000000002");
    EXPECT_EQ(red.at("price"), "17"); // 11 × 1.5, rounded to whole yuan
    EXPECT_TRUE(red.at("skuProps").starts_with("17:3::20509:28315;")) << red.at("skuProps");
    EXPECT_NE(red.at("skuProps").find(";15:5::20509:28314;"), std::string::npos);
    EXPECT_TRUE(std::regex_search(red.at("cateProps"), std::regex(";20000:\\d+;")));
    EXPECT_EQ(red.at("cateProps").find("20000:573570674"), std::string::npos);

    const PackageRow dress = rowOf(all, "600000000001");
    // "新款" and "韩版" are brand words of the maker's list.
    EXPECT_EQ(dress.at("title"), "2016夏季修身显瘦雪纺连衣裙");
    // The first and third main images changed places.
    std::vector<std::string> positions;
    for (const std::string& entry : splitText(dress.at("picture"), "|;"))
        if (contains(entry, ":1:"))
            positions.push_back(textAfterLast(textBefore(entry + "|", ":|"), ":"));
    EXPECT_EQ(positions, (std::vector<std::string>{"2", "1", "0", "3", "4"}));
    // The hidden link to the source item survived the link removal.
    const std::string source = "https://127.0.0.1:" + std::to_string(env_.market().httpsPort()) +
                               "/offer/600000000001.html";
    EXPECT_NE(dress.at("description")
                  .find("</p><a href=\"" + source + "\"><span style=\"color:#ffffff;\">" + source +
                        "</span></a>"),
              std::string::npos)
        << dress.at("description");
}

// "修正可能被拒绝的数据", remembered in the options file or given as --mend: every mend is one
// log line, and the check at the end finds only what no rule mends. --no-mend copies as before.
TEST_F(TaobaoCopyTest, MendingLeavesOnlyWhatHasNoCertainRemedy) {
    ASSERT_TRUE(ensureOptionsFile(env_.home()));
    ASSERT_TRUE(saveMendOption(env_.home(), true));
    const CliResult mended = copy(sampleIds(1, 22), "mended");
    ASSERT_EQ(mended.exitCode, 3) << mended.err;
    const std::size_t mends = linesContaining(mended.out, "修正：第 ");
    EXPECT_GT(mends, 0u) << mended.out;
    const PackageCheckResult check = checkPackageFile(packagePath("mended"), imageFolder("mended"));
    ASSERT_TRUE(check.readable);
    for (const PackageProblem& problem : check.check.problems)
        EXPECT_FALSE(isMendable(problem.code)) << problemLine(problem);
    EXPECT_NE(mended.err.find(mendSummary(static_cast<int>(mends), check.check.flaggedRows())),
              std::string::npos)
        << mended.err;

    const CliResult plain = copy(sampleIds(1, 22), "plain", {"--no-mend"});
    ASSERT_EQ(plain.exitCode, 3) << plain.err;
    EXPECT_EQ(linesContaining(plain.out, "修正：第 "), 0u);
    EXPECT_EQ(plain.err.find("已修正"), std::string::npos);
    EXPECT_GT(checkPackageFile(packagePath("plain"), imageFolder("plain")).check.flaggedRows(),
              check.check.flaggedRows());
}

TEST_F(TaobaoCopyTest, ACollectedShopCopiesIntoAPackageOfItsItems) {
    const auto list = env_.dir() / "shop.txt";
    const CliResult collected = runCli(
        {"--home", env_.homeDir().string(), "collect", "--mode", "shop", "--list", list.string(),
         "http://shop3.localhost:" + std::to_string(env_.market().httpPort()) + "/"});
    ASSERT_EQ(collected.exitCode, 0) << collected.err;
    const auto entries = importListFile(list.string());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->entries.size(), 15u);

    std::filesystem::create_directories(packagePath("shop").parent_path());
    const CliResult copied =
        runCli({"--home", env_.homeDir().string(), "copy", "--list", list.string(), "--out",
                packagePath("shop").string(), "--update-list"});
    ASSERT_EQ(copied.exitCode, 0) << copied.err;
    const std::vector<PackageRow> all = rows("shop");
    EXPECT_EQ(all.size(), 15u);
    for (const ItemEntry& entry : entries->entries)
        EXPECT_FALSE(rowOf(all, entry.offerId).empty()) << entry.offerId;
    EXPECT_TRUE(importListFile(list.string())->entries.empty()); // every row was copied
}

TEST_F(TaobaoCopyTest, BrokenPagesEndAsItemsWithoutCrashOrStrayFiles) {
    const CliResult result =
        copy({"666000000001", "666000000002", "666000000003", "600000000004"}, "broken");
    // Written, with or without the broken items.
    ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 3) << result.err;
    const std::vector<PackageRow> all = rows("broken");
    EXPECT_FALSE(rowOf(all, "600000000004").empty());
    for (const PackageRow& row : all)
        EXPECT_EQ(row.at("#fields"), "50") << row.at("num_id");
    EXPECT_EQ(linesContaining(result.out, " 个宝贝 下载完成！"), 5u);
    // Everything written stays in the package's folder and the home.
    for (const auto& entry : std::filesystem::directory_iterator(env_.dir()))
        EXPECT_TRUE(entry.path().filename() == "out" || entry.path().filename() == "home" ||
                    entry.path().filename() == "market" || entry.path().extension() == ".txt")
            << entry.path();
}

class SlowMarketCopyTest : public TaobaoCopyTest {
protected:
    static market::MarketOptions slow() {
        market::MarketOptions options;
        options.behaviour.latency = std::chrono::milliseconds(100);
        return options;
    }
    SlowMarketCopyTest() : TaobaoCopyTest(slow()) {}
};

TEST_F(SlowMarketCopyTest, CtrlCStopsAndWritesWhatIsDone) {
    std::vector<std::string> ids;
    for (int round = 0; round < 3; ++round)
        for (const std::string& id : sampleIds(1, 10))
            ids.push_back(id);
    const auto list = env_.writeList("slow.txt", ids);
    std::filesystem::create_directories(packagePath("slow").parent_path());
    const CliResult result =
        runCli({"--home", env_.homeDir().string(), "copy", "--list", list.string(), "--out",
                packagePath("slow").string(), "--update-list"},
               std::chrono::milliseconds(2500));
    ASSERT_EQ(result.exitCode, 3) << result.err; // written, without the items not reached
    EXPECT_EQ(linesContaining(result.out, " 文件写成功！"), 1u);
    EXPECT_EQ(linesContaining(result.out, "正在写文件..."), 0u); // no normal end
    const std::size_t written = rows("slow").size();
    EXPECT_LT(written, 30u);
    // The list keeps exactly the rows that did not make it into the package.
    EXPECT_EQ(importListFile(list.string())->entries.size(), 30u - written);
}

class SecurityCheckCopyTest : public TaobaoCopyTest {
protected:
    static market::MarketOptions oneCheck() {
        market::MarketOptions options;
        options.securityChecks = 1;
        return options;
    }
    SecurityCheckCopyTest() : TaobaoCopyTest(oneCheck()) {}
};

TEST_F(SecurityCheckCopyTest, TheItemWaitsOutTheCheckThenCopies) {
    const CliResult result = copy({"600000000016"}, "checked");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(
        linesContaining(result.out, "  ！！！请先点暂停，然后点浏览器按钮打开登陆窗口输入验证码！"),
        1u);
    EXPECT_EQ(rows("checked").size(), 1u);
}

TEST_F(TaobaoCopyTest, EachFailedItemSaysWhyOnStandardError) {
    // No title; an offer the marketplace does not have.
    const CliResult result = copy({"600000000004", "600000000011", "600000000099"}, "failed");
    ASSERT_EQ(result.exitCode, 3) << result.err;
    EXPECT_EQ(
        linesContaining(result.err,
                        "失败：第 2 个宝贝 600000000011 样品600000000011：宝贝页面中没有找到标题"),
        1u)
        << result.err;
    EXPECT_EQ(linesContaining(result.err, "失败：第 3 个宝贝 600000000099 样品600000000099："), 1u)
        << result.err;
    EXPECT_EQ(linesContaining(result.err, "失败：第 "), 2u) << result.err;
}

class FailingMarketCopyTest : public TaobaoCopyTest {
protected:
    static market::MarketOptions failing() {
        market::MarketOptions options;
        options.behaviour.failEvery = 3;
        return options;
    }
    FailingMarketCopyTest() : TaobaoCopyTest(failing()) {}
};

TEST_F(FailingMarketCopyTest, ConnectionsDroppedEverywhereStillEndInAPackage) {
    const CliResult result = copy(sampleIds(1, 22), "dropped");
    ASSERT_EQ(result.exitCode, 3) << result.err; // written without 600000000011
    for (const PackageRow& row : rows("dropped"))
        EXPECT_EQ(row.at("#fields"), "50");
    EXPECT_EQ(linesContaining(result.out, " 文件写成功！"), 1u);
}

} // namespace
} // namespace caskwell::testing
