/*
 * Checks that Amortizacao sums the month's paid debt commitments per account under one header and
 * closes the total with three lines. On pair 001/001, 342101 gets 600 + 400 = 1000 and 342201 gets
 * 500, the April 80 being left out; the 1500 total is then credited to 391101, debited to 412106
 * and credited to 491101. Pair 002 pays on 339030 and pair 003 pays only in April, so neither
 * writes anything, and no message is shown.
 */
#include "CategoryHarness.h"
#include "routine/Amortizacao.h"

#include <gtest/gtest.h>

TEST(Amortizacao, DebtPaidIsDebitedPerAccountAndClosedUnderOneHeader)
{
    CategoryHarness r;
    const QString text = QStringLiteral("|Pagamento de Dívida Fundada");
    r.suite.accounts({"342101", "342201"})
        .allocation(1, "001", "001", {.balco = "342101"})
        .paidCommitment(1, "600", r.march(), "001", "001")
        .paidCommitment(1, "400", r.march(25), "001", "001")
        .allocation(2, "001", "001", {.balco = "342201"})
        .paidCommitment(2, "500", r.march(), "001", "001")
        .paidCommitment(2, "80", r.april(), "001", "001")
        // other pairs: a payment of no debt, a debt paid in another month
        .allocation(3, "002", "002", {.balco = "339030"})
        .paidCommitment(3, "50", r.march(), "002", "002")
        .allocation(4, "003", "003", {.balco = "342101"})
        .paidCommitment(4, "50", r.april(), "003", "003");

    ASSERT_TRUE(r.run<Amortizacao>());
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA PATRIMONIAL",
                               "101 001/001 D 342101 1000.00 " + text,
                               "101 001/001 D 342201 500.00 " + text,
                               "101 001/001 C 391101 1500.00 " + text,
                               "101 001/001 D 412106 1500.00 " + text,
                               "101 001/001 C 491101 1500.00 " + text,
                           }));
    EXPECT_TRUE(r.ui.said.isEmpty());
}
