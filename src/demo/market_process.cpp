/*
 * Starts the marketplace as a child with its stdout on a pipe and waits up to 20 seconds for its
 * first line. readReadyLine parses the ports, certificate file and shop address from that line.
 * The child is ended with SIGTERM, then SIGKILL after 5 seconds, when the object is destroyed or
 * starting fails. findMarketProgram looks for the executable relative to the running program's own
 * file.
 */
#include "demo/market_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace caskwell {

namespace {

constexpr char marketProgramName[] = "caskwell-market";
// A marketplace that has not served by then will not.
constexpr int readyTimeoutMs = 20000;
// How long an ended marketplace may take to close its servers before it is killed.
constexpr auto endTimeout = std::chrono::seconds(5);

// The whole text must be a number from 1 to 65535: "8080x" and "0" are refused.
std::optional<int> readPort(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port <= 0 || port > 65535)
        return std::nullopt;
    return port;
}

// The line up to the first line break the child writes; empty when it ends or times out first.
std::string readFirstLine(int fd) {
    std::string line;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(readyTimeoutMs);
    // Each poll waits only for the time left, so a line arriving in several reads is still bounded
    // by the one deadline. EINTR retries.
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return {};
        char buffer[512];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return {};
        // Anything after the first line break is dropped.
        line.append(buffer, static_cast<std::size_t>(got));
        if (const auto end = line.find('\n'); end != std::string::npos)
            return line.substr(0, end);
        // More than 64 KiB without a line break counts as no ready line.
        if (line.size() > 64 * 1024)
            return {};
    }
}

} // namespace

std::optional<MarketAddresses> readReadyLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // The shop address is the last field and found from the end. The order check below needs https
    // before ca before shop.
    const auto https = line.find(" https=");
    const auto ca = line.find(" ca=");
    const auto shop = line.rfind(" shop=");
    if (!line.starts_with("http=") || https == std::string_view::npos ||
        ca == std::string_view::npos || shop == std::string_view::npos || https > ca || ca > shop)
        return std::nullopt;
    // With "http=8080 https=8443 ca=/t/ca.pem shop=X": https is 9, so the first port is substr(5,
    // 4) = "8080". ca is 20, so the second is substr(16, 4) = "8443".
    const auto httpPort = readPort(line.substr(5, https - 5));
    const auto httpsPort = readPort(line.substr(https + 7, ca - https - 7));
    if (!httpPort || !httpsPort)
        return std::nullopt;
    MarketAddresses addresses{*httpPort, *httpsPort,
                              std::string(line.substr(ca + 4, shop - ca - 4)),
                              std::string(line.substr(shop + 6))};
    if (addresses.caFile.empty() || addresses.sampleShop.empty())
        return std::nullopt;
    return addresses;
}

std::filesystem::path marketProgramPath(const std::filesystem::path& programFolder) {
    return programFolder / CASKWELL_PRIVATE_FROM_PROGRAM / marketProgramName;
}

std::optional<std::filesystem::path> findMarketProgram() {
    std::error_code error;
    // Reads the link to the running executable, so a program started through another link still
    // finds its own layout.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    const std::filesystem::path candidate = marketProgramPath(program.parent_path());
    // The file must exist, be a regular file and be executable by this process.
    if (!std::filesystem::is_regular_file(candidate, error) ||
        ::access(candidate.c_str(), X_OK) != 0)
        return std::nullopt;
    return candidate;
}

MarketProcess::MarketProcess(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments) {
    // Everything the child needs is made before the fork: between fork and exec it may only
    // make async-signal-safe calls.
    std::vector<std::string> words{program.string()};
    // argv points into `words`, which stays alive in the child up to execv.
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipe[2];
    // With O_CLOEXEC neither pipe end survives exec. Only the dup2'd stdout, which does not
    // inherit the flag, reaches the marketplace.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    // Taken before the fork so the child can tell whether its parent has already gone.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        throw std::runtime_error("cannot start " + program.string());
    }
    if (pid_ == 0) {
        // Its own process group: a Ctrl-C on the terminal is for the program, which ends the
        // marketplace itself. And it ends when the program does, however that ends.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before prctl sends no death signal; its child is reparented, so it
        // exits here instead.
        if (::getppid() != parent)
            ::_exit(127);
        // The child inherits the parent's signal mask across exec; clearing it lets SIGTERM reach
        // the marketplace.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(pipe[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    // The parent's write end is closed just above, so a child that exits without a line gives end
    // of file at once instead of waiting out the timeout.
    const std::string line = readFirstLine(pipe[0]);
    ::close(pipe[0]);
    const std::optional<MarketAddresses> addresses = readReadyLine(line);
    if (!addresses) {
        // The child is ended here because the destructor does not run for a constructor that
        // throws.
        end();
        throw std::runtime_error(program.string() + " did not start serving");
    }
    addresses_ = *addresses;
}

MarketProcess::~MarketProcess() {
    end();
}

void MarketProcess::end() {
    // After end() pid_ is -1, so a later call, as from the destructor, does nothing.
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + endTimeout;
    pid_t waited = 0;
    // 0 means still running and EINTR retries; an exit or any other error ends the loop.
    while ((waited = ::waitpid(pid_, nullptr, WNOHANG)) == 0 || (waited < 0 && errno == EINTR)) {
        // Past the 5-second deadline the child is killed and waited for without a time limit.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
}

} // namespace caskwell
