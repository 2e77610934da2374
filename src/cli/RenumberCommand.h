#pragma once

class CliContext;

// renumber (formerly organizar): the journal renumbering of the maintenance
// window, headless, with the rows before and after and the time it took.
namespace RenumberCommand {

int run(CliContext &ctx);

} // namespace RenumberCommand
