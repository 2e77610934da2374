#pragma once

class CliContext;

// incorporate aquisicoes|baixas [--yes|--no]: the incorporation of the goods
// acquired or written off in the fiscal year into the journal, headless. The
// goods found and their summary go to stdout, the messages to stderr.
namespace IncorporateCommand {

int run(CliContext &ctx);

} // namespace IncorporateCommand
