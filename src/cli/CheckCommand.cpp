/*
 * Runs the journal checks headless, printing each check's caption and status as it is reported
 * and, for a failed check, its failure text on the error stream.
 */
#include "cli/CheckCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "yearend/JournalChecks.h"

namespace CheckCommand {

int run(CliContext &ctx)
{
    ctx.allowOnly({});
    if (!ctx.positional().isEmpty())
        throw CliError(QStringLiteral("O comando check não recebe argumentos."), 2);
    return runChecks(ctx);
}

int runChecks(CliContext &ctx)
{
    JournalChecks checks(ctx.db(), ctx.ui());
    bool failed = false;
    const bool ran = checks.run([&](JournalChecks::Check check, int status) {
        ctx.out() << JournalChecks::caption(check) << ' ' << JournalChecks::statusText(status) << Qt::endl;
        if (status == JournalChecks::Failed) {
            failed = true;
            ctx.err() << JournalChecks::statusText(status) << ": " << checks.failure(check) << Qt::endl;
        }
    });
    // A run that did not finish returns 1 before the done message and findings. Otherwise the exit
    // code is 1 only if some check reported Failed.
    if (!ran)
        return 1;
    ctx.out() << JournalChecks::doneMessage() << Qt::endl;
    for (const JournalChecks::Finding &f : checks.findings())
        ctx.out() << f.descr << Qt::endl;
    return failed ? 1 : 0;
}

} // namespace CheckCommand
