/*
 * Runs the close subcommand through Cli::run and checks the step lines it prints, its exit status
 * and the FINAL row it records. steps() builds the expected stdout from ClosingRun::caption, so
 * the captions are not repeated here. The tests cover a closing by date, a closing scoped to one
 * link, a step that fails because a stored procedure is missing, and six kinds of refused input. A
 * refused input must leave the FINAL table uncreated.
 */
#include "OpeningFixture.h"
#include "cli/Cli.h"
#include "yearend/ClosingRun.h"

#include <gtest/gtest.h>

namespace {

struct Result {
    int status;
    QString out;
    QString err;
};

// Same capture as in the check tests: "--ini <ini> close" is prepended and both streams are
// flushed before their text is returned.
Result close(const OpeningFixture &f, const QStringList &args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = Cli::run(QStringList{QStringLiteral("--ini"), f.ini, QStringLiteral("close")} + args, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

// The first two steps are always expected to print OK; only the third step's status varies, and it
// is taken from `last`.
QString steps(const char *last)
{
    return ClosingRun::caption(ClosingRun::Step::Calculo) + QStringLiteral(" OK\n") +
           ClosingRun::caption(ClosingRun::Step::Reverso) + QStringLiteral(" OK\n") +
           ClosingRun::caption(ClosingRun::Step::Balanco) + u' ' + QString::fromUtf8(last) + u'\n';
}

} // namespace

TEST(CloseCommand, PrintsEachStepAndRecordsTheClosing)
{
    OpeningFixture f(false);
    const Result r = close(f, {QStringLiteral("--data"), QStringLiteral("31/12/2024")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, steps("OK") + QStringLiteral("Diário finalizado.\n"));
    // The checks follow the closing; this journal has no routine rows for them.
    EXPECT_EQ(r.err, QStringLiteral("Diário/Razão: Antes de efetuar a checagem, efetue primeiro os lançamentos anuais "
                                    "iniciais e os Lançamentos de Rotina!\n"));
    // The stored date is trimmed in case the column pads it; TIPO 1 is what a closing with the
    // default scope records.
    EXPECT_EQ(f.current->scalar(QStringLiteral("SELECT DATA FROM FINAL WHERE TIPO=1")).toString().trimmed(),
              QStringLiteral("31/12/2024"));

    // Registers group 001 so --grupo 001 is accepted; an unknown group such as 9 is refused in the
    // last test.
    f.current->exec(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'GERAL')"));
    const Result byLink = close(f, {QStringLiteral("--data"), QStringLiteral("30/06/2024"), QStringLiteral("--escopo"),
                                    QStringLiteral("3"), QStringLiteral("--por-vinculo"), QStringLiteral("--grupo"),
                                    QStringLiteral("001"), QStringLiteral("--codigo"), QStringLiteral("001")});
    EXPECT_EQ(byLink.status, 0) << byLink.err.toStdString();
    // With --escopo 3 and the link options, the row concatenates TIPO 3, group 001, code 001 and
    // the date, giving 3, 001, 001, 30/06/2024.
    EXPECT_EQ(f.current->scalar(QStringLiteral("SELECT TIPO||VINGRUPO||VINCODIGO||DATA FROM FINAL")).toString().trimmed(),
              QStringLiteral("300100130/06/2024"));
}

TEST(CloseCommand, AFailedStepEndsWithStatusOne)
{
    OpeningFixture f(false);
    // Without TOTALIZA_DIARIO the third step fails. The first two still print OK, and the run ends
    // with status 1 and a database error on stderr.
    f.current->exec(QStringLiteral("DROP PROCEDURE TOTALIZA_DIARIO"));
    const Result r = close(f, {QStringLiteral("--data"), QStringLiteral("31/12/2024")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, steps("FALHA DO SISTEMA") + QStringLiteral("Finalização com falhas.\n"));
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Erro na Base de Dados: Atualize a Definição das Tabelas (TABDEF). O "
                                                "seguinte erro ocorreu:")))
        << r.err.toStdString();
}

TEST(CloseCommand, RefusesBadUsageAnInvalidDateAndAnUnknownLinkWithoutWriting)
{
    // Each case gives the arguments, the expected status and a fragment that stderr must contain.
    const struct {
        QStringList args;
        int status;
        const char *says;
    } cases[] = {
        {{}, 2, "--data"},
        {{QStringLiteral("--data"), QStringLiteral("31/12/2024"), QStringLiteral("--escopo"), QStringLiteral("4")}, 2,
         "Escopo desconhecido"},
        {{QStringLiteral("--data"), QStringLiteral("31/12/2024"), QStringLiteral("--grupo"), QStringLiteral("001")}, 2,
         "--escopo 3"},
        {{QStringLiteral("--data"), QStringLiteral("31/12/2024"), QStringLiteral("--escopo"), QStringLiteral("3"),
          QStringLiteral("--codigo"), QStringLiteral("001")},
         2, "--por-vinculo"},
        {{QStringLiteral("--data"), QStringLiteral("31/02/2024")}, 1, "ATENÇÃO: Data inválida! Verifique!"},
        {{QStringLiteral("--data"), QStringLiteral("31/12/2024"), QStringLiteral("--escopo"), QStringLiteral("3"),
          QStringLiteral("--grupo"), QStringLiteral("9")},
         1, "Atenção: Não existem vinculos iniciando com 9"},
    };
    // A fresh fixture for every case keeps a FINAL table left by one case from hiding a write by
    // another.
    for (const auto &c : cases) {
        OpeningFixture f(false);
        const Result r = close(f, c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        // No FINAL table means the command stopped before recording anything.
        EXPECT_FALSE(f.current->tableExists(QStringLiteral("FINAL"))) << c.args.join(u' ').toStdString();
    }
}
