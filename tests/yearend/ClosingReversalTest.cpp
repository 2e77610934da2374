/*
 * Tests the reversal rows of IE 36. In block 800 the tests check the reversal of the budget
 * balances and the posting of the execution result (revenue 153101 against expenditure 163101).
 * They also check that forecast deficit 112101 and surplus 122101 cancel up to the smaller amount,
 * and that a forecast account missing from the chart is reported. Outside block 800 they check the
 * financial transfer of 242101 into 241101 and the creation or retitling of the 321 payables
 * accounts as credit accounts.
 */
#include "ClosingFixture.h"

#include <gtest/gtest.h>

namespace {

// Expected header of block 800 on link 001/001.
const QString Budget = QStringLiteral("SISTEMA ORCAMENTARIO 800 001/001");

QString l(const QString &text, const char *imp = "800", const char *link = "001/001")
{
    return text + u' ' + QLatin1String(imp) + u' ' + QLatin1String(link);
}

// Only the budget part of the reversal: the rows of block 800.
QStringList budgetRows(ClosingFixture &f, bool withText = false)
{
    QStringList r;
    for (const QString &row : f.rows(36, withText))
        if (row.contains(QStringLiteral(" 800 ")))
            r << row;
    return r;
}

struct BudgetCase {
    const char *name;
    const char *expenditure; // E: credit of 163101
    const char *revenue;     // Rv: debit of 153101
    bool allocations;        // 151101 debit 800 and 161101 credit 1000
    QStringList expected;    // with the descriptions of the result rows
};

class ClosingBudgetCases : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(ClosingBudgetCases, ReversesTheBudgetAndPostsTheExecutionResult)
{
    const BudgetCase &c = GetParam();
    ClosingFixture f;
    // Expenditure is a credit of 163101 and revenue a debit of 153101, both on 001/001.
    f.row("163101", nullptr, c.expenditure);
    f.row("153101", c.revenue, nullptr);
    if (c.allocations) {
        f.row("151101", "800", nullptr);
        f.row("161101", nullptr, "1000");
        // A reversed-out estimate leaves no balance and gets no line.
        f.row("162101", "50", "50");
    }
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    QStringList got;
    for (const QString &row : budgetRows(f, true))
        got << (row.contains(QStringLiteral("Valor transf.")) ? row : row.section(QStringLiteral(" | "), 0, 0));
    EXPECT_EQ(got, c.expected);
    // The second step, the reversal, must report outcome 1.
    EXPECT_EQ(f.outcomes().value(1), 1);
}

// The fixed start of the result line's description; each case appends the amounts with comma
// decimals.
const QString Said = QStringLiteral(" | Valor transf. da conta 153101-Receita Arrecadada, resultado da exec financ/orcam a "
                                    "saber: Receita Arrec:");

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingBudgetCases,
    ::testing::Values(
        BudgetCase{"surplus_with_allocations", "900", "1000", true,
                   {Budget, l(QStringLiteral("161101 D 1000.00 h471")), l(QStringLiteral("151101 C 800.00 h471")),
                    l(QStringLiteral("163101 D 900.00 h472")), l(QStringLiteral("153101 C 900.00 h473")),
                    l(QStringLiteral("132101 D 100.00")) + Said +
                        QStringLiteral("1000,00 Despesa Realizd:900,00  Superav Verif:100,00"),
                    l(QStringLiteral("153101 C 100.00 h476"))}},
        BudgetCase{"deficit_without_allocations", "1200.5", "1000", false,
                   {Budget,
                    l(QStringLiteral("142101 C 200.50")) + Said +
                        QStringLiteral("1000,00 Despesa Realizada:1200,50  Deficit Verif:200,50"),
                    l(QStringLiteral("153101 D 200.50 h477"))}},
        BudgetCase{"balanced_execution_is_a_zero_deficit", "500", "500", false,
                   {Budget,
                    l(QStringLiteral("142101 C 0.00")) + Said +
                        QStringLiteral("500,00 Despesa Realizada:500,00  Deficit Verif:0,00"),
                    l(QStringLiteral("153101 D 0.00 h477"))}}),
    [](const ::testing::TestParamInfo<BudgetCase> &info) { return std::string(info.param.name); });

TEST(ClosingReversal, ForecastDeficitAndSurplusCancelUpToTheSmallerInBothDirections)
{
    struct Case {
        const char *deficit;
        const char *surplus;
        QStringList expected;
    };
    // 50 against 80 moves 50 from 112101 to 122101; 90 against 80 moves 80 the other way; a
    // deficit with no surplus writes no forecast line.
    const QList<Case> cases = {
        {"50", "80",
         {l(QStringLiteral("122101 D 50.00")) + QStringLiteral(" | Saldo transf. da conta 112101"),
          l(QStringLiteral("112101 C 50.00")) + QStringLiteral(" | Saldo transf. p/ conta 122101")}},
        {"90", "80",
         {l(QStringLiteral("112101 C 80.00")) + QStringLiteral(" | Saldo transf. da conta 122101"),
          l(QStringLiteral("122101 D 80.00")) + QStringLiteral(" | Saldo transf. p/ conta 112101")}},
        {"90", nullptr, {}},
    };
    for (const Case &c : cases) {
        ClosingFixture f;
        // The deficit row is on 002/001, yet the expected lines are compared on 001/001.
        f.row("112101", c.deficit, nullptr, {2024, 1, 1}, "002", "001");
        if (c.surplus)
            f.row("122101", nullptr, c.surplus);
        ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
        QStringList forecast;
        for (const QString &row : budgetRows(f, true))
            if (row.startsWith(QStringLiteral("1121")) || row.startsWith(QStringLiteral("1221")))
                forecast << row;
        EXPECT_EQ(forecast, c.expected) << c.deficit;
    }
}

TEST(ClosingReversal, AForecastAccountMissingFromTheChartIsToldAndTheLineWrittenWithoutIt)
{
    ClosingFixture f;
    // Removing 122101 from the chart makes the closing show a message. The line is still written
    // with no account, so its rendering starts with " D 50.00".
    f.db->exec(QStringLiteral("DELETE FROM CONPLA WHERE BALCO='122101'"));
    f.row("112101", "50", nullptr);
    f.row("122101", nullptr, "80");
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    EXPECT_TRUE(f.ui.texts().contains(QStringLiteral("O código 122101 não foi encontrado para lançamento automático! Para "
                                                     "evitar erros cadastre-o!")));
    EXPECT_TRUE(budgetRows(f).contains(l(QStringLiteral(" D 50.00"))));
}

TEST(ClosingReversal, FinancialTransferCarries242101Into241101TitledWithTheYear)
{
    ClosingFixture f;
    // 350 credit less 100 debit leaves 250 to carry into 241101.
    f.row("242101", "100", "350");
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    const QStringList rows = f.rows(36, true);
    // No unpaid commitments: block 800, raised to 801 for the query and 802 for the header.
    EXPECT_EQ(rows.mid(rows.size() - 3),
              (QStringList{QStringLiteral("SISTEMA FINANCEIRO 802 001/001 | "),
                           QStringLiteral("242101 D 250.00 802 001/001 | Saldo desta conta transferido para conta 241101"),
                           QStringLiteral("241101 C 250.00 802 001/001 | Saldo Transferido da conta 242101")}));
    // The 241101 line is titled with the fixture entity's year, 2024.
    EXPECT_EQ(f.db->scalar(QStringLiteral("SELECT TITCO FROM CONDIA WHERE BALCO='241101' AND IE=36")).toString(),
              QStringLiteral("Restos a pagar de 2024"));
    EXPECT_EQ(f.outcomes(), (QList<int>{1, 1, 1}));
}

TEST(ClosingReversal, PayablesAccountsAreMadeOrRetitledAsCreditAccounts)
{
    ClosingFixture f;
    // 321102 already exists with another title and a debit nature, so the closing must overwrite
    // both.
    f.suite.account(QStringLiteral("321102"), QStringLiteral("Velho titulo"));
    f.db->exec(QStringLiteral("UPDATE CONPLA SET D_C='D' WHERE BALCO='321102'"));
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    QSqlQuery q = f.db->query(QStringLiteral("SELECT BALCO, TITCO, D_C, TIP FROM CONPLA WHERE BALCO LIKE '321%' ORDER BY BALCO"));
    QStringList got;
    while (q.next())
        got << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    // Ordered by BALCO, the twelve 321 accounts have 321102 third and 321301 last, each with
    // nature C.
    EXPECT_EQ(got.size(), 12);
    EXPECT_EQ(got.value(2), QStringLiteral("321102|Fornecedores - do Exercício|C"));
    EXPECT_EQ(got.value(11), QStringLiteral("321301|Empenhos não Processados|C"));
}

} // namespace
