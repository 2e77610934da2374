#include "routine/ValoresGuarda.h"

#include "data/Database.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"
#include "routine/PostingRoutine.h"

QString ValoresGuarda::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM RECDIS");
}

QList<Category::Amount> ValoresGuarda::deposits(const LinkPair &pair)
{
    if (!m_deposits)
        m_deposits = amountsByPair(
            QStringLiteral("select a.vingrupo,a.vincodigo,a.balco,CAST(sum(b.varec) AS DOUBLE PRECISION) as varec from recdis a "
                           "INNER join receit b on a.ficha=b.ficha+0 where extract(month from b.dtlan)=")
            + month()
            + QStringLiteral(" and a.balco LIKE '3852%' AND A.VINGRUPO IS NOT NULL AND A.VINCODIGO IS NOT NULL "
                             "group by 1,2,3 order by 1,2,3"));
    return m_deposits->value(key(pair));
}

void ValoresGuarda::postPair(const QString &g, const QString &c)
{
    const QList<Amount> rows = deposits({g, c});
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
