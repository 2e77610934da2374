/*
 * Checks the Patronal routine through CategoryHarness: each test seeds allocations and receipts,
 * runs the routine for the harness month and compares the journal rows. Each row reads as block,
 * pair, side, account, amount, and a history or a text. A contribution receipt fills budgetary,
 * financial, patrimonial and economic blocks. A pair with nothing to post keeps only part of its
 * financial block. Setting pEntity adds mirrored lines without a pair, plus a financial and an
 * economic block for the debt to pass on.
 */
#include "CategoryHarness.h"
#include "routine/Patronal.h"

#include <gtest/gtest.h>

TEST(Patronal, ContributionReceivedFillsFourSystemsAndAnEmptyPairOnlyItsFinancialBlock)
{
    CategoryHarness r;
    // Ficha 1 receives 70 in March and 30 in April, and only the 70 reaches the journal, so the
    // April receipt falls outside the posted month. Ficha 3 gives pair 002/002 an allocation with
    // no receipt.
    r.suite.accounts({"323603"})
        .revenueAllocation(1, "001", "001", {.balco = "323603", .extra = "S"})
        .receipt(1, "70", r.march())
        .receipt(1, "30", r.april())
        // financial transfers are not contributions
        .revenueAllocation(2, "001", "001", {.balco = "323701", .extra = "S"})
        .receipt(2, "45", r.march())
        .revenueAllocation(3, "002", "002", {.balco = "323603", .extra = "S"});

    ASSERT_TRUE(r.run<Patronal>());
    // Pair 002/002 yields a 0.00 debit in its financial block and a bare patrimonial header. The
    // expected numbering jumps from 104 to 106, so block 105 carries no row.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA ORCAMENTARIO",
                               "101 001/001 D 153101 70.00 #301",
                               "101 001/001 C 141301 70.00 #302",
                               "102 SISTEMA FINANCEIRO",
                               "102 001/001 D 251101 70.00 #303",
                               "102 001/001 C 221301 70.00 #302",
                               "103 SISTEMA PATRIMONIAL",
                               "103 001/001 D 311101 70.00 #303",
                               "103 001/001 C 323603 70.00 #304",
                               "104 SISTEMA ECONOMICO",
                               "104 001/001 D 411301 70.00 #302",
                               "104 001/001 C 431102 70.00 #304",
                               "106 SISTEMA FINANCEIRO",
                               "106 002/002 D 251101 0.00 #303",
                               "107 SISTEMA PATRIMONIAL",
                           }));
    EXPECT_TRUE(r.ui.said.isEmpty());
}

TEST(Patronal, BudgetaryAccountFollowsTheDetailCode)
{
    CategoryHarness r;
    r.suite.accounts({"323601", "323604", "323609"});
    int ficha = 1;
    // Three contribution allocations, fichas 1 to 3, receive 10, 20 and 30 in March.
    for (const char *balco : {"323601", "323604", "323609"}) {
        r.suite.revenueAllocation(ficha, "001", "001", {.balco = balco, .extra = "S"})
            .receipt(ficha, QString::number(10 * ficha), r.march());
        ++ficha;
    }

    ASSERT_TRUE(r.run<Patronal>());
    // The single debit sums the three receipts, 10 + 20 + 30 = 60. Each credit goes to the
    // budgetary account chosen by its allocation's account: 323601 to 141301, 323604 to 141302 and
    // 323609 to 141303. Only the budgetary block is compared.
    EXPECT_EQ(r.journal().mid(0, 5), QStringList({
                                         "101 SISTEMA ORCAMENTARIO",
                                         "101 001/001 D 153101 60.00 #301",
                                         "101 001/001 C 141301 10.00 #302",
                                         "101 001/001 C 141302 20.00 #302",
                                         "101 001/001 C 141303 30.00 #302",
                                     }));
}

TEST(Patronal, TownHallBooksTheReversalsAndTheDebtToPassOnWithoutLink)
{
    CategoryHarness r;
    // pEntity switches on the town-hall postings.
    r.state.pEntity = true;
    r.suite.accounts({"323603"})
        .revenueAllocation(1, "001", "001", {.balco = "323603", .extra = "S"})
        .receipt(1, "70", r.march());

    ASSERT_TRUE(r.run<Patronal>());
    // Each budgetary line is followed by its mirror, with the opposite side and '-' in place of
    // the pair. The debt to pass on takes blocks 104 and 105 with no pair, which pushes the
    // receipt's economic block to 106.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA ORCAMENTARIO",
                               "101 001/001 D 153101 70.00 #301",
                               "101 - C 153101 70.00 #301",
                               "101 001/001 C 141301 70.00 #302",
                               "101 - D 141301 70.00 #302",
                               "102 SISTEMA FINANCEIRO",
                               "102 001/001 D 251101 70.00 #303",
                               "102 001/001 C 221301 70.00 #302",
                               "103 SISTEMA PATRIMONIAL",
                               "103 001/001 D 311101 70.00 #303",
                               "103 001/001 C 323603 70.00 #304",
                               "104 SISTEMA FINANCEIRO",
                               "104 - C 211201 70.00 |Repasse devido",
                               "104 - D 221301 70.00 |Repasse devido",
                               "105 SISTEMA ECONOMICO",
                               "105 - C 411301 70.00 |Repasse devido",
                               "105 - D 421301 70.00 |Repasse devido",
                               "106 SISTEMA ECONOMICO",
                               "106 001/001 D 411301 70.00 #302",
                               "106 001/001 C 431102 70.00 #304",
                           }));
}
