#include "cli/CloseCommand.h"

#include "cli/CheckCommand.h"
#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "master/LinkTree.h"
#include "yearend/ClosingLinks.h"
#include "yearend/ClosingRun.h"

namespace {

ClosingScope scope(const CliContext &ctx)
{
    ClosingScope s;
    const QString escopo = ctx.option(QStringLiteral("--escopo"));
    if (!escopo.isEmpty()) {
        if (escopo != u"1" && escopo != u"2" && escopo != u"3")
            throw CliError(QStringLiteral("Escopo desconhecido: %1 (use 1, 2 ou 3).").arg(escopo), 2);
        s.tipo = escopo.toInt();
    }
    s.byLink = ctx.flag(QStringLiteral("--por-vinculo"));
    s.group = ctx.option(QStringLiteral("--grupo"));
    s.code = ctx.option(QStringLiteral("--codigo"));
    if (!s.indirect() && (s.byLink || !s.group.isEmpty() || !s.code.isEmpty()))
        throw CliError(QStringLiteral("--grupo, --codigo e --por-vinculo valem só com --escopo 3."), 2);
    if (!s.byLink && !s.code.isEmpty())
        throw CliError(QStringLiteral("--codigo vale só com --por-vinculo."), 2);
    return s;
}

// Where the window would open the link look-up, the command stops with the
// window's message and writes nothing.
bool linksExist(CliContext &ctx, const ClosingScope &s)
{
    if (!s.group.isEmpty() && !LinkTree::groupName(ctx.db(), s.group)) {
        ctx.ui().message(ClosingLinks::noGroupMessage(s.group), QString::fromUtf8(ClosingRun::Caption), Interaction::Icon::Warning);
        return false;
    }
    if (!s.code.isEmpty() && !LinkTree::codeName(ctx.db(), s.group, s.code)) {
        ctx.ui().message(ClosingLinks::noCodeMessage(s.group, s.code), QString::fromUtf8(ClosingRun::Caption), Interaction::Icon::Warning);
        return false;
    }
    return true;
}

// The closing is done and FINAL written: the checks of the journal follow, as
// the window opens them. The status is the closing's: the checks say what they
// found, and a journal they cannot check is theirs to tell.
int closingFinished(CliContext &ctx, bool failed)
{
    ctx.out() << (failed ? "Finalização com falhas." : "Diário finalizado.") << Qt::endl;
    CheckCommand::runChecks(ctx);
    return failed ? 1 : 0;
}

} // namespace

namespace CloseCommand {

int run(CliContext &ctx)
{
    ctx.allowOnly({QStringLiteral("--data"), QStringLiteral("--escopo"), QStringLiteral("--grupo"),
                   QStringLiteral("--codigo")},
                  {QStringLiteral("--por-vinculo")});
    const QString date = ctx.option(QStringLiteral("--data"));
    if (date.isEmpty())
        throw CliError(QStringLiteral("Informe --data dd/mm/aaaa."), 2);
    const ClosingScope chosen = scope(ctx);
    if (!linksExist(ctx, chosen))
        return 1;

    ClosingRun closing(ctx.db(), ctx.ui());
    bool failed = false;
    const auto outcome = closing.run(date, chosen, [&](ClosingRun::Step step, int result) {
        ctx.out() << ClosingRun::caption(step) << ' ' << ClosingRun::statusText(result) << Qt::endl;
        failed = failed || result == -1;
    });
    if (outcome == ClosingRun::Outcome::Refused)
        return 1;
    return closingFinished(ctx, failed);
}

} // namespace CloseCommand
