#pragma once

class CliContext;

// history add|change|delete: the rules of the standard histories window, headless.
namespace HistoryCommand {

int run(CliContext &ctx);

} // namespace HistoryCommand
