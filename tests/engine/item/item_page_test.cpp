#include "engine/item/item_page.h"

#include "support/fake_job.h"
#include "support/fake_web.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <functional>

namespace caskwell {
namespace {

using testing::FakeJob;
using testing::FakeWeb;

const std::string securityWarning =
    "线程：2  "
    "！！！请先点暂停，然后点IE图标打开登陆窗口输入验证码！输入后，关闭窗口，并点继续！\r\n";
const std::string startLine = "线程：2  开始获取 第：3/7 个宝贝   基本信息！\r\n";

RunContext environment() {
    RunContext env = testing::plainEnvironment();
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
        RunContext env = environment();
        env.hosts.securityCheckHost = c.securityHost;
        FakeJob job;
        ItemWork work = workFor("556677");
        FakeWeb web(c.bodies);
        env.web = &web;
        EXPECT_TRUE(fetchItemPage(job, env, work).ok());

        EXPECT_EQ(work.pageText, c.page);
        std::vector<std::string> expectedLog(c.warnings, securityWarning);
        expectedLog.push_back(startLine);
        EXPECT_EQ(job.logWithoutTime(), expectedLog);
        EXPECT_EQ(web.requests(), std::vector<std::string>(
                                      c.warnings + 1, "https://127.0.0.1:8443/offer/556677.html"));
        EXPECT_EQ(work.record.item_weight, "");
        EXPECT_EQ(work.record.picture, "");
        EXPECT_EQ(work.record.wireless_desc, "");
    }
}

TEST(ItemPageTest, StopEndsTheSecurityCheckWait) {
    FakeJob job;
    job.stopAfterProceeds = 2;
    ItemWork work = workFor("1");
    FakeWeb web({"sec.example.test", "sec.example.test"});
    RunContext env = environment();
    env.web = &web;
    EXPECT_EQ(fetchItemPage(job, env, work).kind, OutcomeKind::Stopped);

    EXPECT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(work.pageText, "");
    EXPECT_EQ(job.logWithoutTime(), std::vector<std::string>{securityWarning});
}

TEST(ItemPageTest, BodyIsReadAsGbkWithZeroBytesAsSpaces) {
    FakeJob job;
    ItemWork work = workFor("1");
    FakeWeb web({toGbk("。这是") + std::string(1, '\0') + toGbk("连衣裙")});
    RunContext env = environment();
    env.web = &web;
    EXPECT_TRUE(fetchItemPage(job, env, work).ok());
    EXPECT_EQ(work.pageText, "。这是 连衣裙");
}

TEST(ItemPageTest, SwitchedOffItemHostMakesNoRequest) {
    RunContext env = environment();
    env.hosts.itemDetailHost.clear();
    FakeJob job;
    ItemWork work = workFor("1");
    FakeWeb web({"item"});
    env.web = &web;
    EXPECT_EQ(fetchItemPage(job, env, work).kind, OutcomeKind::ItemPageNotRead);
    EXPECT_TRUE(web.requests().empty());
    EXPECT_EQ(work.pageText, "");
    EXPECT_EQ(job.logWithoutTime(), std::vector<std::string>{startLine});
}

TEST(ItemPageTest, FailedDownloadEndsThePhaseWithItsOutcome) {
    const std::string address = "https://127.0.0.1:8443/offer/1.html";
    FakeWeb web;
    web.fail(address, OutcomeKind::TimedOut);
    RunContext env = environment();
    env.web = &web;
    FakeJob job;
    ItemWork work = workFor("1");
    const Outcome outcome = fetchItemPage(job, env, work);
    EXPECT_EQ(outcome.kind, OutcomeKind::TimedOut);
    EXPECT_EQ(outcome.address, address);
    EXPECT_TRUE(job.log.empty());
}

} // namespace
} // namespace caskwell
