#pragma once
// Keeps the browser's cookie store and the downloads' cookie store the same, both ways: a login
// or security check passed in the browser counts for every download, and a cookie a download
// received is sent by the browser. Each side's changes are passed on once: what the mirror
// writes into the downloads' store is marked as coming from outside and not sent back.

#include "web/cookie.h"
#include "web/cookie_store.h"

#include <QNetworkCookie>
#include <QObject>
#include <QUrl>

class QWebEngineCookieStore;

namespace caskwell {

// The cookie as the downloads' store keeps it, and back.
Cookie coreCookie(const QNetworkCookie& cookie);
QNetworkCookie browserCookie(const Cookie& cookie);
// The address the browser takes a cookie as coming from.
QUrl cookieOrigin(const Cookie& cookie);

class CookieMirror : public QObject {
    Q_OBJECT
public:
    // Both stores must outlive the mirror. The downloads' cookies are copied into the browser at
    // once; the browser's own stored cookies follow as it loads them.
    CookieMirror(QWebEngineCookieStore& browser, CookieStore& downloads);
    ~CookieMirror() override;

private:
    void toBrowser(const CookieChange& change);

    QWebEngineCookieStore& browser_;
    CookieStore& downloads_;
    int subscription_ = 0;
};

} // namespace caskwell
