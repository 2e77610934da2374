/*
 * Declares the employer-contribution category: a TransferReceipts on prefix 3236 under entry kind
 * 19 that overrides the budgetary account choice and the patrimonial and economic lines.
 */
#pragma once

#include "routine/TransferReceipts.h"

// Employer contributions received on allocation accounts 3236 (entry kind 19).
class Patronal : public TransferReceipts {
public:
    using TransferReceipts::TransferReceipts;
    int entryKind() const override { return 19; }

protected:
    QString prefix() const override { return QStringLiteral("3236"); }
    QString budgetaryAccount(const QString &code) const override;
    void postPatrimonial(PairPosting &at, const QString &balco, Money v) override;
    void postEconomicClosing(PairPosting &at, const QString &balco, Money v) override;
};
