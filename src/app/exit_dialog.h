#pragma once
// "退出程序？": the only way the program ends.

#include <QDialog>

namespace caskwell {

class ExitDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExitDialog(QWidget* parent = nullptr);
};

} // namespace caskwell
