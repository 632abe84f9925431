/*
 * Paints the start-up window at a fixed 460 by 334 pixels: a gradient band pictureHeight pixels
 * tall with the program icon, the title and a subtitle, and a white strip below it that holds the
 * progress bar. setProgress moves the bar and lets pending events run, so each start-up step is
 * shown before the next one begins.
 */
#include "app/splash_window.h"

#include "app/app_texts.h"
#include "app/tool_icons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace caskwell {

namespace {

// The constructor's bar position and paintEvent's two fills both split the window at this height.
constexpr int pictureHeight = 280;

// `text` in `room`, at `pixelSize` or smaller where that would be cut off.
void drawFitted(QPainter& painter, const QRect& room, int pixelSize, bool bold,
                const QString& text) {
    QFont font = painter.font();
    font.setBold(bold);
    // Whatever font the system gives: smaller rather than cut off.
    font.setPixelSize(pixelSize);
    // Shrinks one pixel at a time until the text fits the room's width, but stops at 8 pixels even
    // if it still does not fit.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > room.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("splash");
    setFixedSize(460, 334);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    // Centres the 427-pixel bar in the white strip: x = (460 - 427) / 2 = 16 and y = 280 + (334 -
    // 280 - 24) / 2 = 295.
    progress_->setGeometry((width() - 427) / 2, pictureHeight + (height() - pictureHeight - 24) / 2,
                           427, 24);
    // Centres the window on the primary screen; with no screen it keeps its default position.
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
    painter.setPen(Qt::white);
    // Title and subtitle share the left edge at x 160, right of the icon, and stop 20 pixels short
    // of the right edge.
    drawFitted(painter, QRect(160, 90, width() - 180, 50), 34, true,
               QString::fromUtf8(apptext::windowTitle));
    drawFitted(painter, QRect(160, 140, width() - 180, 40), 16, false,
               QString::fromUtf8("1688宝贝一键生成数据包"));
}

} // namespace caskwell
