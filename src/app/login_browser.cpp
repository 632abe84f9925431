#include "app/login_browser.h"

#include "app/app_texts.h"
#include "app/browser_profile.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace caskwell {

QUrl loginAddress(const ServiceHosts& hosts) {
    if (hosts.taobaoLoginHost.empty())
        return {};
    // The return address goes into the query as it is, not percent-encoded.
    return QUrl(QString::fromStdString("http://" + hosts.taobaoLoginHost +
                                       "/member/login.jhtml?style=minisimple&redirectURL=http://" +
                                       hosts.workbenchHost + "/"),
                QUrl::TolerantMode);
}

LoginBrowser::LoginBrowser(BrowserProfile& profile, const QUrl& address, QWidget* parent)
    : QDialog(parent) {
    setObjectName("loginBrowser");
    setWindowTitle(QString::fromUtf8(apptext::loginTitle));
    resize(596, 471);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    view_ = profile.createView(this);
    view_->setMinimumSize(596, 384);
    layout->addWidget(view_, 1);
    auto* note = new QLabel(QString::fromUtf8(apptext::loginNote), this);
    note->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(note);
    if (!address.isEmpty())
        view_->load(address);
}

} // namespace caskwell
