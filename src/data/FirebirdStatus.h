#pragma once

#include <QString>
#include <ibase.h>

// The words of a status vector the client library filled, for the work done
// through libfbclient itself where the Qt driver cannot reach.
namespace FirebirdStatus {

// One line per message of the vector.
QString text(const ISC_STATUS *status);

} // namespace FirebirdStatus
