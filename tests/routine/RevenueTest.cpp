/*
 * Tests two revenue routines on a seeded 2008 database at month 3, reading the rows back through
 * journalLines for IE 9 and IE 16. Receitas_realizadas turns the budget receipts of the month into
 * budgetary, financial, patrimonial and economic blocks. It splits credits by a two-digit prefix
 * of the revenue code through prefixAccount. Divida_Ativa books selected revenue codes in a
 * patrimonial and an economic block, each balanced by one 391101 or 491101 line for the total. It
 * adds the chart account 332103 once when it is missing.
 */
#include "CategoryHarness.h"
#include "routine/Divida_Ativa.h"
#include "routine/Receitas_realizadas.h"

#include <gtest/gtest.h>

namespace {

// March 10, 2008, which falls inside the posted month.
const QDate march(2008, 3, 10);
const QString g = QStringLiteral("001");
const QString c = QStringLiteral("002");

} // namespace

TEST(Receitas_realizadas, RevenueCollectedIsPostedInFourConsecutiveBlocks)
{
    auto db = CategoryHarness::seededDatabase();
    // 600 on March 10 and 400 on March 31, the month's last day, both count: 1000 in all.
    SuiteRows(*db).revenueAllocation(1, g, c, {.codre = QStringLiteral("11120200")}).receipt(1, QStringLiteral("600"), march)
        .receipt(1, QStringLiteral("400"), QDate(2008, 3, 31));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Receitas_realizadas>());
    // Code 11120200 starts with 11, so the budgetary credit and the economic debit go to 141101
    // and 411101.
    EXPECT_EQ(h.journalLines(9), QStringList({"101 SISTEMA ORCAMENTARIO", "101 D 153101 1000.00 h301",
                                              "101 C 141101 1000.00 h302", "102 SISTEMA FINANCEIRO",
                                              "102 D 251101 1000.00 h303", "102 C 221101 1000.00 h302",
                                              "103 SISTEMA PATRIMONIAL", "103 D 311101 1000.00 h303",
                                              "103 C 391101 1000.00 h304", "104 SISTEMA ECONOMICO",
                                              "104 D 411101 1000.00 h302", "104 C 491101 1000.00 h304"}));
    EXPECT_TRUE(h.ui.said.isEmpty());
}

TEST(Receitas_realizadas, APairWithoutReceiptsGetsOnlyTheFinancialAndPatrimonialHeaders)
{
    auto db = CategoryHarness::seededDatabase();
    // The only receipt is dated April 1, so this pair has nothing in March.
    SuiteRows(*db)
        .revenueAllocation(1, g, c, {.codre = QStringLiteral("1112")})
        .receipt(1, QStringLiteral("10"), QDate(2008, 4, 1));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Receitas_realizadas>());
    // The budgetary block and the economic header are absent. The financial and patrimonial blocks
    // still carry 0.00 lines, and a zero 491101 credit is written under block 104.
    EXPECT_EQ(h.journalLines(9), QStringList({"102 SISTEMA FINANCEIRO", "102 D 251101 0.00 h303", "103 SISTEMA PATRIMONIAL",
                                              "103 D 311101 0.00 h303", "103 C 391101 0.00 h304",
                                              "104 C 491101 0.00 h304"}));
}

// The code list and the total take budget allocations only; the sums per prefix
// take every receipt whose code starts with it.
TEST(Receitas_realizadas, PrefixSumsAlsoTakeExtraBudgetReceipts)
{
    auto db = CategoryHarness::seededDatabase();
    // Budget receipts give the total debit, 1000 + 7.25 = 1007.25. The extra-budget 50 on code
    // 1113 joins the prefix-11 sum, putting 1050 on 141101 and 411101, while prefix 17 gives 7.25.
    SuiteRows(*db)
        .revenueAllocation(1, g, c, {.codre = QStringLiteral("1112")})
        .revenueAllocation(2, g, c, {.codre = QStringLiteral("1113"), .extra = QStringLiteral("S")})
        .revenueAllocation(3, g, c, {.codre = QStringLiteral("1722")})
        .receipt(1, QStringLiteral("1000"), march)
        .receipt(2, QStringLiteral("50"), march)
        .receipt(3, QStringLiteral("7.25"), march);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Receitas_realizadas>());
    const QStringList lines = h.journalLines(9);
    EXPECT_EQ(lines.mid(0, 4),
              QStringList({"101 SISTEMA ORCAMENTARIO", "101 D 153101 1007.25 h301", "101 C 141101 1050.00 h302",
                           "101 C 141107 7.25 h302"}));
    EXPECT_EQ(lines.mid(lines.size() - 4), QStringList({"104 SISTEMA ECONOMICO", "104 D 411101 1050.00 h302",
                                                        "104 D 411107 7.25 h302", "104 C 491101 1007.25 h304"}));
}

TEST(Receitas_realizadas, PrefixAccounts)
{
    // A two-digit prefix is placed under the three-digit base, so 11 gives 141101 and 17 gives
    // 221107. A one-digit prefix such as 9 comes back unchanged.
    EXPECT_EQ(Receitas_realizadas::prefixAccount(QStringLiteral("141"), QStringLiteral("11")), QStringLiteral("141101"));
    EXPECT_EQ(Receitas_realizadas::prefixAccount(QStringLiteral("221"), QStringLiteral("17")), QStringLiteral("221107"));
    EXPECT_EQ(Receitas_realizadas::prefixAccount(QStringLiteral("411"), QStringLiteral("9")), QStringLiteral("9"));
}

TEST(Divida_Ativa, ActiveDebtAndSalesOfAssetsInThePatrimonialAndEconomicBlocks)
{
    auto db = CategoryHarness::seededDatabase();
    // Codes 1931 and 2221 receive 300 and 200; code 1112's 999 is not taken, so each balancing
    // line carries 300 + 200 = 500.
    SuiteRows(*db)
        .revenueAllocation(1, g, c, {.codre = QStringLiteral("19310000")})
        .revenueAllocation(2, g, c, {.codre = QStringLiteral("22210000")})
        .revenueAllocation(3, g, c, {.codre = QStringLiteral("11120000")})
        .receipt(1, QStringLiteral("300"), march)
        .receipt(2, QStringLiteral("200"), march)
        .receipt(3, QStringLiteral("999"), march);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Divida_Ativa>());
    EXPECT_EQ(h.journalLines(16),
              QStringList({"101 SISTEMA PATRIMONIAL", "101 D 391101 500.00 'Variacoes economicas diversas'",
                           "101 C 332101 300.00 h427", "101 C 331201 200.00 'Baixa por alienação de ?\?\?\?\?\?'",
                           "102 SISTEMA ECONOMICO", "102 C 422101 300.00 h427",
                           "102 C 422103 200.00 'Baixa por alienacao de ?\?\?\?\?\?'",
                           "102 D 491101 500.00 'Variacoes economicas diversas'"}));
}

TEST(Divida_Ativa, CreditOperationsAndFinancedSales)
{
    auto db = CategoryHarness::seededDatabase();
    // 2111 receives 70 and 2211 receives 30, balanced by 100 in each block.
    SuiteRows(*db)
        .revenueAllocation(1, g, c, {.codre = QStringLiteral("2111")})
        .revenueAllocation(2, g, c, {.codre = QStringLiteral("2211")})
        .receipt(1, QStringLiteral("70"), march)
        .receipt(2, QStringLiteral("30"), march);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Divida_Ativa>());
    EXPECT_EQ(h.journalLines(16),
              QStringList({"101 SISTEMA PATRIMONIAL", "101 D 391101 100.00 'Variacoes economicas diversas'",
                           "101 C 341101 70.00 h402", "101 C 331101 30.00 'xxxxxxxxxxxxxxxxx C/Financiam'",
                           "102 SISTEMA ECONOMICO", "102 C 422106 70.00 h431",
                           "102 C 422102 30.00 'Baixa por alienacao de ?\?\?\?\?\?'",
                           "102 D 491101 100.00 'Variacoes economicas diversas'"}));
}

TEST(Divida_Ativa, TheContributionsAccountIsCreatedOnceWhenMissing)
{
    auto db = CategoryHarness::seededDatabase();
    // Code 1933 appears in two pairs, with groups 001 and 009, receiving 15 and 5.
    SuiteRows(*db)
        .revenueAllocation(1, g, c, {.codre = QStringLiteral("1933")})
        .revenueAllocation(2, QStringLiteral("009"), c, {.codre = QStringLiteral("1933")})
        .receipt(1, QStringLiteral("15"), march)
        .receipt(2, QStringLiteral("5"), march);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Divida_Ativa>());
    EXPECT_TRUE(h.ui.said.isEmpty());
    // 332103 is added to CONPLA exactly once, as side D with TIP 3 and a zero balance. Both CONDIA
    // lines take it together with its title.
    QSqlQuery q = db->query(QStringLiteral("SELECT TITCO, D_C, TIP, DEBIT, CREDIT, SALDO FROM CONPLA WHERE BALCO = '332103'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Dívida Ativa das Contribuições"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("D"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("3"));
    EXPECT_TRUE(Money::fromVariant(q.value(5), 2).isZero());
    EXPECT_FALSE(q.next());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 16 AND BALCO = '332103' AND TITCO = "
                                        "'Dívida Ativa das Contribuições'"))
                  .toInt(),
              2);
}

// A code of the family 193 that no mapping knows never borrows the account of the
// entry before it.
TEST(Divida_Ativa, AnUnknownActiveDebtCodeIsPostedWithoutAccountAndNamed)
{
    auto db = CategoryHarness::seededDatabase();
    SuiteRows(*db)
        .revenueAllocation(1, g, c, {.codre = QStringLiteral("1931")})
        .revenueAllocation(2, g, c, {.codre = QStringLiteral("1934")})
        .receipt(1, QStringLiteral("300"), march)
        .receipt(2, QStringLiteral("40"), march);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Divida_Ativa>());
    // The unknown 1934 line is still posted, with no account and history 0, and its 40 still
    // counts in the 340 total.
    EXPECT_EQ(h.journalLines(16),
              QStringList({"101 SISTEMA PATRIMONIAL", "101 D 391101 340.00 'Variacoes economicas diversas'",
                           "101 C 332101 300.00 h427", "101 C - 40.00 h0", "102 SISTEMA ECONOMICO",
                           "102 C 422101 300.00 h427", "102 C - 40.00 h0",
                           "102 D 491101 340.00 'Variacoes economicas diversas'"}));
    // Two messages are raised, matching the two account-less lines; the first names 1934.
    ASSERT_EQ(h.ui.said.size(), 2);
    EXPECT_TRUE(h.ui.said[0].text.startsWith(QStringLiteral("O código 1934 não foi encontrado")));
}

TEST(Divida_Ativa, APairWithoutSuchRevenuePostsNothing)
{
    auto db = CategoryHarness::seededDatabase();
    SuiteRows(*db).revenueAllocation(1, g, c, {.codre = QStringLiteral("1112")}).receipt(1, QStringLiteral("300"), march);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Divida_Ativa>());
    // Unlike Receitas_realizadas, a pair with no matching revenue leaves no row at all, not even
    // headers.
    EXPECT_TRUE(h.journalLines(16).isEmpty());
}
