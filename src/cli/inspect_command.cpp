// caskwell-cli inspect: every page rule of one kind run over a saved page or a downloaded
// address, one line each: NAME, found or none, and what it found (80 characters at most). Exit
// 0 when every required rule found something, 3 when one did not.
#include "cli/commands.h"
#include "cli/rule_faults.h"
#include "files/file_read.h"
#include "result/outcome_words.h"
#include "rules/rule_inspection.h"
#include "session/program_session.h"
#include "text/gbk_codec.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>

namespace caskwell {

namespace {

constexpr int exitRuleNotFound = 3;

struct InspectArguments {
    std::string kind;
    std::string page;
};

bool isAddress(std::string_view text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

// A saved page is taken as it stands when it is UTF-8 (as a browser may save it), else read
// as GBK, as the pages come from the marketplace.
std::string pageOf(std::string_view bytes) {
    return isValidUtf8(bytes) ? std::string(bytes) : pageText(bytes);
}

int runInspect(const InspectArguments& args, const std::string& home) {
    const auto session = openProgramSession(home);
    if (!session->warning.empty())
        std::cerr << session->warning;
    if (reportRuleFaults(session->ruleFaults))
        return exitRefused;
    std::string page;
    if (isAddress(args.page)) {
        const Download download = session->web.page(args.page);
        if (!download.ok()) {
            std::cerr << "未能读取页面，" << outcomeWords(download.outcome) << std::endl;
            return exitFailed;
        }
        page = pageOf(download.body);
    } else {
        const std::optional<std::string> bytes = readFileBytes(args.page);
        if (!bytes) {
            std::cerr << "无法读取文件：" << args.page << std::endl;
            return exitRefused;
        }
        page = pageOf(*bytes);
    }
    const PageInspection inspection = inspectPage(*session->rules, args.kind, page);
    for (const RuleReading& reading : inspection.readings)
        std::cout << reading.name << '\t' << (reading.found ? "found" : "none") << '\t'
                  << shownValue(reading.value) << '\n';
    std::cout << std::flush;
    for (const std::string& missing : inspection.missing)
        std::cerr << "页面规则 " << missing << " 没有找到"
                  << "\n";
    return inspection.requiredFound ? exitOk : exitRuleNotFound;
}

} // namespace

void registerInspectCommand(CLI::App& app, const std::string& home, int& exitCode) {
    auto args = std::make_shared<InspectArguments>();
    CLI::App* inspect = app.add_subcommand(
        "inspect", "run every page rule of a kind over a saved page or an address and print "
                   "NAME, found or none and the value (exit 3: a required rule found nothing)");
    inspect->add_option("--kind", args->kind, "the kind of page")
        ->required()
        ->check(CLI::IsMember({"item", "description", "biz", "catalogue", "list", "shop"}));
    inspect->add_option("page", args->page, "the saved page (a file) or its address")
        ->required()
        ->type_name("FILE|ADDRESS");
    inspect->callback([&exitCode, &home, args] { exitCode = runInspect(*args, home); });
}

} // namespace caskwell
