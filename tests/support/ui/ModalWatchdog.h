#pragma once

// Every window test runs with a watchdog: a modal window (progress dialogs
// aside) that stays open longer than the limit (nobody answered it, or a check inside the script that should
// have answered it failed) fails the running test and is closed, so that the
// test ends within seconds instead of hanging.
namespace ModalWatchdog {

// Milliseconds a modal window may stay open; 20 seconds unless changed.
void setLimit(int milliseconds);

} // namespace ModalWatchdog
