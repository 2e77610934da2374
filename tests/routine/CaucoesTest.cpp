/*
 * Runs the Caucoes routine on rows seeded through CategoryHarness and checks its journal, the
 * account titles it sets and the messages it shows. Allocations marked with extra "S" act as
 * guarantees: their commitments paid in the run month become debits per guarantee account,
 * balanced by one credit on 372101.
 */
#include "CategoryHarness.h"
#include "routine/Caucoes.h"

#include <gtest/gtest.h>

TEST(Caucoes, EachGuaranteeReturnedIsADebitTitledWithItsSupplier)
{
    CategoryHarness r;
    // The name goes as the supplier wrote it, leading blank included.
    const QString supplier = QStringLiteral(" Construtora D'Ávila e Irmãos Engenharia Ltda");
    // Allocations 1 and 2 are guarantees of supplier 7 under pair 001/001; only their March
    // payments of 20 and 30 should reach the journal, and the April 99 falls outside the month.
    r.suite.accounts({"382101", "382102"})
        .supplier(7, supplier)
        .allocation(1, "001", "001", {.balco = "382101", .extra = "S"})
        .allocation(2, "001", "001", {.balco = "382102", .extra = "S"})
        .paidCommitment(2, "20", r.march(), "001", "001", 7)
        .paidCommitment(1, "30", r.march(), "001", "001", 7)
        .paidCommitment(1, "99", r.april(), "001", "001", 7)
        // not a guarantee
        .allocation(3, "001", "001", {.balco = "339030"})
        .paidCommitment(3, "40", r.march(), "001", "001", 7)
        // a pair without guarantees returned gets nothing
        .allocation(4, "002", "002", {.balco = "339030"})
        .paidCommitment(4, "40", r.march(), "002", "002", 7);

    ASSERT_TRUE(r.run<Caucoes>());
    // The credit is the sum of the debits, 30 + 20 = 50, and the debits follow account order
    // rather than the order the commitments were seeded.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA PATRIMONIAL",
                               "- 001/001 D 382101 30.00 |Titulos devolvidos conf comprv",
                               "- 001/001 D 382102 20.00 |Titulos devolvidos conf comprv",
                               "101 001/001 C 372101 50.00 |Titulos devolvidos conf comprv",
                           }));
    // The title is cut to 30 characters, and the leading blank counts as one of them.
    EXPECT_EQ(r.titleOf("382101"), supplier.left(30));
    EXPECT_TRUE(r.ui.said.isEmpty());
}

TEST(Caucoes, GuaranteeAccountsAreNotCheckedAgainstTheChart)
{
    CategoryHarness r;
    r.suite.supplier(1, QStringLiteral("Fornecedor"))
        .allocation(1, "001", "001", {.balco = "382109", .extra = "S"})
        .paidCommitment(1, "30", r.march(), "001", "001", 1);

    ASSERT_TRUE(r.run<Caucoes>());
    // 382109 is not among the seeded accounts, yet it is posted and no message is raised.
    EXPECT_EQ(r.journal()[1], "- 001/001 D 382109 30.00 |Titulos devolvidos conf comprv");
    EXPECT_TRUE(r.ui.said.isEmpty());
}
