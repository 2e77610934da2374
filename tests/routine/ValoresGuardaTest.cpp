/*
 * Checks the custody category. Per link pair of the month it credits each custody account with its
 * receipts and debits their total to 375201, while the April receipt and the receipt on 411100
 * post nothing. Kept is the text the credit lines carry.
 */
#include "CategoryHarness.h"
#include "routine/ValoresGuarda.h"

#include <gtest/gtest.h>

namespace {

const char *const Kept = "|Valores em guarda na tesouraria conforme comprovantes.";

} // namespace

TEST(ValoresGuarda, DepositsAreCreditedPerAccountAndTheirTotalTakenIntoCustody)
{
    CategoryHarness r;
    r.suite.accounts({"385201", "385202"})
        .revenueAllocation(1, "A'1", "001", {.balco = "385201", .extra = "S"})
        .receipt(1, "5", r.march())
        .revenueAllocation(2, "A'1", "001", {.balco = "385202", .extra = "S"})
        .receipt(2, "7", r.march())
        .receipt(2, "70", r.april())
        // refunds above the deposits
        .revenueAllocation(3, "B01", "001", {.balco = "385201", .extra = "S"})
        .receipt(3, "-3", r.march())
        // nothing in custody
        .revenueAllocation(4, "C01", "001", {.balco = "411100"})
        .receipt(4, "8", r.march());

    ASSERT_TRUE(r.run<ValoresGuarda>());
    // Pair A'1 gets 5 + 7 = 12 debited to 375201; the April 70 is not counted.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA PATRIMONIAL",
                               QString("101 A'1/001 C 385201 5.00 ") + Kept,
                               QString("101 A'1/001 C 385202 7.00 ") + Kept,
                               "101 A'1/001 D 375201 12.00 |Valores sob guarda conforme processos de carga",
                               "102 SISTEMA PATRIMONIAL",
                               QString("102 B01/001 C 385201 -3.00 ") + Kept,
                           }));
    EXPECT_TRUE(r.ui.said.isEmpty());
}
