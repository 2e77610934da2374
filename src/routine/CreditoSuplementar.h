#pragma once

#include "routine/Category.h"
#include "routine/PairPosting.h"

#include <QList>
#include <optional>

// Supplementary and special credits opened in the month (entry kind 6): the
// opening of each credit and the fixing of its expenditure, per link pair, in
// the town hall's postings or in those of the other entities, then the transfer
// of reduced special allocations between the two credit accounts.
class CreditoSuplementar : public Category {
public:
    using Category::Category;
    int entryKind() const override { return 6; }

protected:
    QString linkPairsSql() const override;
    void postPair(const QString &vingrupo, const QString &vincodigo) override;

private:
    // One credit movement of DESALD with its allocation and decree.
    struct Movement {
        Money dotac;
        Money valor;
        std::optional<int> ie;
        QString historico;
        QString especial;
    };

    QList<Movement> movements(const QString &sql, const LinkPair &pair);
    void postOtherEntity(PairPosting &at);
    void postPEntity(PairPosting &at);
    void postTransfer(PairPosting &at);
    // Allocations with an initial appropriation, or not special, take the
    // ordinary account; special allocations opened in the year the special one.
    static QString byAllocation(const Movement &m, const char *ordinary, const char *special);
    // The allocation's link pair, as every movement statement selects it.
    QString pairCondition() const;

    // The month's annulled credits of special allocations without appropriation,
    // by pair; read once for every pair.
    std::optional<QHash<QString, Money>> m_annulled;
};
