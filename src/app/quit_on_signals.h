#pragma once
// SIGINT, SIGTERM and SIGHUP (a terminal's Ctrl-C, a kill, the end of the desktop session) end
// the program's event loop like its exit confirmation, so that everything the program made for
// the session (the demo's temporary home) is cleaned up on the way out. A second signal of the
// same kind ends the process at once.

#include <QObject>

class QSocketNotifier;

namespace caskwell {

class QuitOnSignals : public QObject {
    Q_OBJECT
public:
    // One at a time: the handlers are the process's.
    explicit QuitOnSignals(QObject* parent = nullptr);
    // Puts the default handlers back.
    ~QuitOnSignals() override;

private:
    void signalArrived();
    void exitWhenLoopRuns(int code);

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace caskwell
