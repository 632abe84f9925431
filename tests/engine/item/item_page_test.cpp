#include "engine/item/item_page.h"

#include "support/fake_job.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <functional>

namespace caskwell {
namespace {

using testing::FakeJob;
using testing::ScriptedDownloads;

const std::string securityWarning =
    "线程：2  "
    "！！！请先点暂停，然后点IE图标打开登陆窗口输入验证码！输入后，关闭窗口，并点继续！\r\n";
const std::string startLine = "线程：2  开始获取 第：3/7 个宝贝   基本信息！\r\n";

EngineEnvironment environment() {
    EngineEnvironment env = testing::plainEnvironment();
    env.hosts.itemDetailHost = "127.0.0.1:8443";
    env.hosts.securityCheckHost = "sec.example.test";
    return env;
}

ItemWork workFor(const std::string& offerId) {
    ItemWork work;
    work.task = {2, 3, 7, offerId, ""};
    work.record.item_weight = "stale";
    work.record.picture = "stale";
    work.record.wireless_desc = "stale";
    return work;
}

TEST(ItemPageTest, AddressIsOnTheItemDetailHost) {
    ServiceHosts hosts;
    hosts.itemDetailHost = "detail.example.test:8443";
    EXPECT_EQ(itemPageAddress(hosts, "556677"),
              "https://detail.example.test:8443/offer/556677.html");
    hosts.itemDetailHost.clear();
    EXPECT_EQ(itemPageAddress(hosts, "556677"), "");
}

TEST(ItemPageTest, WaitsOutTheSecurityCheck) {
    struct Case {
        const char* name;
        std::string securityHost;
        std::vector<std::string> bodies;
        int warnings;
        std::string page;
    };
    const std::string check = "<a href=\"https://sec.example.test/query.htm\">";
    const std::vector<Case> cases = {
        {"no check", "sec.example.test", {"item"}, 0, "item"},
        {"three checks in a row", "sec.example.test", {check, check, check, "item"}, 3, "item"},
        {"host name compared with its letter case",
         "sec.example.test",
         {"SEC.EXAMPLE.TEST", "item"},
         0,
         "SEC.EXAMPLE.TEST"},
        {"no security-check host configured", "", {check, "item"}, 0, check},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineEnvironment env = environment();
        env.hosts.securityCheckHost = c.securityHost;
        FakeJob job;
        ItemWork work = workFor("556677");
        ScriptedDownloads downloads(c.bodies);
        fetchItemPage(job, env, work, std::ref(downloads));

        EXPECT_EQ(work.pageText, c.page);
        std::vector<std::string> expectedLog(c.warnings, securityWarning);
        expectedLog.push_back(startLine);
        EXPECT_EQ(job.logWithoutTime(), expectedLog);
        EXPECT_EQ(
            downloads.addresses,
            std::vector<std::string>(c.warnings + 1, "https://127.0.0.1:8443/offer/556677.html"));
        EXPECT_EQ(work.record.item_weight, "");
        EXPECT_EQ(work.record.picture, "");
        EXPECT_EQ(work.record.wireless_desc, "");
    }
}

TEST(ItemPageTest, StopEndsTheSecurityCheckWait) {
    FakeJob job;
    job.stopAfterProceeds = 2;
    ItemWork work = workFor("1");
    ScriptedDownloads downloads({"sec.example.test", "sec.example.test"});
    fetchItemPage(job, environment(), work, std::ref(downloads));

    EXPECT_EQ(downloads.addresses.size(), 1u);
    EXPECT_EQ(work.pageText, "");
    EXPECT_EQ(job.logWithoutTime(), std::vector<std::string>{securityWarning});
}

TEST(ItemPageTest, BodyIsReadAsGbkWithZeroBytesAsSpaces) {
    FakeJob job;
    ItemWork work = workFor("1");
    ScriptedDownloads downloads({toGbk("。这是") + std::string(1, '\0') + toGbk("连衣裙")});
    fetchItemPage(job, environment(), work, std::ref(downloads));
    EXPECT_EQ(work.pageText, "。这是 连衣裙");
}

TEST(ItemPageTest, SwitchedOffItemHostMakesNoRequest) {
    EngineEnvironment env = environment();
    env.hosts.itemDetailHost.clear();
    FakeJob job;
    ItemWork work = workFor("1");
    ScriptedDownloads downloads({"item"});
    fetchItemPage(job, env, work, std::ref(downloads));
    EXPECT_TRUE(downloads.addresses.empty());
    EXPECT_EQ(work.pageText, "");
    EXPECT_EQ(job.logWithoutTime(), std::vector<std::string>{startLine});
}

} // namespace
} // namespace caskwell
