/*
 * Paints a 20 by 20 transparent pixmap with a thick, antialiased, round-capped stroke: a green
 * three-point tick when `tick` is true, otherwise a red cross of two diagonals.
 */
#include "yearend/ui/StepMark.h"

#include <QPainter>

namespace StepMark {

QPixmap pixmap(bool tick)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tick ? QColor(0x2e, 0xcc, 0x40) : QColor(0xe0, 0x30, 0x30), 3.2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    if (tick) {
        p.drawPolyline(QPolygonF({QPointF(3, 11), QPointF(8, 16), QPointF(17, 4)}));
    } else {
        p.drawLine(QPointF(4, 4), QPointF(16, 16));
        p.drawLine(QPointF(16, 4), QPointF(4, 16));
    }
    return pixmap;
}

} // namespace StepMark
