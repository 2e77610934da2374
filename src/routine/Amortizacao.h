#pragma once

#include "routine/Category.h"

#include <optional>

// Funded debt amortised in the month (entry kind 27): payments on 3421 and 3422
// allocations, debited per account, their total closed in the patrimonial and
// economic accounts under one patrimonial header.
class Amortizacao : public Category {
public:
    using Category::Category;
    int entryKind() const override { return 27; }

protected:
    QString linkPairsSql() const override;
    void postPair(const QString &vingrupo, const QString &vincodigo) override;

private:
    // The month's payments on 3421 and 3422 allocations, one sum per account in
    // the accounts' order: read once for every link pair. A pair without any
    // has paid no funded debt.
    QList<Amount> payments(const LinkPair &pair);

    std::optional<QHash<QString, QList<Amount>>> m_payments;
};
