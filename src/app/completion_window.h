#pragma once
// "复制完成！": the counts of a finished copy job, in a small window at the bottom right of the
// screen that stays until the user closes it.

#include "job/job_host.h"

#include <QWidget>

namespace caskwell {

class CompletionWindow : public QWidget {
    Q_OBJECT
public:
    // `notStarted`: items of the job never finished (a stop came first), shown on a line of
    // their own when there are any.
    CompletionWindow(const JobCounts& counts, int notStarted, QWidget* parent = nullptr);

    // Bottom right of the screen's available area (a task bar does not cover it): 10 pixels
    // from its right and 30 from its bottom.
    static QPoint placeOnScreen(const QRect& available, const QSize& window);
};

} // namespace caskwell
