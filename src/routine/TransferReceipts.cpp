#include "routine/TransferReceipts.h"

#include "data/Database.h"
#include "routine/ExtraBudgetAccounts.h"
#include "routine/MonthlyContext.h"
#include "routine/PostingRoutine.h"
#include "routine/RunState.h"

namespace {

const QString Passed = QStringLiteral("Repasse devido");

} // namespace

QString TransferReceipts::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM RECDIS ");
}

QString TransferReceipts::pairCondition(const QString &g, const QString &c) const
{
    return QStringLiteral("A.VINGRUPO='") + q(g) + QStringLiteral("' AND A.VINCODIGO='") + q(c) + QStringLiteral("'");
}

void TransferReceipts::postPair(const QString &g, const QString &c)
{
    const QString mon = month();
    const QString pre = prefix();
    const bool p = ctx.state.pEntity;
    PairPosting at(ctx.post, entryKind(), {g, c});
    PairPosting unlinked(ctx.post, entryKind(), {});
    const Money t = sum(QStringLiteral("select CAST(sum(B.varec) AS DOUBLE PRECISION) as varec from RECEIT B INNER JOIN "
                                       "RECDIS A ON A.FICHA=B.FICHA where extract(month from B.dtlan)=")
                        + mon + QStringLiteral(" and  A.EXTRA='S' AND A.BALCO LIKE '") + pre
                        + QStringLiteral("%' AND ") + pairCondition(g, c)
                        + QStringLiteral(" "));

    at.raiseBlock();
    if (!t.isZero()) {
        at.header(PairPosting::Orcamentario);
        at.debit(QStringLiteral("153101"), 301, t);
        if (p)
            unlinked.credit(QStringLiteral("153101"), 301, t);
    }
    const QStringList codes = list(
        QStringLiteral("select distinct CAST(substring(A.BALCO FROM 5 FOR 2) AS VARCHAR(2)) as codre from RECEIT B  "
                       "INNER JOIN RECDIS A ON A.FICHA=B.FICHA  where ")
        + pairCondition(g, c) + QStringLiteral(" AND extract(month from B.dtlan)=") + mon
        + QStringLiteral(" and   A.BALCO LIKE '") + pre + QStringLiteral("%' AND A.EXTRA='S' "));
    for (const QString &xy : codes) {
        const Money s = sum(QStringLiteral("select CAST(sum(B.varec) AS DOUBLE PRECISION) as varec from RECEIT B LEFT "
                                           "JOIN RECDIS A ON A.FICHA=B.FICHA where extract(month from B.dtlan)=")
                            + mon + QStringLiteral(" and  A.BALCO LIKE '") + pre + q(xy)
                            + QStringLiteral("%' AND A.EXTRA='S' AND A.VINGRUPO='") + q(g)
                            + QStringLiteral("' AND VINCODIGO='") + q(c) + QStringLiteral("' "));
        const QString account = budgetaryAccount(xy);
        at.credit(account, 302, s);
        if (p)
            unlinked.debit(account, 302, s);
    }

    at.openBlock(PairPosting::Financeiro);
    at.debit(QStringLiteral("251101"), 303, t);
    for (const QString &xy : codes) {
        const Money s = sum(QStringLiteral("select CAST(sum(B.varec) AS DOUBLE PRECISION) as varec from RECEIT B LEFT "
                                           "JOIN RECDIS A ON A.FICHA=B.FICHA where  ")
                            + pairCondition(g, c) + QStringLiteral(" AND extract(month from B.dtlan)=") + mon
                            + QStringLiteral(" and  A.BALCO LIKE '") + pre + q(xy) + QStringLiteral("%' AND A.EXTRA='S'  "));
        at.credit(QStringLiteral("221301"), 302, s);
    }

    QList<Total> totals;
    {
        QSqlQuery query = ctx.db.query(
            QStringLiteral("select A.BALCO,CAST(sum(B.varec) AS DOUBLE PRECISION) as varec from RECEIT B INNER JOIN RECDIS "
                           "A ON A.FICHA=B.FICHA where extract(month from B.dtlan)=")
            + mon + QStringLiteral(" and  A.EXTRA='S' AND A.BALCO LIKE '") + pre + QStringLiteral("%' AND ")
            + pairCondition(g, c) + QStringLiteral(" GROUP BY A.BALCO "));
        while (query.next())
            totals.append({query.value(0).toString().trimmed(), Money::fromVariant(query.value(1), 4)});
    }

    at.openBlock(PairPosting::Patrimonial);
    for (const Total &row : totals) {
        postPatrimonial(at, row.balco, row.amount);
        if (p)
            postDebtToPassOn(row.balco, row.amount);
    }

    at.raiseBlock();
    if (!codes.isEmpty())
        at.header(PairPosting::Economico);
    for (const QString &xy : codes) {
        const Money s = sum(QStringLiteral("select CAST(sum(B.varec) AS DOUBLE PRECISION) as varec from RECEIT B INNER "
                                           "JOIN RECDIS A ON A.FICHA=B.FICHA where extract(month from B.dtlan)=")
                            + mon + QStringLiteral(" and  A.BALCO LIKE '") + pre + q(xy)
                            + QStringLiteral("%' AND A.EXTRA='S'  AND ") + pairCondition(g, c)
                            + QStringLiteral(" "));
        at.debit(QStringLiteral("411301"), 302, s);
    }
    for (const Total &row : totals)
        postEconomicClosing(at, row.balco, row.amount);
}

// The town hall owes what it received to the body it passes it on to.
void TransferReceipts::postDebtToPassOn(const QString &balco, Money v)
{
    const QString payable = ExtraBudgetAccounts::payment(balco).value_or(balco);
    PairPosting unlinked(ctx.post, entryKind(), {});
    unlinked.openBlock(PairPosting::Financeiro);
    unlinked.creditText(payable, Passed, v);
    unlinked.debitText(QStringLiteral("221301"), Passed, v);
    unlinked.openBlock(PairPosting::Economico);
    unlinked.creditText(QStringLiteral("411301"), Passed, v);
    unlinked.debitText(QStringLiteral("421301"), Passed, v);
}
