#pragma once

class CliContext;

// manual post|delete|organize: the manual postings by rule of `TFRMAUTOMATICO`,
// headless, passing through the window's field checks in its order.
namespace ManualCommand {

int run(CliContext &ctx);

} // namespace ManualCommand
