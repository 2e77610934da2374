#pragma once

class CliContext;

// check: the journal checks of the "Checagem" window, headless: each check's
// status row, then the findings as the window lists them.
namespace CheckCommand {

int run(CliContext &ctx);
// The checks themselves, as `check` and the end of `close` run them.
int runChecks(CliContext &ctx);

} // namespace CheckCommand
