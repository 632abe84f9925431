// The window's side of the package check and of resuming: the question at "生成数据包" when the
// package has an unfinished journal, and the table of the "检查数据包" command.
#include "app/package_check_dialog.h"
#include "app/package_check_note.h"
#include "job/job_journal.h"
#include "text/gbk_codec.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace caskwell::testing {

namespace {

// Appends "row:<id>" for every item it is asked to copy, and remembers the ids.
class RowEngine : public ItemEngine {
public:
    // copied_ and mutex_ are references into the test object, so it must outlive every engine the
    // fixture makes. The mutex guards copied_ because copyItem may run off the test's thread.
    explicit RowEngine(std::vector<std::string>& copied, std::mutex& mutex)
        : copied_(copied), mutex_(mutex) {}
    void copyItem(JobServices& job, const ItemTask& task) override {
        {
            std::lock_guard lock(mutex_);
            copied_.push_back(task.offerId);
        }
        // Each copied item adds one package row "row:<offerId>\r\n", which the resume test reads
        // back from the package's tail.
        job.appendRow(task, "row:" + task.offerId + "\r\n");
    }

private:
    std::vector<std::string>& copied_;
    std::mutex& mutex_;
};

// The offer id is "60000000000" plus the index, so entry(2) has offer id "600000000002", the value
// the expected package tail spells out.
ItemEntry entry(int i) {
    return {"宝贝" + std::to_string(i), "", "", "60000000000" + std::to_string(i)};
}

} // namespace

class PackageCheckWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ServiceHosts hosts;
        hosts.makerServiceHost.clear(); // no web pages in the start and help tabs
        // The run options are ignored; every engine the fixture asks for is a RowEngine sharing
        // this test's list and mutex.
        f_ = std::make_unique<WindowFixture>(hosts, [this](const RunOptions&) -> WorkerEngineMaker {
            return [this] { return std::make_unique<RowEngine>(copied_, mutex_); };
        });
        f_->prepareJob({entry(1), entry(2), entry(3)});
        std::filesystem::create_directories(f_->path("out"));
        f_->typeSavePath(package());
        // The test object lives across data rows, so the list is emptied here to count each row's
        // copies from zero.
        copied_.clear();
    }
    void cleanup() { f_.reset(); }

    void unfinishedJournalAsksAndResumes_data() {
        QTest::addColumn<bool>("resume");
        QTest::newRow("是") << true;
        QTest::newRow("否") << false;
    }
    void unfinishedJournalAsksAndResumes() {
        QFETCH(bool, resume);
        // The journal holds a header and one finished record for entry(2), so the question reports
        // 1 item done.
        std::ofstream(journalPathFor(package()), std::ios::binary)
            << journalHeaderBytes({OutputMode::Taobao})
            << journalRecordBytes({2, entry(2), "row:" + entry(2).offerId + "\r\n"});
        QString question;
        // Both watches are armed before generate is clicked: the resume question comes first, and
        // the wizard is then confirmed.
        whenModal("resumeQuestion", [&](QWidget& box) {
            question = box.findChild<QLabel*>("qt_msgbox_label")->text();
            clickButton(box, resume ? u("是") : u("否"));
        });
        whenModal("wizard", [](QWidget& wizard) { clickButton(wizard, u("确认")); });
        f_->find<QPushButton>("generate").click();
        // The job is taken as finished once the session's list is empty.
        QVERIFY(waitFor([this] { return f_->session->list.size() == 0; }));
        QCOMPARE(question, u("上次生成的数据包未完成（已完成 1 个宝贝），是否继续？"));

        std::lock_guard lock(mutex_);
        // With "是" the journaled item is not copied again, so 2 copies are made instead of 3.
        QCOMPARE(copied_.size(), resume ? std::size_t{2} : std::size_t{3});
        std::ifstream in(package(), std::ios::binary);
        // The package is written in GBK and is decoded before it is compared.
        const std::string text = fromGbk(std::string{std::istreambuf_iterator<char>(in), {}});
        if (resume)
            QVERIFY(text.ends_with("row:600000000001\r\nrow:600000000002\r\nrow:600000000003\r\n"));
        // The journal is gone after the run whichever answer was given.
        QVERIFY(!std::filesystem::exists(journalPathFor(package())));
    }

    void checkTableShowsRowTitleAndProblem() {
        PackageCheck check;
        check.titles = {"连衣裙", "马克杯"};
        // Both problems are on row 2, and titles are indexed from row 1, so row 2 shows "马克杯". Two
        // problems on one item count as one item in the summary.
        check.problems = {{2, ProblemCode::NoCategory, "没有类目"},
                          {2, ProblemCode::BadPrice, "价格须大于 0：0"}};
        PackageCheckDialog dialog(u("/tmp/goods.csv"), check);
        auto* table = dialog.findChild<QTableWidget*>("problemTable");
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), u("2"));
        QCOMPARE(table->item(0, 1)->text(), u("马克杯"));
        QCOMPARE(table->item(1, 2)->text(), u("价格须大于 0：0"));
        // The tooltip carries the problem code's text form, here "bad-price" for BadPrice.
        QCOMPARE(table->item(1, 2)->toolTip(), u("bad-price"));
        QVERIFY(dialog.findChild<QLabel*>("checkSummary")->text().contains(u("1 个可能被拒绝")));
    }

    void mendIsOfferedOnlyWhereARuleMends() {
        PackageCheck check;
        check.titles = {"连衣裙"};
        check.problems = {{1, ProblemCode::NoCategory, "没有类目"}};
        // A NoCategory problem alone offers no mend button; adding a StockMismatch problem does,
        // and the third argument, 2, is the count the summary reports.
        QVERIFY(
            !PackageCheckDialog(u("/tmp/goods.csv"), check).findChild<QPushButton*>("mendPackage"));
        check.problems.push_back({1, ProblemCode::StockMismatch, "数量 9 不等于 SKU 数量之和 8"});
        PackageCheckDialog dialog(u("/tmp/goods.csv"), check, 2);
        QVERIFY(dialog.findChild<QPushButton*>("mendPackage"));
        QVERIFY(dialog.findChild<QLabel*>("checkSummary")
                    ->text()
                    .contains(u("已修正 2 处，可能被拒绝 1 个")));
    }

    void completionNoteGivesBothNumbersAfterAMend() {
        QWidget window;
        window.setLayout(new QVBoxLayout);
        // Given 1 and 3, the note line reads "已修正 3 处，可能被拒绝 1 个". Given only 0, no line is added
        // at all.
        addPackageCheckNote(window, 1, 3);
        QCOMPARE(window.findChild<QLabel*>("packageCheckLine")->text(),
                 u("已修正 3 处，可能被拒绝 1 个"));
        QWidget plain;
        plain.setLayout(new QVBoxLayout);
        addPackageCheckNote(plain, 0);
        QVERIFY(!plain.findChild<QLabel*>("packageCheckLine"));
    }

private:
    // The package goes in the "out" folder, which init creates.
    std::string package() const { return f_->path("out/goods.csv"); }

    std::unique_ptr<WindowFixture> f_;
    std::vector<std::string> copied_;
    std::mutex mutex_;
};

CASKWELL_TEST_CLASS(PackageCheckWindowTest)

} // namespace caskwell::testing

#include "package_check_window_test.moc"
