#pragma once
// The login browser: a modal window with an embedded browser opened at the marketplace's login
// page. A login made here counts for the downloads through the shared cookies.

#include "config/service_hosts.h"

#include <QDialog>
#include <QUrl>

class QWebEngineView;

namespace caskwell {

class BrowserProfile;

// "http://" + login host + "/member/login.jhtml?style=minisimple&redirectURL=http://" +
// workbench host + "/"; empty when the login service is off.
QUrl loginAddress(const ServiceHosts& hosts);

class LoginBrowser : public QDialog {
    Q_OBJECT
public:
    LoginBrowser(BrowserProfile& profile, const QUrl& address, QWidget* parent = nullptr);

    QWebEngineView& view() { return *view_; }

private:
    QWebEngineView* view_;
};

} // namespace caskwell
