/*
 * For each named status row of CategoryCatalog, builds the category through the row's make
 * function, checks its entry kind and runs it twice on the same month. Each round uses a new
 * JournalWriter, chart, histories and PostingRoutine dated on the harness's run date, as a monthly
 * run would. The count of CONDIA rows of the category's kind must exceed one and must be the same
 * after both rounds, so a second run replaces the month's rows instead of adding to them. One
 * suite seeds data for every category on pair 001/001.
 */
#include "CategoryHarness.h"
#include "routine/Category.h"
#include "routine/CategoryCatalog.h"

#include <gtest/gtest.h>

// The status rows run the categories of their entry kinds, and each can run
// twice on the same month without doubling its rows.
TEST(CategoryRegistration, StatusRowsRunTheirCategoriesAgainAndAgain)
{
    CategoryHarness r;
    r.suite.accounts({"323702", "141402", "211302", "163302", "131302", "382101", "385201", "321101", "342101"})
        .supplier(1, QStringLiteral("Fornecedor"))
        .allocation(1, "001", "001", {.balco = "339030"})
        .creditMovement(1, "100", 1, r.march())
        .revenueAllocation(2, "001", "001", {.balco = "323702", .extra = "S"})
        .receipt(2, "70", r.march())
        .allocation(3, "001", "001", {.balco = "323702", .extra = "S"})
        .paidCommitment(3, "30", r.march(), "001", "001")
        .allocation(4, "001", "001", {.balco = "382101"})
        .paidCommitment(4, "9", r.march(), "001", "001", 1)
        .allocation(5, "001", "001", {.balco = "371101"})
        .paidCommitment(5, "8", r.march(), "001", "001")
        .revenueAllocation(6, "001", "001", {.balco = "385201"})
        .receipt(6, "6", r.march())
        .allocation(7, "001", "001", {.balco = "321101"})
        .commitment(4, 7, "-5", r.march(), {}, "001", "001")
        .allocation(8, "001", "001", {.balco = "342101"})
        .paidCommitment(8, "4", r.march(), "001", "001");

    // Operation names of the status rows, each with the entry kind (IE column) its category must
    // report.
    const QList<QPair<QString, int>> expected = {
        {"credito_suplementar", 6}, {"Receitas_EXTRAS", 11}, {"CAUCOES", 18},  {"ADIANTAMENTO", 24},
        {"VALORES_GUARDA", 22},     {"RESTOS_PAGAR", 26},    {"AMORTIZACAO", 27}, {"PATRONAL", 19},
        {"TRANSFERENCIA_FINANCEIRA", 21}};
    for (const auto &[operation, kind] : expected) {
        const auto &rows = CategoryCatalog::statusRows();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto &s) { return s.operation == operation; });
        ASSERT_NE(row, rows.end()) << qPrintable(operation);
        // A row without a make function could not be run, so the test stops there.
        ASSERT_TRUE(row->make) << qPrintable(operation);

        int written = 0;
        for (int round = 0; round < 2; ++round) {
            JournalWriter writer(r.db);
            writer.resetCounter();
            ChartOfAccounts chart = ChartOfAccounts::load(r.db);
            const StandardHistories histories = StandardHistories::load(r.db);
            PostingRoutine routine(writer, chart, histories, r.ui);
            routine.setDate(r.state.runDate());
            MonthlyContext ctx{r.db, routine, r.state, r.ui, chart};
            const auto category = row->make(ctx);
            EXPECT_EQ(category->entryKind(), kind) << qPrintable(operation);
            EXPECT_TRUE(category->run()) << qPrintable(operation);
            // The count is taken after flush, so it covers all the round's writer has written.
            writer.flush(r.ui);
            const int now = r.db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = ?"), {kind}).toInt();
            EXPECT_GT(now, 1) << qPrintable(operation);
            // A second round equal to the first means the rerun cleared the month's rows before
            // writing.
            if (round == 1)
                EXPECT_EQ(now, written) << qPrintable(operation);
            written = now;
        }
    }
    // Messages are collected across every category and both rounds; any one fails the test and is
    // printed.
    EXPECT_TRUE(r.ui.said.isEmpty()) << qPrintable(r.ui.texts().join(u'\n'));
}
