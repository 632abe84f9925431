// A copy job that meets the marketplace's security check in the desktop program: the user is told
// (notice, window raised, the browser on the check's page with what to do), the progress line
// shows the wait, and passing the check in that browser lets the job go on without "继续".
#include "app/login_browser.h"
#include "app/operation_log.h"
#include "market/market.h"
#include "web/tls_trust.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace caskwell::testing {

class SecurityCheckBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        market::MarketOptions options;
        options.securityEvery = 1; // the second item page, and every one after, until passed
        market_ = std::make_unique<market::Market>(options);
    }
    void cleanupTestCase() {
        setExtraCaFile({});
        market_.reset();
    }

    void theUserIsToldAndPassingTheCheckInTheBrowserLetsTheJobGoOn() {
        WindowFixture f(WindowFixture::marketHosts(*market_));
        f.prepareJob({{"连衣裙一", "", "", "600000000001"}, {"连衣裙二", "", "", "600000000002"}});
        f.typeSavePath(f.path("out/package.csv"));
        QSignalSpy notices(f.window.get(), &MainWindow::securityCheckNotice);
        f.window->showMinimized();
        whenModal("wizard", [](QWidget& wizard) { clickButton(wizard, u("确认")); });
        f.find<QPushButton>("generate").click();

        LoginBrowser* browser = nullptr;
        QVERIFY(waitFor([&] {
            browser = f.window->findChild<LoginBrowser*>("loginBrowser");
            return browser && browser->isVisible();
        }));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), u("需要通过安全验证"));
        QVERIFY(!f.window->isMinimized());
        auto* note = browser->findChild<QLabel*>("securityCheckNote");
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(u("验证通过后复制自动继续")));
        QVERIFY(f.find<QLabel>("progressText").text().startsWith(u("等待安全验证（")));

        // The check's form, as the marketplace serves it; the user passes it.
        QWebEngineView& view = browser->view();
        QVERIFY(waitFor(
            [&] { return view.url().host() == "localhost" && view.url().path() == "/query.htm"; }));
        bool formShown = false;
        QVERIFY(waitFor([&] {
            view.page()->runJavaScript("document.getElementById('check') !== null",
                                       [&](const QVariant& found) { formShown = found.toBool(); });
            return formShown;
        }));
        view.page()->runJavaScript("document.getElementById('check').submit()");

        QVERIFY(waitFor([] { return completionWindow() != nullptr; }, 60000));
        const QString log = f.find<OperationLog>("operationLog").toPlainText();
        QCOMPARE(log.count(u("！！！请先点暂停，然后点浏览器按钮打开登陆窗口输入验证码！")), 1);
        QVERIFY(log.contains(u("安全验证已通过，继续复制")));
        QCOMPARE(f.find<QLabel>("progressText").text(), u("已完成：2/2  成功：2  失败：0"));
        QCOMPARE(note->text(), u("安全验证已通过，复制已继续。这个窗口可以关闭了。"));
        completionWindow()->close();
    }

private:
    std::unique_ptr<market::Market> market_;
};

CASKWELL_TEST_CLASS(SecurityCheckBrowserTest)

} // namespace caskwell::testing

#include "security_check_browser_test.moc"
