#pragma once

class CliContext;

// chart add|retitle|delete: the rules of the chart of accounts window, headless.
namespace ChartCommand {

int run(CliContext &ctx);

} // namespace ChartCommand
