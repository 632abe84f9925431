/*
 * Paints the strip by hand. It draws a left-to-right gradient from the item's colour to white,
 * then a rule along the bottom edge, then the item's drawn picture, its bold tool-bar caption and
 * the prompt in regular type. Each setter stores its value and calls update(), so the next paint
 * uses it.
 */
#include "app/banner.h"

#include "app/app_texts.h"
#include "app/tool_icons.h"

#include <QLinearGradient>
#include <QPainter>

namespace caskwell {

namespace {

// One colour per item, so each page has a picture of its own.
QColor pictureColour(int item) {
    static const QColor colours[] = {QColor(0xe8, 0xf4, 0xf6), QColor(0xe9, 0xf5, 0xe9),
                                     QColor(0xf6, 0xf1, 0xe2), QColor(0xf7, 0xe9, 0xe6),
                                     QColor(0xec, 0xec, 0xf7), QColor(0xf2, 0xf2, 0xf2)};
    // Item 1 takes the first colour, and item 7 wraps back to it: (7 − 1) % 6 = 0.
    return colours[(item - 1) % 6];
}

} // namespace

Banner::Banner(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize Banner::sizeHint() const {
    // Only the height of 34 stays fixed; the expanding size policy lets the width follow the
    // window.
    return {703, 34};
}

void Banner::setPicture(int item) {
    picture_ = item;
    update();
}

void Banner::setPrompt(const QString& prompt) {
    prompt_ = prompt;
    update();
}

void Banner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, width(), 0);
    background.setColorAt(0, pictureColour(picture_));
    background.setColorAt(1, Qt::white);
    painter.fillRect(rect(), background);
    painter.setPen(QColor(0xc8, 0xd6, 0xd9));
    painter.drawLine(0, height() - 1, width(), height() - 1);

    // The 22-pixel picture is centred vertically: at a height of 34, its top is (34 − 22) / 2 = 6.
    const QRectF picture(10, (height() - 22) / 2.0, 22, 22);
    drawToolPicture(painter, picture_, picture, QColor(0x1f, 0x6f, 0x80));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(0x1f, 0x6f, 0x80));
    const QRect captionBox(40, 0, 70, height());
    // The caption is the item's tool-bar entry, so item n shows toolBarCaptions[n − 1]. Its
    // 70-pixel box starts to the right of the picture.
    painter.drawText(captionBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QString::fromUtf8(apptext::toolBarCaptions[picture_ - 1]));
    font.setBold(false);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(0x33, 0x33, 0x33));
    // The prompt starts at 115, just past the caption box that ends at 110, and takes the
    // remaining width less a margin.
    painter.drawText(QRect(115, 0, width() - 120, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     prompt_);
}

} // namespace caskwell
