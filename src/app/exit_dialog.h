#pragma once
// "退出程序？": the only way the program ends.

#include <QDialog>

namespace caskwell {

class ExitDialog : public QDialog {
    Q_OBJECT
public:
    // `jobNote`, when not empty, says above the question that a job is running and what
    // becomes of it.
    explicit ExitDialog(const QString& jobNote = {}, QWidget* parent = nullptr);
};

} // namespace caskwell
