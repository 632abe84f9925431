/*
 * Builds a dialog with a hidden notice line, a back, reload and address bar with a security label,
 * an embedded view from the given profile and two notes below it. URL changes, finished loads and
 * certificate errors all call showPageState. It rewrites the address, back button, security text
 * and official-page note from the view's URL, loaded_ and certificateRefused_. Free helpers build
 * the login address and the list of hosts the official note is matched against, both from the
 * configured service hosts.
 */
#include "app/login_browser.h"

#include "app/app_texts.h"
#include "app/browser_profile.h"
#include "app/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace caskwell {

namespace {

// Makes an auto-raised tool button with a standard style icon and a translated tip, owned by the
// parent.
QToolButton* toolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                        const char* tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(qText(tip));
    button->setAutoRaise(true);
    return button;
}

} // namespace

QString hostOf(const QUrl& url) {
    const QString host = url.host().toLower();
    // The host is lower-cased, and a port is added only when the URL names one explicitly. A URL
    // with port 8080 gives host plus ":8080", while a scheme's default port adds nothing, matching
    // hosts configured without one.
    return url.port() < 0 ? host : host + ":" + QString::number(url.port());
}

QUrl loginAddress(const ServiceHosts& hosts) {
    // An empty login host gives an empty URL, which the constructor then does not load.
    if (hosts.taobaoLoginHost.empty())
        return {};
    // The return address goes into the query as it is, not percent-encoded.
    return QUrl(QString::fromStdString("http://" + hosts.taobaoLoginHost +
                                       "/member/login.jhtml?style=minisimple&redirectURL=http://" +
                                       hosts.workbenchHost + "/"),
                QUrl::TolerantMode);
}

QStringList marketplaceHosts(const ServiceHosts& hosts) {
    // Empty hosts are skipped, and the rest are lower-cased to compare with hostOf's output.
    QStringList found;
    for (const std::string* host :
         {&hosts.itemDetailHost, &hosts.tmallDetailHost, &hosts.securityCheckHost,
          &hosts.taobaoLoginHost, &hosts.workbenchHost, &hosts.offerPostHost, &hosts.spuHost,
          &hosts.taobaoUploadHost, &hosts.taobaoOpenHost})
        if (!host->empty())
            found << QString::fromStdString(*host).toLower();
    return found;
}

LoginBrowser::LoginBrowser(BrowserProfile& profile, const QUrl& address,
                           QStringList marketplaceHosts, QWidget* parent)
    : QDialog(parent), marketplaceHosts_(std::move(marketplaceHosts)) {
    setObjectName("loginBrowser");
    setWindowTitle(QString::fromUtf8(apptext::loginTitle));
    resize(596, 471);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(2);

    checkNote_ = new QLabel(this);
    checkNote_->setObjectName("securityCheckNote");
    checkNote_->setWordWrap(true);
    checkNote_->setContentsMargins(8, 4, 8, 2);
    // Hidden until showSecurityCheck fills and shows it.
    checkNote_->hide();
    layout->addWidget(checkNote_);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 0);
    back_ = toolButton(this, "browserBack", QStyle::SP_ArrowBack, apptext::browserBack);
    auto* reload =
        toolButton(this, "browserReload", QStyle::SP_BrowserReload, apptext::browserReload);
    address_ = new QLineEdit(this);
    address_->setObjectName("pageAddress");
    address_->setReadOnly(true);
    security_ = new QLabel(this);
    security_->setObjectName("pageSecurity");
    bar->addWidget(back_);
    bar->addWidget(reload);
    bar->addWidget(address_, 1);
    bar->addWidget(security_);
    layout->addLayout(bar);

    // The view is created by the shared profile with the dialog as its parent.
    view_ = profile.createView(this);
    view_->setMinimumSize(596, 360);
    layout->addWidget(view_, 1);
    officialNote_ = new QLabel(QString::fromUtf8(apptext::loginNoteOfficial), this);
    officialNote_->setObjectName("officialNote");
    officialNote_->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(officialNote_);
    auto* note = new QLabel(QString::fromUtf8(apptext::loginNote), this);
    note->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(note);

    connect(back_, &QToolButton::clicked, view_, &QWebEngineView::back);
    connect(reload, &QToolButton::clicked, view_, &QWebEngineView::reload);
    connect(view_, &QWebEngineView::urlChanged, this, [this] {
        // A new URL counts as not loaded, so an https page shows no verdict until its load
        // finishes.
        loaded_ = false;
        showPageState();
    });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        loaded_ = ok;
        // A successful load of the refused host clears the refusal, so that host can show as
        // verified again.
        if (ok && hostOf(view_->url()) == certificateRefused_)
            certificateRefused_.clear();
        showPageState();
    });
    // An unaccepted certificate error ends the load: the page is not shown as verified.
    connect(view_->page(), &QWebEnginePage::certificateError, this,
            [this](const QWebEngineCertificateError& error) {
                // The refusal is kept by host: every page of that host shows as not verified until
                // one of its loads succeeds.
                certificateRefused_ = hostOf(error.url());
                showPageState();
            });
    showPageState();
    // An empty address leaves the view blank.
    if (!address.isEmpty())
        view_->load(address);
}

void LoginBrowser::showSecurityCheck(const QUrl& address) {
    checkNote_->setText(qText(apptext::securityCheckNote));
    checkNote_->show();
    // The same view is reused, and the check page replaces whatever is shown.
    view_->load(address);
}

void LoginBrowser::securityCheckPassed() {
    checkNote_->setText(qText(apptext::securityCheckPassedNote));
}

void LoginBrowser::showPageState() {
    // Before the view has a URL, for example while the first load is pending, the requested URL is
    // shown instead.
    const QUrl url = view_->url().isEmpty() ? view_->page()->requestedUrl() : view_->url();
    address_->setText(url.toString());
    back_->setEnabled(view_->history()->canGoBack());
    const QString host = hostOf(url);
    const bool https = url.scheme() == QStringLiteral("https");
    // Cases in order: no URL leaves the label blank; non-https shows as plain; a refused host
    // shows as not verified; otherwise it shows as verified only after a successful load and stays
    // blank while loading.
    if (url.isEmpty())
        security_->clear();
    else if (!https)
        security_->setText(qText(apptext::pagePlain));
    else if (certificateRefused_ == host)
        security_->setText(qText(apptext::pageNotVerified));
    else
        security_->setText(qText(loaded_ ? apptext::pageVerified : ""));
    // An error page or another site is not the marketplace's own page.
    officialNote_->setVisible(loaded_ && certificateRefused_ != host &&
                              marketplaceHosts_.contains(host));
}

} // namespace caskwell
