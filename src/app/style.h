#pragma once
// The program's look: Fusion with the program's colours.

class QApplication;

namespace caskwell {

void applyProgramStyle(QApplication& application);

} // namespace caskwell
