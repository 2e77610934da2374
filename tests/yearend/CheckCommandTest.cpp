/*
 * Runs the check subcommand through Cli::run against an OpeningFixture database and walks one
 * journal through three states. With no journal rows the command refuses before printing anything.
 * With routine rows but no FINAL table, every check that needs the closing date reports a system
 * failure and the exit status is 1. Once FINAL holds a closing date, every status line ends in OK
 * and the findings list the unbalanced rows. A stray argument ends the test as a usage error.
 */
#include "OpeningFixture.h"
#include "cli/Cli.h"

#include <gtest/gtest.h>

namespace {

struct Result {
    int status;
    QString out;
    QString err;
};

// Prepends "--ini <fixture ini> check" so every call reads the fixture's configuration. Both
// QTextStreams are flushed before the strings are read because QTextStream buffers its writes and
// the captured text could otherwise be incomplete.
Result check(const OpeningFixture &f, const QStringList &args = {})
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = Cli::run(QStringList{QStringLiteral("--ini"), f.ini, QStringLiteral("check")} + args, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

// Adds a CONDIA row for account 111101 dated 03/31/2024 with the given SEQ and IE; SEQUENCIA is
// always 0 and IMP '100'. Debit and credit are passed as text.
void row(Database &db, int seq, int ie, const char *debit, const char *credi)
{
    db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, SEQ, BALCO, DATAE, DEBIT, CREDI, IE, IMP) "
                           "VALUES (0, ?, '111101', '03/31/2024', ?, ?, ?, '100')"),
            {seq, QString::fromLatin1(debit), QString::fromLatin1(credi), ie});
}

} // namespace

TEST(CheckCommand, PrintsTheStatusRowsAndThenTheFindings)
{
    OpeningFixture f(false);
    // Registers 111101 in the chart, so the rows added below pass the check for accounts missing
    // from the chart.
    f.current->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('111101', 'CAIXA')"));

    const Result refused = check(f);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, QStringLiteral("Diário/Razão: Antes de efetuar a checagem, efetue primeiro os lançamentos anuais "
                                          "iniciais e os Lançamentos de Rotina!\n"));
    EXPECT_TRUE(refused.out.isEmpty());

    // Row 1 balances (5 against 5); row 2 has 100 debit against 90 credit, which later shows as a
    // difference of 10,00 spanning records 1 to 2.
    row(*f.current, 1, 1, "5", "5");
    row(*f.current, 2, 7, "100", "90");
    // Without FINAL the checks that need its date fail: exit 1, the reasons on stderr.
    const Result unclosed = check(f);
    EXPECT_EQ(unclosed.status, 1);
    EXPECT_TRUE(unclosed.out.startsWith(
        QStringLiteral("Calculando Lançamentos e Contra Partida .................................................... FALHA DO SISTEMA\n"
                       "Checando contas não cadastradas no plano de contas .................................. OK\n")))
        << unclosed.out.toStdString();
    EXPECT_EQ(unclosed.err.count(QStringLiteral("FALHA DO SISTEMA: ")), 7);

    // FINAL gets the same columns the close command writes, and one TIPO 1 row carrying the
    // year-end date.
    f.current->exec(QStringLiteral("CREATE TABLE FINAL (TIPO INTEGER,VINGRUPO CHAR(3),VINCODIGO CHAR(3),EMPRESA INTEGER,DATA CHAR(10))"));
    f.current->exec(QStringLiteral("INSERT INTO FINAL VALUES (1, '', '', 0, '31/12/2024')"));
    const Result done = check(f);
    EXPECT_EQ(done.status, 0) << done.err.toStdString();
    // Eight status lines, all OK, precede the summary and the findings.
    EXPECT_EQ(done.out.count(QStringLiteral(" OK\n")), 8);
    EXPECT_TRUE(done.out.endsWith(QStringLiteral("Checagem efetuada com sucesso, verifique abaixo se ocorreu algum erro!\n"
                                                 "* DIFERENCAS ENCONTRADAS ENTRE LANÇAMENTOS E CONTRA PARTIDA...\n"
                                                 "     Diferença de 10,00 de débito sem contra partida do registro 1 ate 2\n")))
        << done.out.toStdString();

    // An unexpected positional argument is a usage error, which gives status 2.
    EXPECT_EQ(check(f, {QStringLiteral("agora")}).status, 2);
}
