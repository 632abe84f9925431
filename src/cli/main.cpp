// caskwell-cli: the copy job and the listing collection without a window.
#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <csignal>

int main(int argc, char** argv) {
    CLI::App app{"Caskwell: copies 1688 items into Taobao Assistant and Business Assistant "
                 "import packages",
                 "caskwell-cli"};
    std::string home;
    app.add_option("--home", home, "the application home folder");
    app.require_subcommand(1);
    // A reader that closed standard output (`| head`) must not end a job half-way.
    std::signal(SIGPIPE, SIG_IGN);

    int exitCode = caskwell::exitOk;
    caskwell::registerCopyCommand(app, home, exitCode);
    caskwell::registerCollectCommand(app, home, exitCode);
    caskwell::registerDemoCommand(app, exitCode);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? caskwell::exitOk : caskwell::exitRefused;
    }
    return exitCode;
}
