#pragma once
// The desktop program from start to end: the splash window, the home and its options, the main
// window, the notification-area icon and the brand-word fetch. The program ends when the main
// window's exit confirmation is answered "确 定", or on a signal that asks it to end; either
// way everything below is taken down in order.

#include "app/command_line.h"

#include <QObject>

#include <memory>

namespace caskwell {

class BrandWordFetch;
class BrowserProfile;
class DemoMarket;
class MainWindow;
class QuitOnSignals;
class SingleInstance;
class TrayIcon;
struct ProgramSession;

class Program : public QObject {
    Q_OBJECT
public:
    explicit Program(CommandLine commandLine);
    ~Program() override;

    // Runs the start-up up to the visible main window; false when the program cannot run, or
    // when another program holds the home (then handedOver()).
    bool start();
    // Another program holds the home and was asked to bring its window forward.
    bool handedOver() const { return handedOver_; }

    MainWindow* window() { return window_.get(); }

private:
    void showMainWindow();
    void saveScreenshots();

    CommandLine commandLine_;
    bool handedOver_ = false;
    // In the order they are needed; they go in reverse.
    std::unique_ptr<QuitOnSignals> quitOnSignals_;
    std::unique_ptr<DemoMarket> demo_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<ProgramSession> session_;
    std::unique_ptr<BrowserProfile> browser_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<BrandWordFetch> brandWords_;
};

} // namespace caskwell
