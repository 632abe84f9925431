/*
 * Draws the tool-bar pictures as outlines with QPainter, each coordinate a fraction of the given
 * box so that one drawing serves any size. drawToolPicture sets a round-capped pen and no brush,
 * picks the helper by item number and restores the painter afterwards. programIcon reuses the item
 * 2 picture in white on a rounded square, and browserIcon draws a fixed 32-pixel globe.
 */
#include "app/tool_icons.h"

#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace caskwell {

namespace {

void drawHouse(QPainter& p, const QRectF& r) {
    QPainterPath roof;
    // The roof reaches 45% down the box and the body starts at 40%, so the walls overlap the
    // roof's ends; the door is a centred fifth of the width.
    roof.moveTo(r.left(), r.top() + r.height() * 0.45);
    roof.lineTo(r.center().x(), r.top());
    roof.lineTo(r.right(), r.top() + r.height() * 0.45);
    p.drawPath(roof);
    const QRectF body(r.left() + r.width() * 0.15, r.top() + r.height() * 0.4, r.width() * 0.7,
                      r.height() * 0.6);
    p.drawRect(body);
    p.drawRect(QRectF(r.center().x() - r.width() * 0.1, r.bottom() - r.height() * 0.3,
                      r.width() * 0.2, r.height() * 0.3));
}

void drawParcel(QPainter& p, const QRectF& r) {
    // The box starts a fifth of the way down, leaving room for the two bow loops, which are upper
    // half-ellipses (Qt angles in sixteenths of a degree).
    const QRectF box = r.adjusted(r.width() * 0.1, r.height() * 0.2, -r.width() * 0.1, 0);
    p.drawRect(box);
    p.drawLine(QPointF(box.left(), box.top() + box.height() * 0.3),
               QPointF(box.right(), box.top() + box.height() * 0.3));
    p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    p.drawArc(
        QRectF(box.center().x() - r.width() * 0.2, r.top(), r.width() * 0.2, r.height() * 0.25), 0,
        180 * 16);
    p.drawArc(QRectF(box.center().x(), r.top(), r.width() * 0.2, r.height() * 0.25), 0, 180 * 16);
}

void drawList(QPainter& p, const QRectF& r) {
    for (int line = 0; line < 4; ++line) {
        // Rows sit at 12%, 37%, 62% and 87% of the height.
        const qreal y = r.top() + r.height() * (0.12 + 0.25 * line);
        p.drawEllipse(QPointF(r.left() + r.width() * 0.08, y), r.width() * 0.05, r.width() * 0.05);
        p.drawLine(QPointF(r.left() + r.width() * 0.25, y), QPointF(r.right(), y));
    }
}

void drawShop(QPainter& p, const QRectF& r) {
    const qreal awning = r.top() + r.height() * 0.35;
    p.drawLine(QPointF(r.left(), awning), QPointF(r.left() + r.width() * 0.1, r.top()));
    p.drawLine(QPointF(r.left() + r.width() * 0.1, r.top()),
               QPointF(r.right() - r.width() * 0.1, r.top()));
    p.drawLine(QPointF(r.right() - r.width() * 0.1, r.top()), QPointF(r.right(), awning));
    for (int scallop = 0; scallop < 4; ++scallop) {
        const qreal w = r.width() / 4;
        // Each scallop is a quarter of the width and is a lower half-circle hanging from the
        // awning line.
        p.drawArc(QRectF(r.left() + w * scallop, awning - w / 2, w, w), 180 * 16, 180 * 16);
    }
    // The body starts at awning + width / 8, where the scallops end, and is drawn open at the top
    // so that it meets them.
    const QRectF body(r.left() + r.width() * 0.08, awning + r.width() / 8, r.width() * 0.84,
                      r.bottom() - awning - r.width() / 8);
    p.drawLine(body.topLeft(), body.bottomLeft());
    p.drawLine(body.topRight(), body.bottomRight());
    p.drawLine(body.bottomLeft(), body.bottomRight());
    p.drawRect(QRectF(body.left() + body.width() * 0.15, body.top() + body.height() * 0.3,
                      body.width() * 0.3, body.height() * 0.7));
}

void drawGear(QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    const qreal outer = r.width() * 0.5;
    const qreal inner = r.width() * 0.36;
    QPainterPath gear;
    const int teeth = 8;
    // Sixteen flat segments of pi/8 go round the circle, alternating outer and inner radius, with
    // radial joins that make eight square teeth; i = 0 spans -pi/16 to pi/16 at the outer radius.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal a0 = (i - 0.5) * M_PI / teeth;
        const qreal a1 = (i + 0.5) * M_PI / teeth;
        const QPointF p0(c.x() + radius * qCos(a0), c.y() + radius * qSin(a0));
        const QPointF p1(c.x() + radius * qCos(a1), c.y() + radius * qSin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    p.drawPath(gear);
    p.drawEllipse(c, r.width() * 0.14, r.width() * 0.14);
}

void drawQuestion(QPainter& p, const QRectF& r) {
    p.drawEllipse(r);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(r.height() * 0.7));
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
}

void drawPower(QPainter& p, const QRectF& r) {
    const QRectF ring = r.adjusted(r.width() * 0.08, r.height() * 0.12, -r.width() * 0.08, 0);
    // Sweeping 300 degrees from 120 leaves a 60-degree gap centred on the top, where the stroke
    // from the top edge to the centre goes.
    p.drawArc(ring, 120 * 16, 300 * 16); // open at the top
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.center().y()));
}

} // namespace

void drawToolPicture(QPainter& painter, int item, const QRectF& box, const QColor& colour) {
    // save and restore bracket the pen, brush, hint and font changes, so the caller's painter
    // comes back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A fourteenth of the box width, but never below 1.5: a 48-pixel box gets about 3.4, and the
    // 9.6-pixel box in the 16-pixel icon gets 1.5.
    QPen pen(colour, qMax<qreal>(1.5, box.width() / 14));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (item) {
    case 1:
        drawHouse(painter, box);
        break;
    case 2:
        drawParcel(painter, box);
        break;
    case 3:
        drawList(painter, box);
        break;
    case 4:
        drawShop(painter, box);
        break;
    case 5:
        drawGear(painter, box);
        break;
    case 6:
        drawQuestion(painter, box);
        break;
    case 7:
        drawPower(painter, box);
        break;
    // Numbers outside 1 to 7 draw nothing.
    default:
        break;
    }
    painter.restore();
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1f, 0x7a, 0x8c));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.2, size * 0.2);
        // A 20% margin on each side: at size 32 the picture box runs from 6.4 to 25.6.
        const qreal m = size * 0.2;
        drawToolPicture(painter, 2, QRectF(m, m, size - 2 * m, size - 2 * m), Qt::white);
        // Painting has to end before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon browserIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), 2));
    const QRectF globe(3, 3, 26, 26);
    painter.drawEllipse(globe);
    painter.drawEllipse(QRectF(10, 3, 12, 26));
    painter.drawLine(QPointF(3, 16), QPointF(29, 16));
    painter.drawLine(QPointF(6, 9), QPointF(26, 9));
    painter.drawLine(QPointF(6, 23), QPointF(26, 23));
    painter.end();
    return QIcon(pixmap);
}

} // namespace caskwell
