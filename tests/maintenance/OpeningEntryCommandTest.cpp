/*
 * Tests the opening-entry and opening-renumber commands by running Cli::run against an
 * InstalledYear of 2008, capturing the exit status, standard output and standard error.
 * openingRows lists the rows of kinds 1, 2 and 3 through OpeningJournal::listing, so each test can
 * compare the whole opening journal before and after. One test checks that every refused command
 * returns its status and message and writes nothing; the other renumbers, then adds, changes and
 * deletes entries, checking the stored fields each time.
 */
#include "InstalledYear.h"
#include "OpeningJournal.h"
#include "cli/Cli.h"

#include <gtest/gtest.h>

namespace {

using namespace OpeningJournal;

struct Outcome {
    int status;
    QString out;
    QString err;
};

// Every call is prefixed with --ini and the year's settings path, so all commands work on the same
// installed year.
Outcome cli(const InstalledYear &year, const QStringList &args)
{
    Outcome r;
    QTextStream o(&r.out), e(&r.err);
    r.status = Cli::run(QStringList{QStringLiteral("--ini"), year.iniPath()} + args, o, e);
    return r;
}

QStringList openingRows(const InstalledYear &year)
{
    return listing(*year.open(), QStringLiteral("1,2,3"));
}

// The refusal for accounts that are neither patrimonial nor financial.
const QString onlyTwo = QStringLiteral("Somente lançamentos Patrimoniais ou Financeiros poderão ser Inclusos ou Alterados! "
                                       "O Código da Conta Escolhido não corresponde a nenhum dos dois! Verifique!");

} // namespace

TEST(OpeningEntryCommand, RefusalsWriteNothing)
{
    InstalledYear year(make(), 2008);
    const QStringList before = openingRows(year);
    struct Case {
        QStringList args;
        int status;
        QString told;
    };
    // Status 2 marks bad usage, such as both amounts or an unknown action; status 1 marks refusals
    // by the data. A leading --no answers the question with no, so both the unknown account and
    // the delete end as refusals.
    const std::vector<Case> cases{
        {{"opening-entry", "add", "--conta", "111101", "--debito", "5"}, 1, onlyTwo},
        {{"opening-entry", "add", "--conta", "211101", "--debito", "5", "--credito", "2"}, 2, "Informe --debito ou --credito."},
        {{"opening-entry", "add", "--conta", "211101", "--credito", "2", "--grupo", "001", "--codigo", "009"},
         1, "Não existem vinculos iniciando com grupo \"001\" and subgrupo iniciando com \"009\""},
        {{"--no", "opening-entry", "add", "--conta", "999999", "--credito", "2"},
         1, "Codigo não disponível para lançamento! Deseja consultar ou cadastrar?"},
        {{"opening-entry", "add", "--conta", "211101", "--debito", "1", "--historico", "55"}, 1, "Histórico não encontrado: 55"},
        {{"opening-entry", "change", "--seq", "50", "--debito", "1"}, 1, "Título não pode ser alterado! Escolha um lançamento!"},
        {{"opening-entry", "change", "--seq", "1", "--debito", "1"}, 1, "Não existe lançamento inicial com o número de registro 1."},
        {{"--no", "opening-entry", "delete", "--seq", "9"}, 1, "Confirma a Exclusão?: Excluir registro?"},
        {{"opening-entry", "remove", "--seq", "9"}, 2, "Informe add, change ou delete."},
    };
    for (const Case &c : cases) {
        const Outcome r = cli(year, c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString() << '\n' << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.told)) << r.err.toStdString();
    }
    // The whole listing is compared, so no refused command may have touched any opening row.
    EXPECT_EQ(openingRows(year), before);
}

TEST(OpeningEntryCommand, AddChangeDeleteAndRenumber)
{
    InstalledYear year(make(), 2008);
    Outcome r = cli(year, {"opening-renumber"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Renumbering numbers the opening rows from 1, with one header per block.
    EXPECT_EQ(openingRows(year), QStringList({"1 SISTEMA PATRIMONIAL 1 402 001/001", "2 311101 1 402 001/001", "3 322101 1 402 001/001",
                                          "4 SISTEMA FINANCEIRO 2 401 /", "5 211101 2 401 -/-", "6 212101 2 401 -/-"}));

    // Added with the window's presets, the history's text replaced by the one given.
    r = cli(year, {"opening-entry", "add", "--conta", "212101", "--credito", "-7,50", "--historico", "101", "--discr", "AJUSTE"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The new credit of -7,50 on 212101 opens its own financial header, SEQ 7, with the entry at
    // SEQ 8. The fields checked below show the opening date, the negative credit, an empty debit
    // and history 101 with its text replaced by AJUSTE.
    EXPECT_EQ(openingRows(year).mid(6), QStringList({"7 SISTEMA FINANCEIRO 2 401 001/001", "8 212101 2 401 001/001"}));
    {
        auto db = year.open();
        QSqlQuery q = db->query(QStringLiteral("SELECT DATAE, CREDI, DEBIT, DISCRI, HISTO FROM CONDIA WHERE SEQ = 8 AND IE = 2"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDate(), OpeningJournal::opening);
        EXPECT_EQ(q.value(1).toString().toDouble(), -7.5);
        EXPECT_EQ(q.value(2).toString().toDouble(), 0);
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("AJUSTE"));
        EXPECT_EQ(q.value(4).toInt(), 101);
    }

    // Changed: the amount on the other side, the account's title, the date kept on 01/01.
    r = cli(year, {"opening-entry", "change", "--seq", "2", "--conta", "311101", "--credito", "45"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    {
        auto db = year.open();
        QSqlQuery q = db->query(QStringLiteral("SELECT DEBIT, CREDI, IE, IMP, DATAE FROM CONDIA WHERE SEQ = 2 AND IE = 1"));
        ASSERT_TRUE(q.next());
        // Moving the amount to the credit side leaves the debit at 0, while IMP 402 and the
        // opening date stay.
        EXPECT_EQ(q.value(0).toString().toDouble(), 0);
        EXPECT_EQ(q.value(1).toString().toDouble(), 45);
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("402"));
        EXPECT_EQ(q.value(4).toDate(), OpeningJournal::opening);
    }

    // Deleted with --yes; a header too. The routine entries never moved.
    r = cli(year, {"--yes", "opening-entry", "delete", "--seq", "7"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // SEQ 7 is the header added above. Deleting it leaves 7 of the 8 rows, and the kind-7 block
    // must still equal routineBefore.
    EXPECT_EQ(openingRows(year).size(), 7);
    EXPECT_EQ(listing(*year.open(), QStringLiteral("7")), routineBefore);
}
