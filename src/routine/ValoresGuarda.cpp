/*
 * Posts the month's custody values per link. The month's receipts on 3852 allocations are grouped
 * by account once and cached. Then each link's accounts are credited with their sums, and 375201
 * is debited with the total when it is positive.
 */
#include "routine/ValoresGuarda.h"

#include "data/Database.h"
#include "routine/MonthReceipts.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"
#include "routine/PostingRoutine.h"

QString ValoresGuarda::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM RECDIS");
}

QList<Category::Amount> ValoresGuarda::deposits(const LinkPair &pair)
{
    // Built on the first call and reused for every later link, for as long as this object lives.
    if (!m_deposits)
        m_deposits = amountsByPair(
            ctx.monthReceipts().grouped([](const ReceiptRow &r) { return MonthGroups::startsWith(r.balco, QStringLiteral("3852")); },
                                        [](const ReceiptRow &r) { return r.balco; }));
    return m_deposits->value(key(pair));
}

void ValoresGuarda::postPair(const QString &g, const QString &c)
{
    const QList<Amount> rows = deposits({g, c});
    // A link with no such receipts writes nothing, not even an opened block.
    if (rows.isEmpty())
        return;

    PairPosting at(ctx.post, entryKind(), {g, c});
    at.openBlock(PairPosting::Patrimonial);
    Money total;
    for (const Amount &row : rows) {
        at.creditText(row.value.trimmed(), QStringLiteral("Valores em guarda na tesouraria conforme comprovantes."), row.amount);
        total += row.amount;
    }
    // Refunds above the month's deposits leave nothing in custody to book.
    if (total > Money())
        at.debitText(QStringLiteral("375201"), QStringLiteral("Valores sob guarda conforme processos de carga"), total);
}
