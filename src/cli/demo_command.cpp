// caskwell-cli demo: the whole job on the sample marketplace, in a fresh temporary home: a
// sample shop is collected into the work list and copied into a Taobao Assistant package.
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/terminal_collect_host.h"
#include "collect/listing_collector.h"
#include "job/copy_job.h"
#include "job/list_file.h"
#include "market/market.h"
#include "market/sample_services.h"
#include "session/program_session.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace caskwell {

namespace {

// The shop the demo collects: three list pages of sample items.
constexpr std::string_view demoShop = "shop3";

std::filesystem::path makeDemoFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "caskwell-demo-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

std::size_t filesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        count += it->is_regular_file() ? 1 : 0;
    return count;
}

int runDemo() {
    const std::filesystem::path folder = makeDemoFolder();
    if (folder.empty()) {
        std::cerr << "无法创建临时目录" << std::endl;
        return exitFailed;
    }
    market::MarketOptions options;
    options.dir = folder / "market";
    std::filesystem::create_directories(options.dir);
    market::Market market(options);

    const AppHome home(folder / "home");
    home.create();
    writeServiceHosts(home, market::sampleServiceHosts(market));
    const auto session = openProgramSession(home.root().string());
    if (!session->warning.empty())
        std::cerr << session->warning;
    std::cout << "示例市场：" << market.httpBase() << "  " << market.httpsBase() << "\n"
              << "程序目录：" << home.root().string() << "\n\n";

    const std::filesystem::path package = folder / "packages" / "demo.csv";
    std::filesystem::create_directories(package.parent_path());
    CliHost host(package.string());

    TerminalCollectHost collectHost(std::nullopt); // the demo shop has three pages
    ListingCollector collector(session->list, collectHost, session->hosts);
    collector.setMode(CollectMode::Shop);
    collector.addToList("http://" + std::string(demoShop) +
                        ".localhost:" + std::to_string(market.httpPort()) + "/");
    exportListFile((folder / "list.txt").string(), session->list.entries());

    session->settings.update([](Settings& s) { s.loginPromptShown = true; });
    CopyJob job(host, session->list, session->settings, session->runOptions,
                session->itemEngines());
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
    return job.packageWritten() ? exitOk : exitFailed;
}

} // namespace

void registerDemoCommand(CLI::App& app, int& exitCode) {
    CLI::App* demo = app.add_subcommand("demo", "collect and copy a sample shop of the sample "
                                                "marketplace in a fresh temporary home");
    demo->callback([&exitCode] { exitCode = runDemo(); });
}

} // namespace caskwell
