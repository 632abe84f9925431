#pragma once
// The completion window's note about the package check of the run.

#include <optional>

class QWidget;

namespace caskwell {

// Adds the line "可能被拒绝： N" under the counts of the completion window when the check of the
// written package found items the listing program may reject; after a run that mended, the line
// gives both numbers: "已修正 N 处，可能被拒绝 M 个". The window keeps its size and place.
void addPackageCheckNote(QWidget& completionWindow, int flaggedItems,
                         std::optional<int> mended = std::nullopt);

} // namespace caskwell
