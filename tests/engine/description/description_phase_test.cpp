/*
 * Tests processDescription from start to end: finding the description document on the item page,
 * reading its current or older form, downloading pictures with their retries and storing them,
 * rewriting the description and building the mobile description. The fixture loads each of three
 * body maps into a FakeWeb under one or more call kinds and runs the phase. It then renames the
 * recorded calls to fetch, refetch and timed, so each test can list the exact download sequence it
 * expects. Log lines are compared without their time prefix.
 */
#include "engine/description/description_phase.h"

#include "engine/description/description_picture.h"
#include "market/sample_pictures.h"
#include "support/fake_job.h"
#include "support/fake_web.h"
#include "support/temp_folder.h"
#include "text/text_search.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace caskwell {
namespace {

namespace fs = std::filesystem;

const std::string documentAddress = "https://desc.example/offer/42.html";
// The page only has to carry the data-tfs-url attribute; every test serves the document body from
// fetchBodies under this address.
const std::string pagePrefix = R"(<div id="desc" data-tfs-url=")" + documentAddress + R"("></div>)";

// A whole JPEG (its start and end markers) of `size` bytes, padded after its end.
std::string jpeg(std::size_t size) {
    // The size must be at least 4, the length of the two markers.
    return "\xFF\xD8\xFF\xD9" + std::string(size - 4, 'j');
}

// The explicit length of 49 is needed because the bytes contain zeros, which would end the string
// early if it were built from a plain C string.
const std::string missingGif("GIF89a\x01\x00\x01\x00\x91\x00\x00\x00\x00\x00\xff\xff\xff\xff\xff"
                             "\xff\x00\x00\x00\x21\xf9\x04\x01\x00\x00\x02\x00\x2c\x00\x00\x00"
                             "\x00\x01\x00\x01\x00\x00\x02\x02\x54\x01\x00\x3b",
                             49);

// The current document form holding `html`, its quotes escaped as the marketplace sends them.
std::string offerDocument(const std::string& html) {
    // Only the quotes are escaped here, because the phase itself removes the backslashes when it
    // reads the current form.
    return R"(var offer_details={"content":")" + replaceAll(html, "\"", "\\\"") + R"("};)";
}

class DescriptionPhase : public ::testing::Test {
protected:
    void SetUp() override {
        job.folder = (root / "images").generic_string();
        job.settingsValue.downloadDescriptionImages = true;
        job.settingsValue.buildMobileDescription = true;
        // The log lines show 2 as the worker and 3/7 as the item's place, so these fields appear
        // in every expected log text.
        work.task = ItemTask{2, 3, 7, "42", "collected"};
        work.record.title = "item";
        // The source link test expects this host in the appended link.
        env.hosts.itemDetailHost = "127.0.0.1:8443";
    }

    // Runs the phase on a page whose description document holds `html`.
    void run(const std::string& html) {
        // The document is stored in fetchBodies, the same map that answers picture calls, so one
        // map serves the page and the first picture tries.
        fetchBodies[documentAddress] = offerDocument(html);
        runPage(pagePrefix);
    }

    void runPage(const std::string& page) {
        work.pageText = page;
        testing::FakeWeb web;
        using Web = testing::FakeWeb;
        // Page and first picture calls both read fetchBodies, the second try reads refetchBodies
        // and the timed download reads timedBodies. An address missing from a map gets nothing
        // registered for that call kind.
        for (const auto& [call, bodies] : {std::pair{Web::pageCall, &fetchBodies},
                                           {Web::pictureCall, &fetchBodies},
                                           {Web::againCall, &refetchBodies},
                                           {Web::timedPictureCall, &timedBodies}})
            for (const auto& [url, body] : *bodies)
                web.replyTo(call, url, {body, {}});
        // The FakeWeb lives only for this run, so env.web points at it only while
        // processDescription runs.
        env.web = &web;
        outcome = processDescription(job, env, work);
        // The calls as this test names them: the page download is the fetch, the picture's
        // second try the refetch, the timed picture download the timed one.
        calls.clear();
        // The prefix lengths (4, 5, 13) cut each call kind's word but keep the space before the
        // address, so "page x" becomes "fetch x".
        for (std::string call : web.calls()) {
            if (call.starts_with("page "))
                call = "fetch" + call.substr(4);
            else if (call.starts_with("again "))
                call = "refetch" + call.substr(5);
            else if (call.starts_with("timed-picture "))
                call = "timed" + call.substr(13);
            calls.push_back(call);
        }
    }

    fs::path itemFolder() const { return fs::path(job.folder) / "item"; }
    std::string filePath(const std::string& matched, const std::string& bytes) const {
        return (itemFolder() / descImageName(matched, bytes)).generic_string();
    }
    // The log lines without their time.
    std::vector<std::string> logTexts() const {
        std::vector<std::string> texts;
        for (const std::string& line : job.log) {
            // Everything before the worker marker, such as a timestamp, is cut off; a line without
            // the marker is kept whole.
            const std::size_t worker = line.find("线程：");
            texts.push_back(worker == std::string::npos ? line : line.substr(worker));
        }
        return texts;
    }

    testing::TempFolder temp;
    const fs::path root = temp.path();
    testing::FakeJob job;
    // The home folder does not exist, so the phase's work must not depend on files found there.
    RunContext env{ServiceHosts{}, AppHome("/nonexistent"), {}};
    ItemWork work;
    std::map<std::string, std::string> fetchBodies, refetchBodies, timedBodies;
    std::vector<std::string> calls;
    Outcome outcome;
};

TEST_F(DescriptionPhase, PageWithoutDocumentGivesAnEmptyDescription) {
    // Without data-tfs-url nothing is downloaded and both descriptions stay empty, yet the three
    // normal log lines are still written.
    runPage("<div id=\"desc\"></div>");
    EXPECT_EQ(work.record.description, "");
    EXPECT_EQ(work.record.wireless_desc, "");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(logTexts(), (std::vector<std::string>{
                              "线程：2  获取成功 第：3/7 个宝贝   基本信息！\r\n",
                              "线程：2  开始获取 第：3/7  个宝贝   描述信息！\r\n",
                              "线程：2  成功获取 第：3/7  个宝贝   描述信息！\r\n",
                          }));
}

TEST_F(DescriptionPhase, OlderDocumentFormIsReadFromASecondDownload) {
    job.settingsValue.downloadDescriptionImages = false;
    // Served in the older var desc form, the document is downloaded twice, and its "//" address
    // gains http: while its quotes are doubled.
    fetchBodies[documentAddress] =
        "var desc='<p class=\"c\"><img src=\"//img.example/a.jpg\"></p>';";
    runPage(pagePrefix);
    EXPECT_EQ(work.record.description,
              R"(<p class=""c""><img src=""http://img.example/a.jpg""></p>)");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"fetch " + documentAddress, "fetch " + documentAddress}));
}

TEST_F(DescriptionPhase, WithoutPictureDownloadsTheAddressesStayRemote) {
    job.settingsValue.downloadDescriptionImages = false;
    // With picture downloads off, only the document is requested, the addresses stay as they are
    // and no item folder is made.
    run(R"(<img src="http://img.example/a.jpg"><td background="http://img.example/b.jpg">)");
    EXPECT_EQ(
        work.record.description,
        R"(<img src=""http://img.example/a.jpg""><td background=""http://img.example/b.jpg"">)");
    EXPECT_EQ(work.record.wireless_desc, "");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(fs::exists(itemFolder()));
}

TEST_F(DescriptionPhase, ImageTagPictureIsStoredAndReferredTo) {
    // The address as it appears in the page contains &amp;. It names the stored file, while the
    // download uses the address with the plain ampersand.
    const std::string matched = "http://img.example/a.jpg?x=1&amp;y=2";
    const std::string bytes = jpeg(8000);
    fetchBodies["http://img.example/a.jpg?x=1&y=2"] = bytes;
    run(R"(<p><IMG alt="" src=")" + matched + R"(" /></p>)");

    const std::string path = filePath(matched, bytes);
    EXPECT_EQ(work.record.description, R"(<p><IMG alt="""" src=""file://)" + path + R"("" /></p>)");
    EXPECT_EQ(testing::fileBytes(path), bytes);
    EXPECT_EQ(work.record.wireless_desc, "<wapDesc><img>" + path + "</img></wapDesc>");
    EXPECT_EQ(calls, (std::vector<std::string>{"fetch " + documentAddress,
                                               "picture http://img.example/a.jpg?x=1&y=2"}));
    // The fourth log line counts pictures as 1/1 and no retry line follows, so the log has exactly
    // four lines.
    EXPECT_EQ(logTexts().at(3), "线程：2  正在下载第:3/7 个宝贝 描述图片 1/1\r\n");
    EXPECT_EQ(logTexts().size(), 4u);
}

TEST_F(DescriptionPhase, FailedImageTagPictureIsTriedAgain) {
    const std::string url = "http://img.example/a.jpg";
    const std::string good = jpeg(100);
    const std::string tiff = "II*" + std::string(50, 't');
    struct Case {
        std::string name;
        std::string fetched, refetched, timed;
        std::vector<std::string> calls; // after the document's download
        bool retried;
        std::string stored; // empty: the picture was dropped
    };
    // Tracing the cases: bytes that do not look like a picture lead first to a timed download, and
    // a failed GIF leads straight to the second try. The error page goes picture, then timed, then
    // refetch, and that refetch succeeds. TIFF is recognised but not allowed, so every try is used
    // up and the tag loses its source.
    const std::vector<Case> cases{
        {"good at once", good, "", "", {"picture"}, false, good},
        {"transparent gif", missingGif, good, "", {"picture", "refetch"}, true, good},
        {"unrecognised bytes", "<html>ok</html>", "", good, {"picture", "timed"}, false, good},
        // Only JPEG, PNG, GIF, BMP and WebP are pictures of the package: the rest is dropped.
        {"tiff is dropped", tiff, "", tiff, {"picture", "timed", "refetch", "timed"}, true, ""},
        {"error page",
         "<html>404</html>",
         good,
         "<html>404</html>",
         {"picture", "timed", "refetch"},
         true,
         good},
        {"fails twice", "", "", "", {"picture", "timed", "refetch", "timed"}, true, ""},
        {"unrecognised retry",
         missingGif,
         "<b>",
         good,
         {"picture", "refetch", "timed"},
         true,
         good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a cleared folder, cleared calls and a cleared log, so stored files
        // and retry lines from the last case cannot count again.
        fs::remove_all(itemFolder());
        calls.clear();
        job.log.clear();
        fetchBodies = {{url, c.fetched}};
        refetchBodies = {{url, c.refetched}};
        timedBodies = {{url, c.timed}};
        run(R"(<img src=")" + url + R"(">)");

        std::vector<std::string> expectedCalls{"fetch " + documentAddress};
        for (const std::string& kind : c.calls)
            expectedCalls.push_back(kind + " " + url);
        EXPECT_EQ(calls, expectedCalls);
        // A retry shows only as the fifth log line, after the three phase lines and the progress
        // line.
        const bool retryLogged =
            logTexts().size() > 4 && contains(logTexts()[4], "字节集为0 正在重新下载 1/1");
        EXPECT_EQ(retryLogged, c.retried);
        if (c.stored.empty()) {
            // A dropped picture removes its whole src attribute, and the item folder is either
            // missing or empty.
            EXPECT_EQ(work.record.description, "<img >");
            EXPECT_FALSE(fs::exists(itemFolder()) && !fs::is_empty(itemFolder()));
        } else {
            const std::string path = filePath(url, c.stored);
            EXPECT_EQ(work.record.description, "<img src=\"\"file://" + path + "\"\">");
            EXPECT_EQ(testing::fileBytes(path), c.stored);
        }
    }
}

TEST_F(DescriptionPhase, OnlyTheRetrysFailureEndsTheItem) {
    using testing::FakeWeb;
    const std::string url = "http://img.example/a.jpg";
    const std::string good = jpeg(100);
    for (const bool retryFails : {false, true}) {
        SCOPED_TRACE(retryFails);
        FakeWeb web;
        web.replyTo(FakeWeb::pageCall, documentAddress,
                    {offerDocument(R"(<img src=")" + url + R"(">)"), {}});
        // What came with a failed try, whole as it looks, is no picture.
        web.replyTo(FakeWeb::pictureCall, url, {good, outcomeOf(OutcomeKind::CutBody, url)});
        web.replyTo(FakeWeb::againCall, url,
                    retryFails ? Download{"", outcomeOf(OutcomeKind::TimedOut, url)}
                               : Download{good, {}});
        env.web = &web;
        work.pageText = pagePrefix;
        const Outcome outcome = processDescription(job, env, work);
        // Only a failed second try ends the phase with its outcome; a failed first try alone still
        // ends as Done.
        EXPECT_EQ(outcome.kind, retryFails ? OutcomeKind::TimedOut : OutcomeKind::Done);
        // The third call, after the document and the first try, is always the second try, whether
        // that try succeeds or fails.
        EXPECT_EQ(web.calls()[2], "again " + url);
    }
}

TEST_F(DescriptionPhase, BackgroundPicturesStartWithTheImageRefetch) {
    const std::string kept = "http://img.example/bg.png";
    const std::string lost = "http://img.example/gone.png";
    const std::string png = market::pngPicture("bg");
    refetchBodies[kept] = png;
    // The kept background picture is found only under refetchBodies. The lost one has no body
    // anywhere, so it runs refetch, timed, refetch, timed and its attribute is left empty.
    run(R"(<table background=")" + kept + R"("><td background=")" + lost + R"(">)");

    EXPECT_EQ(work.record.description, R"(<table background=""file://)" + filePath(kept, png) +
                                           R"(""><td background="""">)");
    EXPECT_EQ(testing::fileBytes(filePath(kept, png)), png);
    EXPECT_EQ(calls, (std::vector<std::string>{"fetch " + documentAddress, "refetch " + kept,
                                               "refetch " + lost, "timed " + lost,
                                               "refetch " + lost, "timed " + lost}));
    // The last log line reports the drop with the count 2/2, so background pictures share one
    // count.
    EXPECT_EQ(logTexts().back(),
              "线程：2  第:3/7 个宝贝 描述图片 字节集为0 重新下载失败===已经删除图片 2/2\r\n");
    // Background pictures never enter the mobile description.
    EXPECT_EQ(work.record.wireless_desc, "");
}

TEST_F(DescriptionPhase, RepeatedAddressIsDownloadedForEveryMatch) {
    const std::string url = "http://img.example/a.jpg";
    const std::string bytes = jpeg(8000);
    fetchBodies[url] = bytes;
    // The first replacement also reaches the second tag and, letter case ignored, the link.
    run(R"(<img src=")" + url + R"("><IMG SRC=")" + url +
        R"("><a href="HTTP://IMG.EXAMPLE/A.JPG">)");

    const std::string reference = "file://" + filePath(url, bytes);
    EXPECT_EQ(work.record.description, "<img src=\"\"" + reference + "\"\"><IMG SRC=\"\"" +
                                           reference + "\"\"><a href=\"\"" + reference + "\"\">");
    // Three calls in all, with the document download among them.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(itemFolder()), fs::directory_iterator()), 1);
}

TEST_F(DescriptionPhase, MobileDescriptionTakesLargePicturesWhileTheItemIsSmall) {
    struct Case {
        std::string name;
        OutputMode mode;
        bool mobileOption;
        std::vector<std::size_t> sizes;
        std::vector<bool> tagged;
    };
    // Pictures of 7168 bytes or less are left out of the mobile description, while 7169 bytes
    // counts. In the growth case the first two pictures together come to one byte under 2621440,
    // so the 9000-byte third is left out. The Biz mode and the option being off give no tags at
    // all.
    const std::vector<Case> cases{
        {"large pictures", OutputMode::Taobao, true, {7169, 20000}, {true, true}},
        {"small picture", OutputMode::Taobao, true, {7168, 7169}, {false, true}},
        {"item grows too large",
         OutputMode::Taobao,
         true,
         {2621440 - 8000, 7999, 9000},
         {true, true, false}},
        {"business package", OutputMode::Biz, true, {20000}, {false}},
        {"option off", OutputMode::Taobao, false, {20000}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job.mode = c.mode;
        job.settingsValue.buildMobileDescription = c.mobileOption;
        fetchBodies.clear();
        std::string html;
        std::string expected;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const std::string url = "http://img.example/" + std::to_string(i) + ".jpg";
            fetchBodies[url] = jpeg(c.sizes[i]);
            html += "<img src=\"" + url + "\">";
            if (c.tagged[i])
                expected += "<img>" + filePath(url, fetchBodies[url]) + "</img>";
        }
        run(html);
        // An empty list of tags gives an empty wireless_desc, as wirelessDescription returns
        // nothing for empty input.
        EXPECT_EQ(work.record.wireless_desc, wirelessDescription(expected));
    }
}

TEST_F(DescriptionPhase, DroppedPictureGivesNoMobileTag) {
    const std::string url = "http://img.example/missing.jpg";
    // The error page is padded past the size limit, so it is its failure, not its size, that keeps
    // it out of the mobile description.
    const std::string errorPage = "<html>404</html>" + std::string(9000, ' ');
    fetchBodies[url] = errorPage;
    refetchBodies[url] = errorPage;
    timedBodies[url] = errorPage;
    run(R"(<img src=")" + url + R"(">)");
    EXPECT_EQ(work.record.description, "<img >");
    EXPECT_EQ(work.record.wireless_desc, "");
}

TEST_F(DescriptionPhase, PicturesGoToTheSanitizedTitleFolder) {
    const std::string url = "http://img.example/a.jpg";
    fetchBodies[url] = jpeg(10);
    struct Case {
        std::string title;
        fs::path folder;
    };
    // The title is sanitized to form the folder name, and "../.." becomes empty, so the pictures
    // land directly in the image folder.
    const std::vector<Case> cases{
        {"a/b c.d", fs::path(job.folder) / "abcd"},
        {"../..", fs::path(job.folder)},
    };
    for (const Case& c : cases) {
        work.record.title = c.title;
        run(R"(<img src=")" + url + R"(">)");
        EXPECT_TRUE(fs::exists(c.folder / descImageName(url, fetchBodies[url]))) << c.title;
    }
    // The root holds only the images folder, so no title can place files outside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
}

TEST_F(DescriptionPhase, SourceLinkIsAppendedAfterTheCleanUp) {
    env.options.addSourceLink = true;
    job.settingsValue.downloadDescriptionImages = false;
    run("<p>text</p>");
    // The link is built on the item detail host and added after the description has been cleaned;
    // its #1 and #2 markers stay in the stored text.
    EXPECT_EQ(work.record.description,
              "<p>text</p></p><#1#1#1=\"\"https://127.0.0.1:8443/offer/42.html\"\"><span "
              "style=\"\"color:#ffffff;\"\">https://127.0.0.1:8443/offer/42.html</span>#2#2");
}

TEST_F(DescriptionPhase, StopEndsTheItemBeforeAnyDownload) {
    // With no steps left before the stop, the phase ends as Stopped before any download and leaves
    // the earlier description untouched.
    job.stopAfterProceeds = 0;
    work.record.description = "before";
    run(R"(<img src="http://img.example/a.jpg">)");
    EXPECT_EQ(outcome.kind, OutcomeKind::Stopped);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(work.record.description, "before");
}

} // namespace
} // namespace caskwell
