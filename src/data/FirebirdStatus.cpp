/*
 * fb_interpret moves p past each message it writes out. The loop gathers every message, one per
 * line, and a vector with no message gives an empty string.
 */
#include "data/FirebirdStatus.h"

#include <QStringList>

namespace FirebirdStatus {

QString text(const ISC_STATUS *status)
{
    QStringList parts;
    char buffer[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        parts << QString::fromLocal8Bit(buffer);
    return parts.join(u'\n');
}

} // namespace FirebirdStatus
