/*
 * Tests the year opening run against a fixture that holds a current and a previous year database.
 * Each test checks three things: which questions the scripted interaction is asked, which (step,
 * ok) marks the callback receives, and which CONDIA rows with IE 1, 2 and 3 result. The helpers
 * build options for the three groups alone, count rows by a raw condition, insert pre-existing
 * journal rows, snapshot the journal as text and run one OpeningRun with an optional mark
 * collector. Every test builds its own fixture, so nothing carries over between tests, and
 * questions take the scripted answers in the order they are asked.
 */
#include "OpeningFixture.h"
#include "TestDatabase.h"
#include "data/ScriptedInteraction.h"
#include "yearend/OpeningGroups.h"
#include "routine/MonthlyRun.h"
#include "yearend/OpeningRun.h"

#include <gtest/gtest.h>

namespace {

using Button = Interaction::Button;
using Step = OpeningRun::Step;

// Defaults enable every step (a test below runs all five with Options{}), so clearing repair and
// conference leaves only the patrimonial, financial and budget groups; callers clear further flags
// on the copy to narrow it more.
OpeningRun::Options groupsOnly()
{
    OpeningRun::Options o;
    o.repair = false;
    o.conference = false;
    return o;
}

// The condition is appended as SQL text after WHERE, not bound as a parameter, so it must be a
// complete valid predicate on its own, e.g. "IE IN (1,2,3)".
int count(Database &db, const QString &where)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE ") + where).toInt();
}

// Stands for a row already in the journal before the opening runs: a one-unit debit dated
// 01/01/2024 with the given IE, account and IMP, IMP defaulting to "9" so it differs from the IMP
// values the opening writes in these tests.
void oldRow(Database &db, int ie, const char *balco, const char *imp = "9")
{
    db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, IE, IMP, DEBIT, DATAE) VALUES (0, ?, ?, ?, 1, '01/01/2024')"),
            {QString::fromLatin1(balco), ie, QString::fromLatin1(imp)});
}

// Two snapshots compare equal only when every listed column of every row matches in IE, SEQ order,
// so this detects any deletion, insertion or change made by a run.
QStringList journal(Database &db)
{
    return TestDatabase::rowTexts(db, QStringLiteral("SELECT IE, IMP, BALCO, DEBIT, CREDI, HISTO, VINGRUPO, VINCODIGO, TITCO FROM CONDIA "
                                          "ORDER BY IE, SEQ"));
}

// The callback is always passed to run; it only records (step, ok) when a list is given, which
// keeps tests that ignore marks short.
OpeningRun::Outcome run(OpeningFixture &f, Interaction &ui, const OpeningRun::Options &options,
                        QList<QPair<Step, bool>> *marks = nullptr)
{
    OpeningRun opening(*f.current, *f.paths, ui);
    return opening.run(options, [&](Step s, bool ok) {
        if (marks)
            marks->append({s, ok});
    });
}

} // namespace

TEST(OpeningRun, AFirstOpeningAsksNothing)
{
    OpeningFixture f;
    f.typicalYear();
    ScriptedInteraction ui;
    QList<QPair<Step, bool>> marks;
    // With no earlier opening rows nothing is asked, and the three groups give 3, 3 and 5 rows for
    // IE 1, 2 and 3 in this typical year.
    EXPECT_EQ(run(f, ui, groupsOnly(), &marks), OpeningRun::Outcome::Completed);
    EXPECT_TRUE(ui.said.isEmpty()) << ui.texts().join(u'|').toStdString();
    EXPECT_EQ(marks, (QList<QPair<Step, bool>>{{Step::Patrimonial, true}, {Step::Financial, true}, {Step::Budget, true}}));
    EXPECT_EQ(count(*f.current, QStringLiteral("IE=1")), 3);
    EXPECT_EQ(count(*f.current, QStringLiteral("IE=2")), 3);
    EXPECT_EQ(count(*f.current, QStringLiteral("IE=3")), 5);
}

// Existing opening rows are replaced only after two yeses; any no changes nothing.
TEST(OpeningRun, ConfirmationsGuardExistingOpeningRows)
{
    // The first sequence declines the first question, the second confirms it and declines the
    // second; each must leave the journal equal to its snapshot and ask exactly one question per
    // answer given.
    const QList<QList<Button>> declined = {{Button::No}, {Button::Yes, Button::No}};
    for (const auto &answers : declined) {
        OpeningFixture f;
        f.typicalYear();
        oldRow(*f.current, 1, "311101");
        oldRow(*f.current, 3, "111101");
        const QStringList before = journal(*f.current);
        ScriptedInteraction ui;
        ui.answers.assign(answers.begin(), answers.end());
        EXPECT_EQ(run(f, ui, groupsOnly()), OpeningRun::Outcome::Declined);
        EXPECT_EQ(journal(*f.current), before);
        // ASSERT ends this test before said[0] is indexed when the number of questions is wrong.
        ASSERT_EQ(ui.said.size(), answers.size());
        EXPECT_EQ(ui.said[0].text, OpeningRun::existingRowsQuestion());
        EXPECT_EQ(ui.said[0].caption, QStringLiteral("Continua?"));
        EXPECT_TRUE(ui.said[0].question);
        if (answers.size() > 1)
            EXPECT_EQ(ui.said[1].text, OpeningRun::manualRowsQuestion());
    }
}

TEST(OpeningRun, ASecondRunReplacesTheFirst)
{
    OpeningFixture f;
    f.typicalYear();
    // IE 7 is outside the three groups; a count of 1 after two runs shows it was neither deleted
    // nor duplicated.
    oldRow(*f.current, 7, "311101"); // a routine row of another kind stays
    ScriptedInteraction first;
    // The first run finds no opening rows and asks nothing; the second finds them and needs both
    // confirmations before it replaces them.
    run(f, first, groupsOnly());
    const QStringList once = journal(*f.current);
    ScriptedInteraction second;
    second.answers = {Button::Yes, Button::Yes};
    EXPECT_EQ(run(f, second, groupsOnly()), OpeningRun::Outcome::Completed);
    EXPECT_EQ(second.said.size(), 2);
    // The replaced journal equals the first run's, so a repeated opening gives the same rows.
    EXPECT_EQ(journal(*f.current), once);
    EXPECT_EQ(count(*f.current, QStringLiteral("IE=7")), 1);
}

TEST(OpeningRun, OnlyTheChosenGroupsAreCleared)
{
    OpeningFixture f;
    f.typicalYear();
    oldRow(*f.current, 1, "311101");
    oldRow(*f.current, 2, "251101");
    oldRow(*f.current, 3, "111101");
    // Only the repair and the conference: no question and nothing deleted.
    OpeningRun::Options checksOnly;
    // With all three groups and the repair off, only the conference runs, which must ask no
    // question and delete none of the three old rows.
    checksOnly.patrimonial = checksOnly.financial = checksOnly.budget = false;
    checksOnly.repair = false;
    ScriptedInteraction quiet;
    run(f, quiet, checksOnly);
    EXPECT_TRUE(std::none_of(quiet.said.cbegin(), quiet.said.cend(), [](const auto &s) { return s.question; }));
    EXPECT_EQ(count(*f.current, QStringLiteral("IE IN (1,2,3)")), 3);

    // Only the financial group runs here, after two yeses: the old IE 1 and IE 3 rows stay, while
    // the old IE 2 row with IMP 9 is cleared and replaced by three rows, all with IMP 403, as the
    // equal counts on the next two checks show.
    OpeningRun::Options financialOnly = groupsOnly();
    financialOnly.patrimonial = financialOnly.budget = false;
    ScriptedInteraction ui;
    ui.answers = {Button::Yes, Button::Yes};
    run(f, ui, financialOnly);
    EXPECT_EQ(count(*f.current, QStringLiteral("IE=1")), 1);
    EXPECT_EQ(count(*f.current, QStringLiteral("IE=3")), 1);
    EXPECT_EQ(count(*f.current, QStringLiteral("IE=2 AND IMP='403'")), 3);
    EXPECT_EQ(count(*f.current, QStringLiteral("IE=2")), 3);
}

// A year closed for one link leaves the other links' patrimonial openings to be
// imported beside it: "Não Apagar" (and Cancel) keep the rows already there.
TEST(OpeningRun, AYearClosedByLinkAsksWhetherToKeepThePatrimonialRows)
{
    // Each pair holds the answer to the third question and how many old rows on 311201 should
    // survive: Yes clears the row, while No and Cancel both keep it.
    const QPair<Button, int> answers[] = {{Button::Yes, 0}, {Button::No, 1}, {Button::Cancel, 1}};
    for (const auto &[answer, kept] : answers) {
        OpeningFixture f;
        f.typicalYear();
        // Giving every FINAL row a link group and code makes the previous year a closing by link,
        // which is what brings up the third question.
        f.previous->exec(QStringLiteral("UPDATE FINAL SET VINGRUPO='002', VINCODIGO='001'"));
        oldRow(*f.current, 1, "311201");
        ScriptedInteraction ui;
        ui.answers = {Button::Yes, Button::Yes, answer};
        EXPECT_EQ(run(f, ui, groupsOnly()), OpeningRun::Outcome::Completed);
        ASSERT_EQ(ui.said.size(), 3);
        EXPECT_EQ(ui.said[2].caption, QStringLiteral("Lançamentos iniciais já existentes! O que fazer?"));
        EXPECT_EQ(ui.said[2].text, OpeningRun::keepQuestion());
        EXPECT_EQ(count(*f.current, QStringLiteral("IE=1 AND BALCO='311201'")), kept);
        // Whatever the answer, the new opening row for 311101 is written beside or instead of the
        // old row.
        EXPECT_EQ(count(*f.current, QStringLiteral("IE=1 AND BALCO='311101'")), 1);
    }
}

// A previous year without FINAL was closed before the table existed: its closing
// was consolidated, the old rows go without asking, and the balances come over.
TEST(OpeningRun, APreviousYearWithoutFinalIsAConsolidatedClosing)
{
    OpeningFixture f;
    f.typicalYear();
    // Without FINAL the previous year counts as a consolidated closing, so only the two
    // confirmations are asked and the old 311201 row is cleared.
    f.previous->exec(QStringLiteral("DROP TABLE FINAL"));
    oldRow(*f.current, 1, "311201");
    ScriptedInteraction ui;
    ui.answers = {Button::Yes, Button::Yes};
    QList<QPair<Step, bool>> marks;
    run(f, ui, groupsOnly(), &marks);
    EXPECT_EQ(ui.said.size(), 2);
    EXPECT_EQ(marks.first(), qMakePair(Step::Patrimonial, true));
    EXPECT_EQ(count(*f.current, QStringLiteral("IE=1 AND BALCO='311201'")), 0);
    // The balance brought over carries the link 001/001.
    EXPECT_EQ(count(*f.current, QStringLiteral("IE=1 AND BALCO='311101' AND VINGRUPO='001' AND VINCODIGO='001'")), 1);
}

// Without the previous year only the current accounts of DESCON are opened; the
// other patrimonial rows entered by hand stay, and the new lines join their block.
TEST(OpeningRun, WithoutThePreviousYearOnlyTheCurrentAccountsAreOpened)
{
    struct Case {
        bool manualRows;
        const char *block;
    };
    // With hand-entered IMP 7 rows present, the new lines take block "7"; without them they take
    // "401".
    for (const Case c : {Case{true, "7"}, Case{false, "401"}}) {
        // This fixture has no previous year, as the two messages expected below show.
        OpeningFixture f(false);
        f.accounts({QStringLiteral("311101"), QStringLiteral("312101")});
        const struct {
            int conta;
            const char *balco;
            const char *saldo;
        } descon[] = {{1, "311101", "250.00"}, {2, "312101", "0"}, {3, "319999", "80.00"}};
        for (const auto &d : descon)
            f.current->exec(QStringLiteral("INSERT INTO DESCON (CONTA, BALCO, SALDOINICIAL, VINGRUPO, VINCODIGO) VALUES (?,?,?,'001','002')"),
                            {d.conta, QString::fromLatin1(d.balco), QString::fromLatin1(d.saldo)});
        if (c.manualRows) {
            oldRow(*f.current, 1, "321101", "7");
            oldRow(*f.current, 1, "311101", "7");
            oldRow(*f.current, 1, "312101", "7");
        }
        ScriptedInteraction ui;
        ui.answers = {Button::Yes, Button::Yes};
        OpeningRun::Options o = groupsOnly();
        // Only the patrimonial group runs, so exactly one mark is expected.
        o.financial = o.budget = false;
        QList<QPair<Step, bool>> marks;
        run(f, ui, o, &marks);
        EXPECT_EQ(marks, (QList<QPair<Step, bool>>{{Step::Patrimonial, true}}));

        // Only the informational messages are collected, skipping the two confirmations; they must
        // be the no-previous-year message followed by the current-accounts-only one.
        QStringList told;
        for (const auto &s : ui.said)
            if (!s.question)
                told << s.text;
        EXPECT_EQ(told, (QStringList{OpeningGroups::noPreviousYearMessage(), OpeningGroups::currentAccountsOnlyMessage()}));
        EXPECT_EQ(ui.said.last().caption, QStringLiteral("Atenção"));
        EXPECT_EQ(ui.said.last().icon, Interaction::Icon::Warning);

        // The manual 321101 row stays untouched, while the manual 311101 and 312101 rows give way
        // to the new lines. 311101 gets its 250.00, the zero balance of 312101 gives no line, and
        // the 80.00 of 319999 appears with an empty account field.
        QList<Posted> expected;
        if (c.manualRows)
            expected << line("321101", "D", "1.00", 0, "7", "");
        expected << line("311101", "D", "250.00", 101, c.block, "001/002")
                 << line("", "D", "80.00", 101, c.block, "001/002");
        EXPECT_EQ(posted(*f.current, 1), expected);
    }
}

// The groups are written together or not at all: a row the database refuses
// undoes the whole opening, the clearing of the old rows included.
TEST(OpeningRun, ARefusedRowUndoesTheWholeOpening)
{
    OpeningFixture f;
    f.typicalYear();
    oldRow(*f.current, 1, "311201");
    // The constraint refuses only IE 3 rows on 121101, so the failure comes in the budget group,
    // after the old rows were cleared and other groups' rows were written.
    f.current->exec(QStringLiteral("ALTER TABLE CONDIA ADD CONSTRAINT CK_TEST_NO_BUDGET CHECK (IE IS DISTINCT FROM 3 OR BALCO IS NULL OR BALCO <> '121101')"));
    const QStringList before = journal(*f.current);
    ScriptedInteraction ui;
    ui.answers = {Button::Yes, Button::Yes};
    // The snapshot still holds the old 311201 row, so the clearing was undone along with the
    // inserts, and the error is also told to the user with the "Atenção" prefix.
    EXPECT_THROW(run(f, ui, groupsOnly()), std::exception);
    EXPECT_EQ(journal(*f.current), before);
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Atenção: O seguinte erro ocorreu: ")));
}

TEST(OpeningRun, EveryStepIsMarkedAndTheChartIsRepairedAfterTheOpening)
{
    OpeningFixture f;
    f.typicalYear();
    ScriptedInteraction ui;
    QList<QPair<Step, bool>> marks;
    // All five steps run in this order, the repair and the conference after the three groups, and
    // none of them speaks to the user.
    EXPECT_EQ(run(f, ui, OpeningRun::Options{}, &marks), OpeningRun::Outcome::Completed);
    EXPECT_EQ(marks, (QList<QPair<Step, bool>>{{Step::Patrimonial, true},
                                               {Step::Financial, true},
                                               {Step::Budget, true},
                                               {Step::Repair, true},
                                               {Step::Conference, true}}));
    EXPECT_TRUE(ui.said.isEmpty()) << ui.texts().join(u'|').toStdString();
    // After the repair the chart holds at least 638 accounts.
    EXPECT_GE(f.current->scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA")).toInt(), 638);
    // A clean run leaves no erroini.txt file in the data directory.
    EXPECT_FALSE(QFile::exists(f.dataDir() + QStringLiteral("/erroini.txt")));
}

// The repair runs after the opening is committed: its failure is told and
// thrown, and the opening stays written.
TEST(OpeningRun, ARepairErrorLeavesTheOpeningWritten)
{
    OpeningFixture f;
    f.typicalYear();
    // Refusing chart account 100000 makes the repair fail with DbError once the groups are already
    // committed.
    f.current->exec(QStringLiteral("ALTER TABLE CONPLA ADD CONSTRAINT CK_TEST_REFUSE CHECK (BALCO <> '100000')"));
    ScriptedInteraction ui;
    QList<QPair<Step, bool>> marks;
    EXPECT_THROW(run(f, ui, OpeningRun::Options{}, &marks), DbError);
    // Four marks in all, the last being the failed repair; the conference is never reached.
    EXPECT_EQ(marks.last(), qMakePair(Step::Repair, false));
    EXPECT_EQ(marks.size(), 4);
    // 11 = 3 + 3 + 5, the same opening rows a successful run writes, still in place.
    EXPECT_EQ(count(*f.current, QStringLiteral("IE IN (1,2,3)")), 11);
}

// The monthly run refuses an empty journal; once opened, it accepts it and its
// clean-up of zero lines leaves the opening as it was.
TEST(OpeningRun, TheMonthlyRunAcceptsTheOpenedJournal)
{
    OpeningFixture f;
    f.typicalYear();
    ScriptedInteraction ui;
    const auto noMark = [](int, bool) {};
    // Before the opening, the monthly run on the first month item refuses the journal as empty.
    EXPECT_EQ(MonthlyRun(*f.current, ui).run(MonthlyRun::monthItems()[0], noMark), MonthlyRun::Outcome::EmptyJournal);
    run(f, ui, groupsOnly());
    const QStringList opened = journal(*f.current);
    ScriptedInteraction monthly;
    EXPECT_EQ(MonthlyRun(*f.current, monthly).run(MonthlyRun::monthItems()[0], noMark), MonthlyRun::Outcome::Completed);
    QStringList openingRows;
    // Rows are joined with '|', so the first section is IE; only the IE 1, 2 and 3 rows must match
    // the snapshot taken right after the opening.
    for (const QString &row : journal(*f.current))
        if (QStringList{"1", "2", "3"}.contains(row.section(u'|', 0, 0)))
            openingRows << row;
    EXPECT_EQ(openingRows, opened);
}
