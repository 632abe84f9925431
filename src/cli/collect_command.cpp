// caskwell-cli collect: "添加到列表" in the given mode, with the rows it adds appended to a list
// file. --pages answers the page-range window of a list of more than 35 pages.
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/rule_faults.h"
#include "cli/terminal_collect_host.h"
#include "collect/listing_collector.h"
#include "files/file_read.h"
#include "files/file_replace.h"
#include "job/list_file.h"
#include "session/program_session.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

namespace caskwell {

namespace {

// `mode` is already limited by the parser to item, list or shop; `pages` is the raw --pages text,
// empty when the flag is absent.
struct CollectArguments {
    std::string mode;
    std::string pages;
    std::string list;
    std::vector<std::string> addresses;
};

// "FIRST-LAST" as the two boxes of the page-range window; nullopt without a "-".
std::optional<PageRange> pagesFromFlag(const std::string& pages) {
    // Only the first "-" splits, so "1-35" gives pages 1 and 35. Each side goes through
    // readPageNumber; only a missing dash is refused here.
    const std::size_t dash = pages.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    return PageRange{readPageNumber(std::string_view(pages).substr(0, dash)),
                     readPageNumber(std::string_view(pages).substr(dash + 1))};
}

// The list file with `rows` after its earlier content, which stays as it was.
bool appendRows(const std::filesystem::path& path, const std::string& earlier,
                const std::vector<ItemEntry>& rows) {
    // The earlier bytes are kept exactly. "\r\n" is added between them and the new rows only when
    // both are non-empty and the old content does not already end in "\n".
    std::string bytes = earlier;
    if (!bytes.empty() && !rows.empty() && !bytes.ends_with('\n'))
        bytes += "\r\n";
    bytes += listFileBytes(rows);
    return static_cast<bool>(replaceFileContent(path, bytes));
}

int runCollect(const std::string& home, const CollectArguments& args) {
    std::optional<PageRange> pages;
    if (!args.pages.empty()) {
        pages = pagesFromFlag(args.pages);
        if (!pages) {
            std::cerr << "--pages 应写作 起始页-结束页，例如 1-35" << std::endl;
            return exitRefused;
        }
    }
    // An existing list file is read before anything runs, so its content can be written back ahead
    // of the new rows; a missing file starts empty.
    const std::filesystem::path listPath = std::filesystem::absolute(args.list);
    std::string earlier;
    if (std::filesystem::exists(listPath)) {
        const std::optional<std::string> bytes = readFileBytes(listPath);
        if (!bytes) {
            std::cerr << "无法读取列表文件：" << args.list << std::endl;
            return exitRefused;
        }
        earlier = *bytes;
    }

    const auto session = openProgramSession(home);
    if (!session->warning.empty())
        std::cerr << session->warning;
    // Rule faults refuse the run before any request is made. The tracer then lives until the
    // function returns, covering every request of the collection.
    if (reportRuleFaults(session->ruleFaults))
        return exitRefused;
    const RequestTracing tracing(session->log);

    // modes.at cannot throw, because the parser already limits --mode to these three keys.
    static const std::map<std::string, CollectMode> modes{{"item", CollectMode::SingleItem},
                                                          {"list", CollectMode::List},
                                                          {"shop", CollectMode::Shop}};
    TerminalCollectHost host(pages, session->log);
    ListingCollector collector(session->list, host, session->hosts, session->web);
    collector.setRules(session->rules);
    collector.setMode(modes.at(args.mode));
    // In item mode all addresses go in one call, joined by "\r\n" as if pasted together. The other
    // modes take one address per call and stop at the first refusal the host records.
    if (collector.mode() == CollectMode::SingleItem) {
        std::string pasted;
        for (const std::string& address : args.addresses)
            pasted += (pasted.empty() ? "" : "\r\n") + address;
        collector.addToList(pasted);
    } else {
        for (const std::string& address : args.addresses) {
            collector.addToList(address);
            if (!host.refusal().empty())
                break;
        }
    }

    // The file is written when there are rows, or when it did not exist, so even an empty run
    // creates it. An existing file with no new rows is left untouched.
    const std::vector<ItemEntry> rows = session->list.entries();
    if ((!rows.empty() || !std::filesystem::exists(listPath)) &&
        !appendRows(listPath, earlier, rows)) {
        std::cerr << "无法写入列表文件：" << args.list << std::endl;
        return exitFailed;
    }
    // The refusal is reported after the rows are saved, so rows gathered before it are kept, yet
    // the exit code is still 2.
    if (!host.refusal().empty()) {
        std::cerr << host.refusal() << std::endl;
        return exitRefused;
    }
    return exitOk;
}

} // namespace

void registerCollectCommand(CLI::App& app, const std::string& home, int& exitCode) {
    // The callback owns the arguments through the shared_ptr. `home` and `exitCode` are captured
    // by reference and read when the command runs.
    auto args = std::make_shared<CollectArguments>();
    CLI::App* collect = app.add_subcommand(
        "collect", "collect item, list or shop addresses and append the rows to a list file");
    collect->add_option("--mode", args->mode, "item, list or shop")
        ->required()
        ->check(CLI::IsMember({"item", "list", "shop"}));
    collect->add_option("--pages", args->pages,
                        "FIRST-LAST: the pages to read of a list of more than 35 pages");
    collect->add_option("--list", args->list, "the list file the rows are appended to")->required();
    collect->add_option("addresses", args->addresses, "the addresses to collect")->required();
    collect->callback([&home, &exitCode, args] { exitCode = runCollect(home, *args); });
}

} // namespace caskwell
