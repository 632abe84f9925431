#pragma once
// "复制完成！": the counts of a finished copy job, in a small window at the bottom right of the
// screen that stays until the user closes it.

#include "job/job_host.h"

#include <QWidget>

namespace caskwell {

class CompletionWindow : public QWidget {
    Q_OBJECT
public:
    explicit CompletionWindow(const JobCounts& counts, QWidget* parent = nullptr);

    // left = screen width - window width - 10, top = screen height - window height - 30.
    static QPoint placeOnScreen(const QSize& screen, const QSize& window);
};

} // namespace caskwell
