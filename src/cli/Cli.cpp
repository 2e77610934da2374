/*
 * Parses the diario-cli command line and dispatches it to one command. Global options before the
 * command name are read first, and --yes/--no are also taken from anywhere after it. The name is
 * then looked up in the static command table, and its run function is called with a CliContext.
 * Errors thrown by the command become messages and exit codes here: the CliError's own status, 1
 * for path and database errors, and 2 with the usage text for bad or missing commands.
 */
#include "cli/Cli.h"

#include "cli/BenchCommand.h"
#include "cli/BenchPostCommand.h"
#include "cli/ChartCommand.h"
#include "cli/CheckCommand.h"
#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "cli/CloseCommand.h"
#include "cli/DemoCommand.h"
#include "cli/FoundationCommands.h"
#include "cli/IncorporateCommand.h"
#include "cli/ManualCommand.h"
#include "cli/HistoryCommand.h"
#include "cli/OpeningCommand.h"
#include "cli/OpeningEntryCommand.h"
#include "cli/OpeningRenumberCommand.h"
#include "cli/PrintCommand.h"
#include "cli/PostMonthCommand.h"
#include "cli/RenumberCommand.h"
#include "data/DbError.h"
#include "data/PathError.h"
#include "data/ZolvConfig.h"

const QList<Cli::Command> &Cli::commands()
{
    // Built once on first call. The order here is the order in which usage lists the commands, and
    // each entry's usage text is also printed after a status-2 error from that command.
    static const QList<Command> list = {
        {"create-db", "create-db [--year AAAA]", FoundationCommands::createDb},
        {"path", "path CODIGO", FoundationCommands::path},
        {"info", "info", FoundationCommands::info},
        {"demo", "demo --dir PASTA [--year AAAA] [--scale N] [--seed S] [--check | --post]", DemoCommand::run},
        {"print", "print <diario|rascunho-periodo|rascunho-registro|razao|razao-sistema|balancete|manual|checagem|extrato|plano|historicos> [--de dd/mm/aaaa] [--ate dd/mm/aaaa] [--reg-de N] [--reg-ate N] [--conta C] [--sistema 1-4] [--grupo G] [--codigo C] [--filtro consolidado|nao-consolidado|vinculo] [--todas] [--plano 1-4|TODOS] [--com-valor] (--pdf ARQUIVO | --csv ARQUIVO: diario, razao, balancete | --matricial ARQUIVO: plano)", PrintCommand::run},
        {"post-month", "post-month <1-12|TODOS>", PostMonthCommand::run},
        {"bench-post", "bench-post [--month N]", BenchPostCommand::run},
        {"bench", "bench [--month N] [--pdf ARQUIVO]", BenchCommand::run},
        {"opening", "opening [--groups 1,2,3] [--no-repair] [--no-conference]", OpeningCommand::run},
        {"renumber", "renumber", RenumberCommand::run},
        {"incorporate", "incorporate aquisicoes|baixas [--yes|--no]", IncorporateCommand::run},
        {"manual", "manual post --conta C --data dd/mm/aaaa (--debito V | --credito V) [--origem compra|venda|doacao|inservivel|reavaliacao|cancelamento|pagamento] [--grupo G] [--codigo C] [--discr TEXTO] | manual delete --automa N | manual organize", ManualCommand::run},
        {"chart", "chart add CODIGO \"TITULO\" | chart retitle CODIGO \"TITULO\" | chart delete CODIGO", ChartCommand::run},
        {"history", "history add \"TEXTO\" | history change N \"TEXTO\" | history delete N", HistoryCommand::run},
        {"opening-entry", "opening-entry add --conta C (--debito V | --credito V) [--grupo G] [--codigo C] [--historico N] [--discr TEXTO] [--registro N] | change --seq N [as mesmas opções] | delete --seq N", OpeningEntryCommand::run},
        {"opening-renumber", "opening-renumber", OpeningRenumberCommand::run},
        {"close", "close --data dd/mm/aaaa [--escopo 1|2|3] [--por-vinculo] [--grupo G] [--codigo C]", CloseCommand::run},
        {"check", "check", CheckCommand::run},
    };
    return list;
}

namespace {

// Names a command was known by before, still accepted and not listed.
QString commandName(const QString &typed)
{
    // Only organizar is mapped, to renumber; any other name passes through unchanged and is
    // matched or rejected against the table.
    if (typed == u"organizar")
        return QStringLiteral("renumber");
    return typed;
}

void usage(QTextStream &err)
{
    err << "uso: diario-cli [--ini ARQUIVO] [--yes|--no] COMANDO [ARGUMENTOS]" << Qt::endl << "comandos:" << Qt::endl;
    for (const auto &c : Cli::commands())
        err << "  " << c.usage << Qt::endl;
}

} // namespace

int Cli::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    QString ini = ZolvConfig::defaultPath();
    std::optional<bool> answer;
    // Scanning stops at the first argument that does not start with --, which is taken as the
    // command name.
    while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
        const QString a = args.takeFirst();
        // --ini needs a following value; as the last argument it falls to the unknown-option
        // branch and exits with 2.
        if (a == u"--ini" && !args.isEmpty())
            ini = args.takeFirst();
        else if (a == u"--yes")
            answer = true;
        else if (a == u"--no")
            answer = false;
        else if (a == u"--help") {
            // Help goes to the output stream and succeeds, unlike the usage printed to err for
            // errors.
            usage(out);
            return 0;
        } else {
            err << "Opção desconhecida: " << a << Qt::endl;
            usage(err);
            return 2;
        }
    }
    if (args.isEmpty()) {
        usage(err);
        return 2;
    }
    const QString name = commandName(args.takeFirst());
    // --yes/--no may also follow the command.
    for (const char *f : {"--yes", "--no"}) {
        if (args.removeAll(QLatin1String(f)) > 0)
            answer = QLatin1String(f) == QLatin1String("--yes");
    }
    for (const auto &c : commands()) {
        if (name != QLatin1String(c.name))
            continue;
        // Only the arguments after the command name reach the context, with --yes/--no already
        // removed.
        CliContext ctx(args, ini, out, err, answer);
        try {
            return c.run(ctx);
        } catch (const CliError &e) {
            // A CliError with empty text prints no message line, only the usage when its status is
            // 2.
            if (!e.text().isEmpty())
                err << e.text() << Qt::endl;
            if (e.status() == 2)
                err << "uso: diario-cli " << c.usage << Qt::endl;
            return e.status();
        } catch (const PathError &e) {
            err << e.text() << Qt::endl;
            return 1;
        } catch (const DbError &e) {
            // The failing SQL statement is echoed in brackets after the driver's text.
            err << "Erro na Base de Dados: " << e.driverText() << Qt::endl << "[" << e.statement() << "]" << Qt::endl;
            return 1;
        }
    }
    err << "Comando desconhecido: " << name << Qt::endl;
    usage(err);
    return 2;
}
