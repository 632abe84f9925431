#pragma once
// "检查数据包" of the list menu: the user picks a package of either kind, and a window lists
// the rows the listing program would likely reject, by row, title and problem.

#include "check/package_problem.h"

#include <QDialog>

class QWidget;

namespace caskwell {

class PackageCheckDialog : public QDialog {
    Q_OBJECT
public:
    PackageCheckDialog(const QString& packagePath, const PackageCheck& check,
                       QWidget* parent = nullptr);
};

// Asks for a package file, checks it and shows the result; a file that is not a package gets a
// message instead.
void runPackageCheckCommand(QWidget* parent);

} // namespace caskwell
