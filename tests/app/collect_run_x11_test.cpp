// "添加到列表" on its own thread, against the sample marketplace: the progress line counts the
// pages, the list and every command that would change it or the collect mode wait until the
// collection has ended, and "停止" or leaving the program ends a stalled collection at once.
#include "app/address_box.h"
#include "app/header_tool_bar.h"
#include "app/item_list_view.h"
#include "app/operation_log.h"
#include "market/market.h"
#include "market/sample_services.h"
#include "web/tls_trust.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace caskwell::testing {

namespace {

// An answer the marketplace never gives while a test waits.
constexpr std::chrono::seconds stalled{60};

} // namespace

// Each test builds its own marketplace with its own answer latency, so the market and the window
// fixture are made in open() and torn down in cleanup() rather than once per case.
class CollectRunTest : public QObject {
    Q_OBJECT
private slots:
    // The window goes first, before the market it reads from; the extra CA file setting is cleared
    // so the next test starts without it.
    void cleanup() {
        f_.reset();
        setExtraCaFile({});
        market_.reset();
    }

    void progressCountsThePagesAndTheControlsWait() {
        // A latency of 300 ms keeps the collection running long enough for the disabled controls
        // to be checked right after Enter.
        open(std::chrono::milliseconds(300));
        clickToolBar(4);
        auto& box = f_->find<AddressBox>("addressBox");
        box.setText(QString::fromStdString(shop("shop3")));
        // Enter in the address box adds, as the button does.
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY(f_->window->isCollecting());

        // While collecting, every control that could change the list or the mode is disabled and
        // only stop stays usable.
        for (const char* name :
             {"addToList", "generate", "importList", "clearList", "deleteRows", "pause"})
            QVERIFY2(!f_->find<QPushButton>(name).isEnabled(), name);
        QVERIFY(!f_->find<ItemListView>("itemList").isEnabled());
        QVERIFY(f_->find<QPushButton>("stop").isEnabled());
        auto& bar = f_->find<HeaderToolBar>("toolBar");
        for (int item : {2, 3, 4})
            QVERIFY(!bar.isItemEnabled(item));
        // A click on another mode changes nothing while the shop is read.
        clickToolBar(3);
        QCOMPARE(f_->find<QLabel>("addressLabel").text(), u("店铺地址："));
        QCOMPARE(box.text(), QString::fromStdString(shop("shop3")));

        // The checks below hold only once the collection has ended, so the test waits for that
        // first.
        QVERIFY(waitFor([this] { return !f_->window->isCollecting(); }));
        const std::size_t rows = f_->session->list.size();
        QVERIFY(rows > 0);
        // The shop has three list pages, as the bar's maximum of 3 shows, so a finished run reads
        // 3/3 followed by the row count of the session list.
        QCOMPARE(f_->find<QLabel>("progressText").text(),
                 u("已读取列表页：3/3  找到宝贝：%1 个").arg(rows));
        auto& progress = f_->find<QProgressBar>("progressBar");
        QCOMPARE(progress.maximum(), 3);
        QCOMPARE(progress.value(), 3);
        for (const char* name : {"addToList", "generate", "importList", "clearList", "deleteRows"})
            QVERIFY2(f_->find<QPushButton>(name).isEnabled(), name);
        QVERIFY(!f_->find<QPushButton>("stop").isEnabled());
        // After the run toolbar item 3 is usable again, while stop is disabled once more.
        QVERIFY(bar.isItemEnabled(3));
    }

    void focusStaysInTheAddressBox() {
        // No latency is needed here: only where focus lands after the click matters.
        open(std::chrono::milliseconds(0));
        clickToolBar(4);
        auto& box = f_->find<AddressBox>("addressBox");
        box.setText(QString::fromStdString(shop("shop3")));
        QTest::mouseClick(&f_->find<QPushButton>("addToList"), Qt::LeftButton);
        // The click must leave focus in the address box, and the save-path field must not end up
        // with its text selected.
        QCOMPARE(f_->window->focusWidget(), &box);
        QVERIFY(!f_->find<QLineEdit>("savePath").hasSelectedText());
        // The test still waits for the end so that cleanup does not start while a collection is
        // running.
        QVERIFY(waitFor([this] { return !f_->window->isCollecting(); }));
    }

    // The stalled market answers after 60 s, so a stop that finishes within the 5000 ms limit
    // cannot have waited for the answer.
    void stopEndsAStalledCollectionAtOnce() {
        open(stalled);
        startStalledCollection();
        QElapsedTimer clock;
        clock.start();
        f_->find<QPushButton>("stop").click();
        QVERIFY(waitFor([this] { return !f_->window->isCollecting(); }, 5000));
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(f_->find<OperationLog>("operationLog")
                    .toPlainText()
                    .contains(u("  已停止读取宝贝列表")));
        QVERIFY(f_->find<QLabel>("progressText").text().endsWith(u("（已停止）")));
        QVERIFY(f_->find<QPushButton>("addToList").isEnabled());
        QVERIFY(f_->find<HeaderToolBar>("toolBar").isItemEnabled(2));
    }

    void leavingDuringAStalledCollectionIsPrompt() {
        open(stalled);
        startStalledCollection();
        // The exit dialog is answered with its confirm button as soon as it opens; destroying the
        // fixture must then take under 5 s despite the page still in flight.
        whenModal("exitDialog", [](QWidget& dialog) { clickButton(dialog, u("确 定")); });
        f_->window->askExit();
        QElapsedTimer clock;
        clock.start();
        f_.reset();
        QVERIFY(clock.elapsed() < 5000);
    }

private:
    // The fixture is pointed at this market's hosts, so the window's downloads reach it.
    void open(std::chrono::milliseconds latency) {
        market::MarketOptions options;
        options.behaviour.latency = latency;
        market_ = std::make_unique<market::Market>(options);
        f_ = std::make_unique<WindowFixture>(WindowFixture::marketHosts(*market_));
    }
    std::string shop(const std::string& name) const {
        return "http://" + name + ".localhost:" + std::to_string(market_->httpPort()) + "/";
    }
    void clickToolBar(int item) {
        auto& bar = f_->find<HeaderToolBar>("toolBar");
        // Clicks the centre of the toolbar item's rectangle.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.itemRect(item).center());
    }
    void startStalledCollection() {
        clickToolBar(4);
        f_->find<AddressBox>("addressBox").setText(QString::fromStdString(shop("shop3")));
        f_->find<QPushButton>("addToList").click();
        QVERIFY(f_->window->isCollecting());
        // The shop's first page is on its way.
        QVERIFY(waitFor([this] { return market_->requestCount("/page/offerlist.htm") > 0; }));
    }

    std::unique_ptr<market::Market> market_;
    std::unique_ptr<WindowFixture> f_;
};

CASKWELL_TEST_CLASS(CollectRunTest)

} // namespace caskwell::testing

#include "collect_run_x11_test.moc"
