#include "cli/stop_signals.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace caskwell {

namespace {

std::atomic<int> interrupts{0};
struct sigaction previousInt;
struct sigaction previousTerm;

void countInterrupt(int) {
    // A third signal while the job is still winding down ends the program at once.
    if (interrupts.fetch_add(1) >= 2)
        _exit(130);
}

} // namespace

StopSignals::StopSignals() {
    interrupts = 0;
    struct sigaction action {};
    action.sa_handler = countInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int StopSignals::count() const {
    return interrupts.load();
}

} // namespace caskwell
