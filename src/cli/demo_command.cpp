// caskwell-cli demo: the whole job on the sample marketplace, in a fresh temporary home: a
// sample shop is collected into the work list and copied into a Taobao Assistant package.
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/terminal_collect_host.h"
#include "collect/listing_collector.h"
#include "demo/demo_market.h"
#include "job/copy_job.h"
#include "job/list_file.h"
#include "session/program_session.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace caskwell {

namespace {

// Counts the regular files under `folder` at any depth. Errors go into `error` instead of
// throwing; a folder that cannot be opened yields the end iterator and counts 0.
std::size_t filesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        count += it->is_regular_file() ? 1 : 0;
    return count;
}

int runDemo() {
    std::unique_ptr<DemoMarket> demo;
    try {
        // Construction of the sample market can throw, so it is caught and the command exits with
        // exitFailed and a message instead of the exception leaving the callback.
        demo = std::make_unique<DemoMarket>();
    } catch (const std::exception& error) {
        std::cerr << "示例市场无法启动：" << error.what() << std::endl;
        return exitFailed;
    }
    demo->keepFolder();
    const std::filesystem::path& folder = demo->folder();
    // The demo registers without --home, so the session is opened in the demo market's own home
    // folder.
    const auto session = openProgramSession(demo->home().string());
    if (!session->warning.empty())
        std::cerr << session->warning;
    const RequestTracing tracing(session->log);
    std::cout << "示例市场：" << demo->addresses().httpBase() << "  "
              << demo->addresses().httpsBase() << "\n"
              << "程序目录：" << session->home.root().string() << "\n\n";

    const std::filesystem::path package = folder / "packages" / "demo.csv";
    // The packages folder is created before the job starts, so the package has a folder to be
    // written into.
    std::filesystem::create_directories(package.parent_path());
    CliHost host(session->log);

    // No page range is needed because the range question is asked only for lists of more than 35
    // pages.
    TerminalCollectHost collectHost(std::nullopt, session->log); // the demo shop has three pages
    ListingCollector collector(session->list, collectHost, session->hosts, session->web);
    collector.setMode(CollectMode::Shop);
    collector.addToList(demo->sampleShopAddress());
    // The list is exported after collection, so list.txt holds the rows just added.
    exportListFile((folder / "list.txt").string(), session->list.entries());

    session->settings.update([](Settings& s) { s.loginPromptShown = true; });
    CopyJob job(host, session->list, session->settings, session->runOptions,
                session->itemEngines());
    job.setPackagePath(package.string());
    job.setRunHeading([&session] { return session->rules->summary(); });
    // If start fails, the demo ends before waiting. Otherwise waitUntilIdle blocks until the job
    // is done, so the counts printed below are final.
    if (!job.start())
        return exitFailed;
    job.waitUntilIdle();

    const JobCounts counts = job.counts();
    std::cout << "\n数据包：" << package.string() << "\n"
              << "图片目录：" << (folder / "packages" / "demo").string() << "（"
              << filesIn(folder / "packages" / "demo") << " 个文件）\n"
              << "宝贝列表：" << (folder / "list.txt").string() << "\n"
              << "下载总数： " << counts.total << "  成功下载： " << counts.succeeded
              << "  下载失败： " << counts.failed << std::endl;
    // The exit status depends only on whether the package was written. For example, 3 failed
    // downloads out of 20 still exit with exitOk once the package exists.
    return job.packageWritten() ? exitOk : exitFailed;
}

} // namespace

void registerDemoCommand(CLI::App& app, int& exitCode) {
    CLI::App* demo = app.add_subcommand("demo", "collect and copy a sample shop of the sample "
                                                "marketplace in a fresh temporary home");
    // exitCode is captured by reference, so it must outlive app.parse; main's local variable does.
    demo->callback([&exitCode] { exitCode = runDemo(); });
}

} // namespace caskwell
