#pragma once
// A main window on a fresh home of its own, optionally pointed at a running sample marketplace.

#include "app/browser_profile.h"
#include "app/main_window.h"
#include "config/service_hosts.h"
#include "session/program_session.h"
#include "web/cookie_store.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <optional>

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

    template <class Widget> Widget& find(const char* name) {
        auto* found = window->findChild<Widget*>(QString::fromUtf8(name));
        if (!found)
            qFatal("no widget %s", name);
        return *found;
    }

    std::string path(const char* name) const { return home.filePath(name).toStdString(); }

    QTemporaryDir home;
    std::unique_ptr<ProgramSession> session;
    std::unique_ptr<BrowserProfile> browser;
    std::unique_ptr<MainWindow> window;
};

} // namespace caskwell::testing
