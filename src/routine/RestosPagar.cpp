/*
 * Posts the month's cancellations of previous-year payables per link pair. The negative
 * commitments on 32110 allocations are read once for all pairs and summed per account. Each pair
 * then gets a patrimonial block with one debit and credit per account and, when anything was
 * cancelled, an economic block closing the total.
 */
#include "routine/RestosPagar.h"

#include "data/Database.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"
#include "routine/PostingRoutine.h"
#include "routine/RunState.h"

QString RestosPagar::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES");
}

QList<Category::Amount> RestosPagar::cancellations(const LinkPair &pair)
{
    if (!m_cancellations)
        m_cancellations = amountsByPair(
            QStringLiteral("select B.VINGRUPO,B.VINCODIGO,A.BALCO,CAST(sum(B.vadem) AS DOUBLE PRECISION) as vadem from DESPES B "
                           "INNER JOIN DESDIS A ON B.FICHA+0=A.FICHA where Extract(month from B.datae)=")
            + month() + RD(QStringLiteral("B"))
            + QStringLiteral(" and  A.balco LIKE '32110%' and B.vadem<0  AND B.VINGRUPO IS NOT NULL AND B.VINCODIGO IS NOT NULL "
                             "GROUP BY 1,2,3 ORDER BY 1,2,3"));
    return m_cancellations->value(key(pair));
}

void RestosPagar::postPair(const QString &g, const QString &c)
{
    const QString previousYear = QString::number(ctx.state.fiscalYear.toInt() - 1);
    const QString text = QStringLiteral("Cancelamento de Empenhos de Restos a pagar de ") + previousYear;
    const QList<Amount> rows = cancellations({g, c});
    PairPosting at(ctx.post, entryKind(), {g, c});
    // Opened before any row is looked at, so a pair without cancellations still takes a block
    // number and header.
    at.openBlock(PairPosting::Patrimonial);
    Money total;
    for (const Amount &row : rows) {
        // Only negative sums post, negated to positive amounts: a sum of -150.00 gives lines of
        // 150.00.
        if (row.amount >= Money())
            continue;
        const Money v = -row.amount;
        total += v;
        const QString balco = row.value.trimmed();
        // The account takes characters 4 to 6 of the allocation: "3211015" gives "321" + "101" =
        // "321101".
        at.debitText(QStringLiteral("321") + balco.mid(3, 3), text, v);
        at.creditText(QStringLiteral("391101"), text, v);
    }
    // Without any cancellation no economic block is opened.
    if (total.isZero())
        return;
    at.openBlock(PairPosting::Economico);
    at.debitText(QStringLiteral("431104"), QStringLiteral("Cancelamento de Empenhos do Exercício findo de ") + previousYear,
                 total);
    at.creditText(QStringLiteral("491101"), QStringLiteral("Cancelamento de Restos a pagar de ") + previousYear, total);
}
