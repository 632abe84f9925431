/*
 * Lays out the completion window once, in its constructor: a heading, lines for the total,
 * succeeded and failed counts, up to reasonsShown failure reasons, a count of the rest, and lines
 * for unstarted items and an unwritten package when they apply. Its fixed size grows with the
 * lines it shows. The window is then moved near the bottom right of the primary screen through
 * placeOnScreen.
 */
#include "app/completion_window.h"

#include "app/app_texts.h"
#include "app/qt_text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace caskwell {

CompletionWindow::CompletionWindow(const JobCounts& counts, int notStarted,
                                   const std::vector<ItemOutcome>& failed, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName("completionWindow");
    // Closing the window also deletes it, so the caller need not keep a pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(apptext::completionTitle));
    // With five failures, three reasons are shown and `more` is true.
    const std::size_t reasons = std::min(failed.size(), reasonsShown);
    const bool more = failed.size() > reasons;
    // The reasons name addresses: the window is wider where it shows them.
    const int width = reasons > 0 ? 360 : 212;
    // Each reason line and the "more" line add 20 pixels. With two unstarted items and five
    // failures: 168 + 20 × (3 + 1) = 248 high and 360 wide; with neither, 148 high and 212 wide.
    setFixedSize(width,
                 (notStarted > 0 ? 168 : 148) + 20 * static_cast<int>(reasons + (more ? 1 : 0)));

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromUtf8(apptext::completionHeading), this);
    layout->addWidget(heading);
    const auto addLine = [&](const char* caption, int count, const char* name) {
        auto* line = new QLabel(QString::fromUtf8(caption) + QString::number(count), this);
        line->setObjectName(name);
        layout->addWidget(line);
    };
    addLine(apptext::completionTotal, counts.total, "totalLine");
    addLine(apptext::completionSucceeded, counts.succeeded, "succeededLine");
    addLine(apptext::completionFailed, counts.failed, "failedLine");
    for (std::size_t i = 0; i < reasons; ++i) {
        const QString reason = qText(failed[i].reason);
        auto* line = new QLabel(this);
        line->setObjectName("failureReason");
        // The reason is shortened in the middle to the window width less 24 pixels. The tooltip
        // keeps the full text.
        line->setText(fontMetrics().elidedText("  " + reason, Qt::ElideMiddle, width - 24));
        line->setToolTip(reason);
        layout->addWidget(line);
    }
    if (more) {
        auto* line = new QLabel(
            QString::fromUtf8(apptext::completionMoreFailed).arg(failed.size() - reasons), this);
        line->setObjectName("moreFailedLine");
        layout->addWidget(line);
    }
    if (notStarted > 0)
        addLine(apptext::completionNotStarted, notStarted, "notStartedLine");
    if (!counts.packageWritten) {
        auto* notWritten = new QLabel(QString::fromUtf8(apptext::completionNotWritten), this);
        notWritten->setObjectName("notWrittenLine");
        layout->addWidget(notWritten);
    }

    // Without a primary screen, the window stays where the toolkit puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(placeOnScreen(screen->availableGeometry(), size()));
}

// For an available area at (0, 0) of 1920×1040 and a 212×148 window: x = 1920 − 212 − 10 = 1698
// and y = 1040 − 148 − 30 = 862.
QPoint CompletionWindow::placeOnScreen(const QRect& available, const QSize& window) {
    return {available.x() + available.width() - window.width() - 10,
            available.y() + available.height() - window.height() - 30};
}

} // namespace caskwell
