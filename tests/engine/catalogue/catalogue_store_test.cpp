/*
 * Exercises CatalogueStore, which gives a category's catalogue text from a recent file in the
 * options folder. Failing that, it asks the property tool, then the maker's weekly zip archive,
 * then the gzip GBK auxiliary service. When it reaches the auxiliary service, a notice goes to the
 * maker service. The fixture pairs a FakeWeb that records every request with a clock read from its
 * own now field, so tests can age files and move time. Cases cover freshness limits, fallback
 * order, archive entry choice, unpack limits, retries, switched-off hosts, non-numeric categories,
 * text cleanup, shared downloads and the loading phase.
 */
#include "bytes/gzip.h"
#include "bytes/unpack_limit.h"
#include "engine/catalogue/catalogue_key.h"
#include "engine/catalogue/catalogue_store.h"
#include "engine/item_work.h"
#include "engine/run_context.h"
#include "market/archive_bytes.h"
#include "support/fake_job.h"
#include "support/fake_web.h"
#include "support/temp_folder.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"

#include <gtest/gtest.h>

#include <thread>

namespace caskwell {
namespace {

using namespace std::chrono;
using market::zipArchive;
using testing::FakeWeb;
using testing::fileBytes;
using testing::TempFolder;
using testing::writeBytes;

// A catalogue long enough to count as one, with text that shows its encoding.
std::string catalogue(std::string_view marker, std::size_t length = 1000) {
    std::string text = R"({"name":"颜色","note":")" + std::string(marker) + "\"";
    // resize pads with spaces to the given length, so the default 1000 bytes clears the size a
    // cached file needs, while shorter lengths probe that limit.
    text.resize(length, ' ');
    return text;
}

// Gives every source a host; an empty host switches that source off.
ServiceHosts allHosts() {
    ServiceHosts hosts;
    hosts.taobaoOpenHost = "open.example";
    hosts.makerServiceHost = "maker.example:8080";
    hosts.auxCategoryHost = "aux.example";
    return hosts;
}

class CatalogueStoreTest : public ::testing::Test {
protected:
    CatalogueStore storeWith(ServiceHosts hosts) {
        // The clock lambda reads the fixture's now on each call, so moving now also moves the
        // store's time.
        return CatalogueStore(home, std::move(hosts), [this] { return now; });
    }

    std::string propertyTool(std::string_view cid) const {
        return "http://open.example/apitools/ajax_props.do?act=props&cid=" + std::string(cid);
    }
    std::string archiveService(std::string_view cid) const {
        // The parameter depends on now, so this address matches the store's own only while both
        // see the same time.
        return "http://maker.example:8080/cskw_api/down.php?un=" +
               catalogueRequestParameter(cid, now);
    }
    std::string auxiliaryService(std::string_view cid) const {
        return "http://aux.example/cat2.aspx?cid=" + std::string(cid);
    }
    std::string notice(std::string_view offerId, std::string_view cid) const {
        return "http://maker.example:8080/cskw_api/mem.php?id=" + std::string(offerId) +
               "&cid=" + std::string(cid);
    }
    std::filesystem::path cacheFile(std::string_view cid) const {
        return home.optionsFolder() / (std::string(cid) + ".txt");
    }
    // Freshness is judged by the file's modification time, so the file is back-dated by age from
    // now.
    void writeCache(std::string_view cid, std::string_view bytes, days age) {
        writeBytes(cacheFile(cid), bytes);
        std::filesystem::last_write_time(cacheFile(cid), file_clock::from_sys(now - age));
    }
    // Paths come back relative to the temporary folder, so tests can prove that only the cache
    // file was written.
    std::vector<std::filesystem::path> filesInHome() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), folder.path()));
        return files;
    }

    TempFolder folder;
    AppHome home{folder.path()};
    FakeWeb services;
    // Noon on a Wednesday.
    system_clock::time_point now = sys_days{2024y / 3 / 6} + 12h;
    // Declared last so that home and now are already set when storeWith reads them.
    CatalogueStore store = storeWith(allHosts());
};

TEST_F(CatalogueStoreTest, RecentLongFileServesWithoutAnyRequest) {
    struct Case {
        days age;
        std::size_t length;
        bool served;
    };
    // Worked limits: a file 30 days old is still served and one 31 days old is not; a file of 700
    // bytes is served and one of 699 is not. Anything not served is replaced by one property tool
    // download.
    const std::vector<Case> cases = {
        {days{29}, 5000, true}, {days{30}, 5000, true}, {days{31}, 5000, false},
        {days{1}, 700, true},   {days{1}, 699, false},
    };
    for (const Case& c : cases) {
        services.clear();
        services.reply(propertyTool("50010850"), catalogue("downloaded"));
        writeCache("50010850", catalogue("cached", c.length), c.age);

        const std::string text = store.catalogueText(services, "50010850", "1").text;

        const std::string expected =
            c.served ? catalogue("cached", c.length) : catalogue("downloaded");
        EXPECT_EQ(text, expected) << c.age.count() << " " << c.length;
        // A stale or short file is overwritten with the download.
        EXPECT_EQ(fileBytes(cacheFile("50010850")), expected);
        EXPECT_EQ(services.requests().size(), c.served ? 0u : 1u);
    }
}

TEST_F(CatalogueStoreTest, PropertyToolAnswerIsKeptForLaterItems) {
    services.reply(propertyTool("50010850"), catalogue("tool"));
    EXPECT_EQ(store.catalogueText(services, "50010850", "1").text, catalogue("tool"));
    EXPECT_EQ(store.catalogueText(services, "50010850", "2").text, catalogue("tool"));
    // The second item is served without asking again.
    EXPECT_EQ(services.requests(), std::vector<std::string>{propertyTool("50010850")});
    EXPECT_EQ(fileBytes(cacheFile("50010850")), catalogue("tool"));
}

// A text made once serves later items only while its file stays as it was and recent.
TEST_F(CatalogueStoreTest, LaterItemsFollowTheFileNotAnEarlierText) {
    // This reply is only used at the end, once the file has aged.
    services.reply(propertyTool("50010850"), catalogue("downloaded"));
    writeCache("50010850", catalogue("first"), days{29});
    EXPECT_EQ(store.catalogueText(services, "50010850", "1").text, catalogue("first"));

    writeCache("50010850", catalogue("other"), days{28}); // the same size, written later
    EXPECT_EQ(store.catalogueText(services, "50010850", "2").text, catalogue("other"));
    EXPECT_TRUE(services.requests().empty());

    now += days{3}; // the file is now 31 days old
    EXPECT_EQ(store.catalogueText(services, "50010850", "3").text, catalogue("downloaded"));
    EXPECT_EQ(services.requests(), std::vector<std::string>{propertyTool("50010850")});
}

// Each answer counts as no catalogue: long texts that carry an error marker, a GBK error text, and
// answers too short to be a catalogue. The store then asks the archive with the week's key.
TEST_F(CatalogueStoreTest, RefusedPropertyToolLeadsToTheMakersArchive) {
    const std::vector<std::string> refusals = {
        catalogue("Insufficient isv permissions"),
        catalogue("<h1>502 Bad Gateway</h1>"),
        toGbk(catalogue("登录的错误信息结束")),
        "{}",
        "",
    };
    for (const std::string& refusal : refusals) {
        std::filesystem::remove(cacheFile("50010850"));
        services.clear();
        services.reply(propertyTool("50010850"), refusal);
        services.reply(archiveService("50010850"),
                       zipArchive({{"50010850.txt", catalogue("archive")}}));

        EXPECT_EQ(store.catalogueText(services, "50010850", "1").text, catalogue("archive"))
            << refusal;
        EXPECT_EQ(services.requests(),
                  (std::vector<std::string>{propertyTool("50010850"), archiveService("50010850")}));
        EXPECT_EQ(fileBytes(cacheFile("50010850")), catalogue("archive"));
        // Only the cache file is left behind, so unpacking leaves no loose files.
        EXPECT_EQ(filesInHome(), std::vector<std::filesystem::path>{"options/50010850.txt"});
    }
}

TEST_F(CatalogueStoreTest, ArchiveGivesOnlyTheCategoryFile) {
    // Entries with a parent step, an absolute path, a subfolder or another category's number are
    // all skipped. Only the top-level cid.txt is taken, and nothing is written outside the options
    // folder.
    services.reply(archiveService("50010850"), zipArchive({
                                                   {"../escaped.txt", "x"},
                                                   {"/tmp/caskwell-absolute.txt", "x"},
                                                   {"sub/50010850.txt", "x"},
                                                   {"50010851.txt", "x"},
                                                   {"50010850.txt", catalogue("archive")},
                                               }));
    EXPECT_EQ(store.catalogueText(services, "50010850", "1").text, catalogue("archive"));
    EXPECT_EQ(filesInHome(), std::vector<std::filesystem::path>{"options/50010850.txt"});
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/caskwell-absolute.txt"));
}

TEST_F(CatalogueStoreTest, ArchiveWithoutTheFileLeadsToTheAuxiliaryServiceAndOneNotice) {
    // An empty answer, bytes that are not a zip, an empty zip and a zip holding only another
    // category's file all count as no file in the archive.
    const std::vector<std::string> archives = {
        "",
        "not a zip archive",
        zipArchive({}),
        zipArchive({{"50010851.txt", catalogue("other category")}}),
    };
    for (const std::string& archive : archives) {
        std::filesystem::remove(cacheFile("50010850"));
        services.clear();
        services.reply(archiveService("50010850"), archive);
        // The auxiliary service answers with gzip-compressed GBK bytes, which the store returns as
        // the same UTF-8 text.
        services.reply(auxiliaryService("50010850"), gzipDeflate(toGbk(catalogue("辅助"))));

        EXPECT_EQ(store.catalogueText(services, "50010850", "6157").text, catalogue("辅助"));
        EXPECT_EQ(
            services.requests(),
            (std::vector<std::string>{propertyTool("50010850"), archiveService("50010850"),
                                      auxiliaryService("50010850"), notice("6157", "50010850")}));
        // Only the start of the cached file is checked here.
        EXPECT_TRUE(fileBytes(cacheFile("50010850")).starts_with(catalogue("辅助")));
        EXPECT_EQ(filesInHome(), std::vector<std::filesystem::path>{"options/50010850.txt"});
    }
}

TEST_F(CatalogueStoreTest, SourcesThatUnpackPastTheLimitFail) {
    // The fourth argument caps the unpacked size at 1 << 20 = 1,048,576 bytes, far below the 8 <<
    // 20 = 8,388,608 bytes that each source expands to.
    CatalogueStore small(
        home, allHosts(), [this] { return now; }, std::size_t{1} << 20);
    // Both unpack to 8 MB from a few kilobytes.
    const std::string huge = catalogue("炸弹", std::size_t{8} << 20);
    services.reply(archiveService("50010850"), zipArchive({{"50010850.txt", huge}}));
    services.reply(auxiliaryService("50010850"), gzipDeflate(toGbk(huge)));

    const CatalogueAnswer answer = small.catalogueText(services, "50010850", "6157");
    EXPECT_EQ(answer.text, "");
    EXPECT_EQ(answer.outcome.kind, OutcomeKind::UnpacksTooLarge);
    // The outcome names the auxiliary service, which is the last source tried.
    EXPECT_EQ(answer.outcome.address, auxiliaryService("50010850"));
    EXPECT_EQ(services.requests(),
              (std::vector<std::string>{propertyTool("50010850"), archiveService("50010850"),
                                        auxiliaryService("50010850"), notice("6157", "50010850")}));
    // Whatever is left in the cache file is shorter than the minimum, so it will not be served as
    // a catalogue later.
    EXPECT_LT(fileBytes(cacheFile("50010850")).size(), catalogueMinimumBytes);
}

TEST_F(CatalogueStoreTest, PropertyToolFailingOnTheWayFailsTheItemOnlyWithoutAFallback) {
    // Runs once with the auxiliary service silent and once with it answering; the archive is never
    // given a reply.
    for (const bool auxiliaryHasIt : {false, true}) {
        SCOPED_TRACE(auxiliaryHasIt);
        services.clear();
        services.fail(propertyTool("50010850"), OutcomeKind::TimedOut);
        if (auxiliaryHasIt)
            services.reply(auxiliaryService("50010850"), gzipDeflate(toGbk(catalogue("辅助"))));
        const CatalogueAnswer answer = store.catalogueText(services, "50010850", "1");
        if (auxiliaryHasIt) {
            EXPECT_TRUE(answer.outcome.ok());
            EXPECT_EQ(answer.text, catalogue("辅助"));
            continue;
        }
        // Asked once before the fallbacks; with its retries only when they had nothing.
        EXPECT_EQ(answer.outcome.kind, OutcomeKind::TimedOut);
        EXPECT_EQ(answer.outcome.address, propertyTool("50010850"));
        EXPECT_EQ(services.requests(),
                  (std::vector<std::string>{propertyTool("50010850"), archiveService("50010850"),
                                            auxiliaryService("50010850"), propertyTool("50010850"),
                                            notice("1", "50010850")}));
        // Each entry pairs with the request at the same position: the tool once, the archive with
        // retries, the auxiliary service once, the tool with retries, and the notice with retries.
        EXPECT_EQ(services.timedTries(),
                  (std::vector<Tries>{Tries::Once, Tries::WithRetries, Tries::Once,
                                      Tries::WithRetries, Tries::WithRetries}));
    }
}

TEST_F(CatalogueStoreTest, SwitchedOffSourcesAreNotAsked) {
    // With every host empty, no source is asked and the text is empty.
    CatalogueStore offline = storeWith(
        ServiceHosts{.taobaoOpenHost = "", .makerServiceHost = "", .auxCategoryHost = ""});
    EXPECT_EQ(offline.catalogueText(services, "50010850", "1").text, "");
    EXPECT_TRUE(services.requests().empty());

    ServiceHosts auxiliaryOnly = allHosts();
    auxiliaryOnly.taobaoOpenHost.clear();
    auxiliaryOnly.makerServiceHost.clear();
    services.reply(auxiliaryService("50010850"), gzipDeflate(toGbk(catalogue("辅助"))));
    EXPECT_EQ(storeWith(auxiliaryOnly).catalogueText(services, "50010850", "1").text,
              catalogue("辅助"));
    // With the maker host cleared, no notice is sent either, so the auxiliary service is the only
    // request.
    EXPECT_EQ(services.requests(), std::vector<std::string>{auxiliaryService("50010850")});
}

TEST_F(CatalogueStoreTest, CategoryWithoutNumberKeepsNoFile) {
    // Neither an empty id nor one holding path steps is a number. The tool's answer is returned
    // but no file is kept, so the next item asks again.
    for (std::string_view cid : {"", "1/../../x"}) {
        services.clear();
        services.reply(propertyTool(cid), catalogue("tool"));
        EXPECT_EQ(store.catalogueText(services, cid, "1").text, catalogue("tool"));

        services.clear();
        EXPECT_EQ(store.catalogueText(services, cid, "7").text, "");
        // Without a numeric id the archive is skipped, which leaves the tool, the auxiliary
        // service and the notice.
        EXPECT_EQ(
            services.requests(),
            (std::vector<std::string>{propertyTool(cid), auxiliaryService(cid), notice("7", cid)}));
        EXPECT_TRUE(filesInHome().empty());
    }
}

TEST_F(CatalogueStoreTest, TextEndsAtAZeroByteAndHoldsOnlyGbkCharacters) {
    struct Case {
        std::string file, text;
    };
    // The text stops at the first zero byte, and a character that GBK cannot hold, such as an
    // emoji, becomes a question mark.
    const std::vector<Case> cases = {
        {catalogue("a") + std::string(1, '\0') + "tail", catalogue("a")},
        {catalogue("😀颜色"), replaceAll(catalogue("😀颜色"), "😀", "?")},
    };
    for (const Case& c : cases) {
        writeCache("1", c.file, days{1});
        EXPECT_EQ(store.catalogueText(services, "1", "1").text, c.text);
    }
}

TEST_F(CatalogueStoreTest, TwoWorkersNeedingOneNewCategoryDownloadItOnce) {
    services.reply(propertyTool("50010850"), catalogue("tool"));
    // Built without a clock of its own; nothing here depends on file age.
    CatalogueStore shared(home, allHosts());
    // Long enough for the other worker to arrive while this one is downloading.
    services.beforeAnswer = [](std::string_view) { std::this_thread::sleep_for(50ms); };
    std::string first;
    std::string second;
    std::thread worker1([&] { first = shared.catalogueText(services, "50010850", "1").text; });
    std::thread worker2([&] { second = shared.catalogueText(services, "50010850", "2").text; });
    worker1.join();
    worker2.join();
    EXPECT_EQ(first, catalogue("tool"));
    EXPECT_EQ(second, catalogue("tool"));
    // Both workers get the text from a single request.
    EXPECT_EQ(services.requests(), std::vector<std::string>{propertyTool("50010850")});
}

TEST_F(CatalogueStoreTest, PhaseLoadsTheCatalogueOfTheRecordsCategory) {
    services.reply(auxiliaryService("50010850"), gzipDeflate(toGbk(catalogue("辅助"))));
    // Only the auxiliary service answers, so the catalogue comes from it after the tool and the
    // archive give nothing.
    RunContext env{.hosts = allHosts(), .home = home, .brandWords = {}};
    env.catalogues = &store;
    env.web = &services;
    ItemWork work;
    work.task.offerId = "6157";
    work.categoryId = "121830001";
    // The catalogue follows record.cid, not work.categoryId, and the notice carries the task's
    // offer id.
    work.record.cid = "50010850";
    testing::FakeJob job;
    EXPECT_TRUE(loadCatalogue(job, env, work).ok());
    EXPECT_EQ(work.catalogueText, catalogue("辅助"));
    EXPECT_EQ(services.requests().back(), notice("6157", "50010850"));
}

} // namespace
} // namespace caskwell
