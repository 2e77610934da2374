/*
 * Runs the opening-entries "organizar" step with no arguments or options, then prints how many
 * journal rows fall in the opening-entries scope. A refused run returns 1 and prints nothing.
 */
#include "cli/OpeningRenumberCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "data/Database.h"
#include "data/JournalStore.h"
#include "maintenance/OpeningMaintenance.h"

namespace OpeningRenumberCommand {

int run(CliContext &ctx)
{
    ctx.allowOnly({});
    if (!ctx.positional().isEmpty())
        throw CliError(QStringLiteral("O comando não aceita argumentos."), 2);
    Database &db = ctx.db();
    JournalStore journal(db);
    if (!OpeningMaintenance(db, journal, ctx.ui()).organizar())
        return 1;
    // The count is taken after organizar, so it shows the entries as purged and renumbered.
    ctx.out() << "Lançamentos iniciais: "
              << db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE ") + JournalScope::openingEntries().condition())
                     .toLongLong()
              << Qt::endl;
    return 0;
}

} // namespace OpeningRenumberCommand
