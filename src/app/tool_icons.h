#pragma once
// The program's own drawings: the seven tool-bar pictures, the program icon and the browser
// button's globe. Drawn with QPainter so no image files are shipped.

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QRectF>

namespace caskwell {

// Draws the picture of tool-bar item 1 to 7 into `box` with strokes of `colour`.
void drawToolPicture(QPainter& painter, int item, const QRectF& box, const QColor& colour);

// The program's icon: the main window's, the notification area's and the splash window's.
QIcon programIcon();

// A small globe for the browser button.
QIcon browserIcon();

} // namespace caskwell
