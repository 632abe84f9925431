#pragma once
// The login browser: a modal window with an embedded browser opened at the marketplace's login
// page. A login made here counts for the downloads through the shared cookies. It shows the
// page's address and whether it came over https with a verified certificate, and says the page
// is the marketplace's own only when its host is one of the configured marketplace hosts.

#include "config/service_hosts.h"

#include <QDialog>
#include <QStringList>
#include <QUrl>

class QLabel;
class QLineEdit;
class QToolButton;
class QWebEngineView;

namespace caskwell {

class BrowserProfile;

// "host" or "host:port" of an address, as the service hosts are written.
QString hostOf(const QUrl& url);

// "http://" + login host + "/member/login.jhtml?style=minisimple&redirectURL=http://" +
// workbench host + "/"; empty when the login service is off.
QUrl loginAddress(const ServiceHosts& hosts);

// The hosts of the marketplace's own pages (item pages, login, workbench, the sellers'
// services), as configured: "host" or "host:port".
QStringList marketplaceHosts(const ServiceHosts& hosts);

class LoginBrowser : public QDialog {
    Q_OBJECT
public:
    LoginBrowser(BrowserProfile& profile, const QUrl& address, QStringList marketplaceHosts = {},
                 QWidget* parent = nullptr);

    QWebEngineView& view() { return *view_; }

    // Opens the page of the marketplace's security check, with a line above it that says what
    // to do and that the job goes on by itself.
    void showSecurityCheck(const QUrl& address);
    // The line above the page says the check was passed.
    void securityCheckPassed();

private:
    void showPageState();

    QStringList marketplaceHosts_;
    QWebEngineView* view_;
    QToolButton* back_;
    QLineEdit* address_;
    QLabel* security_;
    QLabel* checkNote_;
    QLabel* officialNote_;
    bool loaded_ = false;        // the last load ended well
    QString certificateRefused_; // the host whose certificate failed last
};

} // namespace caskwell
