#pragma once

#include "data/Money.h"

struct ClosingContext;

// CALCULO, the first step of the closing (entry kind 35): the opening balances
// of uncovered liabilities (351101) and net assets (361101) are set against each
// other, the economic result of the year (491101) is carried into the
// patrimonial system through 391101, and 491101 is closed against the deficit
// (451101) or the surplus (461101).
class ClosingResult {
public:
    static constexpr int Kind = 35;

    explicit ClosingResult(ClosingContext &ctx) : m_ctx(ctx) {}

    // Deletes every earlier kind-35 row and appends the new ones.
    void CALCULO();

private:
    Money openingBalance(const QString &balco, bool debitNature);
    void netOpeningBalances();
    void carryResult(Money surplus, Money deficit);
    void closeEconomicResult(Money r);
    void post(const char *balco, const char *column, Money amount, int histo);

    ClosingContext &m_ctx;
    // Debit balance of 351101 and credit balance of 361101 on 1 January.
    Money m_a;
    Money m_b;
};
