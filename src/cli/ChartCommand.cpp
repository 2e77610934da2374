/*
 * Runs one edit of the chart of accounts from the command line: the first positional word picks
 * add, retitle or delete, apply checks the argument count and hands the work to ChartMaintenance,
 * and run prints the code only when the edit was saved.
 */
#include "cli/ChartCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "data/ChartStore.h"
#include "master/ChartMaintenance.h"

namespace ChartCommand {

namespace {

// The account to change or delete; the window can only pick one it lists.
RecordStore::Row existing(ChartMaintenance &chart, const QString &code)
{
    RecordStore::Row row = chart.find(code);
    // An empty row means the code is not in the chart, so retitle and remove never receive a row
    // for an unknown account.
    if (row.isEmpty())
        throw CliError(QStringLiteral("Conta não encontrada no plano: %1").arg(code));
    return row;
}

EditOutcome apply(ChartMaintenance &chart, const QString &verb, const QStringList &args)
{
    if (verb == u"add" && args.size() == 3)
        return chart.add(args[1], args[2]);
    if (verb == u"retitle" && args.size() == 3)
        return chart.retitle(existing(chart, args[1]), args[2]);
    if (verb == u"delete" && args.size() == 2)
        return chart.remove(existing(chart, args[1]));
    throw CliError(QStringLiteral("Use: chart add CODIGO \"TITULO\", chart retitle CODIGO \"TITULO\" ou chart delete CODIGO."), 2);
}

} // namespace

int run(CliContext &ctx)
{
    ctx.allowOnly({});
    const QStringList args = ctx.positional();
    if (args.isEmpty())
        throw CliError(QStringLiteral("Informe a operação: add, retitle ou delete."), 2);
    Database &db = ctx.db();
    ChartStore store(db);
    ChartMaintenance chart(db, store, ctx.ui());
    const EditOutcome outcome = apply(chart, args[0], args);
    // Any outcome but Saved exits with 1 and prints nothing here; reaching the print means a verb
    // matched, so args[1] exists.
    if (outcome != EditOutcome::Saved)
        return 1;
    ctx.out() << "Gravado: " << args[1] << Qt::endl;
    return 0;
}

} // namespace ChartCommand
