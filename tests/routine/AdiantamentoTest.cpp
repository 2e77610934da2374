/*
 * Checks the Adiantamento routine through CategoryHarness: suite rows with extra allocations,
 * receipts and paid commitments are run and the written journal is compared line by line. As the
 * expected lines show, receipts become credits and payments debits on the 01 account of their
 * group, so 371105 and 371102 both land on 371101 and 381107 on 381101. Each link pair with
 * movement in the month gets its own numbered header, the group account is retitled, and amounts
 * that cancel out still leave a header.
 */
#include "CategoryHarness.h"
#include "routine/Adiantamento.h"

#include <gtest/gtest.h>

namespace {

// History text every expected line ends with.
const char *const Settled = "|Baixa da responsabilidade pela prestacao de contas.";

} // namespace

TEST(Adiantamento, AdvancesAreWrittenStraightOnTheirGroupAccount)
{
    CategoryHarness r;
    r.suite.account("371101", QStringLiteral("Responsáveis por adiantamentos"))
        // receipt and payment in one pair: one header
        .revenueAllocation(1, "001", "001", {.balco = "371105", .extra = "S"})
        .receipt(1, "10", r.march())
        .allocation(1, "001", "001", {.balco = "371102", .extra = "S"})
        .paidCommitment(1, "25", r.march(), "001", "001")
        // only payments, on both groups: a header of its own
        .allocation(2, "002", "002", {.balco = "381101", .extra = "S"})
        .paidCommitment(2, "7", r.march(), "002", "002")
        .allocation(3, "002", "002", {.balco = "371101", .extra = "S"})
        .paidCommitment(3, "4", r.march(), "002", "002")
        // receipts on both groups, nothing paid
        .revenueAllocation(4, "003", "003", {.balco = "381107", .extra = "S"})
        .receipt(4, "3", r.march())
        .revenueAllocation(5, "003", "003", {.balco = "371107", .extra = "S"})
        .receipt(5, "2", r.march())
        // nothing of the month
        .revenueAllocation(6, "004", "004", {.balco = "371101", .extra = "S"})
        .receipt(6, "2", r.april());

    ASSERT_TRUE(r.run<Adiantamento>());
    // Pair 004 has only an April receipt, so it gets no header and the headers run 101 to 103.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA PATRIMONIAL",
                               QString("- 001/001 C 371101 10.00 ") + Settled,
                               QString("- 001/001 D 371101 25.00 ") + Settled,
                               "102 SISTEMA PATRIMONIAL",
                               QString("- 002/002 D 371101 4.00 ") + Settled,
                               QString("- 002/002 D 381101 7.00 ") + Settled,
                               "103 SISTEMA PATRIMONIAL",
                               QString("- 003/003 C 371101 2.00 ") + Settled,
                               QString("- 003/003 C 381101 3.00 ") + Settled,
                           }));
    EXPECT_EQ(r.titleOf("371101"), QStringLiteral("Conta Adiantamento"));
    // None of the lines written keeps a HISTO value.
    EXPECT_TRUE(r.db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE HISTO IS NOT NULL")).toInt() == 0);
}

TEST(Adiantamento, PaymentsThatCancelOutWriteNoLineButKeepTheHeader)
{
    CategoryHarness r;
    // Payments of 25 and -25 on one pair sum to zero.
    r.suite.allocation(1, "001", "001", {.balco = "371101", .extra = "S"})
        .paidCommitment(1, "25", r.march(), "001", "001")
        .paidCommitment(1, "-25", r.march(), "001", "001");

    ASSERT_TRUE(r.run<Adiantamento>());
    EXPECT_EQ(r.journal(), QStringList({"101 SISTEMA PATRIMONIAL"}));
}
