/*
 * Checks fetchItemPage with a fake web and a fake job. It logs a start line, builds the detail
 * address from the item host and reads the body as GBK text. When the body names the
 * security-check host, it reports the check to the job, waits and fetches again until the real
 * page arrives or the job stops. It also clears record fields left over from an earlier item, and
 * a failed download ends it with that download's outcome.
 */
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

// This is the warning for worker 2, which must appear once per check, however many check pages
// come back.
const std::string securityWarning =
    "线程：2  "
    "！！！请先点暂停，然后点浏览器按钮打开登陆窗口输入验证码！输入后，关闭窗口，并点继续！\r\n";
// Worker 2, item 3 of 7, matching the task that workFor sets.
const std::string startLine = "线程：2  开始获取 第：3/7 个宝贝   基本信息！\r\n";

RunContext environment() {
    RunContext env = testing::plainEnvironment();
    env.hosts.itemDetailHost = "127.0.0.1:8443";
    env.hosts.securityCheckHost = "sec.example.test";
    return env;
}

// Stale record values let each test see that fetching the page clears them.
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
    // With an empty item host, no address is built, and fetchItemPage then reports the page as not
    // read without making any request.
    hosts.itemDetailHost.clear();
    EXPECT_EQ(itemPageAddress(hosts, "556677"), "");
}

TEST(ItemPageTest, WaitsOutTheSecurityCheck) {
    struct Case {
        const char* name;
        std::string securityHost;
        std::vector<std::string> bodies;
        int checkPages; // pages that were the check: the job is told of each
        std::string page;
    };
    const std::string check = "<a href=\"https://sec.example.test/query.htm\">";
    // A body counts as the check only if it contains the configured host with the same letter
    // case, so an upper-case copy is kept as the page. With no check host configured, even a check
    // body is taken as the page. Three check pages in a row give three sights and three waits, but
    // one warning, one pass and four requests to the same address.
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
        // One warning for the whole check, however often the page comes back as the check.
        std::vector<std::string> expectedLog(c.checkPages > 0 ? 1 : 0, securityWarning);
        expectedLog.push_back(startLine);
        EXPECT_EQ(job.logWithoutTime(), expectedLog);
        EXPECT_EQ(job.sights.size(), static_cast<std::size_t>(c.checkPages));
        EXPECT_EQ(job.checkWaits, c.checkPages);
        EXPECT_EQ(job.checksPassed, c.checkPages > 0 ? 1 : 0);
        EXPECT_EQ(
            web.requests(),
            std::vector<std::string>(c.checkPages + 1, "https://127.0.0.1:8443/offer/556677.html"));
        EXPECT_EQ(work.record.item_weight, "");
        EXPECT_EQ(work.record.picture, "");
        EXPECT_EQ(work.record.wireless_desc, "");
    }
}

TEST(ItemPageTest, AWorkerThatDidNotMeetTheCheckFirstWritesNoWarning) {
    FakeJob job;
    // With checkInForce set, the worker still waits and refetches but writes no warning of its
    // own.
    job.checkInForce = true; // another worker met it
    ItemWork work = workFor("1");
    FakeWeb web({"sec.example.test", "item"});
    RunContext env = environment();
    env.web = &web;
    EXPECT_TRUE(fetchItemPage(job, env, work).ok());
    EXPECT_EQ(job.logWithoutTime(), std::vector<std::string>{startLine});
    EXPECT_EQ(job.checkWaits, 1);
}

TEST(ItemPageTest, TheJobIsToldWhereTheCheckIsPassedAndWhichHostsWait) {
    RunContext env = environment();
    env.hosts.tmallDetailHost = "Detail.Tmall.test";
    env.hosts.offerPostHost = "offer.example.test";
    env.hosts.spuHost = "offer.example.test";
    FakeJob job;
    ItemWork work = workFor("1");
    // The sight holds the page address, the check address with &amp; decoded, and the hosts to
    // hold back. These are the item host, the Tmall host lower-cased, and offer.example.test once,
    // although the SPU host repeats it.
    FakeWeb web(
        {"<script>location.href=\"https://sec.example.test/query.htm?a=1&amp;b=2\"</script>",
         "item"});
    env.web = &web;
    EXPECT_TRUE(fetchItemPage(job, env, work).ok());
    ASSERT_EQ(job.sights.size(), 1u);
    EXPECT_EQ(job.sights[0],
              (SecurityCheckSight{"https://127.0.0.1:8443/offer/1.html",
                                  "https://sec.example.test/query.htm?a=1&b=2",
                                  {"127.0.0.1:8443", "detail.tmall.test", "offer.example.test"}}));
}

TEST(ItemPageTest, StopEndsTheSecurityCheckWait) {
    FakeJob job;
    // With zero proceeds allowed, the first wait reports a stop: one request, no page text, the
    // warning logged and no pass counted.
    job.stopAfterProceeds = 0;
    ItemWork work = workFor("1");
    FakeWeb web({"sec.example.test", "sec.example.test"});
    RunContext env = environment();
    env.web = &web;
    EXPECT_EQ(fetchItemPage(job, env, work).kind, OutcomeKind::Stopped);

    EXPECT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(work.pageText, "");
    EXPECT_EQ(job.logWithoutTime(), std::vector<std::string>{securityWarning});
    EXPECT_EQ(job.checksPassed, 0);
}

TEST(ItemPageTest, BodyIsReadAsGbkWithZeroBytesAsSpaces) {
    FakeJob job;
    ItemWork work = workFor("1");
    // The zero byte between the GBK pieces must come out as a space, not cut the text short.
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
    // The fake fails this address with a timeout, and the outcome must carry both the kind and the
    // address.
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
