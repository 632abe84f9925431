/*
 * Runs a program as a child process with its standard output and error captured through pipes, and
 * can send it SIGINT after a delay. runCli and runProgram both go through run: runCli hands over
 * the test process's own environment and may interrupt, while runProgram passes only the entries
 * it is given and never interrupts. run spawns the child, reads both pipes to their end, joins the
 * interrupting thread and then waits for the exit status. MarketHome starts a sample marketplace
 * inside a temporary folder and writes a home whose services point at it, so commands given that
 * home with --home talk to it.
 */
#include "e2e/cli_run.h"

#include "config/ini_file.h"
#include "config/service_hosts.h"
#include "job/list_file.h"
#include "market/sample_services.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The current environment, handed unchanged to posix_spawn by runCli.
extern char** environ;

namespace caskwell::testing {

namespace {

// Reads both pipes until they close, so a chatty child never blocks on a full pipe.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    // Counts pipes not yet at end of file; the loop ends only when both have closed.
    int open = 2;
    char buffer[8192];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP and POLLERR are read too, so a closed writer reaches the read below and is
            // counted as closed instead of being polled forever.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            // A read of 0 at end of file, or a failed read, closes that pipe. Its fd is set to -1
            // so poll skips it from then on.
            if (n > 0) {
                (i == 0 ? out : err).append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

CliResult run(const std::string& program, const std::vector<std::string>& arguments,
              char* const* environment, std::optional<std::chrono::milliseconds> interruptAfter,
              int interrupts) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // Pointers into argv's strings stay valid because argv is not changed again before the spawn.
    for (std::string& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    CliResult result;
    // O_CLOEXEC keeps the pipe ends out of the child apart from the two dup2 copies. If a pipe
    // cannot be made, the result goes back with no output.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write ends, so each read sees end of file once the child exits.
    // Otherwise drain would never return.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }
    std::thread interrupter;
    if (interruptAfter)
        interrupter = std::thread([pid, delay = *interruptAfter, interrupts] {
            std::this_thread::sleep_for(delay);
            for (int i = 0; i < interrupts; ++i) {
                if (i > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                kill(pid, SIGINT);
            }
        });
    // Draining comes before waitpid, so a child that fills a pipe is never left waiting for a
    // reader.
    drain(outPipe[0], errPipe[0], result.out, result.err);
    if (interrupter.joinable())
        interrupter.join();
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1. One that catches SIGINT and exits with 130 gives 130.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace

CliResult runCli(const std::vector<std::string>& arguments,
                 std::optional<std::chrono::milliseconds> interruptAfter, int interrupts) {
    return run(CASKWELL_CLI, arguments, environ, interruptAfter, interrupts);
}

CliResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment) {
    // A local copy, so data() yields writable char pointers that live until run returns.
    std::vector<std::string> entries = environment;
    std::vector<char*> pointers;
    for (std::string& entry : entries)
        pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    return run(program, arguments, pointers.data(), std::nullopt, 0);
}

MarketHome::MarketHome(const std::string& name, market::MarketOptions options)
    : folder_("caskwell-" + name) {
    // The marketplace keeps its files under this home's folder, so they go away with it.
    options.dir = dir() / "market";
    std::filesystem::create_directories(options.dir);
    market_ = std::make_unique<market::Market>(options);
    const AppHome appHome = home();
    appHome.create();
    // The marketplace is built first because the services written here are made from its running
    // instance.
    writeServiceHosts(appHome, market::sampleServiceHosts(*market_));
    // Failed downloads are tried again after short waits, so faults cost the tests little time.
    IniFile(appHome.servicesFile(), IniEncoding::GbkOrUtf8).write("LIMITS", "retry_delay_ms", "20");
}

std::filesystem::path MarketHome::writeList(const std::string& name,
                                            const std::vector<std::string>& ids) {
    std::vector<ItemEntry> entries;
    for (const std::string& id : ids)
        entries.push_back({"样品" + id, "", "https://detail.1688.com/offer/" + id + ".html", id});
    const std::filesystem::path path = dir() / name;
    exportListFile(path.string(), entries);
    return path;
}

} // namespace caskwell::testing
