/*
 * Moves the goods acquired or written off in the fiscal year into the journal, without a window.
 * The only positional word picks the kind, and choose() loads the goods. printLists writes them
 * and their summary to stdout. incorporar() then writes to the journal, asking through ctx.ui(),
 * where --yes or --no answer. After success, the number of goods incorporated and the number of
 * journal rows with that kind's IE are printed.
 */
#include "cli/IncorporateCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "data/Database.h"
#include "maintenance/PatrimonyIncorporation.h"

namespace {

using Kind = PatrimonyIncorporation::Kind;

Kind kindOf(const QStringList &positional)
{
    // Exactly one positional word is allowed; "aquisicoes baixas" is a usage error.
    if (positional.size() == 1 && positional.first() == u"aquisicoes")
        return Kind::Aquisicoes;
    if (positional.size() == 1 && positional.first() == u"baixas")
        return Kind::Baixas;
    throw CliError(QStringLiteral("Informe aquisicoes ou baixas."), 2);
}

void printLists(QTextStream &out, const PatrimonyIncorporation &incorporation)
{
    out << "Os seguintes Bens foram encontrados para serem incorporados no Diário/Razão." << Qt::endl;
    // Each good gets one tab-separated line: chapa, date, account, amount, origin and description.
    for (const auto &g : incorporation.goods())
        out << g.chapa << '\t' << g.datae.toString(QStringLiteral("dd/MM/yyyy")) << '\t' << g.balco << '\t'
            << g.vato3.toBr() << '\t' << g.orig << '\t' << g.discr << Qt::endl;
    out << "RESUMO" << Qt::endl;
    for (const auto &s : incorporation.summary())
        out << s.balco << '\t' << s.titco << '\t' << PatrimonyIncorporation::origemText(s.orig) << '\t' << s.total.toBr()
            << Qt::endl;
    out << "Total: " << incorporation.grandTotal().toBr() << Qt::endl;
}

} // namespace

namespace IncorporateCommand {

int run(CliContext &ctx)
{
    ctx.allowOnly({});
    const Kind kind = kindOf(ctx.positional());
    Database &db = ctx.db();
    PatrimonyIncorporation incorporation(db, ctx.ui());
    incorporation.choose(kind);
    // The lists are printed before incorporar() runs, so they show what was found even when the
    // incorporation is refused.
    printLists(ctx.out(), incorporation);
    PatrimonyIncorporation::Outcome outcome;
    try {
        outcome = incorporation.incorporar();
    } catch (const JournalRenumbering::HeaderRefused &e) {
        throw CliError(e.text());
    }
    if (outcome != PatrimonyIncorporation::Outcome::Incorporated)
        return 1;
    // The IE reported follows the kind chosen: AcquisitionKind for aquisicoes, WriteOffKind for
    // baixas.
    const int ie = kind == Kind::Aquisicoes ? PatrimonyIncorporation::AcquisitionKind : PatrimonyIncorporation::WriteOffKind;
    ctx.out() << "Bens incorporados: " << incorporation.incorporated() << Qt::endl
              << "Linhas do tipo " << ie << " no diário: "
              << db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=?"), {ie}).toLongLong() << Qt::endl;
    return 0;
}

} // namespace IncorporateCommand
