#pragma once
// A main window on a fresh home of its own, optionally pointed at a running sample marketplace.
// Includes what every window test uses.

#include "app/browser_profile.h"
#include "app/main_window.h"
#include "config/service_hosts.h"
#include "market/market.h"
#include "market/sample_services.h"
#include "session/program_session.h"
#include "web/cookie_store.h"
#include "window_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest/QTest>

#include <memory>
#include <optional>
#include <vector>

namespace caskwell::testing {

class WindowFixture {
public:
    // `hosts` are written to the home's services.ini first; `engines` default to the session's.
    explicit WindowFixture(std::optional<ServiceHosts> hosts = std::nullopt,
                           ItemEngineFactory engines = {}) {
        if (hosts)
            writeServiceHosts(AppHome(home.path().toStdString()), *hosts);
        session = openProgramSession(home.path().toStdString());
        browser =
            std::make_unique<BrowserProfile>(session->home.root() / "browser", sharedCookieStore());
        window = std::make_unique<MainWindow>(
            *session, *browser, engines ? std::move(engines) : session->itemEngines());
        window->show();
    }

    // The program ends and starts again on the same home.
    void restart() {
        window.reset();
        session.reset();
        session = openProgramSession(home.path().toStdString());
        window = std::make_unique<MainWindow>(*session, *browser, session->itemEngines());
        window->show();
    }

    // The hosts of `market` without the maker's service: the start and help tabs would load its
    // web pages, which these tests do not look at.
    static ServiceHosts marketHosts(const market::Market& market) {
        ServiceHosts hosts = market::sampleServiceHosts(market);
        hosts.makerServiceHost.clear();
        return hosts;
    }

    template <class Widget> Widget& find(const char* name) {
        auto* found = window->findChild<Widget*>(QString::fromUtf8(name));
        if (!found)
            qFatal("no widget %s", name);
        return *found;
    }

    // The list holds `rows`, and a job starts without the login window first.
    void prepareJob(const std::vector<ItemEntry>& rows) {
        find<QCheckBox>("loginPromptShown").setChecked(true);
        for (const ItemEntry& entry : rows)
            session->list.append(entry);
    }

    // Types `packagePath` into the emptied save-path box, as a user does: the program hears of
    // every edit.
    void typeSavePath(const std::string& packagePath) {
        auto& box = find<QLineEdit>("savePath");
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, QString::fromStdString(packagePath));
    }

    std::string path(const char* name) const { return home.filePath(name).toStdString(); }

    QTemporaryDir home;
    std::unique_ptr<ProgramSession> session;
    std::unique_ptr<BrowserProfile> browser;
    std::unique_ptr<MainWindow> window;
};

// The completion window a finished job shows, while it is shown.
inline QWidget* completionWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "completionWindow" && top->isVisible())
            return top;
    return nullptr;
}

} // namespace caskwell::testing
