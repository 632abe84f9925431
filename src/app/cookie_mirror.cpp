/*
 * Converts cookies between the toolkit's QNetworkCookie and the downloads' Cookie, and
 * CookieMirror uses these conversions to mirror the two stores. The browser's additions and
 * removals go into the downloads' store marked Outside. The downloads' store's changes marked Web
 * are queued onto the mirror's thread and applied to the browser. At construction, the downloads'
 * cookies are copied into the browser before it is asked to load its own stored cookies; the
 * destructor ends the subscription.
 */
#include "app/cookie_mirror.h"

#include "text/text_search.h"
#include "web/url.h"

#include <QDateTime>
#include <QWebEngineCookieStore>

namespace caskwell {

Cookie coreCookie(const QNetworkCookie& cookie) {
    Cookie core;
    core.name = cookie.name().toStdString();
    core.value = cookie.value().toStdString();
    std::string domain = cookie.domain().toStdString();
    // The browser writes a cookie for a whole domain with a leading dot, one for its host
    // alone without.
    core.hostOnly = !domain.starts_with('.');
    if (!core.hostOnly)
        domain.erase(0, 1);
    core.domain = lowerAscii(domain);
    // A cookie with no path is stored with "/".
    core.path = cookie.path().isEmpty() ? std::string("/") : cookie.path().toStdString();
    core.secure = cookie.isSecure();
    core.httpOnly = cookie.isHttpOnly();
    // A session cookie keeps no expiry. Any other cookie gets whole seconds since the epoch, so
    // milliseconds are dropped.
    if (!cookie.isSessionCookie())
        core.expiry = CookieTime(std::chrono::seconds(cookie.expirationDate().toSecsSinceEpoch()));
    return core;
}

QNetworkCookie browserCookie(const Cookie& cookie) {
    QNetworkCookie browser(QByteArray::fromStdString(cookie.name),
                           QByteArray::fromStdString(cookie.value));
    // A host-only cookie names no domain: the browser takes its origin's host.
    if (!cookie.hostOnly)
        browser.setDomain(QStringLiteral(".") + QString::fromStdString(cookie.domain));
    browser.setPath(QString::fromStdString(cookie.path));
    browser.setSecure(cookie.secure);
    browser.setHttpOnly(cookie.httpOnly);
    // With no expiry, the browser cookie stays a session cookie.
    if (cookie.expiry)
        browser.setExpirationDate(
            QDateTime::fromSecsSinceEpoch(cookie.expiry->time_since_epoch().count()));
    return browser;
}

QUrl cookieOrigin(const Cookie& cookie) {
    // A secure cookie is only taken from a secure origin.
    return QUrl(
        QString::fromStdString((cookie.secure ? "https://" : "http://") + cookie.domain + "/"));
}

CookieMirror::CookieMirror(QWebEngineCookieStore& browser, CookieStore& downloads)
    : browser_(browser), downloads_(downloads) {
    connect(&browser_, &QWebEngineCookieStore::cookieAdded, this,
            [this](const QNetworkCookie& cookie) {
                // Marked Outside, so the subscription below, which passes on only Web changes,
                // does not send it back to the browser.
                downloads_.add(coreCookie(cookie), CookieSource::Outside);
            });
    connect(&browser_, &QWebEngineCookieStore::cookieRemoved, this,
            [this](const QNetworkCookie& cookie) {
                const Cookie core = coreCookie(cookie);
                // The downloads' store removes by name, domain and path, the parts coreCookie
                // derives.
                downloads_.remove(core.name, core.domain, core.path, CookieSource::Outside);
            });
    // Downloads run on worker threads; the browser's store is used on this one.
    subscription_ = downloads_.subscribe([this](const CookieChange& change) {
        if (change.source == CookieSource::Web)
            QMetaObject::invokeMethod(
                this, [this, change] { toBrowser(change); }, Qt::QueuedConnection);
    });
    // The downloads' cookies reach the browser first. loadAllCookies then makes the browser's
    // stored cookies arrive through cookieAdded, which writes them into the downloads' store.
    for (const Cookie& cookie : downloads_.list())
        browser_.setCookie(browserCookie(cookie), cookieOrigin(cookie));
    browser_.loadAllCookies();
}

CookieMirror::~CookieMirror() {
    // After this, the downloads' store no longer calls the callback that refers to this mirror.
    downloads_.unsubscribe(subscription_);
}

void CookieMirror::toBrowser(const CookieChange& change) {
    // Removed deletes the cookie in the browser; every other kind sets it.
    if (change.kind == CookieChange::Kind::Removed)
        browser_.deleteCookie(browserCookie(change.cookie), cookieOrigin(change.cookie));
    else
        browser_.setCookie(browserCookie(change.cookie), cookieOrigin(change.cookie));
}

} // namespace caskwell
