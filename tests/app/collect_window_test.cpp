// "添加到列表" from the main window against the sample marketplace's shops and item pages,
// with the page-range window and the multi-address window.
#include "app/address_box.h"
#include "app/header_tool_bar.h"
#include "app/item_list_view.h"
#include "app/operation_log.h"
#include "market/market.h"
#include "market/sample_services.h"
#include "web/tls_trust.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace caskwell::testing {

// One market serves the whole case, made in initTestCase, while every test gets a fresh window
// fixture and so starts with an empty list.
class CollectWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { market_ = std::make_unique<market::Market>(); }
    // The CA file setting is cleared before the shared market is dropped.
    void cleanupTestCase() {
        setExtraCaFile({});
        market_.reset();
    }
    void init() { f_ = std::make_unique<WindowFixture>(WindowFixture::marketHosts(*market_)); }
    void cleanup() { f_.reset(); }

    void shopFillsTheList() {
        // Shop mode is toolbar item 4; the item count label, the list view's row count and the
        // log's total must all equal the session list size.
        collect(4, shop("shop3"));
        const std::size_t rows = f_->session->list.size();
        QVERIFY(rows > 0);
        QCOMPARE(f_->find<QLabel>("itemCount").text(), QString::number(rows));
        QCOMPARE(std::size_t(f_->find<ItemListView>("itemList").model()->rowCount()), rows);
        const QString log = f_->find<OperationLog>("operationLog").toPlainText();
        QVERIFY(log.contains(u("  宝贝下载完成 【共提取了：  ") + QString::number(rows) +
                             u("  个宝贝】")));
        QVERIFY(f_->find<QPushButton>("addToList").isEnabled());
        QVERIFY(f_->find<QPushButton>("generate").isEnabled());
    }

    // The range window is answered three times in a row; each answer's visible message, or an
    // empty string, is recorded to check which answers were refused.
    void longListIsReadInTheRangeChosen() {
        QStringList messages;
        whenModal("pageRange", [&](QWidget& window) {
            auto* first = window.findChild<QLineEdit*>("firstPage");
            auto* last = window.findChild<QLineEdit*>("lastPage");
            auto* message = window.findChild<QLabel*>("rangeMessage");
            const auto answer = [&](const char* from, const char* to) {
                first->setText(u(from));
                last->setText(u(to));
                clickButton(window, u("确定"));
                messages << (message->isVisible() ? message->text() : QString());
            };
            answer("50", "50");
            // From page 10 to 46 the pages span 36, more than 35, so this answer gets the second
            // message.
            answer("10", "46");
            // This answer is accepted, so only pages 48 to 50 are read; the log therefore names 48
            // and 50 but never 47.
            answer("48", "50");
        });
        collect(4, shop("shop50"));
        QCOMPARE(messages, (QStringList{u("起始页或结束页输入有误！请修改！"),
                                        u("超始页大于结束页或间隔大于35页！请修改！"), QString()}));
        const QString log = f_->find<OperationLog>("operationLog").toPlainText();
        QVERIFY(log.contains(u("正在读取宝贝列表 第：  48 /50 页")));
        QVERIFY(log.contains(u("正在读取宝贝列表 第：  50 /50 页")));
        QVERIFY(!log.contains(u("正在读取宝贝列表 第：  47 /50 页")));
    }

    // Escape and the close box cancel the page-range window: the collection ends, and says so.
    void pageRangeCanBeCancelled_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("escape") << true;
        QTest::newRow("close box") << false;
    }

    void pageRangeCanBeCancelled() {
        QFETCH(bool, escape);
        // One row presses Escape and the other closes the window; both must end the collection the
        // same way.
        whenModal("pageRange", [escape](QWidget& window) {
            if (escape)
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                window.close();
        });
        collect(4, shop("shop50"));
        // Cancelling reads no list page at all: the list stays empty and no page-reading line is
        // logged.
        QCOMPARE(f_->session->list.size(), std::size_t{0});
        const QString log = f_->find<OperationLog>("operationLog").toPlainText();
        QVERIFY(log.contains(u("  已取消读取宝贝列表，未读取任何列表页")));
        QVERIFY(!log.contains(u("正在读取宝贝列表 第：")));
        QVERIFY(f_->find<QPushButton>("addToList").isEnabled());
    }

    void pastedItemAddressesAreCollected() {
        // Item mode is toolbar item 2; a double-click on the address box opens the paste dialog,
        // which receives two addresses separated by a blank line.
        clickToolBar(2);
        const QString lines =
            QString::fromStdString(item("600000000001") + "\n\n" + item("600000000002"));
        whenModal("pasteDialog", [&](QWidget& dialog) {
            dialog.findChild<QPlainTextEdit*>("pasteBox")->setPlainText(lines);
            clickButton(dialog, u("确定保存"));
        });
        QTest::mouseDClick(&f_->find<AddressBox>("addressBox"), Qt::LeftButton);
        f_->find<QPushButton>("addToList").click();
        QVERIFY(waitFor([this] { return !f_->window->isCollecting(); }));
        const std::vector<ItemEntry> rows = f_->session->list.entries();
        // The blank line adds no entry, and the rows keep the order in which they were pasted.
        QCOMPARE(rows.size(), std::size_t{2});
        QCOMPARE(rows[0].offerId, std::string("600000000001"));
        QCOMPARE(rows[1].address, item("600000000002"));
        QCOMPARE(f_->find<QLabel>("itemCount").text(), u("2"));
    }

    // An item the list holds is not added again, and the log says so; an address that gives
    // no item is named with the reason.
    void theLogSaysWhatWasSkippedAndWhy() {
        // The first collection adds the item and the second, with the same address, is skipped as
        // one the list already holds.
        collect(2, item("600000000001"));
        collect(2, item("600000000001"));
        // Port 1 on the loopback address gives no server, so this collection must log the
        // connection failure with the address and add nothing.
        const std::string closed = "http://127.0.0.1:1/offer/1.html";
        collect(2, closed);
        QCOMPARE(f_->session->list.size(), std::size_t{1});
        QCOMPARE(f_->find<QLabel>("itemCount").text(), u("1"));
        const QString log = f_->find<OperationLog>("operationLog").toPlainText();
        QVERIFY(log.contains(u("  已跳过 1 个列表中已有的宝贝")));
        QVERIFY2(
            log.contains(u("  未能读取页面，无法连接服务器：") + QString::fromStdString(closed)),
            qPrintable(log));
    }

private:
    std::string shop(const std::string& name) const {
        return "http://" + name + ".localhost:" + std::to_string(market_->httpPort()) + "/";
    }
    std::string item(const std::string& offerId) const {
        // Item addresses use the market's https base, so item pages are fetched over TLS, unlike
        // the http shop addresses.
        return market_->httpsBase() + "/offer/" + offerId + ".html";
    }
    void clickToolBar(int item) {
        auto& bar = f_->find<HeaderToolBar>("toolBar");
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.itemRect(item).center());
    }
    // Collects and waits until the collection has ended.
    void collect(int toolBarItem, const std::string& address) {
        // Picks the mode first, so the same address box serves both shop and item collections.
        clickToolBar(toolBarItem);
        f_->find<AddressBox>("addressBox").setText(QString::fromStdString(address));
        f_->find<QPushButton>("addToList").click();
        QVERIFY(waitFor([this] { return !f_->window->isCollecting(); }));
    }

    std::unique_ptr<market::Market> market_;
    std::unique_ptr<WindowFixture> f_;
};

CASKWELL_TEST_CLASS(CollectWindowTest)

} // namespace caskwell::testing

#include "collect_window_test.moc"
