/*
 * Paints a row of fixed-size picture buttons inside a margin and turns mouse events into hover,
 * press and choice states. Items are numbered from 1, and 0 in hovered_ and pressed_ means none.
 * itemAt returns 0 both for a gap and for a disabled item, so a disabled item can never become
 * hovered or pressed. A choice is emitted only when the left button is released over the same
 * enabled item it was pressed on.
 */
#include "app/header_tool_bar.h"

#include "app/app_texts.h"
#include "app/tool_icons.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace caskwell {

namespace {

constexpr int itemWidth = 76;
constexpr int itemHeight = 70;
constexpr int margin = 6;
constexpr int pictureSize = 32;

} // namespace

HeaderToolBar::HeaderToolBar(QWidget* parent) : QWidget(parent) {
    enabled_.fill(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HeaderToolBar::sizeHint() const {
    // Width covers every item plus a margin on each side: 6 * 2 + 76 * 7 = 544 by 70 + 6 * 2 = 82.
    return {margin * 2 + itemWidth * itemCount, itemHeight + margin * 2};
}

QSize HeaderToolBar::minimumSizeHint() const {
    // Matching the hint keeps layouts from shrinking the bar below the room the items need.
    return sizeHint();
}

QRect HeaderToolBar::itemRect(int item) const {
    // Items sit side by side from the left margin: item 1 starts at x = 6 and item 3 at 6 + 2 * 76
    // = 158. There is no range check, so 0 or 8 gives a rectangle outside the items.
    return {margin + (item - 1) * itemWidth, margin, itemWidth, itemHeight};
}

int HeaderToolBar::itemAt(const QPoint& position) const {
    for (int item = 1; item <= itemCount; ++item)
        if (itemRect(item).contains(position))
            return isItemEnabled(item) ? item : 0;
    return 0;
}

void HeaderToolBar::setItemEnabled(int item, bool enabled) {
    // Out-of-range items and unchanged values return early, so no repaint is made.
    if (item < 1 || item > itemCount || isItemEnabled(item) == enabled)
        return;
    enabled_[static_cast<std::size_t>(item - 1)] = enabled;
    // Disabling the item under the cursor or button clears both states, so its highlight goes and
    // a later release cannot emit it.
    if (!enabled && (hovered_ == item || pressed_ == item)) {
        hovered_ = 0;
        pressed_ = 0;
    }
    update();
}

bool HeaderToolBar::isItemEnabled(int item) const {
    return item >= 1 && item <= itemCount && enabled_[static_cast<std::size_t>(item - 1)];
}

void HeaderToolBar::setHovered(int item) {
    // Mouse tracking calls this on every move, so a repaint is requested only when the hovered
    // item changes.
    if (item != hovered_) {
        hovered_ = item;
        update();
    }
}

void HeaderToolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient depends on whether the window is active; MainWindow::changeEvent repaints the
    // bar on activation changes.
    const bool active = window()->isActiveWindow();
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, active ? QColor(0x2b, 0x8f, 0xa3) : QColor(0x6f, 0x9e, 0xa8));
    background.setColorAt(1, active ? QColor(0x15, 0x5a, 0x69) : QColor(0x4a, 0x6e, 0x76));
    painter.fillRect(rect(), background);

    QFont font = painter.font();
    font.setPixelSize(13);
    for (int item = 1; item <= itemCount; ++item) {
        const QRect box = itemRect(item);
        // The pressed look shows only while the cursor is still over the pressed item; after
        // moving off, that item is drawn plain.
        const bool pressed = item == pressed_ && item == hovered_;
        if (pressed || item == hovered_) {
            painter.setPen(QColor(255, 255, 255, 150));
            painter.setBrush(pressed ? QColor(0, 0, 0, 60) : QColor(255, 255, 255, 45));
            painter.drawRoundedRect(QRectF(box).adjusted(2, 0, -2, 0), 6, 6);
        }
        // Disabled items are drawn at 40% opacity, and the opacity is reset at the end of each
        // item so the next one starts at full.
        painter.setOpacity(isItemEnabled(item) ? 1.0 : 0.4);
        // A pressed item's picture and caption move one pixel right and down.
        const QPoint shift = pressed ? QPoint(1, 1) : QPoint();
        const QRectF picture(box.center().x() - pictureSize / 2.0 + shift.x(),
                             box.top() + 8 + shift.y(), pictureSize, pictureSize);
        drawToolPicture(painter, item, picture, Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The caption strip is 20 px high and starts 24 px above the box's bottom; captions are
        // indexed from 0, hence item - 1.
        painter.drawText(QRect(box.left(), box.bottom() - 24, box.width(), 20).translated(shift),
                         Qt::AlignCenter, QString::fromUtf8(apptext::toolBarCaptions[item - 1]));
        painter.setOpacity(1.0);
    }
}

void HeaderToolBar::mouseMoveEvent(QMouseEvent* event) {
    setHovered(itemAt(event->position().toPoint()));
}

void HeaderToolBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A press on a gap or a disabled item sets 0, which clears any earlier press.
    pressed_ = itemAt(event->position().toPoint());
    setHovered(pressed_);
    update();
}

void HeaderToolBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int released = itemAt(event->position().toPoint());
    const int pressed = pressed_;
    // pressed_ is cleared before the signal, so a slot already sees no item pressed.
    pressed_ = 0;
    update();
    if (pressed != 0 && released == pressed)
        emit itemChosen(pressed);
}

void HeaderToolBar::leaveEvent(QEvent*) {
    // Leaving clears only the hover; pressed_ stays until the left button is released.
    setHovered(0);
}

} // namespace caskwell
