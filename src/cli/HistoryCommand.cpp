/*
 * Runs history add, change and delete without the window. The first positional word picks the
 * operation. existing() turns a typed code into its row, and HistoryMaintenance applies the
 * window's rules through ctx.ui(). Only a Saved outcome gives status 0 and a confirmation line.
 */
#include "cli/HistoryCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "data/HistoryStore.h"
#include "master/HistoryMaintenance.h"

namespace HistoryCommand {

namespace {

const QString Usage = QStringLiteral("Use: history add \"TEXTO\", history change N \"TEXTO\" ou history delete N.");

RecordStore::Row existing(HistoryMaintenance &histories, const QString &typed)
{
    bool ok = false;
    // Text that is not a number is a usage error with status 2; a number with no row throws a
    // CliError with no status given.
    const int histo = typed.toInt(&ok);
    if (!ok)
        throw CliError(QStringLiteral("Código de histórico inválido: %1").arg(typed), 2);
    const auto row = histories.find(histo);
    if (!row)
        throw CliError(QStringLiteral("Histórico não encontrado: %1").arg(typed));
    return *row;
}

// The word count must match exactly. "add" takes one text, "change" takes a code and a text, and
// "delete" takes a code; anything else prints Usage.
EditOutcome apply(HistoryMaintenance &histories, const QString &verb, const QStringList &args)
{
    if (verb == u"add" && args.size() == 2)
        return histories.add(args[1]);
    if (verb == u"change" && args.size() == 3)
        return histories.change(existing(histories, args[1]), args[2]);
    if (verb == u"delete" && args.size() == 2)
        return histories.remove(existing(histories, args[1]));
    throw CliError(Usage, 2);
}

} // namespace

int run(CliContext &ctx)
{
    ctx.allowOnly({});
    const QStringList args = ctx.positional();
    if (args.isEmpty())
        throw CliError(Usage, 2);
    Database &db = ctx.db();
    HistoryStore store(db);
    HistoryMaintenance histories(db, store, ctx.ui());
    if (apply(histories, args[0], args) != EditOutcome::Saved)
        return 1;
    if (args[0] == u"add")
        ctx.out() << "Histórico gravado: " << KeyedUpdates::value(store.readAll().back(), QStringLiteral("HISTO")).toInt() << Qt::endl;
    else
        ctx.out() << "Gravado: " << args[1] << Qt::endl;
    return 0;
}

} // namespace HistoryCommand
