#include "app/program.h"

#include "app/app_texts.h"
#include "app/brand_word_fetch.h"
#include "app/browser_profile.h"
#include "app/main_window.h"
#include "app/message_boxes.h"
#include "app/qt_text.h"
#include "app/quit_on_signals.h"
#include "app/single_instance.h"
#include "app/splash_window.h"
#include "app/toolkit_language.h"
#include "app/tray_icon.h"
#include "app/wizard_dialog.h"
#include "config/app_home.h"
#include "demo/demo_market.h"
#include "session/program_session.h"
#include "text/log_time.h"
#include "web/cookie_store.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <iostream>

namespace caskwell {

namespace {

// How long the full progress bar stays before the main window shows.
constexpr int splashLingerMs = 300;
// Time for the pages of the start tab to load before a screenshot.
constexpr int screenshotDelayMs = 1500;
// The tool-bar item "店铺采集".
constexpr int shopItem = 4;

} // namespace

Program::Program(CommandLine commandLine) : commandLine_(std::move(commandLine)) {}

Program::~Program() {
    sharedCookieStore().reportSaveFailures({});
}

bool Program::start() {
    quitOnSignals_ = std::make_unique<QuitOnSignals>();
    useChineseTexts(*QCoreApplication::instance());

    std::string home = commandLine_.home;
    if (!commandLine_.demo) {
        // Two programs on one home would write the same files: the later one hands over.
        instance_ = std::make_unique<SingleInstance>(AppHome::open(home).dataFolder());
        if (!instance_->claim()) {
            handedOver_ = true;
            if (!instance_->raiseFirst())
                std::cerr << apptext::homeInUse << "\n";
            return false;
        }
    }
    auto splash = std::make_unique<SplashWindow>();
    splash->show();
    splash->setProgress(0);

    if (commandLine_.demo) {
        try {
            demo_ = std::make_unique<DemoMarket>();
        } catch (const std::exception& error) {
            std::cerr << "caskwell: the sample marketplace could not start: " << error.what()
                      << "\n";
            return false;
        }
        home = demo_->home().string();
        // The browser engine also keeps files in the user's data and cache folders; the demo's
        // stay in its temporary folder.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((demo_->folder() / "data").string()));
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((demo_->folder() / "cache").string()));
    }
    session_ = openProgramSession(home);
    splash->setProgress(25);

    // The demo's home is removed at the end: its browser keeps nothing on disk.
    browser_ = std::make_unique<BrowserProfile>(
        demo_ ? std::filesystem::path() : session_->home.browserFolder(), sharedCookieStore());
    window_ = std::make_unique<MainWindow>(*session_, *browser_, session_->itemEngines());
    // Saves run on the thread that changed a cookie; the log belongs to this one.
    sharedCookieStore().reportSaveFailures([this](const Failure& failure) {
        QMetaObject::invokeMethod(
            this,
            [this, line = logTime() + "  " + failure.reason + "\r\n"] {
                window_->appendLog(qText(line));
            },
            Qt::QueuedConnection);
    });
    // Ends every event loop, modal windows' included, without asking the windows to close
    // (which would ask the exit question again).
    connect(window_.get(), &MainWindow::exitConfirmed, this, [] { QCoreApplication::exit(0); });
    splash->setProgress(85);

    tray_ = std::make_unique<TrayIcon>(*window_);
    connect(window_.get(), &MainWindow::securityCheckNotice, tray_.get(), &TrayIcon::notify);
    if (instance_)
        connect(instance_.get(), &SingleInstance::raiseRequested, tray_.get(),
                &TrayIcon::restoreWindow);
    splash->setProgress(100);
    QTimer::singleShot(splashLingerMs, this, [this, splash = splash.release()] {
        splash->close();
        splash->deleteLater();
        showMainWindow();
    });
    return true;
}

void Program::showMainWindow() {
    window_->show();
    // No job may start before the brand words are in: the engines read them.
    window_->setWaitingForBrandWords(true);
    brandWords_ = std::make_unique<BrandWordFetch>(session_->hosts, session_->web,
                                                   [this](BrandWordList words) {
                                                       session_->brandWords = std::move(words);
                                                       window_->setWaitingForBrandWords(false);
                                                   });
    if (demo_)
        window_->prepareCollection(shopItem, QString::fromStdString(demo_->sampleShopAddress()));
    if (!commandLine_.screenshots.empty()) {
        // The pictures show the list the demo collected and the progress line of that.
        if (demo_) {
            connect(
                window_.get(), &MainWindow::collectionFinished, this,
                [this] { QTimer::singleShot(screenshotDelayMs, this, &Program::saveScreenshots); },
                Qt::SingleShotConnection);
            window_->addToList();
        } else {
            QTimer::singleShot(screenshotDelayMs, this, &Program::saveScreenshots);
        }
        return;
    }
    if (!session_->warning.empty())
        showMessageBox(window_.get(), QString::fromStdString(session_->warning),
                       QString::fromUtf8("提示"));
    if (!session_->ruleFaults.empty())
        showMessageBox(window_.get(), qText(refusedRulesText(session_->ruleFaults)),
                       QString::fromUtf8("提示"));
    window_->offerUnfinishedJob();
}

void Program::saveScreenshots() {
    const QDir folder(QString::fromStdString(commandLine_.screenshots));
    bool saved = folder.mkpath(QStringLiteral("."));
    saved = saved && window_->grab().save(folder.filePath(QStringLiteral("main-window.png")));
    WizardDialog wizard(session_->runOptions, *browser_, window_.get());
    wizard.show();
    QApplication::processEvents();
    saved = wizard.grab().save(folder.filePath(QStringLiteral("wizard.png"))) && saved;
    wizard.close();
    if (!saved)
        std::cerr << apptext::screenshotsFailed << commandLine_.screenshots << "\n";
    QApplication::exit(saved ? 0 : 1);
}

} // namespace caskwell
