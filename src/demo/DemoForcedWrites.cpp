/*
 * Turns Firebird's forced writes on or off for a database file. It attaches with a parameter
 * buffer that carries the setting and then detaches at once.
 */
#include "demo/DemoForcedWrites.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/FirebirdStatus.h"

#include <ibase.h>

namespace {

void addText(QByteArray &dpb, char tag, const QByteArray &value)
{
    dpb.append(tag);
    // The length is one byte, so each value must be shorter than 256 bytes.
    dpb.append(char(value.size()));
    dpb.append(value);
}

} // namespace

namespace DemoForcedWrites {

void set(const QString &path, bool on)
{
    // The setting travels in the attachment's parameters and stays in the file.
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    addText(dpb, char(isc_dpb_user_name), QByteArray(Database::UserName));
    addText(dpb, char(isc_dpb_password), QByteArray(Database::Password));
    // The force_write item is the tag, a length of 1 and then the value 1 or 0.
    dpb.append(char(isc_dpb_force_write));
    dpb.append(char(1));
    dpb.append(char(on ? 1 : 0));
    const QByteArray name = path.toLocal8Bit();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (isc_attach_database(status, 0, name.constData(), &db, short(dpb.size()), dpb.constData()))
        throw DbError(QStringLiteral("ATTACH %1 (forced writes %2)").arg(path, on ? QStringLiteral("on") : QStringLiteral("off")),
                      FirebirdStatus::text(status));
    ISC_STATUS_ARRAY detachStatus{};
    // The detach result is not checked.
    isc_detach_database(detachStatus, &db);
}

} // namespace DemoForcedWrites
