/*
 * Carries out manual post, delete and organize by driving ManualPosting as the window would. run()
 * picks the operation from the single positional word. post() builds an Input from the options,
 * then calls groups(), incluir(), the field-leave checks in the window's order and ok(). It wraps
 * ctx.ui() in PostingInteraction, so questions take their default. delete finds a line by its
 * AUTOMA number and reports how many lines went. organize runs organizar() and prints the lines
 * after it.
 */
#include "cli/ManualCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "data/Database.h"
#include "maintenance/ManualPosting.h"

namespace {

using Origin = ManualPosting::Origin;
using Next = ManualPosting::Next;

// The question of an account not available leads to the look-up (Yes) or back to
// the account field (No): either way the command stops, so it is told and
// answered by its default whatever --yes/--no say.
class PostingInteraction : public Interaction {
public:
    explicit PostingInteraction(Interaction &cli) : m_cli(cli) {}
    // Messages and progress pass straight through, so CliInteraction still counts error messages.
    void message(const QString &text, const QString &caption, Icon icon) override { m_cli.message(text, caption, icon); }
    // The question is shown as a message with the Question icon, which is not counted as an error.
    // --yes and --no have no effect here, and a missing answer does not stop the command.
    Button question(const QString &text, const QString &caption, int, Button defaultButton) override
    {
        m_cli.message(text, caption, Icon::Question);
        return defaultButton;
    }
    void progress(int value, int maximum, const QString &label) override { m_cli.progress(value, maximum, label); }
    bool cancelled() override { return false; }

private:
    Interaction &m_cli;
};

// The choice of the origin groups; the first two choices of the first group are
// named after the side of the line ("Compra" on a debit, "Venda" on a credit).
Origin originOf(const QString &name, bool credit)
{
    // side ties a name to one side of the line, so one name cannot be used for the other side.
    struct Choice {
        const char *name;
        Origin origin;
        int side; // 0 either, 1 debit, 2 credit
    };
    static const Choice choices[] = {
        {"compra", Origin::First1, 1},      {"venda", Origin::First1, 2},          {"doacao", Origin::First2, 1},
        {"inservivel", Origin::First2, 2},  {"reavaliacao", Origin::First3, 0},    {"cancelamento", Origin::Cancelamento, 0},
        {"pagamento", Origin::Pagamento, 0},
    };
    // Without --origem the result is Origin::None and no side check is made.
    if (name.isEmpty())
        return Origin::None;
    // Names match in full and with case: "Compra" is invalid.
    for (const Choice &c : choices) {
        if (name != QLatin1String(c.name))
            continue;
        // For example, --credito with --origem compra meets side 1 on a credit line and stops with
        // status 2.
        if (c.side == 1 && credit)
            throw CliError(QStringLiteral("Origem %1 vale para débito; num crédito use venda ou inservivel.").arg(name), 2);
        if (c.side == 2 && !credit)
            throw CliError(QStringLiteral("Origem %1 vale para crédito; num débito use compra ou doacao.").arg(name), 2);
        return c.origin;
    }
    throw CliError(QStringLiteral("Origem inválida: %1 (compra, venda, doacao, inservivel, reavaliacao, cancelamento ou "
                                  "pagamento)")
                       .arg(name),
                   2);
}

QString amountText(const std::optional<Money> &m)
{
    // An absent amount prints as an empty column.
    return m ? m->toBr() : QString();
}

void printRows(QTextStream &out, const std::vector<JournalRow> &rows)
{
    out << "SEQ\tIMP\tAUTOMA\tDATA\tCONTA\tTITULO\tDEBITO\tCREDITO\tHISTORICO" << Qt::endl;
    // A missing SEQ or AUTOMA prints as 0.
    for (const JournalRow &r : rows)
        out << r.seq.value_or(0) << '\t' << r.imp << '\t' << r.automa.value_or(0) << '\t'
            << r.datae.toString(QStringLiteral("dd/MM/yyyy")) << '\t' << r.balco << '\t' << r.titco << '\t'
            << amountText(r.debit) << '\t' << amountText(r.credi) << '\t' << r.discri << Qt::endl;
}

int post(CliContext &ctx)
{
    ctx.allowOnly({QStringLiteral("--conta"), QStringLiteral("--data"), QStringLiteral("--debito"), QStringLiteral("--credito"),
                   QStringLiteral("--origem"), QStringLiteral("--grupo"), QStringLiteral("--codigo"), QStringLiteral("--discr")});
    const QString debito = ctx.option(QStringLiteral("--debito"));
    const QString credito = ctx.option(QStringLiteral("--credito"));
    // Giving both amounts or neither is a usage error, so each posting has exactly one side.
    if (debito.isEmpty() == credito.isEmpty())
        throw CliError(QStringLiteral("Informe --debito ou --credito (um dos dois)."), 2);
    ManualPosting::Input in;
    in.balco = ctx.option(QStringLiteral("--conta"));
    in.date = ctx.option(QStringLiteral("--data"));
    // The side is known only from which amount was typed, so this call depends on the check just
    // above.
    in.origin = originOf(ctx.option(QStringLiteral("--origem")), !credito.isEmpty());
    in.vingrupo = ctx.option(QStringLiteral("--grupo"));
    in.vincodigo = ctx.option(QStringLiteral("--codigo"));
    in.discri = ctx.option(QStringLiteral("--discr"));

    // Only post wraps the interaction; delete and organize pass ctx.ui() directly, so their
    // questions follow --yes/--no.
    PostingInteraction ui(ctx.ui());
    ManualPosting manual(ctx.db(), ui);
    // "&Incluir": the counters, and both amounts at "0".
    manual.groups();
    manual.incluir();
    in.debit = QStringLiteral("0");
    in.credit = QStringLiteral("0");
    // The account is left with both amounts still at "0", before the typed amount is entered.
    // Anything but staying on the field ends with status 1 and nothing written.
    if (manual.accountLeft(in.balco, in.debit, in.credit).next != Next::Stay)
        return 1;
    // Only the typed side is taken from the leave result; the other side stays "0".
    if (!debito.isEmpty()) {
        const auto fields = manual.debitLeft(in.balco, debito, in.credit);
        in.debit = fields.debit;
    } else {
        const auto fields = manual.creditLeft(in.balco, in.debit, credito);
        in.credit = fields.credit;
    }
    // The group is left before the code, and the || skips the code check when the group does not
    // stay.
    if (manual.groupLeft(in.vingrupo).next != Next::Stay || manual.codeLeft(in.vingrupo, in.vincodigo).next != Next::Stay)
        return 1;
    // A true result from ok() ends with status 1; only false goes on to print the written rows.
    if (manual.ok(in))
        return 1;
    printRows(ctx.out(), manual.written());
    return 0;
}

int remove(CliContext &ctx)
{
    ctx.allowOnly({QStringLiteral("--automa")});
    bool ok = false;
    // A missing --automa reads as empty text, so toInt fails. Absence, zero and negative numbers
    // all share one message.
    const int automa = ctx.option(QStringLiteral("--automa")).toInt(&ok);
    if (!ok || automa <= 0)
        throw CliError(QStringLiteral("Informe o número do lançamento (--automa N)."), 2);
    ManualPosting manual(ctx.db(), ctx.ui());
    const std::vector<JournalRow> lines = manual.lines();
    // Only the first line with that AUTOMA is passed to excluir().
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const JournalRow &r) { return r.automa == automa; });
    if (line == lines.end())
        throw CliError(QStringLiteral("Lançamento automático %1 não encontrado.").arg(automa));
    // The sizes before and after excluir() give the number of lines removed; for example, 12
    // before and 10 after prints 2.
    const qsizetype before = qsizetype(lines.size());
    if (!manual.excluir(*line))
        return 1;
    ctx.out() << "Linhas excluídas: " << before - qsizetype(manual.lines().size()) << Qt::endl;
    return 0;
}

int organize(CliContext &ctx)
{
    ctx.allowOnly({});
    ManualPosting manual(ctx.db(), ctx.ui());
    manual.organizar();
    printRows(ctx.out(), manual.lines());
    return 0;
}

} // namespace

namespace ManualCommand {

int run(CliContext &ctx)
{
    // Each operation validates its own option list; here only the single positional word is
    // checked.
    const QStringList what = ctx.positional();
    if (what.size() != 1)
        throw CliError(QStringLiteral("Informe post, delete ou organize."), 2);
    if (what.first() == u"post")
        return post(ctx);
    if (what.first() == u"delete")
        return remove(ctx);
    if (what.first() == u"organize")
        return organize(ctx);
    throw CliError(QStringLiteral("Operação desconhecida: %1 (post, delete ou organize)").arg(what.first()), 2);
}

} // namespace ManualCommand
