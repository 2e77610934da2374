#include "CategoryHarness.h"
#include "TestDatabase.h"
#include "data/JobLock.h"
#include "routine/AllMonthsRun.h"
#include "routine/MonthlyRun.h"

#include <gtest/gtest.h>

namespace {

// Cash orders up to May, commitments of the fiscal year up to July and of the
// year before up to December.
std::unique_ptr<Database> sevenMonths()
{
    auto db = CategoryHarness::seededDatabase();
    SuiteRows(*db)
        .allocation(1, QStringLiteral("001"), QStringLiteral("002"),
                    {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("1000")})
        .bankAccount(1, QStringLiteral("311201"), QStringLiteral("001"), QStringLiteral("002"))
        .cashOrder(1, QStringLiteral("10"), {}, QDate(2008, 5, 3))
        .commitment(1, 1, QStringLiteral("100"), QDate(2008, 7, 3), QStringLiteral("3.3"), QStringLiteral("001"),
                    QStringLiteral("002"))
        .commitment(2, 1, QStringLiteral("100"), QDate(2007, 12, 3), QStringLiteral("3.3"), QStringLiteral("001"),
                    QStringLiteral("002"));
    return db;
}

} // namespace

TEST(AllMonthsRun, PostsUpToTheLastMonthWithDataAndEndsWithOneMessage)
{
    auto db = sevenMonths();
    ScriptedInteraction ui;
    AllMonthsRun all(*db, ui);
    EXPECT_EQ(all.monthCount(), 7);
    QList<int> posted, progress;
    EXPECT_EQ(all.run([&](int index) {
        progress << ui.lastProgress;
        EXPECT_EQ(ui.lastMaximum, 6);
        EXPECT_TRUE(ui.said.isEmpty());
        MonthlyRun month(*db, ui);
        EXPECT_EQ(month.run(MonthlyRun::monthItems()[index], MonthlyRun::Mark(), true), MonthlyRun::Outcome::Completed);
        posted << month.state().month;
    }),
              7);
    EXPECT_EQ(posted, QList<int>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(progress, QList<int>({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ui.texts(), QStringList({"Término do Lançamento de Rotina! Verifique se ocorreu algum erro!"}));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 7 AND EXTRACT(MONTH FROM DATAE) = 7")).toInt(), 12);
}

TEST(AllMonthsRun, InterruptionDuringTheThirdMonthStopsWithoutTheEndMessage)
{
    auto db = sevenMonths();
    ScriptedInteraction ui;
    bool interrupted = false;
    ui.cancelWhen = [&] { return interrupted; };
    AllMonthsRun all(*db, ui);
    QList<int> posted;
    EXPECT_EQ(all.run([&](int index) {
        posted << index;
        interrupted = index == 2;
    }),
              3);
    EXPECT_EQ(posted, QList<int>({0, 1, 2}));
    EXPECT_TRUE(ui.said.isEmpty());
}

TEST(AllMonthsRun, NothingToPostWithoutCashOrdersOrCommitmentsOfTheYear)
{
    auto db = CategoryHarness::seededDatabase();
    SuiteRows(*db).commitment(1, 1, QStringLiteral("100"), QDate(2007, 7, 3), QStringLiteral("3.3"), QStringLiteral("001"),
                              QStringLiteral("002"));
    ScriptedInteraction ui;
    AllMonthsRun all(*db, ui);
    EXPECT_EQ(all.run([](int) { ADD_FAILURE(); }), 0);
    EXPECT_TRUE(ui.said.isEmpty());
}

namespace {

// The journal in line order, with the line numbers.
QStringList numberedJournal(Database &db)
{
    return TestDatabase::rowTexts(db, QStringLiteral("SELECT SEQ, IE, IMP, BALCO, TITCO, DATAE, HISTO, DISCRI, DEBIT, CREDI, VINGRUPO, "
                                          "VINCODIGO FROM CONDIA ORDER BY SEQ, IE, IMP, BALCO, DEBIT, CREDI"));
}

// Seven months with lines already in the journal: a zero line of May, which the
// first month removes, a commitment line of the run's kind dated in July of
// another year, and, where `outsideYear` is false, the same line dated in July
// of the fiscal year.
std::unique_ptr<Database> postedBefore(bool outsideYear)
{
    auto db = sevenMonths();
    for (const QString &row : {QStringLiteral("(0, '131101', 'Conta', '05/31/2008', 0, NULL, 33, 900)"),
                               QStringLiteral("(0, '131101', 'Conta', '07/31/%1', 5, NULL, 7, 901)").arg(outsideYear ? 2007 : 2008)})
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, TITCO, DATAE, DEBIT, CREDI, IE, SEQ) VALUES ") + row);
    return db;
}

} // namespace

// The run hands each month the journal's count and skips the whole-journal
// searches after its first month: the lines and their numbers must be those of
// the same months posted one by one, each counting and cleaning the whole journal.
TEST(AllMonthsRun, MonthsInOneRunWriteWhatTheSameMonthsWriteOneByOne)
{
    for (const bool outsideYear : {false, true}) {
        SCOPED_TRACE(outsideYear ? "a line dated outside the fiscal year" : "every line within the fiscal year");
        QStringList oneByOne;
        {
            auto db = postedBefore(outsideYear);
            ScriptedInteraction ui;
            for (int index = 0; index < 7; ++index)
                ASSERT_EQ(MonthlyRun(*db, ui).run(MonthlyRun::monthItems()[index], MonthlyRun::Mark(), true),
                          MonthlyRun::Outcome::Completed);
            oneByOne = numberedJournal(*db);
        }
        auto db = postedBefore(outsideYear);
        ScriptedInteraction ui;
        AllMonthsRun all(*db, ui);
        ASSERT_EQ(all.run([&](int index) {
            MonthlyRun(*db, ui).run(MonthlyRun::monthItems()[index], MonthlyRun::Mark(), true);
        }),
                  7);
        EXPECT_EQ(numberedJournal(*db), oneByOne);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 33")).toInt(), 0);
        // The line of July, of either year, went with July's clearing.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE SEQ = 901")).toInt(), 0);
        EXPECT_GT(oneByOne.size(), 20);
    }
}

TEST(AllMonthsRun, AnotherJobOnTheJournalStopsTheRunBeforeItsFirstMonth)
{
    auto db = sevenMonths();
    Database other(db->name());
    other.open();
    ScriptedInteraction otherUi;
    const std::optional<JobLock> held = JobLock::acquire(other, QStringLiteral("Organizar"), otherUi);
    ASSERT_TRUE(held.has_value());
    ScriptedInteraction ui;
    AllMonthsRun all(*db, ui);
    EXPECT_EQ(all.run([](int) { ADD_FAILURE(); }), AllMonthsRun::Busy);
    ASSERT_EQ(ui.said.size(), 1);
    EXPECT_TRUE(ui.said[0].text.contains(QStringLiteral("está executando \"Organizar\" nesta base de dados desde ")));
}
