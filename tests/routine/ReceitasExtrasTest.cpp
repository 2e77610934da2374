/*
 * Tests the extra-budget routine ReceitasExtras and the ExtraBudgetAccounts mapping it uses.
 * Extra-budget receipts of the month go to the account that receipt maps from the allocation's
 * account, and leave the patrimony. Paid commitments on contribution and transfer allocations go
 * to the account that payment maps, with budgetary and economic blocks, and transfers get one more
 * patrimonial block. With pEntity the budgetary lines are mirrored without a pair. An allocation
 * with no mapped account is posted with '-' and named in one message.
 */
#include "CategoryHarness.h"
#include "routine/ExtraBudgetAccounts.h"
#include "routine/ReceitasExtras.h"

#include <gtest/gtest.h>

namespace {

// Texts of the receipt and payment lines, trailing spaces included; the expectations join them
// after the journal's '|' marker.
const char *const Collected = "S/credito pelo recolhimento conforme comprovantes.  ";
const char *const PaidOn = "Recolhimento conforme registros";

} // namespace

TEST(ReceitasExtras, ReceiptGoesToItsConsignmentAccountAndLeavesThePatrimony)
{
    CategoryHarness r;
    // Ficha 1 collects 30 and 20 in March and 500 in April. The journal shows 30 + 20 = 50, so the
    // April receipt is left out.
    r.suite.accounts({"313101"})
        .revenueAllocation(1, "001", "001", {.balco = "313101", .extra = "S"})
        .receipt(1, "30", r.march())
        .receipt(1, "20", r.march(20))
        .receipt(1, "500", r.april())
        // receipts on contributions and transfers are journaled by their own categories
        .revenueAllocation(2, "001", "001", {.balco = "323601", .extra = "S"})
        .receipt(2, "70", r.march())
        // budget revenue
        .revenueAllocation(3, "001", "001", {.balco = "411100"})
        .receipt(3, "900", r.march());

    ASSERT_TRUE(r.run<ReceitasExtras>());
    // The credit account 244301 is what ExtraBudgetAccounts::receipt returns for 313101 in the
    // table test below.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA FINANCEIRO",
                               "101 001/001 D 251101 50.00 #312",
                               QString("101 001/001 C 244301 50.00 |") + Collected,
                               "102 SISTEMA PATRIMONIAL",
                               "102 001/001 D 311101 50.00 #312",
                               QString("102 001/001 C 313101 50.00 |") + Collected,
                           }));
    EXPECT_TRUE(r.ui.said.isEmpty());
}

TEST(ReceitasExtras, ContributionPaidOnGetsItsBudgetaryAndEconomicBlocks)
{
    CategoryHarness r;
    // Pair 001/001 pays 80 on a contribution allocation, and ExtraBudgetAccounts::payment maps
    // 323601 to 211201.
    r.suite.accounts({"323601"})
        .allocation(1, "001", "001", {.balco = "323601", .extra = "S"})
        .paidCommitment(1, "80", r.march(), "001", "001")
        // a pair with no extra-budget movement
        .allocation(2, "002", "002", {.balco = "339030"})
        .paidCommitment(2, "15", r.march(), "002", "002");

    ASSERT_TRUE(r.run<ReceitasExtras>());
    // The contribution's pair fills blocks 101 to 104. Pair 002/002 has no extra-budget movement
    // and only opens a financial header (105) and a patrimonial header (106).
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA FINANCEIRO",
                               QString("101 001/001 D 211201 80.00 |") + PaidOn,
                               "101 001/001 C 251101 80.00 #212",
                               "102 SISTEMA ORCAMENTARIO",
                               "102 001/001 C 163201 80.00 #301",
                               "102 001/001 D 131201 80.00 #301",
                               "103 SISTEMA ECONOMICO",
                               "103 001/001 C 421301 80.00 |Repasse devido",
                               "103 001/001 D 441102 80.00 |Repasse devido",
                               "104 SISTEMA PATRIMONIAL",
                               QString("104 001/001 D 323601 80.00 |") + PaidOn,
                               "104 001/001 C 311101 80.00 #212",
                               "105 SISTEMA FINANCEIRO",
                               "106 SISTEMA PATRIMONIAL",
                           }));
}

TEST(ReceitasExtras, TransferPaidOnCarriesItsDetailAndLeavesItsOwnAccount)
{
    CategoryHarness r;
    // The transfer's financial and budgetary accounts end in the same 02 as 323702, and they are
    // put in the chart here so they are found.
    r.suite.accounts({"323702", "211302", "163302", "131302"})
        .allocation(1, "001", "001", {.balco = "323702", .extra = "S"})
        .paidCommitment(1, "80", r.march(), "001", "001");

    ASSERT_TRUE(r.run<ReceitasExtras>());
    // Unlike the contribution, the transfer adds patrimonial block 104, which posts 323702 against
    // 391101. Its payment's patrimonial lines therefore move to block 105.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA FINANCEIRO",
                               QString("101 001/001 D 211302 80.00 |") + PaidOn,
                               "101 001/001 C 251101 80.00 #212",
                               "102 SISTEMA ORCAMENTARIO",
                               "102 001/001 C 163302 80.00 #301",
                               "102 001/001 D 131302 80.00 #301",
                               "103 SISTEMA ECONOMICO",
                               "103 001/001 C 421301 80.00 |Repasse devido",
                               "103 001/001 D 491101 80.00 |Repasse devido",
                               "104 SISTEMA PATRIMONIAL",
                               "104 001/001 C 323702 80.00 |Repasse devido",
                               "104 001/001 D 391101 80.00 |Repasse devido",
                               "105 SISTEMA PATRIMONIAL",
                               QString("105 001/001 D 323702 80.00 |") + PaidOn,
                               "105 001/001 C 311101 80.00 #212",
                           }));
}

TEST(ReceitasExtras, TownHallReversesTheBudgetaryLinesWithoutLink)
{
    CategoryHarness r;
    // With pEntity, both allocations share pair 001/001 and the run gives 27 rows. Only the two
    // budgetary blocks are compared.
    r.state.pEntity = true;
    r.suite.accounts({"323601", "323702", "211302", "163302", "131302"})
        .allocation(1, "001", "001", {.balco = "323601", .extra = "S"})
        .paidCommitment(1, "80", r.march(), "001", "001")
        .allocation(2, "001", "001", {.balco = "323702", .extra = "S"})
        .paidCommitment(2, "60", r.march(), "001", "001");

    ASSERT_TRUE(r.run<ReceitasExtras>());
    const QStringList rows = r.journal();
    ASSERT_EQ(rows.size(), 27);
    // The contribution's mirrored lines repeat its accounts with opposite sides, '-' for the pair
    // and the same #301 history.
    EXPECT_EQ(rows.mid(4, 5), QStringList({
                                  "102 SISTEMA ORCAMENTARIO",
                                  "102 001/001 C 163201 80.00 #301",
                                  "102 001/001 D 131201 80.00 #301",
                                  "102 - D 163201 80.00 #301",
                                  "102 - C 131201 80.00 #301",
                              }));
    // The transfer's mirrored lines take the 'Repasse devido' text instead of the history.
    EXPECT_EQ(rows.mid(12, 5), QStringList({
                                   "104 SISTEMA ORCAMENTARIO",
                                   "104 001/001 C 163302 60.00 #301",
                                   "104 001/001 D 131302 60.00 #301",
                                   "104 - D 163302 60.00 |Repasse devido",
                                   "104 - C 131302 60.00 |Repasse devido",
                               }));
}

TEST(ReceitasExtras, AllocationInNoMappingIsPostedWithoutAccountAndNamed)
{
    CategoryHarness r;
    // an account of the chart, but no financial account is mapped to it
    r.suite.accounts({"331101"})
        .allocation(1, "001", "001", {.balco = "331101", .extra = "S"})
        .paidCommitment(1, "12.5", r.march(), "001", "001");

    ASSERT_TRUE(r.run<ReceitasExtras>());
    // With no mapped financial account, the debit shows '-' and takes the debit-side text. The
    // patrimonial block still posts 331101.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA FINANCEIRO",
                               "101 001/001 D - 12.50 |S/debito pelo pagamento conforme comprovantes.  ",
                               "101 001/001 C 251101 12.50 #212",
                               "102 SISTEMA PATRIMONIAL",
                               "102 001/001 D 331101 12.50 |S/debito pelo pagamento conforme comprovantes.  ",
                               "102 001/001 C 311101 12.50 #212",
                           }));
    // The run raises exactly one message, and it names the allocation's account.
    ASSERT_EQ(r.ui.texts().size(), 1);
    EXPECT_TRUE(r.ui.texts()[0].startsWith(QStringLiteral("O código 331101 não foi encontrado")));
}

TEST(ExtraBudgetAccounts, PrefixesGiveTheirFinancialAccounts)
{
    struct Case {
        const char *allocation;
        const char *receipt;
        const char *payment;
    };
    // Each row gives an allocation account, its expected receipt account and its expected payment
    // account; nullptr means no mapping. 338110 has a payment account while 338101 has none, so
    // the match depends on more than the first three digits.
    const Case cases[] = {
        {"313101", "244301", "234301"}, {"313407", "244407", "234407"}, {"323105", "243101", "233101"},
        {"323503", "244304", "234304"}, {"324209", "244209", "234209"}, {"342101", "243103", "233103"},
        {"371101", "233103", nullptr},  {"321102", nullptr, "231101"},  {"322101", nullptr, "232101"},
        {"323601", nullptr, "211201"},  {"323704", nullptr, "211304"},  {"338110", nullptr, "233103"},
        {"338101", nullptr, nullptr},   {"331101", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        const QString allocation = QLatin1String(c.allocation);
        // An empty optional is compared as 'none', and streaming the allocation names the failing
        // row.
        EXPECT_EQ(ExtraBudgetAccounts::receipt(allocation).value_or("none"), c.receipt ? c.receipt : "none")
            << c.allocation;
        EXPECT_EQ(ExtraBudgetAccounts::payment(allocation).value_or("none"), c.payment ? c.payment : "none")
            << c.allocation;
    }
}
