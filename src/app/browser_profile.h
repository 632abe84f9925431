#pragma once
// The embedded browser's profile: named and kept on disk in the application home, so a login
// survives a restart; or, for a home that goes when the program ends, kept in memory only (the
// browser engine writes its storage after the profile is gone, which would bring a removed home
// back). Its cookies are mirrored with the downloads' cookie store. The browser engine starts
// only when a browser is first needed.

#include "web/cookie_store.h"

#include <QObject>
#include <QUrl>

#include <filesystem>
#include <memory>

class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace caskwell {

class CookieMirror;

class BrowserProfile : public QObject {
    Q_OBJECT
public:
    // `storage`: the folder of the browser's data, empty for a profile in memory; `cookies` must
    // outlive the profile.
    BrowserProfile(std::filesystem::path storage, CookieStore& cookies, QObject* parent = nullptr);
    ~BrowserProfile() override;

    // Created on first use, with the cookie mirror running.
    QWebEngineProfile& profile();

    // A browser view on this profile.
    QWebEngineView* createView(QWidget* parent);

private:
    std::filesystem::path storage_;
    CookieStore& cookies_;
    QWebEngineProfile* profile_ = nullptr;
    std::unique_ptr<CookieMirror> mirror_;
};

} // namespace caskwell
