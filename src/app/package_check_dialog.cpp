/*
 * Lets the user pick a package CSV, checks it and lists its problems in a dialog that offers a
 * mend button when any problem is mendable. runPackageCheckCommand loops: check, show the dialog,
 * and on mendChosen mend the file and check it again. Each later dialog shows how many mends were
 * made above the fresh results. The loop ends when the dialog is closed, the file cannot be read
 * or the mend reports an error.
 */
#include "app/package_check_dialog.h"
#include "app/qt_text.h"

#include "app/message_boxes.h"
#include "check/mend_rules.h"
#include "check/package_check.h"
#include "check/package_mend.h"
#include "check/problem_report.h"
#include "job/default_package_path.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace caskwell {

PackageCheckDialog::PackageCheckDialog(const QString& packagePath, const PackageCheck& check,
                                       std::optional<int> mended, QWidget* parent)
    : QDialog(parent) {
    setObjectName("packageCheckDialog");
    setWindowTitle(QString::fromUtf8("检查数据包"));
    resize(640, 400);
    auto* layout = new QVBoxLayout(this);
    // The second count comes from flaggedRows(), while the table below has one line per problem.
    auto* summary = new QLabel(
        packagePath + "\n" +
            (check.problems.empty()
                 ? QString::fromUtf8("共 %1 个宝贝，没有发现问题。").arg(check.titles.size())
                 : QString::fromUtf8("共 %1 个宝贝，%2 个可能被拒绝：")
                       .arg(check.titles.size())
                       .arg(check.flaggedRows())),
        this);
    // `mended` is set only after a mend in runPackageCheckCommand, so the first dialog has no mend
    // line.
    if (mended)
        summary->setText(summary->text() + "\n" + qText(mendSummary(*mended, check.flaggedRows())));
    summary->setObjectName("checkSummary");
    summary->setWordWrap(true);
    layout->addWidget(summary);

    auto* table = new QTableWidget(static_cast<int>(check.problems.size()), 3, this);
    table->setObjectName("problemTable");
    table->setHorizontalHeaderLabels(
        {QString::fromUtf8("行"), QString::fromUtf8("标题"), QString::fromUtf8("问题")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < table->rowCount(); ++i) {
        const PackageProblem& problem = check.problems[static_cast<std::size_t>(i)];
        // Problem rows are 1-based: row 3 reads titles[2]; row 0 wraps to a huge index, fails the
        // bound check and leaves the title empty.
        const auto titleIndex = static_cast<std::size_t>(problem.row - 1);
        const QString title =
            titleIndex < check.titles.size() ? qText(check.titles[titleIndex]) : QString();
        auto* problemItem = new QTableWidgetItem(qText(problem.detail));
        // The cell shows the problem's detail; the tooltip names its code.
        problemItem->setToolTip(qText(problemCodeName(problem.code)));
        table->setItem(i, 0, new QTableWidgetItem(QString::number(problem.row)));
        table->setItem(i, 1, new QTableWidgetItem(title));
        table->setItem(i, 2, problemItem);
    }
    table->resizeColumnToContents(0);
    table->setColumnWidth(1, 220);
    layout->addWidget(table, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Without a mendable problem the dialog has only the close button.
    if (std::ranges::any_of(check.problems,
                            [](const PackageProblem& p) { return isMendable(p.code); })) {
        auto* mend = new QPushButton(QString::fromUtf8("修正"), this);
        mend->setObjectName("mendPackage");
        mend->setToolTip(QString::fromUtf8("修正标题长度、数量、价格、重复的 SKU 和多余的主图，"
                                           "原文件另存为 .bak"));
        // done(mendChosen) ends exec with the code runPackageCheckCommand tests for.
        connect(mend, &QPushButton::clicked, this, [this] { done(mendChosen); });
        buttons->addWidget(mend);
    }
    auto* close = new QPushButton(QString::fromUtf8("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void runPackageCheckCommand(QWidget* parent) {
    const QString chosen =
        QFileDialog::getOpenFileName(parent, QString::fromUtf8("检查数据包"), QString(),
                                     QString::fromUtf8("数据包 (*.csv);;所有文件 (*)"), nullptr,
                                     QFileDialog::DontUseNativeDialog);
    // An empty name means the file dialog was cancelled.
    if (chosen.isEmpty())
        return;
    const std::string path = chosen.toStdString();
    std::optional<int> mended;
    for (;;) {
        // The image folder is derived from the path on each pass, so the check after a mend uses
        // the same folder as the mend did.
        const PackageCheckResult result = checkPackageFile(path, imageFolderFor(path));
        if (!result.readable) {
            showMessageBox(parent, qText(result.error) + "：\n" + chosen,
                           QString::fromUtf8("提示"));
            return;
        }
        PackageCheckDialog dialog(chosen, result.check, mended, parent);
        // Close, Escape or any result other than mendChosen ends the command.
        if (dialog.exec() != PackageCheckDialog::mendChosen)
            return;
        const PackageMendResult mend = mendPackageFile(path, imageFolderFor(path));
        if (!mend.error.empty()) {
            showMessageBox(parent, qText(mend.error) + "：\n" + chosen, QString::fromUtf8("提示"));
            return;
        }
        // The mend count is carried into the next dialog, which shows the re-checked file and so
        // lists only the problems still left.
        mended = static_cast<int>(mend.mends.size());
    }
}

} // namespace caskwell
