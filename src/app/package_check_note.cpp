/*
 * Adds a red, word-wrapped line under the completion window's contents with the count of items the
 * package check flagged, or the mend summary after a run that mended.
 */
#include "app/package_check_note.h"

#include "check/problem_report.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace caskwell {

void addPackageCheckNote(QWidget& completionWindow, int flaggedItems, std::optional<int> mended) {
    // Nothing is added when there is neither a flagged item nor a mend, or when the window has no
    // layout to hold the line.
    if ((flaggedItems <= 0 && !mended) || completionWindow.layout() == nullptr)
        return;
    auto* note = new QLabel(mended ? QString::fromStdString(mendSummary(*mended, flaggedItems))
                                   : QString::fromUtf8("可能被拒绝： %1").arg(flaggedItems),
                            &completionWindow);
    note->setWordWrap(true);
    note->setObjectName("packageCheckLine");
    note->setToolTip(
        QString::fromUtf8("数据包检查：%1 个宝贝可能被拒绝，详见操作日志").arg(flaggedItems));
    note->setStyleSheet("color: #c0392b;");
    completionWindow.layout()->addWidget(note);
}

} // namespace caskwell
