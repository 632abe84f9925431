// The progress line of a real copy job on the sample marketplace, the failed items with their
// reasons, a start refused before anything is downloaded, and "清空" that asks first.
#include "app/item_list_view.h"
#include "app/operation_log.h"
#include "market/market.h"
#include "market/sample_services.h"
#include "web/tls_trust.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace caskwell::testing {

namespace {

// Two items the marketplace knows and one it answers with "not found".
const std::vector<ItemEntry> jobRows{
    {"连衣裙一", "", "", "600000000001"},
    {"不存在", "", "", "600000000999"},
    {"马克杯", "", "", "600000000008"},
};

} // namespace

// One sample marketplace serves every case, while each case gets a new window fixture. The
// marketplace's request count shows whether a case reached it at all.
class JobProgressTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        market::MarketOptions options;
        // Each request is answered after 40 ms, so a run takes a measurable time rather than
        // finishing at once.
        options.behaviour.latency = std::chrono::milliseconds(40);
        market_ = std::make_unique<market::Market>(options);
    }
    void cleanupTestCase() {
        setExtraCaFile({});
        market_.reset();
    }
    void init() {
        // Each case starts from a new window whose list holds the three jobRows, so the list sizes
        // compared below start at 3.
        f_ = std::make_unique<WindowFixture>(WindowFixture::marketHosts(*market_));
        f_->prepareJob(jobRows);
    }
    void cleanup() { f_.reset(); }

    void progressLineCountsARealRun() {
        f_->typeSavePath(f_->path("out/package.csv"));
        // Registered before "generate" is clicked, since the wizard opens modally from that click.
        whenModal("wizard", [](QWidget& wizard) { clickButton(wizard, u("确认")); });
        f_->find<QPushButton>("generate").click();
        // A generous limit: three items at 40 ms per request should finish long before it.
        QVERIFY(waitFor([] { return completionWindow() != nullptr; }, 60000));

        // Three done: the two ids the marketplace knows succeed, and 600000000999 fails.
        QCOMPARE(f_->find<QLabel>("progressText").text(), u("已完成：3/3  成功：2  失败：1"));
        // The completion window gives the failure in the same words as the list below.
        const QList<QLabel*> reasons = completionWindow()->findChildren<QLabel*>("failureReason");
        QCOMPARE(reasons.size(), 1);
        QCOMPARE(reasons.first()->toolTip(), u("宝贝页面下载失败"));
        auto& bar = f_->find<QProgressBar>("progressBar");
        QCOMPARE(bar.maximum(), 3);
        QCOMPARE(bar.value(), 3);
        auto& failures = f_->find<QPushButton>("failedItems");
        QVERIFY(failures.isEnabled());
        QCOMPARE(failures.text(), u("失败宝贝（1）"));

        QStringList row;
        whenModal("failedItemsDialog", [&](QWidget& dialog) {
            const QTreeWidgetItem* item =
                dialog.findChild<QTreeWidget*>("failedItemsTable")->topLevelItem(0);
            // `item &&` keeps an empty table from crashing the handler; `row` then stays empty and
            // the comparison below fails instead.
            for (int column = 0; item && column < 4; ++column)
                row << item->text(column);
            clickButton(dialog, u("复制到剪贴板"));
            clickButton(dialog, u("关闭"));
        });
        failures.click();
        // The first column "2" is the failed item's place in jobRows, the second of three.
        QCOMPARE(row, (QStringList{u("2"), u("宝贝页面下载失败"), u("600000000999"), u("不存在")}));
        // The copied text is the four columns joined by tabs, with one newline at the end.
        QCOMPARE(QApplication::clipboard()->text(), row.join('\t') + '\n');
    }

    // Each row is one way the save path is refused. The message is compared as a prefix, because
    // the rest of it holds a path or a reason from the system.
    void startIsRefusedBeforeAnyDownload_data() {
        QTest::addColumn<bool>("folderBlocked");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty save path")
            << false << QString() << u("请先点‘更改’设置数据包的保存位置！");
        QTest::newRow("folder cannot be made")
            << true << QString() << u("无法创建数据包的保存文件夹：");
        // The test expects that /proc takes no new file, so the folder exists but cannot be
        // written.
        QTest::newRow("folder takes no file")
            << false << u("/proc/x.csv") << u("数据包的保存文件夹不能写入：/proc（");
    }

    void startIsRefusedBeforeAnyDownload() {
        QFETCH(bool, folderBlocked);
        QFETCH(QString, message);
        QFETCH(QString, path);
        std::string typed = path.toStdString();
        // A plain file named "blocked" makes the folder blocked/out impossible to create.
        if (folderBlocked) {
            // A file stands where the folder should be made.
            std::ofstream(f_->path("blocked")) << "a file";
            typed = f_->path("blocked") + "/out/package.csv";
        }
        f_->typeSavePath(typed);
        // Read after the path is typed, then compared again after the click and a 100 ms wait.
        // Equal counts show that no request reached the marketplace.
        const std::uint64_t requestsBefore = market_->requestCount();
        QString seen;
        whenModal("messageBox", [&](QWidget& box) {
            seen = box.windowTitle() + "|" + box.findChild<QLabel*>("qt_msgbox_label")->text();
            clickButton(box, u("确定"));
        });
        f_->find<QPushButton>("generate").click();
        QVERIFY2(seen.startsWith(u("提示|") + message), qPrintable(seen));
        // After the refusal the window is idle again: stop is off, generate is on, the list is
        // untouched and the log is empty.
        QVERIFY(!f_->find<QPushButton>("stop").isEnabled());
        QVERIFY(f_->find<QPushButton>("generate").isEnabled());
        QCOMPARE(f_->session->list.size(), jobRows.size());
        QVERIFY(f_->find<OperationLog>("operationLog").toPlainText().isEmpty());
        // Gives a stray download time to show up in the request count.
        QTest::qWait(100);
        QCOMPARE(market_->requestCount(), requestsBefore);
    }

    // Three clicks. "取消" keeps the rows, "确定" empties the list, and a click on the empty list must
    // not ask at all.
    void clearAsksFirst() {
        auto& clear = f_->find<QPushButton>("clearList");
        QString question;
        whenModal("question", [&](QWidget& box) {
            question = box.windowTitle() + "|" + box.findChild<QLabel*>("qt_msgbox_label")->text();
            clickButton(box, u("取消"));
        });
        clear.click();
        QCOMPARE(question, u("提示|确定要清空列表吗？"));
        QCOMPARE(f_->session->list.size(), jobRows.size());

        whenModal("question", [](QWidget& box) { clickButton(box, u("确定")); });
        clear.click();
        QCOMPARE(f_->session->list.size(), std::size_t{0});
        QCOMPARE(f_->find<QLabel>("itemCount").text(), u("0"));

        // An empty list is cleared without a question.
        bool asked = false;
        // Kept so it can be deleted below. Since it never fires here, deleting the timer keeps its
        // handler from catching a question in a later case.
        QPointer<QTimer> watch = whenModal("question", [&](QWidget& box) {
            asked = true;
            box.close();
        });
        clear.click();
        QVERIFY(!asked);
        delete watch;
    }

private:
    // Built in initTestCase and released in cleanupTestCase, after every fixture has already been
    // reset in cleanup.
    std::unique_ptr<market::Market> market_;
    std::unique_ptr<WindowFixture> f_;
};

CASKWELL_TEST_CLASS(JobProgressTest)

} // namespace caskwell::testing

#include "job_progress_x11_test.moc"
