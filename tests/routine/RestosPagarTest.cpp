/*
 * Tests RestosPagar, which books negative commitments of the month as cancellations. Each pair
 * gets a patrimonial block that posts each allocation's account against 391101. A pair with
 * cancellations then gets an economic block for its sum. The tests show allocations on 321101 and
 * 321102 taking part and 339030 not. The rd parameter can leave RD commitments out.
 */
#include "CategoryHarness.h"
#include "routine/RestosPagar.h"

#include <gtest/gtest.h>

TEST(RestosPagar, CancelledPayablesOfThePreviousYearLeaveTheDebtAndCloseEconomically)
{
    CategoryHarness r;
    // Allocation 1 cancels 80 + 20 = 100 in March; the -500 of April and the positive 60 are left
    // out. Allocation 2 cancels 5.
    r.suite.accounts({"321101", "321102"})
        .allocation(1, "001", "001", {.balco = "321101"})
        .commitment(1, 1, "-80", r.march(), {}, "001", "001")
        .commitment(2, 1, "-20", r.march(20), {}, "001", "001")
        .commitment(3, 1, "-500", r.april(), {}, "001", "001")
        // a positive commitment on the same allocation is no cancellation
        .commitment(4, 1, "60", r.march(), {}, "001", "001")
        .allocation(2, "001", "001", {.balco = "321102"})
        .commitment(5, 2, "-5", r.march(), {}, "001", "001")
        // not a payable of the previous year
        .allocation(3, "001", "001", {.balco = "339030"})
        .commitment(6, 3, "-40", r.march(), {}, "001", "001")
        // a pair without cancellations
        .commitment(7, 3, "10", r.march(), {}, "002", "002");

    ASSERT_TRUE(r.run<RestosPagar>());
    const QString text = QStringLiteral("|Cancelamento de Empenhos de Restos a pagar de 2023");
    // The economic block takes the pair's sum, 100 + 5 = 105. Pair 002/002 has only a positive
    // commitment, so it leaves a bare patrimonial header as 103.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA PATRIMONIAL",
                               "101 001/001 D 321101 100.00 " + text,
                               "101 001/001 C 391101 100.00 " + text,
                               "101 001/001 D 321102 5.00 " + text,
                               "101 001/001 C 391101 5.00 " + text,
                               "102 SISTEMA ECONOMICO",
                               "102 001/001 D 431104 105.00 |Cancelamento de Empenhos do Exercício findo de 2023",
                               "102 001/001 C 491101 105.00 |Cancelamento de Restos a pagar de 2023",
                               "103 SISTEMA PATRIMONIAL",
                           }));
    EXPECT_TRUE(r.ui.said.isEmpty());
}

TEST(RestosPagar, CommitmentsOfTypeRdAreLeftOutWhenTheParameterSaysSo)
{
    CategoryHarness r;
    // With rd set to 'F', the RD commitment is dropped, the -30 never posts and only the header
    // remains.
    r.suite.rd(QStringLiteral("F"))
        .accounts({"321101"})
        .allocation(1, "001", "001", {.balco = "321101"})
        .commitment(1, 1, "-30", r.march(), {}, "001", "001", QStringLiteral("RD"));

    ASSERT_TRUE(r.run<RestosPagar>());
    EXPECT_EQ(r.journal(), QStringList({"101 SISTEMA PATRIMONIAL"}));
}

// The cancellations are read once for the month for every pair: a commitment
// without link cancels nothing, as the pair's own statement ("VINGRUPO=''")
// never found it, though its pair still opens its block.
TEST(RestosPagar, EachPairKeepsItsOwnCancellationsAndOneWithoutLinkPostsNothing)
{
    CategoryHarness r;
    r.suite.accounts({"321101"})
        .allocation(1, "001", "001", {.balco = "321101"})
        .commitment(1, 1, "-30", r.march(), {}, "001", "001")
        .commitment(2, 1, "-7", r.march(), {}, "002", "002")
        .commitment(3, 1, "-40", r.march(), {}, "003", "003");
    // Clearing commitment 3's link leaves its -40 with no VINGRUPO or VINCODIGO.
    r.db.exec(QStringLiteral("UPDATE DESPES SET VINGRUPO=NULL, VINCODIGO=NULL WHERE PKEMP=3"));

    ASSERT_TRUE(r.run<RestosPagar>());
    const QString text = QStringLiteral("|Cancelamento de Empenhos de Restos a pagar de 2023");
    // The linkless pair's block 101 stays empty. Pairs 001/001 and 002/002 then each post only
    // their own cancellation, 30 and 7, in blocks 102 to 103 and 104 to 105.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA PATRIMONIAL",
                               "102 SISTEMA PATRIMONIAL",
                               "102 001/001 D 321101 30.00 " + text,
                               "102 001/001 C 391101 30.00 " + text,
                               "103 SISTEMA ECONOMICO",
                               "103 001/001 D 431104 30.00 |Cancelamento de Empenhos do Exercício findo de 2023",
                               "103 001/001 C 491101 30.00 |Cancelamento de Restos a pagar de 2023",
                               "104 SISTEMA PATRIMONIAL",
                               "104 002/002 D 321101 7.00 " + text,
                               "104 002/002 C 391101 7.00 " + text,
                               "105 SISTEMA ECONOMICO",
                               "105 002/002 D 431104 7.00 |Cancelamento de Empenhos do Exercício findo de 2023",
                               "105 002/002 C 491101 7.00 |Cancelamento de Restos a pagar de 2023",
                           }));
}
