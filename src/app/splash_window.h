#pragma once
// The window shown while the program starts: a picture with a progress bar below it.

#include <QWidget>

class QProgressBar;

namespace caskwell {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    void setProgress(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QProgressBar* progress_;
};

} // namespace caskwell
