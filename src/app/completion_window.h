#pragma once
// "复制完成！": the counts of a finished copy job, in a small window at the bottom right of the
// screen that stays until the user closes it.

#include "job/job_host.h"

#include <QWidget>

#include <vector>

namespace caskwell {

class CompletionWindow : public QWidget {
    Q_OBJECT
public:
    // `notStarted`: items of the job never finished (a stop came first), shown on a line of
    // their own when there are any. `failed`: the failed items in list order; the first few
    // reasons are shown in the owner's words with their detail, as the log gives them.
    CompletionWindow(const JobCounts& counts, int notStarted,
                     const std::vector<ItemOutcome>& failed, QWidget* parent = nullptr);

    // How many failed items' reasons the window shows; the rest are in "失败宝贝".
    static constexpr std::size_t reasonsShown = 3;

    // Bottom right of the screen's available area (a task bar does not cover it): 10 pixels
    // from its right and 30 from its bottom.
    static QPoint placeOnScreen(const QRect& available, const QSize& window);
};

} // namespace caskwell
