/*
 * Draws the status mark on a transparent 22-pixel pixmap: an antialiased green or red disc with a
 * white rounded tick or cross on top.
 */
#include "routine/ui/ResultMark.h"

#include <QPainter>

namespace ResultMark {

QPixmap pixmap(bool ok)
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ok ? QColor(0, 150, 0) : QColor(200, 0, 0));
    // One pixel of margin keeps the antialiased edge inside the pixmap.
    p.drawEllipse(1, 1, 20, 20);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (ok) {
        const QPointF tick[] = {{6, 11.5}, {9.5, 15}, {16, 7}};
        p.drawPolyline(tick, 3);
    } else {
        p.drawLine(QPointF(7, 7), QPointF(15, 15));
        p.drawLine(QPointF(15, 7), QPointF(7, 15));
    }
    return pixmap;
}

} // namespace ResultMark
