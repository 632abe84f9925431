// caskwell-cli check: the pre-flight check of a package of either kind, one line per problem
// (ROW, CODE and DETAIL separated by tabs) or, with --json, a JSON array.
#include "check/package_check.h"
#include "check/problem_report.h"
#include "cli/commands.h"
#include "job/default_package_path.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

namespace caskwell {

namespace {

constexpr int exitProblemsFound = 3;

struct CheckArguments {
    std::string package;
    bool json = false;
};

int runCheck(const CheckArguments& args) {
    const std::string path = std::filesystem::absolute(args.package).string();
    const PackageCheckResult result = checkPackageFile(path, imageFolderFor(path));
    if (!result.readable) {
        std::cerr << result.error << "：" << args.package << std::endl;
        return exitRefused;
    }
    if (args.json) {
        std::cout << problemsJson(result.check.problems) << std::endl;
    } else {
        for (const PackageProblem& problem : result.check.problems)
            std::cout << problemLine(problem) << "\n";
        std::cout << std::flush;
    }
    return result.check.problems.empty() ? exitOk : exitProblemsFound;
}

} // namespace

void registerCheckCommand(CLI::App& app, int& exitCode) {
    auto args = std::make_shared<CheckArguments>();
    CLI::App* check = app.add_subcommand(
        "check", "find the rows of a package that the listing program would likely reject "
                 "(exit 0: none, 3: problems found, 2: not a package)");
    check->add_option("package", args->package, "the package file (.csv)")->required();
    check->add_flag("--json", args->json, "print the problems as a JSON array");
    check->callback([&exitCode, args] { exitCode = runCheck(*args); });
}

} // namespace caskwell
