// The main window running real copy jobs against the sample marketplace: the controls while a
// job runs and after, pause and continue, stop with each answer, the count label, the log lines
// in order, the removal of the done rows and the completion window.
#include "app/completion_window.h"
#include "app/failed_items_dialog.h"
#include "app/item_list_view.h"
#include "app/operation_log.h"
#include "market/market.h"
#include "market/sample_services.h"
#include "package/package_writer.h"
#include "web/tls_trust.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace caskwell::testing {

namespace {

// Sample items with titles, one the marketplace does not know (no title: a failure) and one
// without an id (removed at the start).
const std::vector<ItemEntry> jobRows{
    {"连衣裙一", "", "", "600000000001"},
    {"连衣裙二", "", "", "600000000002"},
    {"无ID", "", "", ""},
    {"连衣裙四", "", "", "600000000004"},
    {"不存在", "", "", "600000000999"},
    {"马克杯", "", "", "600000000008"},
    {"草帽", "", "", "600000000009"},
};
constexpr int jobItems = 6;
constexpr int jobSuccesses = 5;

QStringList logLines(WindowFixture& f) {
    return f.find<OperationLog>("operationLog").toPlainText().split('\n', Qt::SkipEmptyParts);
}

// The index of the first line containing `text`, -1 when none.
qsizetype lineWith(const QStringList& lines, const QString& text) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

} // namespace

class CopyJobWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        market::MarketOptions options;
        // Slow enough that a test can pause a job before it ends.
        options.behaviour.latency = std::chrono::milliseconds(40);
        market_ = std::make_unique<market::Market>(options);
    }
    void cleanupTestCase() {
        setExtraCaFile({});
        market_.reset();
    }

    void init() {
        f_ = std::make_unique<WindowFixture>(WindowFixture::marketHosts(*market_));
        f_->prepareJob(jobRows);
        f_->typeSavePath(package());
    }
    void cleanup() { f_.reset(); }

    void emptyListIsRefused() {
        f_->session->list.clear();
        QString seen;
        whenModal("messageBox", [&](QWidget& box) {
            seen = box.windowTitle() + "|" + box.findChild<QLabel*>("qt_msgbox_label")->text();
            clickButton(box, u("确定"));
        });
        f_->find<QPushButton>("generate").click();
        QCOMPARE(seen,
                 u("提示|请先粘贴待采集的宝贝链接在地址栏，并点添加到列表后，再点生成数据包！"));
        QVERIFY(f_->find<QPushButton>("generate").isEnabled());
    }

    void cancelledWizardStartsNothing() {
        whenModal("wizard", [](QWidget& wizard) { clickButton(wizard, u("取消")); });
        f_->find<QPushButton>("generate").click();
        QTest::qWait(100);
        // What the start did before the wizard stays: the empty-id row is gone and logged.
        QCOMPARE(f_->session->list.size(), std::size_t{jobItems});
        QCOMPARE(f_->find<QLabel>("itemCount").text(), QString::number(jobItems));
        QVERIFY(logLines(*f_).last().endsWith(u("  去除空ID宝贝【实际宝贝数量为6  个宝贝】")));
        QVERIFY(f_->find<QPushButton>("generate").isEnabled());
        QVERIFY(!f_->find<QPushButton>("stop").isEnabled());
    }

    // "生成阿里巴巴商机助理数据包" ticked without "保存配置": what the tab shows decides the
    // package, so no wizard comes and the rows are a Business Assistant package's.
    void tickedOutputTypeDecidesThePackage() {
        f_->find<QRadioButton>("bizOutput").setChecked(true);
        std::filesystem::create_directories(f_->path("out"));
        QPointer<QTimer> wizardWatch =
            whenModal("wizard", [](QWidget& wizard) { clickButton(wizard, u("取消")); });
        f_->find<QPushButton>("generate").click();
        QVERIFY(waitFor([] { return completionWindow() != nullptr; }, 60000));
        QVERIFY(wizardWatch);
        delete wizardWatch;
        std::ifstream in(package(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // The header of a Business Assistant package, without the two end bytes.
        const std::string empty = packageBytes(OutputMode::Biz, "");
        const std::string header = empty.substr(0, empty.size() - 2);
        QVERIFY(bytes.size() > empty.size());
        QVERIFY(bytes.starts_with(header));
    }

    void pausedRunHoldsThenFinishes() {
        startJob();
        auto& pause = f_->find<QPushButton>("pause");
        pause.click();
        QCOMPARE(pause.text(), u("继续"));
        QTest::qWait(100);
        checkControls(true);

        // Paused: the log stands still.
        const QStringList held = logLines(*f_);
        QTest::qWait(400);
        QCOMPARE(logLines(*f_), held);

        pause.click();
        QCOMPARE(pause.text(), u("暂停"));
        QVERIFY(waitFor([] { return completionWindow() != nullptr; }, 60000));
        QTest::qWait(50);
        checkControls(false);
        checkCounts(jobItems, jobSuccesses, jobItems - jobSuccesses);

        // The copied rows are gone; the item without a title stays for another run.
        const std::vector<ItemEntry> left = f_->session->list.entries();
        QCOMPARE(left.size(), std::size_t{1});
        QCOMPARE(left[0].offerId, std::string("600000000999"));
        QCOMPARE(f_->find<QLabel>("itemCount").text(), u("1"));
        QCOMPARE(f_->find<ItemListView>("itemList").model()->rowCount(), 1);
        QVERIFY(std::filesystem::exists(package()));
        // The chosen path stays for the next run.
        QCOMPARE(f_->find<QLineEdit>("savePath").text(), QString::fromStdString(package()));

        // Each item is started before it is done; the count line comes after every item, the
        // file lines after it.
        const QStringList lines = logLines(*f_);
        for (int i = 1; i <= jobItems; ++i) {
            const QString item = QString("%1/%2").arg(i).arg(jobItems);
            const qsizetype started = lineWith(lines, u("  开始下载 第：") + item + u(" 个宝贝:"));
            const qsizetype done = lineWith(lines, u(" 第：") + item + u(" 个宝贝 下载完成！"));
            QVERIFY2(started >= 0 && done > started, qPrintable(item));
        }
        const qsizetype counted = lineWith(lines, u("下载完成！成功： 5 失败：1 正在写文件..."));
        QVERIFY(counted > 0);
        for (int i = 1; i <= jobItems; ++i)
            QVERIFY(lineWith(lines, QString(" 第：%1/%2 个宝贝 下载完成！").arg(i).arg(jobItems)) <
                    counted);
        QCOMPARE(lineWith(lines, u(" 文件写成功！")), counted + 1);
        QCOMPARE(lines[counted + 2], lines[counted + 2].section(u("数据包存放位置"), 0, 0) +
                                         u("数据包存放位置") + QString::fromStdString(package()));
    }

    // Leaving during a job says that a job runs and what becomes of it.
    void exitDuringAJobSaysWhatBecomesOfIt() {
        startJob();
        QString text;
        whenModal("exitDialog", [&](QWidget& dialog) {
            text = dialog.findChild<QLabel*>("exitText")->text();
            clickButton(dialog, u("取 消"));
        });
        f_->window->askExit();
        QVERIFY2(text.startsWith(u("正在生成数据包（已完成 ")), qPrintable(text));
        QVERIFY(text.contains(u("退出将中止本次任务，不写入数据包")));
        QVERIFY(text.endsWith(u("你是否确定退出程序！")));
        QVERIFY(waitFor([] { return completionWindow() != nullptr; }, 60000));
    }

    void failedWriteKeepsEveryRow() {
        // A folder stands where the package file should be.
        std::filesystem::create_directories(package());
        QString message;
        whenModal("messageBox", [&](QWidget& box) {
            message = box.findChild<QLabel*>("qt_msgbox_label")->text();
            clickButton(box, u("确定"));
        });
        startJob();
        QVERIFY(waitFor([] { return completionWindow() != nullptr; }, 60000));
        QVERIFY(message.contains(u("数据包写入失败")));
        // No item is in a package: nothing counts as copied and every row stays.
        checkCounts(jobItems, 0, jobItems);
        QVERIFY(completionWindow()->findChild<QLabel*>("notWrittenLine"));
        QCOMPARE(f_->session->list.size(), std::size_t{jobItems});
        QCOMPARE(f_->find<QLabel>("itemCount").text(), QString::number(jobItems));
        QVERIFY(lineWith(logLines(*f_), u(" 文件写失败！")) >= 0);
    }

    void preselectedFailingRowStays() {
        // A single click selected the row of the item the marketplace does not know.
        f_->session->list.setSelected(4, true);
        startJob();
        QVERIFY(waitFor([] { return completionWindow() != nullptr; }, 60000));
        checkCounts(jobItems, jobSuccesses, jobItems - jobSuccesses);
        const std::vector<ItemEntry> left = f_->session->list.entries();
        QCOMPARE(left.size(), std::size_t{1});
        QCOMPARE(left[0].offerId, std::string("600000000999"));
    }

    void stopAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("yes writes what is done") << u("是");
        QTest::newRow("no writes nothing") << u("否");
        QTest::newRow("cancel goes on") << u("取消");
    }

    void stopAnswers() {
        QFETCH(QString, answer);
        startJob();
        auto& pause = f_->find<QPushButton>("pause");
        // Let a few items finish first.
        QVERIFY(waitFor(
            [&] { return std::ranges::count(f_->session->list.selection(), true) >= 2; }, 60000));
        pause.click();
        QTest::qWait(100);
        const std::size_t doneRows = std::ranges::count(f_->session->list.selection(), true);
        QVERIFY(f_->find<QLabel>("progressText").text().startsWith(u("已暂停")));
        QVERIFY(lineWith(logLines(*f_), u("  已暂停，点“继续”接着生成数据包")) >= 0);

        QString question;
        whenModal("stopQuestion", [&](QWidget& box) {
            question = box.windowTitle();
            clickButton(box, answer);
        });
        f_->find<QPushButton>("stop").click();
        QCOMPARE(question, u("是否将已完成的宝贝生成数据包！"));
        QTest::qWait(100);
        // Neither answer touches the pause caption.
        QCOMPARE(pause.text(), u("继续"));

        if (answer == u("取消")) {
            checkControls(true);
            pause.click();
            QVERIFY(waitFor([] { return completionWindow() != nullptr; }, 60000));
            checkCounts(jobItems, jobSuccesses, jobItems - jobSuccesses);
            return;
        }
        checkControls(false);
        const QStringList lines = logLines(*f_);
        QCOMPARE(lineWith(lines, u("正在写文件...")), -1);
        if (answer == u("否")) {
            QVERIFY(completionWindow() == nullptr);
            // Said, in the log and in the progress line.
            QVERIFY(lineWith(lines, u("  已停止，未写入数据包")) >= 0);
            QVERIFY(f_->find<QLabel>("progressText").text().startsWith(u("已停止，未写入数据包")));
            QVERIFY(!std::filesystem::exists(package()));
            // The done rows stay, still selected.
            QCOMPARE(f_->session->list.size(), std::size_t{jobItems});
            QCOMPARE(std::size_t(std::ranges::count(f_->session->list.selection(), true)),
                     doneRows);
            return;
        }
        QVERIFY(waitFor([] { return completionWindow() != nullptr; }));
        checkCounts(jobItems, int(doneRows), -1);
        QVERIFY(std::filesystem::exists(package()));
        QVERIFY(lineWith(lines, u(" 文件写成功！")) >= 0);
        QCOMPARE(f_->session->list.size(), std::size_t(jobItems) - doneRows);
        QCOMPARE(f_->find<QLabel>("itemCount").text(), QString::number(jobItems - doneRows));

        // At the next run the first press only turns the caption back; the run goes on.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "completionWindow")
                top->close();
        // The package of the first run is there: the next run is asked what becomes of it.
        bool askedAboutPackage = false;
        whenModal("existingPackageQuestion", [&](QWidget& box) {
            askedAboutPackage = true;
            clickButton(box, u("追加"));
        });
        startJob();
        QVERIFY(askedAboutPackage);
        pause.click();
        QCOMPARE(pause.text(), u("暂停"));
        QVERIFY(waitFor([] { return completionWindow() != nullptr; }, 60000));
    }

    // The first failed items' reasons in the owner's words, in list order; the rest counted.
    void completionWindowGivesTheFirstReasons() {
        std::vector<ItemOutcome> failed;
        for (int number : {5, 2, 9, 4, 7}) {
            ItemOutcome item;
            item.itemNumber = number;
            item.reason =
                "下载超时：http://detail.example/offer/" + std::to_string(number) + ".html";
            failed.push_back(item);
        }
        JobCounts counts{10, 5, 5};
        CompletionWindow window(counts, 0, failedInListOrder(failed));
        QStringList reasons;
        for (const QLabel* line : window.findChildren<QLabel*>("failureReason"))
            reasons << line->toolTip();
        QCOMPARE(reasons, (QStringList{u("下载超时：http://detail.example/offer/2.html"),
                                       u("下载超时：http://detail.example/offer/4.html"),
                                       u("下载超时：http://detail.example/offer/5.html")}));
        QCOMPARE(window.findChild<QLabel*>("moreFailedLine")->text(),
                 u("  另有 2 个，见“失败宝贝”"));

        // Without failures there is nothing of the kind.
        CompletionWindow clean(JobCounts{3, 3, 0}, 0, {});
        QVERIFY(clean.findChildren<QLabel*>("failureReason").isEmpty());
        QVERIFY(!clean.findChild<QLabel*>("moreFailedLine"));
        QCOMPARE(clean.width(), 212);
    }

private:
    std::string package() const { return f_->path("out/package.csv"); }

    void startJob() {
        std::filesystem::create_directories(f_->path("out"));
        whenModal("wizard", [](QWidget& wizard) { clickButton(wizard, u("确认")); });
        f_->find<QPushButton>("generate").click();
        QVERIFY(waitFor([this] { return f_->find<QPushButton>("pause").isEnabled(); }));
    }

    void checkControls(bool running) {
        for (const char* name :
             {"generate", "addToList", "importList", "changeSavePath", "deleteRows", "clearList"})
            QVERIFY2(f_->find<QPushButton>(name).isEnabled() == !running, name);
        QCOMPARE(f_->find<ItemListView>("itemList").isEnabled(), !running);
        QCOMPARE(f_->find<QPushButton>("pause").isEnabled(), running);
        QCOMPARE(f_->find<QPushButton>("stop").isEnabled(), running);
        QVERIFY(f_->find<QPushButton>("exportList").isEnabled());
    }

    // The completion window's counts, the same as the progress line's; `failed` -1 when any
    // number of the items not in the package may have failed (the rest were never finished).
    void checkCounts(int total, int succeeded, int failed) {
        QWidget* window = completionWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), u("复制完成！"));
        QCOMPARE(window->findChild<QLabel*>("totalLine")->text(),
                 u("下载总数： ") + QString::number(total));
        QCOMPARE(window->findChild<QLabel*>("succeededLine")->text(),
                 u("成功下载： ") + QString::number(succeeded));
        const QString failedLine = window->findChild<QLabel*>("failedLine")->text();
        QVERIFY(failedLine.startsWith(u("下载失败： ")));
        const int shownFailed = failedLine.section(' ', -1).toInt();
        if (failed >= 0)
            QCOMPARE(shownFailed, failed);
        const int notStarted = total - succeeded - shownFailed;
        auto* notStartedLine = window->findChild<QLabel*>("notStartedLine");
        QCOMPARE(notStartedLine != nullptr, notStarted > 0);
        if (notStartedLine)
            QCOMPARE(notStartedLine->text(), u("未开始： ") + QString::number(notStarted));
        const QString progress = f_->find<QLabel>("progressText").text();
        QVERIFY2(
            progress.contains(QString(u("成功：%1  失败：%2")).arg(succeeded).arg(shownFailed)),
            qPrintable(progress));
        QCOMPARE(progress.contains(u("未开始：%1").arg(notStarted)), notStarted > 0);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(window->pos(), QPoint(screen.x() + screen.width() - window->width() - 10,
                                       screen.y() + screen.height() - window->height() - 30));
    }

    std::unique_ptr<market::Market> market_;
    std::unique_ptr<WindowFixture> f_;
};

CASKWELL_TEST_CLASS(CopyJobWindowTest)

} // namespace caskwell::testing

#include "copy_job_window_test.moc"
