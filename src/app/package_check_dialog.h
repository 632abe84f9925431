#pragma once
// "检查数据包" of the list menu: the user picks a package of either kind, and a window lists
// the rows the listing program would likely reject, by row, title and problem. When a problem
// has a certain remedy the window offers "修正", which mends the package in place.

#include "check/package_problem.h"

#include <QDialog>

#include <optional>

class QWidget;

namespace caskwell {

class PackageCheckDialog : public QDialog {
    Q_OBJECT
public:
    // The result of exec() when "修正" was clicked.
    static constexpr int mendChosen = 2;

    // `mended`: the places a mend just changed, shown with what the check still finds.
    PackageCheckDialog(const QString& packagePath, const PackageCheck& check,
                       std::optional<int> mended = std::nullopt, QWidget* parent = nullptr);
};

// Asks for a package file, checks it and shows the result; a file that is not a package gets a
// message instead.
void runPackageCheckCommand(QWidget* parent);

} // namespace caskwell
