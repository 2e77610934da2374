#pragma once

#include "routine/Category.h"

#include <optional>

// The budget revenue collected in the month (entry kind 9), per link pair of the
// revenue allocations, in the four systems; the budgetary, financial and economic
// lines split by the first two characters of the revenue code.
class Receitas_realizadas : public Category {
public:
    using Category::Category;
    int entryKind() const override { return 9; }

    // "141", "221" or "411" with a two-character prefix XY: system digits, X, "0",
    // Y. A prefix that is not two characters gives itself back, so that the
    // missing-account warning names it.
    static QString prefixAccount(const QString &system, const QString &prefix);

protected:
    QString linkPairsSql() const override;
    void postPair(const QString &vingrupo, const QString &vincodigo) override;

    // The month's figures; posting rules only go through these. Each is served
    // from one statement per month grouped by link pair.
    virtual Money budgetTotal(const LinkPair &pair);
    virtual QStringList prefixes(const LinkPair &pair);
    // Receipts whose code starts with the prefix, budget and extra-budget alike.
    virtual Money prefixSum(const LinkPair &pair, const QString &prefix);

private:
    // The three statements read once for the month, grouped by link pair.
    struct MonthFigures {
        QHash<QString, Money> totals;
        QHash<QString, QStringList> prefixes;
        QHash<QString, Money> prefixSums; // by the pair and the prefix
    };
    const MonthFigures &figures();

    std::optional<MonthFigures> m_figures;
};
