#pragma once
// The completion window's note about the package check of the run.

class QWidget;

namespace caskwell {

// Adds the line "可能被拒绝： N" under the counts of the completion window when the check of the
// written package found items the listing program may reject. The window keeps its size and place.
void addPackageCheckNote(QWidget& completionWindow, int flaggedItems);

} // namespace caskwell
