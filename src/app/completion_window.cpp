#include "app/completion_window.h"

#include "app/app_texts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace caskwell {

CompletionWindow::CompletionWindow(const JobCounts& counts, int notStarted, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName("completionWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(apptext::completionTitle));
    setFixedSize(212, notStarted > 0 ? 168 : 148);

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
    if (notStarted > 0)
        addLine(apptext::completionNotStarted, notStarted, "notStartedLine");
    if (!counts.packageWritten) {
        auto* notWritten = new QLabel(QString::fromUtf8(apptext::completionNotWritten), this);
        notWritten->setObjectName("notWrittenLine");
        layout->addWidget(notWritten);
    }

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(placeOnScreen(screen->availableGeometry(), size()));
}

QPoint CompletionWindow::placeOnScreen(const QRect& available, const QSize& window) {
    return {available.x() + available.width() - window.width() - 10,
            available.y() + available.height() - window.height() - 30};
}

} // namespace caskwell
