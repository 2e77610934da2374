#pragma once

#include <QPixmap>

// The mark beside a status row once its step has run: a tick in a green disc or
// a cross in a red one, readable on the dark panels of the run windows.
namespace ResultMark {

QPixmap pixmap(bool ok);

} // namespace ResultMark
