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

    // One credit movement of DESALD with its allocation and decree.
    struct Movement {
        Money dotac;
        Money valor;
        std::optional<int> ie;
        QString historico;
        QString especial;
    };

    // A movement of the month as read, with the values its selections test.
    struct MonthMovement {
        Movement movement;
        std::optional<Money> valor; // none where VALOR is NULL
        std::optional<QString> especial; // none where ESPECIAL is NULL
    };
    using Selection = bool (*)(const MonthMovement &);
    // The pair's movements of the month that `keep` selects, in the engine's order.
    QList<Movement> movements(const LinkPair &pair, Selection keep);
    // The selections of the movements, as the engine evaluates them (a comparison
    // with NULL is never true). Other entities: the credits opened, (VALOR>0 and
    // IE<6) or (VALOR<0 and IE=3); the expenditure fixed, (VALOR>0 and IE in
    // (1,2)) or (VALOR<0 and IE=3); the supplementary credits, (VALOR>0 or
    // ESPECIAL='N') and IE=1. The town hall: (VALOR>0 and IE<6) or (VALOR<0 and IE=2).
    static bool opened(const MonthMovement &m);
    static bool fixedExpense(const MonthMovement &m);
    static bool supplemented(const MonthMovement &m);
    static bool townHall(const MonthMovement &m);

private:
    void postOtherEntity(PairPosting &at);
    void postPEntity(PairPosting &at);
    void postTransfer(PairPosting &at);
    // Allocations with an initial appropriation, or not special, take the
    // ordinary account; special allocations opened in the year the special one.
    static QString byAllocation(const Movement &m, const char *ordinary, const char *special);

    // The month's annulled credits of special allocations without appropriation,
    // by pair; read once for every pair.
    std::optional<QHash<QString, Money>> m_annulled;
    // The month's credit movements by pair, read once for every pair.
    std::optional<QHash<QString, QList<MonthMovement>>> m_month;
};
