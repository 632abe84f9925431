// caskwell-cli: the copy job and the listing collection without a window.
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/parse_exit.h"
#include "web/cookie_store.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Caskwell: copies 1688 items into Taobao Assistant and Business Assistant "
                 "import packages",
                 "caskwell-cli"};
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", std::string("caskwell-cli ") + CASKWELL_VERSION,
                         "print the version and exit");
    std::string home;
    app.add_option("--home", home,
                   "the application home folder, one folder for everything; default: "
                   "$CASKWELL_HOME, else the XDG config, data, cache and state homes")
        ->type_name("DIR");
    app.add_flag_callback(
        "-q,--quiet", [] { caskwell::setQuietLog(true); }, "log only failures and the summary");
    app.add_flag_callback(
        "--verbose", [] { caskwell::setVerboseLog(true); },
        "also log each request: its address, status, size and time (on standard error)");
    // Exactly one subcommand is required; giving none or two is a parse error that parseExit
    // reports.
    app.require_subcommand(1);
    // A reader that closed standard output (`| head`) must not end a job half-way.
    std::signal(SIGPIPE, SIG_IGN);
    // Reasons for failed cookie-store saves are printed on standard error.
    caskwell::sharedCookieStore().reportSaveFailures(
        [](const caskwell::Failure& failure) { std::cerr << failure.reason << std::endl; });

    // Starts as exitOk, and the chosen subcommand's callback overwrites it during app.parse, so it
    // is read only after parsing returns.
    int exitCode = caskwell::exitOk;
    caskwell::registerCopyCommand(app, home, exitCode);
    caskwell::registerCollectCommand(app, home, exitCode);
    caskwell::registerDemoCommand(app, exitCode);
    caskwell::registerCheckCommand(app, exitCode);
    caskwell::registerRulesCommand(app, home, exitCode);
    caskwell::registerInspectCommand(app, home, exitCode);
    // The help subcommand prints the top-level help and leaves exitCode at exitOk.
    app.add_subcommand("help", "print this help and exit")->callback([&app] {
        std::cout << app.get_formatter()->make_help(&app, app.get_name(),
                                                    CLI::AppFormatMode::Normal);
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws --help and --version as ParseError too; parseExit turns those into exit 0
        // and usage errors into exit 2.
        return caskwell::parseExit(app, error);
    }
    return exitCode;
}
