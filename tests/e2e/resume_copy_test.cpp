// A copy job killed halfway goes on with --resume: nothing copied before the kill is fetched
// again, and the package holds every item once, in list order.
#include "e2e/cli_run.h"
#include "e2e/package_reader.h"

#include "job/job_journal.h"
#include "text/text_search.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace caskwell::testing {
namespace {

using namespace std::chrono_literals;

// Starts caskwell-cli with its output thrown away; returns its process id (0 when it failed).
pid_t startCli(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{CASKWELL_CLI};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

TEST(ResumeCopy, AJobKilledHalfwayGoesOnWithoutFetchingItsJournalledItemsAgain) {
    market::MarketOptions options;
    options.behaviour.latency = 40ms; // slow enough to kill the job halfway
    MarketHome env("resume-copy", options);
    std::vector<std::string> ids;
    for (int i = 1; i <= 22; ++i)
        if (i != 11 && i != 16) // no title; the security check
            ids.push_back(std::to_string(600000000000LL + i));
    const std::string list = env.writeList("list.txt", ids).string();
    const std::filesystem::path package = env.dir() / "out" / "goods.csv";
    const std::filesystem::path journal = journalPathFor(package.string());
    std::filesystem::create_directories(package.parent_path());
    const std::vector<std::string> copy{"--home", env.homeDir().string(), "copy", "--list", list,
                                        "--out",  package.string()};

    // kill -9 once a few rows are safe in the journal.
    const pid_t pid = startCli(copy);
    ASSERT_NE(pid, 0);
    std::optional<JournalContents> journalled;
    for (int i = 0; i < 3000; ++i) {
        journalled = readJournal(journal);
        if (journalled && journalled->records.size() >= 4)
            break;
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    journalled = readJournal(journal); // rows that landed between the last look and the kill
    ASSERT_TRUE(journalled);
    ASSERT_GE(journalled->records.size(), 4u);
    ASSERT_LT(journalled->records.size(), ids.size()) << "the job ended before the kill";
    EXPECT_FALSE(std::filesystem::exists(package));
    std::set<std::string> done;
    for (const JournalRecord& record : journalled->records)
        done.insert(record.entry.offerId);

    // Without --resume the journal is not touched.
    const CliResult refused = runCli(copy);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(contains(refused.err, "--resume")) << refused.err;
    EXPECT_EQ(readJournal(journal)->records.size(), journalled->records.size());

    std::vector<std::string> resume = copy;
    resume.push_back("--resume");
    const CliResult resumed = runCli(resume);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    EXPECT_TRUE(contains(resumed.out, "数据包检查：")) << resumed.out;

    std::vector<std::string> written;
    for (const PackageRow& row : taobaoRows(fileBytes(package)))
        written.push_back(row.at("num_id"));
    EXPECT_EQ(written, ids); // every item once, in list order
    // The journal's items were fetched by the killed run only; the others once or, when the kill
    // caught them in progress, twice.
    for (const std::string& id : ids) {
        const std::uint64_t fetched = env.market().requestCount("/offer/" + id + ".html");
        if (done.count(id))
            EXPECT_EQ(fetched, 1u) << id;
        else
            EXPECT_TRUE(fetched == 1 || fetched == 2) << id << ": " << fetched;
    }
    EXPECT_FALSE(std::filesystem::exists(journal));
}

} // namespace
} // namespace caskwell::testing
