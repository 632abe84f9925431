/*
 * Creates the web engine profile lazily, on the first call to profile(). With no storage folder it
 * is an unnamed, off-the-record profile; otherwise it is named, keeps its data and cache under the
 * storage folder, and keeps cookies across runs. Either way a CookieMirror is attached to its
 * cookie store, and createView gives every view a page on that one profile.
 */
#include "app/browser_profile.h"

#include "app/cookie_mirror.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace caskwell {

namespace {

constexpr char profileName[] = "caskwell";

} // namespace

BrowserProfile::BrowserProfile(std::filesystem::path storage, CookieStore& cookies, QObject* parent)
    : QObject(parent), storage_(std::move(storage)), cookies_(cookies) {}

BrowserProfile::~BrowserProfile() {
    // The mirror stops listening before the profile's cookie store goes.
    mirror_.reset();
    // The profile has no Qt parent, so it is deleted here, after the mirror.
    delete profile_;
}

QWebEngineProfile& BrowserProfile::profile() {
    // Both branches test profile_, so after the first call neither branch runs again.
    if (!profile_ && storage_.empty()) {
        profile_ = new QWebEngineProfile();
        mirror_ = std::make_unique<CookieMirror>(*profile_->cookieStore(), cookies_);
    }
    if (!profile_) {
        profile_ = new QWebEngineProfile(QString::fromUtf8(profileName));
        profile_->setPersistentStoragePath(QString::fromStdString((storage_ / "data").string()));
        profile_->setCachePath(QString::fromStdString((storage_ / "cache").string()));
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        mirror_ = std::make_unique<CookieMirror>(*profile_->cookieStore(), cookies_);
    }
    return *profile_;
}

QWebEngineView* BrowserProfile::createView(QWidget* parent) {
    auto* view = new QWebEngineView(parent);
    // The page is parented to the view and goes with it; the profile must outlive every such page.
    view->setPage(new QWebEnginePage(&profile(), view));
    return view;
}

} // namespace caskwell
