#pragma once

#include "routine/Category.h"
#include "routine/PairPosting.h"

#include <QList>
#include <optional>

// Extra-budget receipts that the entity holds to pass on, on the allocation
// accounts of one prefix: per link pair a budgetary, a financial, a patrimonial
// and an economic block, split by the detail (characters 5 and 6) of the
// allocation account. The town hall also books the debt to pass them on, without
// link. `Patronal` and `TransferenciaFinanceira` differ only in the prefix and
// in the accounts of a few lines.
class TransferReceipts : public Category {
public:
    using Category::Category;

    // One allocation account's total of the month.
    struct Total {
        QString balco;
        Money amount;
    };

protected:
    QString linkPairsSql() const override;
    void postPair(const QString &vingrupo, const QString &vincodigo) override;

    // "3236" or "3237".
    virtual QString prefix() const = 0;
    // Budgetary account credited with the receipts of one detail code.
    virtual QString budgetaryAccount(const QString &code) const = 0;
    // Patrimonial lines of one allocation account's total.
    virtual void postPatrimonial(PairPosting &at, const QString &balco, Money v) = 0;
    // Economic lines that close one allocation account's total.
    virtual void postEconomicClosing(PairPosting &at, const QString &balco, Money v) = 0;

    // The month's receipts of the prefix's allocation accounts (A.EXTRA='S'), one
    // total per account in the accounts' order, without trailing blanks. Every
    // figure of a pair derives from these: read once per month for every link
    // pair, grouped by the pair and the account.
    virtual QList<Total> accountTotals(const LinkPair &pair);

private:
    void postDebtToPassOn(const QString &balco, Money v);

    std::optional<QHash<QString, QList<Total>>> m_totals;
};
