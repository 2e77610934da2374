#pragma once

class CliContext;

// opening-renumber: "&Organizar" of the opening entries maintenance, headless:
// the opening entries purged, headed and numbered 1, 2, 3, ...; the other
// entries keep their numbers.
namespace OpeningRenumberCommand {

int run(CliContext &ctx);

} // namespace OpeningRenumberCommand
