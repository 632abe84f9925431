// caskwell-cli rules: the page rules in force, one line each: NAME, ORIGIN ("shipped" or the
// user's file and line) and TEXT, separated by tabs. The refused rules of the user's file are
// named on standard error, and the command then exits with 2.
#include "cli/commands.h"
#include "cli/rule_faults.h"
#include "config/app_home.h"
#include "rules/page_rules.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace caskwell {

namespace {

int runRules(const std::string& home) {
    const LoadedRules loaded = loadRules(AppHome::open(home).rulesFile());
    for (const PageRule& rule : loaded.rules->all())
        std::cout << rule.name() << '\t' << rule.origin().text() << '\t' << rule.text() << '\n';
    std::cout << std::flush;
    return reportRuleFaults(loaded.faults) ? exitRefused : exitOk;
}

} // namespace

void registerRulesCommand(CLI::App& app, const std::string& home, int& exitCode) {
    CLI::App* rules = app.add_subcommand(
        "rules", "print the page rules in force: NAME, ORIGIN and TEXT separated by tabs "
                 "(exit 2 when the rules file of the home has rules that are refused)");
    rules->callback([&exitCode, &home] { exitCode = runRules(home); });
}

} // namespace caskwell
