/*
 * Runs the journal renumbering under a job lock. It prints the result text, the CONDIA row counts
 * before and after, the counts the renumbering reports and the elapsed time. The status is 0 only
 * when the renumbering wrote.
 */
#include "cli/RenumberCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "data/Database.h"
#include "data/JobLock.h"
#include "maintenance/JournalRenumbering.h"

#include <QElapsedTimer>

namespace {

qint64 journalRows(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toLongLong();
}

} // namespace

namespace RenumberCommand {

int run(CliContext &ctx)
{
    ctx.allowOnly({});
    if (!ctx.positional().isEmpty())
        throw CliError(QStringLiteral("O comando não aceita argumentos."), 2);
    Database &db = ctx.db();
    // Only one run is allowed at a time; when the lock is refused, the command ends with status 1.
    const std::optional<JobLock> lock = JobLock::acquire(db, QString::fromUtf8(JournalRenumbering::JobName), ctx.ui());
    if (!lock)
        return 1;
    // The count is taken before the clock starts, so the printed time covers only Reorganizar.
    const qint64 before = journalRows(db);
    JournalRenumbering renumbering(db, ctx.ui());
    QElapsedTimer clock;
    clock.start();
    bool written = false;
    try {
        // A refused header becomes a CliError with its text. A false result still prints the
        // counts and returns 1.
        written = renumbering.Reorganizar();
    } catch (const JournalRenumbering::HeaderRefused &e) {
        throw CliError(e.text());
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    const auto &counts = renumbering.counts();
    ctx.out() << (written ? JournalRenumbering::successText() : JournalRenumbering::cancelledText()) << Qt::endl
              << "Linhas antes: " << before << Qt::endl
              << "Linhas depois: " << journalRows(db) << Qt::endl
              << "Linhas removidas: " << counts.purged << Qt::endl
              << "Cabeçalhos de sistema: " << counts.headers << Qt::endl
              << "Linhas renumeradas: " << counts.renumbered << Qt::endl
              << "Tempo: " << QString::number(seconds, 'f', 2) << " s" << Qt::endl;
    return written ? 0 : 1;
}

} // namespace RenumberCommand
