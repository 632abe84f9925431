// caskwell-cli check: the pre-flight check of a package of either kind, one line per problem
// (ROW, CODE and DETAIL separated by tabs) or, with --json, a JSON array. With --mend the
// package is first mended in place, and the problems left are listed.
#include "check/package_check.h"
#include "check/package_mend.h"
#include "check/problem_report.h"
#include "cli/commands.h"
#include "job/default_package_path.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

namespace caskwell {

namespace {

// Here 3 means the check found problems, as the subcommand's help text says; it has the same value
// as exitPartial in commands.h.
constexpr int exitProblemsFound = 3;

struct CheckArguments {
    std::string package;
    bool json = false;
    bool mend = false;
};

// The path is made absolute once, so the mend, imageFolderFor and the check all see the same full
// path. Mending runs first, so the problems listed are those left after it.
int runCheck(const CheckArguments& args) {
    const std::string path = std::filesystem::absolute(args.package).string();
    int mended = 0;
    if (args.mend) {
        const PackageMendResult mend = mendPackageFile(path, imageFolderFor(path));
        // An unreadable package is refused with exit 2 before anything is written. A readable one
        // whose write failed still prints each mend it made, then exits 1.
        if (!mend.readable) {
            std::cerr << mend.error << "：" << args.package << std::endl;
            return exitRefused;
        }
        for (const PackageRowMend& change : mend.mends)
            std::cerr << mendText(change.row, change.mend) << "\n";
        if (!mend.error.empty()) {
            std::cerr << mend.error << "：" << args.package << std::endl;
            return exitFailed;
        }
        // Kept for the summary line after the listing, which sets the mended rows against the rows
        // still flagged.
        mended = static_cast<int>(mend.mends.size());
    }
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
    if (args.mend)
        std::cerr << mendSummary(mended, result.check.flaggedRows()) << std::endl;
    // Exit 0 only when the check after any mending found nothing; rows already mended do not
    // count.
    return result.check.problems.empty() ? exitOk : exitProblemsFound;
}

} // namespace

void registerCheckCommand(CLI::App& app, int& exitCode) {
    // The arguments sit in a shared_ptr held by the callback, which runs after this function has
    // returned. exitCode is captured by reference and must outlive the parser's run.
    auto args = std::make_shared<CheckArguments>();
    CLI::App* check = app.add_subcommand(
        "check", "find the rows of a package that the listing program would likely reject "
                 "(exit 0: none, 3: problems found, 2: not a package, 1: --mend could not write)");
    check->add_option("package", args->package, "the package file (.csv)")->required();
    check->add_flag("--json", args->json, "print the problems as a JSON array");
    check->add_flag("--mend", args->mend,
                    "first mend in place what has a certain remedy, keeping PACKAGE.bak");
    check->callback([&exitCode, args] { exitCode = runCheck(*args); });
}

} // namespace caskwell
