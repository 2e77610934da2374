#pragma once

#include "routine/Category.h"

#include <QList>
#include <optional>

// Advances of the month (entry kind 24): receipts and payments on the 3711 and
// 3811 allocations, written straight on 371101 and 381101 under one
// patrimonial header per link pair.
class Adiantamento : public Category {
public:
    using Category::Category;
    int entryKind() const override { return 24; }

protected:
    QString linkPairsSql() const override;
    void postPair(const QString &vingrupo, const QString &vincodigo) override;

    // The month's figures; posting rules only go through these. Each is served
    // from one statement per month grouped by link pair. `group` is "3711" or
    // "3811", the allocations' accounts it starts.
    virtual Money receipts(const LinkPair &pair, const QString &group);
    virtual qint64 paymentCount(const LinkPair &pair);
    // The payments' sums per allocation account, in the accounts' order.
    virtual QList<Money> payments(const LinkPair &pair, const QString &group);

private:
    void postReceipts(const LinkPair &pair, const QString &group);
    void postPayments(const LinkPair &pair, const QString &group);
    void line(const LinkPair &pair, const QString &group, const char *column, Money amount);

    std::optional<QHash<QString, Money>> m_receipts;  // by the pair and the group
    void readPayments();
    std::optional<QHash<QString, qint64>> m_paymentCounts;
    std::optional<QHash<QString, QList<Money>>> m_payments; // by the pair and the group
};
