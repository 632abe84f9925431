// The owner's work outlives the program: the work list comes back at the next start, and an
// unfinished job found in the package folder is offered to go on.
#include "app/operation_log.h"
#include "app/work_list_store.h"
#include "job/job_journal.h"
#include "job/list_file.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace caskwell::testing {

namespace {

const std::vector<ItemEntry> rows{
    {"连衣裙一", "12.5", "https://detail.1688.com/offer/600000000001.html", "600000000001"},
    {"连衣裙二", "", "https://detail.1688.com/offer/600000000002.html", "600000000002"},
    {"马克杯", "3", "https://detail.1688.com/offer/600000000008.html", "600000000008"},
};

std::vector<ItemEntry> keptRows(const WindowFixture& f) {
    const Result<ListFileImport> read = importListFile(workListFile(f.session->home).string());
    return read ? read->entries : std::vector<ItemEntry>{};
}

QString logText(WindowFixture& f) {
    return f.find<OperationLog>("operationLog").toPlainText();
}

} // namespace

class KeptWorkWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { f_ = std::make_unique<WindowFixture>(); }
    void cleanup() {
        f_.reset();
        qunsetenv("XDG_CONFIG_HOME");
    }

    void theListComesBackAtTheNextStart() {
        for (const ItemEntry& entry : rows)
            f_->session->list.append(entry);
        // Kept after the change, before any exit: a crash loses nothing either.
        QVERIFY(waitFor([this] { return keptRows(*f_) == rows; }));
        f_->session->list.setSelected(1, true);
        f_->find<QPushButton>("deleteRows").click();
        const std::vector<ItemEntry> left{rows[0], rows[2]};
        QVERIFY(waitFor([&] { return keptRows(*f_) == left; }));

        f_->restart();
        QCOMPARE(f_->session->list.entries(), left);
        QCOMPARE(f_->find<QLabel>("itemCount").text(), u("2"));
        QVERIFY(logText(*f_).contains(u("  已恢复上次的宝贝列表：2 个宝贝")));

        // An emptied list stays empty, and nothing is said about it at the next start.
        f_->session->list.clear();
        QVERIFY(waitFor([this] { return keptRows(*f_).empty(); }));
        f_->restart();
        QCOMPARE(f_->session->list.size(), std::size_t{0});
        QVERIFY(!logText(*f_).contains(u("已恢复")));
    }

    void anUnreadableKeptListIsSaid() {
        f_->window.reset();
        std::ofstream(workListFile(f_->session->home), std::ios::binary)
            << std::string("\xff\xfe\x00\x01", 4);
        f_->restart();
        QCOMPARE(f_->session->list.size(), std::size_t{0});
        QVERIFY(logText(*f_).contains(u("  上次的宝贝列表无法恢复：")));
    }

    // The package folder holds the journal of a job that never ended; the program was started
    // again without "更改", so its package name would be new.
    void anUnfinishedJobIsOfferedAndGoesOn() {
        QTemporaryDir config;
        const std::filesystem::path desktop = config.filePath("Desktop").toStdString();
        std::ofstream(config.filePath("user-dirs.dirs").toStdString())
            << "XDG_DESKTOP_DIR=\"" << desktop.string() << "\"\n";
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const std::filesystem::path folder = desktop / "Tamberly生成数据包";
        std::filesystem::create_directories(folder);
        const std::string package = (folder / "aliT-31000.csv").string();
        {
            JobJournal journal(journalPathFor(package), {OutputMode::Taobao}, std::nullopt);
            QVERIFY(journal.record(2, rows[1], "row2\r\n"));
            QVERIFY(journal.record(1, rows[0], "row1\r\n"));
        }
        f_->find<QCheckBox>("loginPromptShown").setChecked(true);

        QString question;
        whenModal("resumeQuestion", [&](QWidget& box) {
            question = box.findChild<QLabel*>("qt_msgbox_label")->text();
            clickButton(box, u("是"));
        });
        f_->window->offerUnfinishedJob();
        QCOMPARE(question,
                 u("发现未完成的数据包：aliT-31000.csv（已完成 2 个宝贝），是否继续生成？"));
        QCOMPARE(f_->find<QLineEdit>("savePath").text(), QString::fromStdString(package));
        // The list was empty: it takes the rows the journal names, in list order.
        QCOMPARE(f_->session->list.entries(), (std::vector<ItemEntry>{rows[0], rows[1]}));
        QVERIFY(
            logText(*f_).contains(u("  将继续未完成的数据包：") + QString::fromStdString(package)));

        // "生成数据包" goes on with it without asking again: the rows come from the journal.
        QPointer<QTimer> askedAgain =
            whenModal("resumeQuestion", [](QWidget& box) { clickButton(box, u("否")); });
        whenModal("wizard", [](QWidget& wizard) { clickButton(wizard, u("确认")); });
        f_->find<QPushButton>("generate").click();
        QVERIFY(waitFor([] { return completionWindow() != nullptr; }));
        QVERIFY(askedAgain);
        delete askedAgain;
        QVERIFY(std::filesystem::exists(package));
        QVERIFY(!std::filesystem::exists(journalPathFor(package)));
        QCOMPARE(completionWindow()->findChild<QLabel*>("succeededLine")->text(),
                 u("成功下载： 2"));
        completionWindow()->close();

        // Offered once: a later look finds nothing more.
        QPointer<QTimer> offeredAgain =
            whenModal("resumeQuestion", [](QWidget& box) { clickButton(box, u("否")); });
        f_->window->offerUnfinishedJob();
        QTest::qWait(100);
        QVERIFY(offeredAgain);
        delete offeredAgain;
    }

private:
    std::unique_ptr<WindowFixture> f_;
};

CASKWELL_TEST_CLASS(KeptWorkWindowTest)

} // namespace caskwell::testing

#include "kept_work_window_test.moc"
