#pragma once

class CliContext;

// close --data dd/mm/aaaa [--escopo 1|2|3] [--por-vinculo] [--grupo G] [--codigo C]:
// the year-end closing, headless, with each step and its result on stdout.
namespace CloseCommand {

int run(CliContext &ctx);

} // namespace CloseCommand
