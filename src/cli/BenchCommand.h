#pragma once

class CliContext;

// bench [--month N] [--pdf ARQUIVO]: on the configured database, each long job
// of the program (the monthly run of one month and of all months, the
// renumbering, the Diário to PDF) timed beside the engine's own cost for the
// same rows, measured in the same run, and their ratio: the figure to compare
// between machines. It posts and renumbers for real: run it on a copy such as
// the demo municipality after its opening.
namespace BenchCommand {

int run(CliContext &ctx);

} // namespace BenchCommand
