/*
 * Adds, changes and deletes opening entries of the journal as the window does. run() checks the
 * single positional word and --seq. edit() starts from a new row (add) or the row with that SEQ
 * (change), builds an EntryEditor on it, types the options over its fields with typeOptions() and
 * saves through OpeningMaintenance. remove() deletes the row with that SEQ. Each field is left as
 * in the window, so a look-up the command cannot open stops it. A save counts as failed when the
 * journal still has pending changes or a new error message was told.
 */
#include "cli/OpeningEntryCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "data/Database.h"
#include "data/JournalRowReader.h"
#include "data/JournalStore.h"
#include "maintenance/MaintenanceFilter.h"
#include "maintenance/OpeningMaintenance.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QStringList EntryOptions = {QStringLiteral("--conta"),     QStringLiteral("--debito"), QStringLiteral("--credito"),
                                  QStringLiteral("--grupo"),     QStringLiteral("--codigo"), QStringLiteral("--historico"),
                                  QStringLiteral("--discr"),     QStringLiteral("--registro")};

// The opening entries in the order the window lists them.
std::optional<JournalRow> openingRow(Database &db, const QString &condition)
{
    // This is the grid's own query, limited to opening entries, with condition added; an empty
    // condition gives the first row in the window's order.
    QSqlQuery q = db.query(MaintenanceFilter::gridQuery(condition, JournalScope::openingEntries()));
    if (!q.next())
        return std::nullopt;
    return JournalRowReader::readRecord(q.record());
}

JournalRow rowWithSeq(Database &db, const QString &typed)
{
    bool ok = false;
    // Parsing first means the condition always holds a number: "12" gives J.SEQ = 12, and "12a" is
    // a usage error.
    const qlonglong seq = typed.toLongLong(&ok);
    if (!ok)
        throw CliError(QStringLiteral("--seq: número de registro inválido: %1").arg(typed), 2);
    const auto row = openingRow(db, QStringLiteral("J.SEQ = %1").arg(seq));
    if (!row)
        throw CliError(QStringLiteral("Não existe lançamento inicial com o número de registro %1.").arg(seq));
    return *row;
}

// What leaving a field led to; anything but staying is a look-up, which the
// command cannot open: the message was told, nothing is written.
void stayOrStop(EntryEditor::Next next, const QString &field)
{
    if (next == EntryEditor::Next::Stay)
        return;
    // A history look-up gets its own text; the other look-ups throw with empty text, leaving the
    // editor's message as the only one.
    if (next == EntryEditor::Next::OpenHistoryLookup)
        throw CliError(QStringLiteral("Histórico não encontrado: %1").arg(field));
    throw CliError({});
}

// The editor's fields as the window fills them, then the options typed over
// them, each field left as the user would leave it.
EntryEditor::Input typeOptions(CliContext &ctx, EntryEditor &editor)
{
    EntryEditor::Input in = editor.input();
    // given tests only presence, so an option given with an empty value still overwrites its
    // field.
    const auto given = [&ctx](const char *name) { return ctx.args().contains(QLatin1String(name)); };
    // Numbers typed as text are refused before any field is left.
    for (const char *number : {"--registro", "--historico"})
        if (given(number))
            ctx.wholeNumber(QLatin1String(number));
    // wholeNumber() only validated the number; the field takes the text as typed.
    if (given("--registro"))
        in.seq = ctx.option(QStringLiteral("--registro"));
    // The group is left before the code, because codeLeft needs the group in in.vingrupo; without
    // --grupo, that is the row's own group.
    if (given("--grupo")) {
        in.vingrupo = ctx.option(QStringLiteral("--grupo"));
        stayOrStop(editor.groupLeft(in.vingrupo).next, in.vingrupo);
    }
    if (given("--codigo")) {
        in.vincodigo = ctx.option(QStringLiteral("--codigo"));
        stayOrStop(editor.codeLeft(in.vingrupo, in.vincodigo).next, in.vincodigo);
    }
    if (given("--conta")) {
        in.balco = ctx.option(QStringLiteral("--conta"));
        // A blank --conta clears the account without leaving the field.
        if (!in.balco.trimmed().isEmpty())
            stayOrStop(editor.accountLeft(in.balco).next, in.balco);
    }
    // The editor's rules decide whether an empty amount counts as zero when an amount field is
    // left.
    const bool zero = editor.rules().emptyAmountIsZero;
    if (given("--debito")) {
        // Leaving one amount field returns both amounts, so it can change the other one; a
        // --credito given with --debito works on what leaving the debit produced.
        const auto amounts = EntryEditor::debitLeft(ctx.option(QStringLiteral("--debito")), in.credit, zero);
        in.debit = amounts.debit;
        in.credit = amounts.credit;
    }
    if (given("--credito")) {
        const auto amounts = EntryEditor::creditLeft(in.debit, ctx.option(QStringLiteral("--credito")), zero);
        in.debit = amounts.debit;
        in.credit = amounts.credit;
    }
    if (given("--historico")) {
        in.histo = ctx.option(QStringLiteral("--historico"));
        // Leaving the history field may fill the description from the history; a --discr given
        // below still replaces it.
        const auto outcome = editor.historyLeft(in.histo);
        stayOrStop(outcome.next, in.histo);
        if (outcome.discri)
            in.discri = *outcome.discri;
    }
    if (given("--discr"))
        in.discri = ctx.option(QStringLiteral("--discr"));
    return in;
}

int edit(CliContext &ctx, EntryEditor::Mode mode)
{
    // --seq is known only to change, so add with --seq is an unknown option.
    ctx.allowOnly(mode == EntryEditor::Mode::Alteracao ? EntryOptions + QStringList{QStringLiteral("--seq")} : EntryOptions);
    if (mode == EntryEditor::Mode::Inclusao) {
        if (ctx.option(QStringLiteral("--conta")).isEmpty())
            throw CliError(QStringLiteral("Informe --conta."), 2);
        // Presence is what counts, so add needs exactly one of the two options; change accepts
        // either, both or neither.
        if (ctx.flag(QStringLiteral("--debito")) == ctx.flag(QStringLiteral("--credito")))
            throw CliError(QStringLiteral("Informe --debito ou --credito."), 2);
    }
    Database &db = ctx.db();
    JournalStore journal(db);
    journal.open();
    OpeningMaintenance maintenance(db, journal, ctx.ui());
    JournalRow row;
    if (mode == EntryEditor::Mode::Inclusao) {
        // The list opens on its first row, whose number "Nº Registro" takes.
        const auto first = openingRow(db, {});
        // With no opening entries yet, incluir() gets nullptr.
        row = OpeningMaintenance::incluir(first ? &*first : nullptr);
    } else {
        row = rowWithSeq(db, ctx.option(QStringLiteral("--seq")));
        // alterar() may refuse the row, ending with status 1 before the editor is built.
        if (!maintenance.alterar(row))
            return 1;
    }
    EntryEditor editor(db, ctx.ui(), mode, row, OpeningMaintenance::editorRules(db));
    const EntryEditor::Input in = typeOptions(ctx, editor);
    // A true result from editor.ok() ends with status 1 before anything is saved.
    if (editor.ok(in))
        return 1;
    // A row the database refuses is told and skipped by the writer: the entry
    // was not saved, whatever the editor says.
    const int errorsBefore = ctx.ui().errorsTold();
    maintenance.save(editor);
    // Either test alone marks the save as failed, and no confirmation line is printed.
    if (journal.hasPendingChanges() || ctx.ui().errorsTold() > errorsBefore)
        return 1;
    ctx.out() << (mode == EntryEditor::Mode::Inclusao ? "Lançamento inicial incluído." : "Lançamento inicial alterado.")
              << Qt::endl;
    return 0;
}

int remove(CliContext &ctx)
{
    ctx.allowOnly({QStringLiteral("--seq")});
    Database &db = ctx.db();
    // The row is looked up before the journal is opened, so a bad --seq stops the command first.
    const JournalRow row = rowWithSeq(db, ctx.option(QStringLiteral("--seq")));
    JournalStore journal(db);
    journal.open();
    // A false result from eliminar() gives status 1 and no confirmation line.
    if (!OpeningMaintenance(db, journal, ctx.ui()).eliminar(row))
        return 1;
    ctx.out() << "Lançamento inicial excluído." << Qt::endl;
    return 0;
}

} // namespace

namespace OpeningEntryCommand {

int run(CliContext &ctx)
{
    const QStringList words = ctx.positional();
    if (words.size() != 1)
        throw CliError(QStringLiteral("Informe add, change ou delete."), 2);
    const QString action = words.first();
    // change and delete require --seq before any database work; for add, allowOnly() rejects --seq
    // later.
    if ((action == u"change" || action == u"delete") && ctx.option(QStringLiteral("--seq")).isEmpty())
        throw CliError(QStringLiteral("Informe --seq."), 2);
    if (action == u"add")
        return edit(ctx, EntryEditor::Mode::Inclusao);
    if (action == u"change")
        return edit(ctx, EntryEditor::Mode::Alteracao);
    if (action == u"delete")
        return remove(ctx);
    // Any other word, such as "remove", is a usage error with the same message as a wrong word
    // count.
    throw CliError(QStringLiteral("Informe add, change ou delete."), 2);
}

} // namespace OpeningEntryCommand
