/*
 * Tests MonthlyRun, the run that posts one chosen month into CONDIA, through its outcomes, the
 * events it raises and the messages it gives. Watched pairs a run with a ScriptedInteraction and
 * records each event in order and each row mark by index. marchActivity seeds one pair's March
 * commitments, payment, receipt and cash order. The tests read CONDIA directly to see what each
 * run left behind, and some use a second connection to see only committed rows.
 */
#include "CategoryHarness.h"
#include "TestDatabase.h"
#include "data/JobLock.h"
#include "routine/MonthlyRun.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A run of one month with what the user sees of it.
struct Watched {
    // Members are built in declaration order, so ui exists before run receives it and is destroyed
    // after it.
    explicit Watched(Database &db) : run(db, ui)
    {
        events.starting = [this] { seen << QStringLiteral("starting"); };
        events.posting = [this] { seen << QStringLiteral("posting"); };
        // A later mark of the same row overwrites the earlier one, while seen keeps every mark in
        // order.
        events.marked = [this](int row, bool ok) {
            marks[row] = ok;
            seen << QStringLiteral("row %1").arg(row);
        };
        events.postingDone = [this] { seen << QStringLiteral("done"); };
    }
    MonthlyRun::Outcome operator()(const QString &item, bool allMonths = false) { return run.run(item, events, allMonths); }

    ScriptedInteraction ui;
    MonthlyRun run;
    MonthlyRun::Events events;
    QMap<int, bool> marks;
    QStringList seen;
};

int rowOf(const char *operation)
{
    // Returns -1 when no status row has that operation, so marks.value(-1, default) gives the
    // default and the expectation fails.
    const auto &rows = MonthlyRun::statusRows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].operation == QLatin1String(operation))
            return i;
    }
    return -1;
}

// Commitments, revenue, cash orders and payments of March under one pair.
void marchActivity(Database &db)
{
    const QDate d(2008, 3, 5);
    const QString g = QStringLiteral("001"), c = QStringLiteral("002");
    // The second commitment carries a negative amount, and the revenue allocation's codre starts
    // with 1931, so both the cancelled-commitment and receipt categories have work.
    SuiteRows(db)
        .accounts({QStringLiteral("141109"), QStringLiteral("221109"), QStringLiteral("411109")})
        .allocation(1, g, c, {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("1000")})
        .commitment(1, 1, QStringLiteral("100"), d, QStringLiteral("3.3"), g, c)
        .commitment(2, 1, QStringLiteral("-10"), d, QStringLiteral("3.3"), g, c)
        .payment(1, 1, QStringLiteral("60"), d)
        .revenueAllocation(1, g, c, {.codre = QStringLiteral("19310000")})
        .receipt(1, QStringLiteral("300"), d)
        .bankAccount(1, QStringLiteral("311201"), g, c)
        .cashOrder(1, QStringLiteral("100"), {}, d);
}

QStringList journal(Database &db)
{
    // SEQ is left out of the columns, so a rerun compares equal even though its rows are numbered
    // anew; IE > 1 leaves out the seeded rows.
    return TestDatabase::rowTexts(db, QStringLiteral("SELECT IE, IMP, BALCO, TITCO, DATAE, HISTO, DISCRI, DEBIT, CREDI, VINGRUPO, VINCODIGO "
                                          "FROM CONDIA WHERE IE > 1 ORDER BY SEQ"));
}

} // namespace

TEST(MonthlyRun, MonthNumberFromTheItem)
{
    const QStringList &items = MonthlyRun::monthItems();
    ASSERT_EQ(items.size(), 13);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(MonthlyRun::monthOf(items[i]), i + 1) << items[i].toStdString();
    EXPECT_EQ(items[2], QStringLiteral(" 3- Março"));
    EXPECT_EQ(MonthlyRun::monthOf(QStringLiteral("TODOS")), 0);
    EXPECT_EQ(MonthlyRun::monthOf(QString()), 0);
}

TEST(MonthlyRun, TheRunDateIsTheLastDayOfTheMonthOfTheFiscalYear)
{
    struct Case {
        const char *year;
        int item;
        QDate date;
    };
    // Item 1 is the second month: its last day is the 29th in 2008 and the 28th in 2009. Item 9
    // ends on the 31st.
    for (const Case &c : {Case{"2008", 1, QDate(2008, 2, 29)}, Case{"2009", 1, QDate(2009, 2, 28)},
                          Case{"2008", 9, QDate(2008, 10, 31)}}) {
        auto db = CategoryHarness::seededDatabase(QString::fromLatin1(c.year));
        // The commitment is dated in a different year from the seeded fiscal year, so the expected
        // DATAE shows the run date follows the fiscal year and the month.
        SuiteRows(*db)
            .allocation(1, QStringLiteral("001"), QStringLiteral("002"),
                        {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("1000")})
            .commitment(1, 1, QStringLiteral("100"), QDate(2007, c.item + 1, 3), QStringLiteral("3.3"), QStringLiteral("001"),
                        QStringLiteral("002"));
        Watched run(*db);
        ASSERT_EQ(run(MonthlyRun::monthItems()[c.item]), MonthlyRun::Outcome::Completed);
        EXPECT_EQ(run.run.state().month, c.item + 1);
        QSqlQuery q = db->query(QStringLiteral("SELECT DISTINCT DATAE FROM CONDIA WHERE IE = 7"));
        ASSERT_TRUE(q.next()) << c.year;
        EXPECT_EQ(q.value(0).toDate(), c.date);
        // All IE 7 rows must carry that one date.
        EXPECT_FALSE(q.next());
    }
}

TEST(MonthlyRun, NoMonthChosenAndAnEmptyJournalStopBeforeAnything)
{
    // No opening row is seeded, so the journal check finds CONDIA empty.
    auto db = TestDatabase::fresh(QStringLiteral("routine"));
    SuiteRows(*db).entity(QStringLiteral("2008"));
    Watched run(*db);
    EXPECT_EQ(run(QString()), MonthlyRun::Outcome::NoMonth);
    EXPECT_EQ(run(QStringLiteral(" 3- Março")), MonthlyRun::Outcome::EmptyJournal);
    EXPECT_EQ(run.ui.texts(), QStringList({"Especifique o Mês para efetuar os lançamentos!",
                                           "Execute primeiramente o \"Lançamento Anual Inicial\"."}));
    // "Atenção" where the run names it, the program's title where it names none; no icon.
    EXPECT_EQ(run.ui.said[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(run.ui.said[1].caption, QStringLiteral("Diário/Razão"));
    for (const auto &said : run.ui.said)
        EXPECT_EQ(said.icon, Interaction::Icon::None) << said.text.toStdString();
    EXPECT_TRUE(run.seen.isEmpty());
    // Both stops come before any event or write.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 0);
}

TEST(MonthlyRun, AllMonthsAreHandedBackAfterTheJournalCheck)
{
    auto db = CategoryHarness::seededDatabase();
    marchActivity(*db);
    Watched run(*db);
    EXPECT_EQ(run(QStringLiteral("TODOS")), MonthlyRun::Outcome::AllMonthsRequested);
    EXPECT_EQ(run.seen, QStringList({"starting"}));
    EXPECT_TRUE(run.ui.said.isEmpty());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toInt(), 1);
}

TEST(MonthlyRun, ACompletedMonthMarksItsRowsCleansAndEndsWithTheMessage)
{
    auto db = CategoryHarness::seededDatabase();
    marchActivity(*db);
    Watched run(*db);
    ASSERT_EQ(run(QStringLiteral(" 3- Março")), MonthlyRun::Outcome::Completed);
    EXPECT_EQ(run.seen.mid(0, 2), QStringList({"starting", "posting"}));
    EXPECT_EQ(run.seen.last(), QStringLiteral("done"));
    for (const char *op : {"Despesa_empenhada", "Despesa_anulada", "Receitas_realizadas", "CONTAS_CAIXA",
                           "Pagamentos_orcamentarios", "Divida_Ativa"})
        EXPECT_TRUE(run.marks.value(rowOf(op), false)) << op;
    // This status row is checked by index, and its caption is asserted just below.
    EXPECT_TRUE(run.marks.value(4, false)) << "Receita Anulada";
    EXPECT_EQ(MonthlyRun::statusRows()[4].caption, QStringLiteral("Receita Anulada"));
    ASSERT_EQ(run.ui.said.size(), 1);
    EXPECT_EQ(run.ui.said[0].text, QStringLiteral("Término do Lançamento de Rotina! Verifique se ocorreu algum erro!"));
    EXPECT_EQ(run.ui.said[0].caption, QStringLiteral("Diário/Razão"));
    EXPECT_EQ(run.ui.said[0].icon, Interaction::Icon::None);

    for (int ie : {7, 8, 9, 12, 13, 16})
        EXPECT_GT(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = ?"), {ie}).toInt(), 0) << ie;
    // After cleanup, no line with an account may be left whose debit plus credit is zero.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE BALCO IS NOT NULL AND COALESCE(DEBIT, 0) + "
                                        "COALESCE(CREDI, 0) = 0"))
                  .toInt(),
              0);

    // One month of an all-months run keeps quiet at its end.
    Watched quiet(*db);
    ASSERT_EQ(quiet(QStringLiteral(" 3- Março"), true), MonthlyRun::Outcome::Completed);
    EXPECT_TRUE(quiet.ui.said.isEmpty());
}

TEST(MonthlyRun, InterruptionAfterTheThirdRowLeavesTheRestUnmarkedAndUncleaned)
{
    auto db = CategoryHarness::seededDatabase();
    marchActivity(*db);
    // This zero-amount row sits in another month and is of a kind that cleanup removes, so its
    // survival shows the interrupted run skipped cleanup.
    db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, IE, DATAE, DEBIT) VALUES (0, '131101', 33, '01/05/2008', 0)"));
    Watched run(*db);
    // Cancelling once row 2 is marked means no row after index 2 is ever reached.
    run.ui.cancelWhen = [&run] { return run.marks.contains(2); };
    ASSERT_EQ(run(QStringLiteral(" 3- Março")), MonthlyRun::Outcome::Interrupted);
    EXPECT_TRUE(run.marks.value(1) && run.marks.value(2));
    EXPECT_EQ(run.marks.lastKey(), 2);
    // "done" is still raised after an interruption.
    EXPECT_EQ(run.seen.last(), QStringLiteral("done"));
    EXPECT_EQ(run.ui.texts(), QStringList({"Lançamento interrompido pelo usuário!"}));
    EXPECT_EQ(run.ui.said[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(run.ui.said[0].icon, Interaction::Icon::None);
    EXPECT_GT(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 8")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE IN (9, 12, 13, 16)")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 33")).toInt(), 1);
}

TEST(MonthlyRun, AFailingCategoryShowsErroAndTheNextOnesStillRun)
{
    auto db = CategoryHarness::seededDatabase();
    marchActivity(*db);
    // Without ORDCAI the CONTAS_CAIXA category fails. The run still completes, marking that row
    // false and the later rows true.
    db->exec(QStringLiteral("DROP TABLE ORDCAI"));
    Watched run(*db);
    ASSERT_EQ(run(QStringLiteral(" 3- Março")), MonthlyRun::Outcome::Completed);
    EXPECT_FALSE(run.marks.value(rowOf("CONTAS_CAIXA"), true));
    EXPECT_TRUE(run.marks.value(rowOf("Pagamentos_orcamentarios"), false));
    EXPECT_TRUE(run.marks.value(rowOf("Divida_Ativa"), false));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 12")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 13")).toInt(), 6);
}

TEST(MonthlyRun, TheSameMonthTwiceGivesTheSameRowsWithNewNumbers)
{
    auto db = CategoryHarness::seededDatabase();
    marchActivity(*db);
    Watched first(*db);
    ASSERT_EQ(first(QStringLiteral(" 3- Março")), MonthlyRun::Outcome::Completed);
    const QStringList once = journal(*db);
    const int lastSeq = db->scalar(QStringLiteral("SELECT MAX(SEQ) FROM CONDIA")).toInt();
    Watched second(*db);
    ASSERT_EQ(second(QStringLiteral(" 3- Março")), MonthlyRun::Outcome::Completed);
    EXPECT_EQ(journal(*db), once);
    // Suppose the first run left 10 rows with lastSeq 11: the rerun's smallest SEQ must then be
    // above 1.
    EXPECT_GT(db->scalar(QStringLiteral("SELECT MIN(SEQ) FROM CONDIA WHERE IE > 1")).toInt(), lastSeq - once.size());
}

TEST(MonthlyRun, ZeroLineCleanupKeepsHeadersAndLinesWithAnAmount)
{
    auto db = CategoryHarness::seededDatabase();
    for (const char *row : {"(0, '131101', 'Conta', '01/31/2008', 0, NULL, 33)",         // zero, another month: goes
                            "(0, '131101', 'Conta', '01/31/2008', 0.004, NULL, 33)",     // rounds to zero: goes
                            "(0, NULL, NULL, '01/31/2008', NULL, NULL, 33)",             // no amounts: goes
                            "(0, NULL, 'SISTEMA FINANCEIRO', '01/31/2008', NULL, NULL, 7)", // header: stays
                            "(0, NULL, NULL, '01/31/2008', 5, NULL, 7)",                 // no account, an amount: stays
                            "(0, '131101', 'Conta', '01/31/2008', 10, -10, 33)"})       // adds up to zero: goes
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, TITCO, DATAE, DEBIT, CREDI, IE) VALUES ") +
                 QString::fromLatin1(row));
    Watched run(*db);
    // The run is for June, so these rows, all in another month, fall only to the cleanup, which
    // keeps just the two IE 7 rows.
    ASSERT_EQ(run(QStringLiteral(" 6- Junho")), MonthlyRun::Outcome::Completed);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 33")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 7")).toInt(), 2);
    // The seeded IE 1 row survives.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 1")).toInt(), 1);
}

TEST(MonthlyRun, TheEntityIsAPEntityWhenItsNameBeginsWithTheLetterP)
{
    struct Case {
        const char *name;
        bool pEntity;
    };
    // Only the first character decides, in either case, so a leading blank makes the entity not a
    // P entity.
    for (const Case &c : {Case{"PREFEITURA MUNICIPAL", true}, Case{"prefeitura municipal", true},
                          Case{" PREFEITURA MUNICIPAL", false}, Case{"CAMARA MUNICIPAL", false}}) {
        auto db = TestDatabase::fresh(QStringLiteral("routine"));
        SuiteRows(*db).entity(QStringLiteral("2008"), QString::fromLatin1(c.name)).openingRow();
        Watched run(*db);
        // Item index 2 is March, and the opening row lets the run complete.
        ASSERT_EQ(run(MonthlyRun::monthItems()[2]), MonthlyRun::Outcome::Completed) << c.name;
        EXPECT_EQ(run.run.state().pEntity, c.pEntity) << c.name;
    }
}

namespace {

// The entry kinds of March that a connection sees committed.
QSet<int> marchKinds(Database &db)
{
    QSet<int> kinds;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT IE FROM CONDIA WHERE IE > 1 AND EXTRACT(MONTH FROM DATAE) = 3"));
    while (q.next())
        kinds.insert(q.value(0).toInt());
    return kinds;
}

// A user who, at every message of a run, looks at what a second workstation
// sees committed at that moment.
struct Onlooker : ScriptedInteraction {
    // A second connection to the same database sees only what the run has committed.
    explicit Onlooker(const QString &file) : other(file) { other.open(); }
    void message(const QString &text, const QString &caption, Icon icon) override
    {
        ScriptedInteraction::message(text, caption, icon);
        // The snapshot is taken while the run waits on its own message, which is in the middle of
        // a category's work.
        seen << marchKinds(other);
    }
    Database other;
    QList<QSet<int>> seen;
};

} // namespace

TEST(MonthlyRun, ACategoryStoppedMidwayLeavesItsOldRowsCommittedUntilItsNewOnesAre)
{
    auto db = CategoryHarness::seededDatabase();
    marchActivity(*db);
    ASSERT_EQ(Watched(*db)(QStringLiteral(" 3- Março")), MonthlyRun::Outcome::Completed);
    const QSet<int> kinds = marchKinds(*db);
    ASSERT_GE(kinds.size(), 4);

    // Without its financial accounts every category posting to them warns in the
    // middle of its work, after it cleared its month and before its rows are
    // written: a workstation looking then still finds every kind of the month.
    db->exec(QStringLiteral("DELETE FROM CONPLA WHERE BALCO STARTING WITH '2'"));
    Onlooker ui(db->name());
    MonthlyRun run(*db, ui);
    // allMonths is true, so the end message is suppressed and every recorded snapshot comes from a
    // mid-category warning.
    ASSERT_EQ(run.run(QStringLiteral(" 3- Março"), MonthlyRun::Mark{}, true), MonthlyRun::Outcome::Completed);
    ASSERT_GE(ui.seen.size(), 2);
    for (const QSet<int> &seen : std::as_const(ui.seen))
        EXPECT_EQ(seen, kinds);
}

TEST(MonthlyRun, AnotherWorkstationsJobKeepsTheMonthUntouchedAndIsNamed)
{
    auto db = CategoryHarness::seededDatabase();
    marchActivity(*db);
    Database other(db->name());
    other.open();
    ScriptedInteraction otherUi;
    // The lock is taken on another connection and held for the whole test while the run tries the
    // month.
    const std::optional<JobLock> held = JobLock::acquire(other, QStringLiteral("Organizar"), otherUi);
    ASSERT_TRUE(held.has_value());

    Watched run(*db);
    EXPECT_EQ(run(QStringLiteral(" 3- Março")), MonthlyRun::Outcome::Busy);
    EXPECT_TRUE(run.marks.isEmpty());
    // A busy run writes nothing and marks no row.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE > 1")).toInt(), 0);
    ASSERT_EQ(run.ui.said.size(), 1);
    EXPECT_TRUE(run.ui.said[0].text.contains(QStringLiteral("está executando \"Organizar\" nesta base de dados desde ")))
        << run.ui.said[0].text.toStdString();
    EXPECT_EQ(run.ui.said[0].caption, QStringLiteral("Atenção"));
}

TEST(MonthlyRun, ARefusedRowIsToldOnceAndTheLaterCategoriesDoNotSendItAgain)
{
    auto db = CategoryHarness::seededDatabase();
    marchActivity(*db);
    Watched plain(*db);
    ASSERT_EQ(plain(QStringLiteral(" 3- Março")), MonthlyRun::Outcome::Completed);
    // The clean run shows how many IE 7 rows without an account there are to refuse.
    const int headers = db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 7 AND BALCO IS NULL")).toInt();
    ASSERT_GT(headers, 0);

    // The database now refuses the header rows of the commitments, the second category.
    db->exec(QStringLiteral("ALTER TABLE CONDIA ADD CONSTRAINT REFUSE_IE7_HEADER CHECK (NOT (IE = 7 AND BALCO IS NULL))"));
    Watched run(*db);
    ASSERT_EQ(run(QStringLiteral(" 3- Março")), MonthlyRun::Outcome::Completed);
    int refusals = 0;
    for (const auto &said : run.ui.said)
        refusals += said.text.startsWith(QStringLiteral("Atenção: O seguinte erro ocorreu: ")) ? 1 : 0;
    EXPECT_EQ(refusals, headers);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 7 AND BALCO IS NULL")).toInt(), 0);
    EXPECT_GT(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 7 AND BALCO IS NOT NULL")).toInt(), 0);
    // IE 13 rows still appear, so refusals do not stop the categories that run later.
    EXPECT_GT(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 13")).toInt(), 0);
}
