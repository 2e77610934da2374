/*
 * Creates the QApplication with a drawn program icon and turns any std::exception thrown out of an
 * event handler into the general error box, so the program goes on after a failing handler.
 */
#include "app/ui/DiarioApplication.h"

#include "data/GeneralError.h"
#include "data/ui/WidgetInteraction.h"

#include <QIcon>
#include <QPainter>

namespace {

// The program's own mark, for the task bar and the child windows' system menu.
QIcon programIcon()
{
    // Drawn at run time, so nothing is read from disk: a 32×32 teal rounded square with "DR" in
    // white.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 128));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("DR"));
    return QIcon(pixmap);
}

} // namespace

DiarioApplication::DiarioApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setWindowIcon(programIcon());
}

bool DiarioApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        // Events that finish normally return Qt's own result; after an exception the box is
        // parented to the active window, which may be null, and false tells Qt the event was not
        // handled.
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        WidgetInteraction(activeWindow()).message(GeneralError::text(e), GeneralError::caption(),
                                                  Interaction::Icon::Error);
    }
    return false;
}
