/*
 * Tests the year-end closing run against a test database: the SQL link filter a ClosingScope
 * builds, the refusal of bad dates, the one-row FINAL table that records the last closing, and the
 * rows the run writes into the CONDIA journal. Each test builds a ClosingFixture, seeds journal
 * and budget rows, calls close with a date and an optional scope, then reads CONDIA, CONPLA and
 * FINAL back through the local helpers journal and finalRow. The run's steps report outcomes as a
 * list of ints, where 1 is a step that ran and -1 one that failed, shown as "FALHA DO SISTEMA". A
 * ClosingRun object can be reused across closes, and some tests rely on state it keeps from the
 * run before.
 */
#include "ClosingFixture.h"
#include "TestDatabase.h"
#include "yearend/FinalTable.h"

#include <gtest/gtest.h>

namespace {

using Step = ClosingRun::Step;

// Gives every journal row as one text, ordered by IE then SEQ, so that two closings can be
// compared row for row; columns not selected here take no part in that comparison.
QStringList journal(Database &db)
{
    return TestDatabase::rowTexts(db, QStringLiteral("SELECT IE, IMP, BALCO, TITCO, DEBIT, CREDI, HISTO, DISCRI, DATAE, VINGRUPO, "
                                          "VINCODIGO FROM CONDIA ORDER BY IE, SEQ"));
}

QString finalRow(Database &db)
{
    // The sub-select adds the table's row count as a sixth column, so one string shows both the
    // first row and whether FINAL holds exactly one row.
    QSqlQuery q = db.query(QStringLiteral("SELECT TIPO, VINGRUPO, VINCODIGO, EMPRESA, DATA, (SELECT COUNT(*) FROM FINAL) "
                                          "FROM FINAL"));
    // An empty FINAL gives an empty string.
    if (!q.next())
        return {};
    QStringList cols;
    // Trimming removes the padding of the CHAR columns; for example, a closing without a scope
    // reads "1|||0|31/12/2024|1": TIPO 1, empty group and code, EMPRESA 0, the date, and one row
    // in all.
    for (int i = 0; i < 6; ++i)
        cols << q.value(i).toString().trimmed();
    return cols.join(u'|');
}

// Builds an Indirect scope; with byLink false the code is dropped from the filter, so only the
// group is matched.
ClosingScope indirect(const char *group, const char *code, bool byLink)
{
    ClosingScope s;
    s.tipo = ClosingScope::Indirect;
    s.group = QString::fromLatin1(group);
    s.code = QString::fromLatin1(code);
    s.byLink = byLink;
    return s;
}

TEST(ClosingScope, LinkFilterOfEachScope)
{
    ClosingScope direct;
    direct.tipo = ClosingScope::DirectOnly;
    direct.group = QStringLiteral("002"); // hidden fields do not count
    // The DirectOnly filter leaves out every link whose VINCODIGO row has CLASSE 'A' and requires
    // a group, whatever group the scope holds.
    const QString classA = QStringLiteral("VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM VINCODIGO WHERE "
                                          "VINCODIGO.CLASSE='A')  AND VINGRUPO IS NOT NULL ");
    // A default scope filters nothing; the group is trimmed (" 0 " gives '0%'); an empty group
    // gives no filter at all; a quote in the group is doubled so the LIKE literal stays closed.
    const QList<QPair<ClosingScope, QString>> cases = {
        {ClosingScope{}, QString()},
        {direct, QStringLiteral(" AND ") + classA},
        {indirect("002", "001", true), QStringLiteral(" AND VINGRUPO LIKE '002%' AND VINCODIGO LIKE '001%'")},
        {indirect("002", "001", false), QStringLiteral(" AND VINGRUPO LIKE '002%'")},
        {indirect(" 0 ", "", true), QStringLiteral(" AND VINGRUPO LIKE '0%'")},
        {indirect("", "", true), QString()},
        {indirect("0'", "", true), QStringLiteral(" AND VINGRUPO LIKE '0''%'")},
    };
    for (const auto &[scope, expected] : cases)
        EXPECT_EQ(scope.filter(), expected) << scope.tipo << ' ' << scope.group.toStdString();
    // filterDespes gives the same conditions, qualified by the DESPES table.
    EXPECT_EQ(indirect("002", "001", true).filterDespes(),
              QStringLiteral(" AND DESPES.VINGRUPO LIKE '002%' AND DESPES.VINCODIGO LIKE '001%'"));
}

TEST(ClosingRun, AMissingOrInvalidDateIsRefusedAndChangesNothing)
{
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("  /  /    "), QStringLiteral("Entre com a data de finalização do diário a ser lançada!!!")},
        {QStringLiteral("31/02/2024"), QStringLiteral("Data inválida! Verifique!")},
        {QStringLiteral("12/34/    "), QStringLiteral("Data inválida! Verifique!")},
    };
    // Each bad date must be refused before anything is written: no step marks, no FINAL table, and
    // the one journal row still there.
    for (const auto &[date, message] : cases) {
        ClosingFixture f;
        f.row("491101", "10", nullptr);
        EXPECT_EQ(f.close(date), ClosingRun::Outcome::Refused);
        EXPECT_EQ(f.ui.texts(), QStringList{message});
        EXPECT_TRUE(f.marks.isEmpty());
        EXPECT_FALSE(f.db->tableExists(QStringLiteral("FINAL")));
        EXPECT_EQ(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 1);
    }
    ClosingFixture f;
    f.close(QStringLiteral("31/02/2024"));
    // The refusal is shown under the caption ATENÇÃO with the information icon.
    EXPECT_EQ(f.ui.said.value(0).caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(f.ui.said.value(0).icon, Interaction::Icon::Information);
}

TEST(ClosingRun, FinalIsMadeRepairedAndOverwrittenWithOneRow)
{
    ClosingFixture f;
    // Before any closing there is no FINAL table, so there is no closing text either.
    EXPECT_EQ(FinalTable::lastClosing(*f.db), std::nullopt);
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    EXPECT_EQ(finalRow(*f.db), QStringLiteral("1|||0|31/12/2024|1"));
    EXPECT_EQ(FinalTable::lastClosing(*f.db), QStringLiteral("Diário está finalizado em 31/12/2024 CONSOLIDADO"));

    ClosingRun run(*f.db, f.ui);
    // The same run closes again with a link scope: TIPO becomes 3 with group 002 and code 001, and
    // the count stays 1 because the row is overwritten, not added.
    f.close(run, QStringLiteral("30/06/2024"), indirect("002", "001", true));
    EXPECT_EQ(finalRow(*f.db), QStringLiteral("3|002|001|0|30/06/2024|1"));

    ClosingScope direct;
    direct.tipo = ClosingScope::DirectOnly;
    f.close(run, QStringLiteral("30/06/2024"), direct);
    EXPECT_EQ(FinalTable::lastClosing(*f.db),
              QStringLiteral("Diário está finalizado em 30/06/2024 SOMENTE ADMINISTRAÇÃO DIRETA"));

    // A table of an older layout, without TIPO, is dropped and made again.
    ClosingFixture old;
    // An old FINAL without TIPO, holding a row of its own, still ends with the single new row.
    old.db->exec(QStringLiteral("CREATE TABLE FINAL (VINGRUPO CHAR(3), DATA CHAR(10))"));
    old.db->exec(QStringLiteral("INSERT INTO FINAL (VINGRUPO, DATA) VALUES ('009', '01/01/2000')"));
    ASSERT_EQ(old.close(), ClosingRun::Outcome::Completed);
    EXPECT_EQ(finalRow(*old.db), QStringLiteral("1|||0|31/12/2024|1"));
}

TEST(ClosingRun, LastClosingTextNamesTheScope)
{
    ClosingFixture f;
    // lastClosing builds its text from TIPO, the link, EMPRESA and DATA of the row; an empty table
    // gives nullopt.
    f.db->exec(QStringLiteral("CREATE TABLE FINAL (TIPO INTEGER,VINGRUPO CHAR(3),VINCODIGO CHAR(3),EMPRESA INTEGER,DATA "
                              "CHAR(10))"));
    EXPECT_EQ(FinalTable::lastClosing(*f.db), std::nullopt);
    f.db->exec(QStringLiteral("INSERT INTO FINAL VALUES (3, '002', '001', NULL, '31/12/2024')"));
    EXPECT_EQ(FinalTable::lastClosing(*f.db),
              QStringLiteral("Diário está finalizado em 31/12/2024 POR VINCULO -> Vinculo:002 001"));
    // With EMPRESA set, TIPO 3 names the entity instead of the link.
    f.db->exec(QStringLiteral("UPDATE FINAL SET EMPRESA=4"));
    EXPECT_EQ(FinalTable::lastClosing(*f.db),
              QStringLiteral("Diário está finalizado em 31/12/2024 ADMINISTRAÇÃO INDIRETA -> Entidade:4"));
    // A TIPO the text does not know keeps only the date.
    f.db->exec(QStringLiteral("UPDATE FINAL SET TIPO=7"));
    EXPECT_EQ(FinalTable::lastClosing(*f.db), QStringLiteral("Diário está finalizado em 31/12/2024"));
}

// A year with something in every part of the closing.
void busyYear(ClosingFixture &f)
{
    // Seeds an opening row, routine rows on several accounts, one allocation with a commitment of
    // 600 and a processed FRESPA row of 600, so that every step of the closing has input.
    f.opening("361101", nullptr, "10000");
    f.row("491101", "700", "3200");
    f.row("163101", nullptr, "900");
    f.row("153101", "1000", nullptr);
    f.row("151101", "800", nullptr);
    f.row("112101", "50", nullptr);
    f.row("122101", nullptr, "80");
    f.row("242101", nullptr, "75");
    f.row("325101", nullptr, "600");
    f.suite.allocation(1, QStringLiteral("001"), QStringLiteral("001"), {});
    f.suite.commitment(1, 1, QStringLiteral("600"), {2024, 3, 1}, QStringLiteral("3.3.90.30"), QStringLiteral("001"),
                       QStringLiteral("001"));
    f.db->exec(QStringLiteral("INSERT INTO FRESPA (PKEMP, FICHA, PROCESSADO, NPROCESSADO, DATAE, CATEC, INSC, VINGRUPO, "
                              "VINCODIGO) VALUES (1, 1, 600, 0, '03/01/2024', '3.3.90.30', 'E', '001', '001')"));
}

TEST(ClosingRun, ASecondClosingGivesTheSameJournalAndTotals)
{
    ClosingFixture f;
    busyYear(f);
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    // Three step outcomes, all 1.
    EXPECT_EQ(f.outcomes(), (QList<int>{1, 1, 1}));
    const QStringList first = journal(*f.db);
    EXPECT_GT(first.size(), 20);
    // The totalisation ran up to the date on the whole journal, closing rows included.
    EXPECT_EQ(Money::fromVariant(f.db->scalar(QStringLiteral("SELECT SALDO FROM CONPLA WHERE BALCO='491101'")), 2), Money());
    // The credit of 321102 is 600,00, the commitment and FRESPA amount of 600.
    EXPECT_EQ(Money::fromVariant(f.db->scalar(QStringLiteral("SELECT CREDIT FROM CONPLA WHERE BALCO='321102'")), 2),
              Money::fromCents(60000));
    EXPECT_EQ(f.ui.lastProgress, 100);

    // A second closing must rebuild the same journal rather than add to it, and FINAL must still
    // hold one row.
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    EXPECT_EQ(journal(*f.db), first);
    EXPECT_EQ(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM FINAL")).toInt(), 1);
}

TEST(ClosingRun, KindsOnlyDeletedAndEmptyRowsGoWithTheReversal)
{
    ClosingFixture f;
    // Three rows that should not survive: one of IE 34, one of IE 10 without account, and one
    // dated before the year.
    f.db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, IE, BALCO, DEBIT) VALUES (0, 34, '491101', 5)"));
    f.db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, IE, DATAE) VALUES (0, 10, '06/30/2024')"));
    f.db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, IE, BALCO, CREDI, DATAE) VALUES (0, 35, '351101', 1, "
                              "'01/01/2000')"));
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    EXPECT_EQ(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=34 OR IE=10 OR DATAE<'01/01/2024'")).toInt(),
              0);
}

TEST(ClosingRun, TitlesAreTakenFromTheChartOnlyWhenTwoOrMoreDiffer)
{
    // With one row the title is kept; with two rows whose titles differ, the title of 163101 is
    // taken from the chart.
    for (int differing : {1, 2}) {
        ClosingFixture f;
        f.db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, IE, BALCO, TITCO, DEBIT, DATAE) VALUES (0, 10, '163101', "
                                  "'Velho', 1, '06/30/2024')"));
        if (differing == 2)
            f.db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, IE, BALCO, TITCO, DEBIT, DATAE) VALUES (0, 10, "
                                      "'153101', 'Antigo', 1, '06/30/2024')"));
        ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
        EXPECT_EQ(f.db->scalar(QStringLiteral("SELECT TITCO FROM CONDIA WHERE IE=10 AND BALCO='163101'")).toString(),
                  differing == 2 ? QStringLiteral("Conta 163101") : QStringLiteral("Velho"));
    }
}

TEST(ClosingRun, RowsCarryTheTypedLinkOrTheFirstLinkOfTheTables)
{
    ClosingFixture f;
    f.db->exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('002', '007')"));
    f.db->exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('000', '005')"));
    // The run is reused, so each close below starts from the defaults the one before left.
    ClosingRun run(*f.db, f.ui);
    f.close(run, QStringLiteral("31/12/2024"));
    // Without a scope, the default link comes out as 000/005 even though 002/007 was inserted
    // first.
    EXPECT_EQ(run.defaultGroup() + u'/' + run.defaultCode(), QStringLiteral("000/005"));
    EXPECT_EQ(run.fiscalYear(), QStringLiteral("2024"));

    // A typed group without a code gets code 001, and the rows of IE 35 carry that link.
    f.close(run, QStringLiteral("31/12/2024"), indirect("002", "", true));
    EXPECT_EQ(run.defaultGroup() + u'/' + run.defaultCode(), QStringLiteral("002/001"));
    EXPECT_EQ(f.rows(35).value(0), QStringLiteral("SISTEMA PATRIMONIAL 700 002/001"));

    f.close(run, QStringLiteral("31/12/2024"), indirect("002", "007", true));
    EXPECT_EQ(f.rows(36).value(0), QStringLiteral("SISTEMA ORCAMENTARIO 800 002/007"));
    // A typed group without codes keeps the code of the run before.
    f.close(run, QStringLiteral("31/12/2024"), indirect("9", "", true));
    EXPECT_EQ(run.defaultGroup() + u'/' + run.defaultCode(), QStringLiteral("9/007"));
}

TEST(ClosingRun, AMissingTotalisationIsToldAndTheOtherStepsAreKept)
{
    ClosingFixture f;
    busyYear(f);
    // Without the totalisation procedure only the third step fails.
    f.db->exec(QStringLiteral("DROP PROCEDURE TOTALIZA_DIARIO"));
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    EXPECT_EQ(f.outcomes(), (QList<int>{1, 1, -1}));
    EXPECT_EQ(ClosingRun::statusText(-1), QStringLiteral("FALHA DO SISTEMA"));
    // One message tells the user to update the table definitions, followed by the database error.
    ASSERT_EQ(f.ui.said.size(), 1);
    EXPECT_TRUE(f.ui.said[0].text.startsWith(
        QStringLiteral("Atualize a Definição das Tabelas (TABDEF). O seguinte erro ocorreu:")));
    // The rows of IE 35 and IE 36, and FINAL, are still written.
    EXPECT_GT(f.rows(35).size(), 0);
    EXPECT_GT(f.rows(36).size(), 0);
    EXPECT_EQ(finalRow(*f.db), QStringLiteral("1|||0|31/12/2024|1"));
}

TEST(ClosingRun, ARefusedRowRollsItsStepBackWhileTheOthersCommit)
{
    ClosingFixture f;
    busyYear(f);
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    const QStringList reversal = f.rows(36);
    // The trigger rejects the insert of the IE 36 row on 321102, so the second step fails on its
    // first row.
    f.db->exec(QStringLiteral("CREATE EXCEPTION NO_REVERSAL 'reversal refused'"));
    f.db->exec(QStringLiteral("CREATE TRIGGER REFUSE_36 FOR CONDIA BEFORE INSERT AS BEGIN IF (NEW.IE = 36 AND NEW.BALCO = "
                              "'321102') THEN EXCEPTION NO_REVERSAL; END"));
    // One more debit of 1 on 491101 changes the second closing: 3200 of credit against 701 of
    // debit leaves 2499, seen in the IE 35 row below.
    f.row("491101", "1", nullptr);

    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    // Only the refused step reports -1; the other two commit.
    EXPECT_EQ(f.outcomes(), (QList<int>{1, -1, 1}));
    // The reversal's deletion went back with it: the rows of the first closing stay.
    EXPECT_EQ(f.rows(36), reversal);
    EXPECT_TRUE(f.rows(35).contains(QStringLiteral("461101 C 2499.00 h470 701 001/001")));
    EXPECT_TRUE(f.ui.texts().join(u'\n').contains(QStringLiteral("reversal refused")));
}

} // namespace
