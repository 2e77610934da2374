/*
 * Declares the financial-transfer category as entry kind 21 with prefix 3237. It overrides the
 * base's budgetary account and the patrimonial and economic-closing postings.
 */
#pragma once

#include "routine/TransferReceipts.h"

// Financial transfers received on allocation accounts 3237 (entry kind 21).
class TransferenciaFinanceira : public TransferReceipts {
public:
    using TransferReceipts::TransferReceipts;
    int entryKind() const override { return 21; }

protected:
    QString prefix() const override { return QStringLiteral("3237"); }
    QString budgetaryAccount(const QString &code) const override;
    void postPatrimonial(PairPosting &at, const QString &balco, Money v) override;
    void postEconomicClosing(PairPosting &at, const QString &balco, Money v) override;
};
