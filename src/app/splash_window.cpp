#include "app/splash_window.h"

#include "app/app_texts.h"
#include "app/tool_icons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace caskwell {

namespace {

constexpr int pictureHeight = 280;

} // namespace

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("splash");
    setFixedSize(460, 334);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    progress_->setGeometry((width() - 427) / 2, pictureHeight + (height() - pictureHeight - 24) / 2,
                           427, 24);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashWindow::setProgress(int percent) {
    progress_->setValue(percent);
    // Start-up runs on the GUI thread between the steps; show each step as it is reached.
    QApplication::processEvents();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, pictureHeight);
    background.setColorAt(0, QColor(0x2b, 0x8f, 0xa3));
    background.setColorAt(1, QColor(0x15, 0x5a, 0x69));
    painter.fillRect(QRect(0, 0, width(), pictureHeight), background);
    painter.fillRect(QRect(0, pictureHeight, width(), height() - pictureHeight), Qt::white);

    programIcon().paint(&painter, QRect(40, 90, 96, 96));
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(160, 90, 280, 50), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(apptext::windowTitle));
    font.setPixelSize(16);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(160, 140, 280, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("1688宝贝一键生成数据包"));
}

} // namespace caskwell
