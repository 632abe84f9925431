// The embedded browser and the downloads share their cookies both ways, over real sockets: a
// cookie a page sets in the browser goes with a worker's request, and one a download receives is
// sent by the browser. Also the login browser and the login prompt before a job.
#include "app/browser_profile.h"
#include "app/login_browser.h"
#include "market/market.h"
#include "market/sample_services.h"
#include "web/fetch.h"
#include "web/tls_trust.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>
#include <thread>

namespace caskwell::testing {

namespace {

// A download as a copy job's worker makes it: on a thread of its own.
std::string workerFetch(const std::string& url) {
    std::string body;
    std::thread worker([&] { body = fetch(WebLimits{}, url).body; });
    worker.join();
    return body;
}

} // namespace

class CookieMirrorBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { market_ = std::make_unique<market::Market>(); }
    void cleanupTestCase() { market_.reset(); }

    void init() {
        // Each test starts with empty stores on both sides.
        storage_ = std::make_unique<QTemporaryDir>();
        cookies_ = std::make_unique<CookieStore>();
        setSharedCookieStore(cookies_.get());
        browser_ = std::make_unique<BrowserProfile>(storage_->path().toStdString() + "/browser",
                                                    *cookies_);
        view_.reset(browser_->createView(nullptr));
    }
    void cleanup() {
        view_.reset();
        browser_.reset();
        setSharedCookieStore(nullptr);
        cookies_.reset();
        storage_.reset();
    }

    void cookieSetInTheBrowserGoesWithAWorkersRequest() {
        // A login page that sets the member cookie and goes on to the members' page.
        LoginBrowser window(*browser_,
                            QUrl(QString::fromStdString(http("/diag/login?next=members"))));
        window.show();
        QVERIFY(waitFor([this] { return !cookies_->cookieHeaderFor(http("/"), true).empty(); }));
        const std::string echo = workerFetch(http("/diag/echo"));
        QVERIFY2(echo.find("Cookie: member=yes") != std::string::npos, echo.c_str());
        QCOMPARE(workerFetch(http("/diag/members")), std::string("welcome member"));
    }

    void cookieADownloadReceivedIsSentByTheBrowser() {
        workerFetch(http("/diag/set-cookie?h=download%3Dtwo%3B%20Path%3D%2F"));
        QVERIFY(waitFor([&] { return pageText("/diag/echo").contains(u("download=two")); }));

        // A download that ends the cookie ends it in the browser too.
        workerFetch(http("/diag/set-cookie?h=download%3D%3B%20Max-Age%3D0%3B%20Path%3D%2F"));
        QVERIFY(waitFor([&] { return !pageText("/diag/echo").contains(u("download=")); }));
    }

    void cookiesOfTheDownloadsAreInTheBrowserFromTheStart() {
        view_.reset();
        browser_.reset();
        workerFetch(http("/diag/set-cookie?h=earlier%3D1%3B%20Path%3D%2F"));
        browser_ = std::make_unique<BrowserProfile>(storage_->path().toStdString() + "/browser",
                                                    *cookies_);
        view_.reset(browser_->createView(nullptr));
        QVERIFY(pageText("/diag/echo").contains(u("earlier=1")));
    }

    void loginBrowserOpensTheLoginPage() {
        const ServiceHosts hosts = market::sampleServiceHosts(*market_);
        const QUrl address = loginAddress(hosts);
        QCOMPARE(address.toString(),
                 QString::fromStdString("http://" + hosts.taobaoLoginHost +
                                        "/member/login.jhtml?style=minisimple&redirectURL=http://" +
                                        hosts.workbenchHost + "/"));
        LoginBrowser window(*browser_, address);
        QCOMPARE(window.windowTitle(), u("浏览器（生成数据包前，登陆一下，可以自动匹配属性）"));
        QCOMPARE(window.size(), QSize(596, 471));
        QVERIFY(waitFor([&] { return window.view().url() == address; }));
        QVERIFY(loginAddress(ServiceHosts{.taobaoLoginHost = ""}).isEmpty());
    }

    // The page's address and how it came are shown; the page is called the marketplace's own
    // only on a configured marketplace host.
    void loginBrowserSaysWhichPageItShows() {
        const ServiceHosts hosts = market::sampleServiceHosts(*market_);
        const QUrl address = loginAddress(hosts);
        LoginBrowser window(*browser_, address, marketplaceHosts(hosts));
        window.show();
        auto* note = window.findChild<QLabel*>("officialNote");
        QVERIFY(waitFor([&] { return note->isVisible(); }));
        QCOMPARE(window.findChild<QLineEdit*>("pageAddress")->text(), address.toString());
        QCOMPARE(window.findChild<QLabel*>("pageSecurity")->text(), u("http，未加密"));

        // Another name of the same machine is not one of the marketplace's hosts (localhost and
        // 127.0.0.1 both are: the check form and the services).
        const QUrl elsewhere(QString::fromStdString(
            "http://elsewhere.localhost:" + std::to_string(market_->httpPort()) + "/diag/echo"));
        window.view().load(elsewhere);
        QVERIFY(waitFor([&] { return window.view().url() == elsewhere; }));
        QTest::qWait(300);
        QVERIFY(!note->isVisible());
        QVERIFY(window.findChild<QToolButton*>("browserBack")->isEnabled());
    }

    void jobStartAsksForALoginOnce() {
        WindowFixture f(WindowFixture::marketHosts(*market_));
        f.session->list.append({"连衣裙", "", "", "600000000001"});
        QStringList seen;
        whenModal("messageBox", [&](QWidget& box) {
            seen << box.windowTitle() << box.findChild<QLabel*>("qt_msgbox_label")->text();
            whenModal("loginBrowser", [&](QWidget& browser) {
                seen << browser.objectName();
                whenModal("wizard", [&](QWidget& wizard) {
                    seen << wizard.objectName();
                    clickButton(wizard, u("取消"));
                });
                browser.close();
            });
            clickButton(box, u("确定"));
        });
        f.find<QPushButton>("generate").click();
        QCOMPARE(seen,
                 (QStringList{u("注意：登陆才能匹配属性！不登陆采集无属性"),
                              u("采集1688宝贝生成数据包时：\n请先登陆一下阿里网站，可用任意阿里或"
                                "淘宝账号登陆\n点确定后弹出登陆窗口！"),
                              u("loginBrowser"), u("wizard")}));
        QVERIFY(f.find<QCheckBox>("loginPromptShown").isChecked());
        setExtraCaFile({});
    }

private:
    std::string http(const std::string& path) const { return market_->httpBase() + path; }

    void load(const std::string& path) {
        bool finished = false;
        const auto connection = connect(view_.get(), &QWebEngineView::loadFinished, this,
                                        [&finished](bool) { finished = true; });
        view_->load(QUrl(QString::fromStdString(http(path))));
        QVERIFY(waitFor([&] { return finished; }));
        disconnect(connection);
    }

    QString pageText(const std::string& path) {
        load(path);
        QString text;
        bool done = false;
        view_->page()->toPlainText([&](const QString& plain) {
            text = plain;
            done = true;
        });
        waitFor([&] { return done; });
        return text;
    }

    std::unique_ptr<market::Market> market_;
    std::unique_ptr<QTemporaryDir> storage_;
    std::unique_ptr<CookieStore> cookies_;
    std::unique_ptr<BrowserProfile> browser_;
    std::unique_ptr<QWebEngineView> view_;
};

CASKWELL_TEST_CLASS(CookieMirrorBrowserTest)

} // namespace caskwell::testing

#include "cookie_mirror_browser_test.moc"
