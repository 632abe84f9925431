/*
 * Exercises CookieStore and its cookie file. The tests cover the header a store builds after a
 * series of Set-Cookie responses, expiry against a clock the test moves, change notices with their
 * source, the checks add makes, and saving to disk. A store takes a clock function and,
 * optionally, a save function; the tests pass their own to move time, or to stall or fail the
 * disk. Once attachFile succeeds, changes are written back through the save function while the
 * caller goes on, and waitForSave lets a test wait for that write. The file uses the tab-separated
 * Netscape layout, which parseCookieFile reads back.
 */
#include "web/cookie_file.h"
#include "web/cookie_store.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace caskwell {
namespace {

using std::chrono::seconds;

// A fixed starting time, so that every expiry is worked out against a known clock and not the real
// one.
const CookieTime startTime{seconds(1'700'000'000)};

// A store whose clock the test moves.
struct ClockedStore {
    // The store's clock lambda captures this and reads now on every call, so moving now moves the
    // store's time. For the same reason the struct must not be copied or moved: the lambda would
    // still point at the old object.
    CookieTime now = startTime;
    CookieStore store{[this] { return now; }};
};

TEST(CookieStore, SendsWhatABrowserWouldSend) {
    struct Case {
        std::string what;
        std::vector<std::pair<std::string, std::string>> responses; // url, Set-Cookie value
        std::string url;
        bool includeHttpOnly;
        std::string header;
    };
    // These cases fix the store's rules. A Domain attribute matches without regard to case or a
    // leading dot, but is refused for another site, a bare top-level domain, a public suffix or an
    // IP host. A path matches only at a slash boundary and with its case. The default path is the
    // request's directory, with the query ignored. Cookies are ordered by longest path, then by
    // age. A Max-Age of 0 or a past Expires deletes, and Max-Age beats Expires. A control
    // character anywhere drops the cookie, while a tab between attributes is allowed.
    const std::vector<Case> cases{
        {"host-only cookie to its host",
         {{"http://shop.example.com/", "a=1"}},
         "http://shop.example.com/x",
         true,
         "a=1"},
        {"host-only cookie not to a subdomain",
         {{"http://example.com/", "a=1"}},
         "http://www.example.com/",
         true,
         ""},
        {"domain cookie to a subdomain",
         {{"http://www.example.com/", "d=1; Domain=.Example.com"}},
         "http://img.example.com/",
         true,
         "d=1"},
        {"domain cookie not to a look-alike host",
         {{"http://www.example.com/", "d=1; Domain=example.com"}},
         "http://badexample.com/",
         true,
         ""},
        {"Domain of another site refused",
         {{"http://www.example.com/", "f=1; Domain=other.com"}},
         "http://other.com/",
         true,
         ""},
        {"Domain of a top-level domain refused",
         {{"http://www.example.com/", "t=1; Domain=com"}},
         "http://x.com/",
         true,
         ""},
        {"Domain of a public suffix refused",
         {{"http://a.shop.com.cn/", "s=1; Domain=com.cn"}},
         "http://b.com.cn/",
         true,
         ""},
        {"Domain of a public suffix a company runs refused",
         {{"http://me.github.io/", "g=1; Domain=github.io"}},
         "http://you.github.io/",
         true,
         ""},
        {"Domain of the site under a public suffix kept",
         {{"http://www.shop.com.cn/", "s=1; Domain=.shop.com.cn"}},
         "http://img.shop.com.cn/",
         true,
         "s=1"},
        {"a public suffix as host keeps its own Domain cookie",
         {{"http://com.cn/", "h=1; Domain=com.cn"}},
         "http://com.cn/",
         true,
         "h=1"},
        {"and does not send it below",
         {{"http://com.cn/", "h=1; Domain=com.cn"}},
         "http://x.com.cn/",
         true,
         ""},
        {"Domain on an IP host refused",
         {{"http://127.0.0.1/", "i=1; Domain=0.0.1"}},
         "http://127.0.0.1/",
         true,
         ""},
        {"path prefix at a slash",
         {{"http://e.com/", "p=1; Path=/shop"}},
         "http://e.com/shop/item?x=1",
         true,
         "p=1"},
        {"path prefix not inside a segment",
         {{"http://e.com/", "p=1; Path=/shop"}},
         "http://e.com/shopping",
         true,
         ""},
        {"path compares with its case",
         {{"http://e.com/", "p=1; Path=/Shop"}},
         "http://e.com/shop",
         true,
         ""},
        {"default path is the directory",
         {{"http://e.com/dir/page.html?q=/x/y", "q=1"}},
         "http://e.com/dir/other",
         true,
         "q=1"},
        {"default path not above the directory",
         {{"http://e.com/dir/page.html", "q=1"}},
         "http://e.com/",
         true,
         ""},
        {"longest path first, then oldest",
         {{"http://e.com/", "a=1; Path=/"},
          {"http://e.com/", "b=2; Path=/x/y"},
          {"http://e.com/", "c=3; Path=/x"},
          {"http://e.com/", "d=4; Path=/x"}},
         "http://e.com/x/y/z",
         true,
         "b=2; c=3; d=4; a=1"},
        {"secure cookie not over http",
         {{"https://e.com/", "s=1; Secure"}},
         "http://e.com/",
         true,
         ""},
        {"secure cookie over https",
         {{"https://e.com/", "s=1; secure"}},
         "https://e.com/",
         true,
         "s=1"},
        {"HttpOnly left out when asked",
         {{"http://e.com/", "h=1; HttpOnly"}, {"http://e.com/", "n=2"}},
         "http://e.com/",
         false,
         "n=2"},
        {"HttpOnly included when asked",
         {{"http://e.com/", "h=1; HttpOnly"}, {"http://e.com/", "n=2"}},
         "http://e.com/",
         true,
         "h=1; n=2"},
        {"Max-Age=0 deletes",
         {{"http://e.com/", "a=1"}, {"http://e.com/", "a=2; Max-Age=0"}},
         "http://e.com/",
         true,
         ""},
        {"past Expires deletes",
         {{"http://e.com/", "a=1"},
          {"http://e.com/", "a=1; Expires=Thu, 01 Jan 1970 00:00:01 GMT"}},
         "http://e.com/",
         true,
         ""},
        {"Max-Age wins over Expires",
         {{"http://e.com/", "a=1; Expires=Thu, 01 Jan 1970 00:00:01 GMT; Max-Age=100"}},
         "http://e.com/",
         true,
         "a=1"},
        {"a changed cookie keeps its place",
         {{"http://e.com/", "a=1"}, {"http://e.com/", "b=2"}, {"http://e.com/", "a=3"}},
         "http://e.com/",
         true,
         "a=3; b=2"},
        {"same name, other path: two cookies",
         {{"http://e.com/", "a=1; Path=/"}, {"http://e.com/", "a=2; Path=/x"}},
         "http://e.com/x",
         true,
         "a=2; a=1"},
        {"no name or no '=' ignored",
         {{"http://e.com/", "=x"}, {"http://e.com/", "novalue"}},
         "http://e.com/",
         true,
         ""},
        {"attribute names in any case",
         {{"https://www.e.com/", "c=1; path=/p; DOMAIN=E.com; SECURE; httponly"}},
         "https://x.e.com/p",
         true,
         "c=1"},
        {"value kept as sent, quotes and spaces inside",
         {{"http://e.com/", " v = \"a b\" ; Path=/"}},
         "http://e.com/",
         true,
         "v=\"a b\""},
        {"control characters in any attribute: the cookie is ignored",
         {{"http://e.com/", "a=1; Path=/x\ry"},
          {"http://e.com/", "b=2; Path=/\ty"},
          {"http://e.com/", "c=3; Domain=e.com\x01"},
          {"http://e.com/", "d=4; Comment=a\x7f"},
          {"http://e.com/", "e=5;\tPath=/ ; Max-Age=60"}},
         "http://e.com/",
         true,
         "e=5"},
        {"cookies ignore the port",
         {{"http://e.com:8080/", "a=1"}},
         "http://e.com:9090/",
         true,
         "a=1"},
    };
    // Each case gets a fresh store, so no case can see another's cookies.
    for (const Case& c : cases) {
        ClockedStore clocked;
        for (const auto& [url, value] : c.responses)
            clocked.store.setFromResponse(url, value);
        // includeHttpOnly chooses whether HttpOnly cookies go into the header, as the two HttpOnly
        // cases show.
        EXPECT_EQ(clocked.store.cookieHeaderFor(c.url, c.includeHttpOnly), c.header) << c.what;
    }
}

TEST(CookieStore, CookiesExpireWithTime) {
    ClockedStore clocked;
    // A cookie without Max-Age or Expires stays for the store's lifetime and does not expire with
    // the clock.
    clocked.store.setFromResponse("http://e.com/", "session=1");
    clocked.store.setFromResponse("http://e.com/", "short=1; Max-Age=60");
    clocked.store.setFromResponse("http://e.com/", "long=1; Expires=Fri, 01 Jan 2100 00:00:00 GMT");
    EXPECT_EQ(clocked.store.cookieHeaderFor("http://e.com/", true), "session=1; short=1; long=1");
    // At 59 seconds the 60-second cookie is still sent. At exactly 60 it is gone, so a cookie
    // expires when now equals its creation time plus Max-Age.
    clocked.now += seconds(59);
    EXPECT_EQ(clocked.store.cookieHeaderFor("http://e.com/", true), "session=1; short=1; long=1");
    clocked.now += seconds(1);
    EXPECT_EQ(clocked.store.cookieHeaderFor("http://e.com/", true), "session=1; long=1");
    // list leaves expired cookies out too, not only the header.
    EXPECT_EQ(clocked.store.list().size(), 2u);
}

TEST(CookieStore, ListenersHearEveryChangeWithItsSource) {
    CookieStore store;
    struct Heard {
        CookieChange::Kind kind;
        std::string pair;
        CookieSource source;
        std::size_t storeSize; // read back from inside the listener
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    // subscribe returns an id for unsubscribe. The listener reads store.list() from inside the
    // call, which shows that the change is applied before listeners hear of it and that a listener
    // may call back into the store.
    const int id = store.subscribe([&](const CookieChange& change) {
        heard.push_back({change.kind, change.cookie.name + "=" + change.cookie.value, change.source,
                         store.list().size()});
    });

    Cookie browserCookie;
    browserCookie.name = "b";
    browserCookie.value = "1";
    // The domain is given in upper case with a leading dot, and the remove call below still finds
    // it under "e.com".
    browserCookie.domain = ".E.com";
    browserCookie.hostOnly = false;

    using Kind = CookieChange::Kind;
    store.setFromResponse("http://e.com/", "a=1");
    store.setFromResponse("http://e.com/", "a=1"); // unchanged: nothing to tell
    store.setFromResponse("http://e.com/", "a=2");
    // add without a source argument is reported as Outside; passing CookieSource::Web changes
    // that.
    store.add(browserCookie);
    store.add(browserCookie); // an echo from the other side: nothing to tell
    store.remove("b", "e.com", "/");
    store.remove("b", "e.com", "/"); // already gone
    // A Max-Age of 0 on an existing cookie is reported as Removed, with the source of the
    // response.
    store.setFromResponse("http://e.com/", "a=2; Max-Age=0");
    store.add(browserCookie, CookieSource::Web);
    store.setFromResponse("http://e.com/", "c=3");
    // clear reports each cookie as Removed with source Outside, and each listener call sees a
    // store that is already empty.
    store.clear();
    // Repeats that change nothing (same value, same added cookie, second remove) produce no entry.
    const std::vector<Heard> expected{
        {Kind::Added, "a=1", CookieSource::Web, 1},
        {Kind::Changed, "a=2", CookieSource::Web, 1},
        {Kind::Added, "b=1", CookieSource::Outside, 2},
        {Kind::Removed, "b=1", CookieSource::Outside, 1},
        {Kind::Removed, "a=2", CookieSource::Web, 0},
        {Kind::Added, "b=1", CookieSource::Web, 1},
        {Kind::Added, "c=3", CookieSource::Web, 2},
        {Kind::Removed, "b=1", CookieSource::Outside, 0},
        {Kind::Removed, "c=3", CookieSource::Outside, 0},
    };
    EXPECT_EQ(heard, expected);

    // After unsubscribe the listener is never called again.
    store.unsubscribe(id);
    store.setFromResponse("http://e.com/", "d=4");
    EXPECT_EQ(heard.size(), expected.size());
}

TEST(CookieStore, AddKeepsOnlyCookiesItCanSendAndSave) {
    CookieStore store;
    const auto cookie = [](std::string name, std::string value, std::string path) {
        Cookie c;
        c.name = std::move(name);
        c.value = std::move(value);
        c.domain = "e.com";
        c.path = std::move(path);
        return c;
    };
    // Each of these cookies is rejected: an empty name, a tab in the value, a ';' in the value,
    // and a path not starting with '/'.
    store.add(cookie("", "1", "/"));
    store.add(cookie("a", "1\tx", "/"));
    store.add(cookie("a", "1;x=2", "/"));
    store.add(cookie("a", "1", "relative"));
    EXPECT_TRUE(store.list().empty());
    // The same cookie with a valid path is kept, so the rejections above were about those fields
    // alone.
    store.add(cookie("a", "1", "/"));
    EXPECT_EQ(store.cookieHeaderFor("http://e.com/", true), "a=1");
}

class CookieFileTest : public ::testing::Test {
protected:
    testing::TempFolder temp_;
    // dir is initialised from temp_, which works only because temp_ is declared first.
    const std::filesystem::path dir = temp_.path();
};

TEST_F(CookieFileTest, SavesEveryChangeAndLoadsItBack) {
    const auto path = dir / "cookies.txt";
    std::vector<Cookie> saved;
    {
        CookieStore store;
        ASSERT_TRUE(store.attachFile(path)); // no file yet: an empty store
        store.setFromResponse("http://www.e.com/", "host=1");
        store.setFromResponse("http://www.e.com/", "dom=2; Domain=e.com; Path=/shop");
        store.setFromResponse("https://www.e.com/", "sec=3; Secure; HttpOnly; Max-Age=3600");
        store.setFromResponse("http://www.e.com/", "gone=4");
        store.remove("gone", "www.e.com", "/");
        // The copy is taken before the block ends. The store is destroyed at the block's end, and
        // the file checks below rely on its pending writes having finished by then.
        saved = store.list();
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The file must be readable and writable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string text = testing::fileBytes(path);
    // An HttpOnly cookie gets #HttpOnly_ before its domain. The fields that follow are the
    // subdomain flag, path, secure flag, expiry, name and value.
    EXPECT_NE(text.find("#HttpOnly_www.e.com\tFALSE\t/\tTRUE\t"), std::string::npos) << text;
    // A Domain cookie is written with a leading dot and TRUE, and a session cookie with expiry 0.
    EXPECT_NE(text.find(".e.com\tTRUE\t/shop\tFALSE\t0\tdom\t2"), std::string::npos) << text;
    // A removed cookie must leave no trace in the file.
    EXPECT_EQ(text.find("gone"), std::string::npos) << text;

    CookieStore reloaded;
    ASSERT_TRUE(reloaded.attachFile(path));
    // Every field and the order of the cookies survive a save and a load.
    EXPECT_EQ(reloaded.list(), saved);
    // dom comes first because its path /shop is longer; host and sec follow in the order they were
    // created.
    EXPECT_EQ(reloaded.cookieHeaderFor("https://www.e.com/shop/a", true), "dom=2; host=1; sec=3");
}

TEST_F(CookieFileTest, LoadingSkipsExpiredAndDamagedLines) {
    const auto path = dir / "cookies.txt";
    // Only good, with its CRLF ending, and empty, with an empty value and a far-off expiry, may
    // load. The rest are skipped: a past expiry, an expiry that is not a number, too few fields, a
    // CR in the path, a control byte in the value, a '#' in the domain, a domain with no host, and
    // a blank line.
    std::ofstream(path) << "# Netscape HTTP Cookie File\n"
                           "e.com\tFALSE\t/\tFALSE\t0\tgood\t1\r\n"
                           "e.com\tFALSE\t/\tFALSE\t100\told\t1\n"
                           "e.com\tFALSE\t/\tFALSE\tsoon\tbad\t1\n"
                           "e.com\tFALSE\t/\n"
                           "e.com\tFALSE\t/a\rb\tFALSE\t0\tcr\t1\n"
                           "e.com\tFALSE\t/\tFALSE\t0\tctl\t\x01\n"
                           ".#e.com\tFALSE\t/\tFALSE\t0\thash\t1\n"
                           ".\tTRUE\t/\tFALSE\t0\tnohost\t1\n"
                           "\n"
                           ".e.com\tTRUE\t/\tFALSE\t4102444800\tempty\t\n";
    CookieStore store;
    ASSERT_TRUE(store.attachFile(path));
    EXPECT_EQ(store.cookieHeaderFor("http://e.com/", true), "good=1; empty=");
    // parseCookieFile on its own yields exactly what attachFile loaded.
    EXPECT_EQ(parseCookieFile(testing::fileBytes(path)), store.list());
}

TEST_F(CookieFileTest, ChangesDuringASaveAreSavedByOneMoreWriteAndNoneIsLostAtTheEnd) {
    const auto path = dir / "cookies.txt";
    constexpr int threads = 8;
    constexpr int changesEach = 100;
    std::atomic<int> writes{0};
    std::promise<void> diskAnswers;
    const std::shared_future<void> answered = diskAnswers.get_future().share();
    {
        // A disk that holds up the first write after the attach until every change is made.
        CookieStore store{cookieClockNow, [&](const auto& file, const auto& cookies) {
                              // Only the second call is held. Every later call goes straight to
                              // saveCookieFile, and the atomic counter lets calls from any thread
                              // be counted.
                              if (++writes == 2)
                                  answered.wait();
                              return saveCookieFile(file, cookies);
                          }};
        // The attach itself is the first write.
        ASSERT_TRUE(store.attachFile(path));
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&store, t] {
                for (int n = 1; n <= changesEach; ++n)
                    store.setFromResponse("http://e.com/",
                                          "c" + std::to_string(t) + "=" + std::to_string(n));
            });
        for (std::thread& worker : workers)
            worker.join();
        // Releases the held write. The block's end then destroys the store, and all of this must
        // happen before the file is read.
        diskAnswers.set_value();
    }
    // All 800 changes arrive while one write is held, so a single further write is enough to catch
    // up. A write per change would far exceed 3.
    EXPECT_LE(writes.load(), 3) << "the attach, the held-up write, one more";
    CookieStore reloaded;
    ASSERT_TRUE(reloaded.attachFile(path));
    std::map<std::string, std::string> onDisk;
    for (const Cookie& cookie : reloaded.list())
        onDisk[cookie.name] = cookie.value;
    std::map<std::string, std::string> last;
    for (int t = 0; t < threads; ++t)
        last["c" + std::to_string(t)] = std::to_string(changesEach);
    // Every worker's final value must be on disk, none lost among the piled-up changes.
    EXPECT_EQ(onDisk, last);
}

TEST_F(CookieFileTest, AFailedSaveIsReportedOnceUntilASaveWorksAgain) {
    const auto path = dir / "cookies.txt";
    std::atomic<bool> diskFull = false;
    // The save reports failure whenever diskFull is set and leaves the file untouched.
    CookieStore store{cookieClockNow, [&](const auto& file, const auto& cookies) {
                          return !diskFull && saveCookieFile(file, cookies);
                      }};
    std::vector<std::string> reports;
    store.reportSaveFailures([&](const Failure& failure) { reports.push_back(failure.reason); });
    // The expected reason is a fixed message followed by the file's path.
    const std::string report = "无法保存 cookie 文件：" + path.string();
    ASSERT_TRUE(store.attachFile(path));

    diskFull = true;
    // Three failing saves in a row, two sets and then a remove, must produce one report in all.
    for (const char* cookie : {"a=1", "b=1"}) {
        store.setFromResponse("http://e.com/", cookie);
        store.waitForSave();
    }
    store.remove("a", "e.com", "/");
    store.waitForSave();
    EXPECT_EQ(reports, std::vector{report});
    // The file still holds the empty store written at attach.
    EXPECT_EQ(parseCookieFile(testing::fileBytes(path)), std::vector<Cookie>());

    diskFull = false;
    store.setFromResponse("http://e.com/", "c=1");
    store.waitForSave();
    // The first save that works writes the whole current state, changes from the failed saves
    // included.
    EXPECT_EQ(parseCookieFile(testing::fileBytes(path)), store.list())
        << "the saves that failed catch up";
    diskFull = true;
    // A failure after a save that worked is reported again.
    store.clear();
    store.waitForSave();
    EXPECT_EQ(reports, (std::vector{report, report}));

    // An empty callback stops reporting.
    store.reportSaveFailures({});
    diskFull = false;
    store.setFromResponse("http://e.com/", "d=1");
    store.waitForSave();
    diskFull = true;
    store.setFromResponse("http://e.com/", "e=1");
    store.waitForSave();
    EXPECT_EQ(reports.size(), 2u) << "no report after the owner disconnected";
}

TEST_F(CookieFileTest, AttachReportsAFileItCannotWrite) {
    CookieStore store;
    const std::filesystem::path file = dir / "missing-folder" / "cookies.txt";
    const Result<void> attached = store.attachFile(file);
    ASSERT_FALSE(attached);
    // The reason is a fixed message followed by the path that could not be opened.
    EXPECT_EQ(attached.reason(), "无法读写 cookie 文件：" + file.string());
}

} // namespace
} // namespace caskwell
