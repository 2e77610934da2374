#pragma once

class CliContext;

// opening-entry add|change|delete: the opening entry editor and the deletion of
// the opening entries maintenance, headless. add and change fill the editor's
// fields from the options, leave each as the window does (a field that would
// open a look-up stops the command with the window's message and writes
// nothing), run the checks of "Ok" in order and, when they pass, write the entry
// and renumber the opening entries.
namespace OpeningEntryCommand {

int run(CliContext &ctx);

} // namespace OpeningEntryCommand
