#include "app/quit_on_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace caskwell {

namespace {

constexpr std::array handledSignals{SIGINT, SIGTERM, SIGHUP};

// The handler only writes the signal's number here; the event loop reads it.
int signalPipe[2] = {-1, -1};

void noteSignal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    std::signal(number, SIG_DFL);
}

} // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    ::fcntl(signalPipe[0], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::signalArrived);
    for (const int number : handledSignals) {
        struct sigaction action {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}

QuitOnSignals::~QuitOnSignals() {
    if (!notifier_)
        return;
    for (const int number : handledSignals)
        std::signal(number, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void QuitOnSignals::signalArrived() {
    unsigned char number = 0;
    if (::read(signalPipe[1], &number, 1) == 1)
        exitWhenLoopRuns(128 + number);
}

void QuitOnSignals::exitWhenLoopRuns(int code) {
    // The start-up handles events before the event loop runs (the splash window paints); an
    // exit then would be forgotten once the loop starts.
    if (QThread::currentThread()->loopLevel() == 0) {
        QMetaObject::invokeMethod(
            this, [this, code] { exitWhenLoopRuns(code); }, Qt::QueuedConnection);
        return;
    }
    QCoreApplication::exit(code);
}

} // namespace caskwell
