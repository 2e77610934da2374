#pragma once

#include <QPixmap>

// The marks beside a step of the yearly runs: a green tick for a step that
// ended well, a red cross for one that failed.
namespace StepMark {

QPixmap pixmap(bool tick);

} // namespace StepMark
