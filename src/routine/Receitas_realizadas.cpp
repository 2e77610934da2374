#include "routine/Receitas_realizadas.h"

#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"

QString Receitas_realizadas::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM RECDIS ");
}

// The pair's statements of before grouped by the pair, with their own
// conditions (EXTRA only where the pair's statement had it); DISTINCT keeps the
// prefixes' ascending order within a pair.
const Receitas_realizadas::MonthFigures &Receitas_realizadas::figures()
{
    if (m_figures)
        return *m_figures;
    const QString rows = QStringLiteral(" from RECEIT B INNER JOIN RECDIS A ON A.FICHA=B.FICHA+0 where extract(month from B.dtlan)=") +
                         month() + QStringLiteral(" and A.VINGRUPO is not null and A.VINCODIGO is not null ");
    const QString prefix = QStringLiteral("CAST(substring(A.codre FROM 1 FOR 2) AS VARCHAR(2))");
    const QString total = QStringLiteral("CAST(sum(B.varec) AS DOUBLE PRECISION)");
    MonthFigures f;
    f.totals = sumsByPair(QStringLiteral("select A.VINGRUPO, A.VINCODIGO, ") + total + rows +
                          QStringLiteral(" and A.EXTRA='N' group by 1, 2"));
    f.prefixes = listsByPair(QStringLiteral("select distinct A.VINGRUPO, A.VINCODIGO, ") + prefix + rows +
                             QStringLiteral(" and substring(A.codre FROM 1 FOR 2) is not null AND A.EXTRA='N' order by 1, 2, 3"));
    f.prefixSums = sumsByPair(QStringLiteral("select A.VINGRUPO, A.VINCODIGO, substring(A.codre from 1 for 2), ") + total + rows +
                              QStringLiteral(" and A.codre is not null group by 1, 2, 3"));
    m_figures = std::move(f);
    return *m_figures;
}

Money Receitas_realizadas::budgetTotal(const LinkPair &p)
{
    return figures().totals.value(key(p));
}

QStringList Receitas_realizadas::prefixes(const LinkPair &p)
{
    return figures().prefixes.value(key(p));
}

Money Receitas_realizadas::prefixSum(const LinkPair &p, const QString &prefix)
{
    return figures().prefixSums.value(key(p, prefix));
}

QString Receitas_realizadas::prefixAccount(const QString &system, const QString &prefix)
{
    if (prefix.size() != 2)
        return prefix;
    return system + prefix[0] + u'0' + prefix[1];
}

// Every block takes a new number, with or without its header.
void Receitas_realizadas::postPair(const QString &vingrupo, const QString &vincodigo)
{
    PairPosting lines(ctx.post, entryKind(), {vingrupo, vincodigo});
    const Money total = budgetTotal(lines.pair());

    lines.raiseBlock();
    if (!total.isZero()) {
        lines.header(PairPosting::Orcamentario);
        lines.debit(QStringLiteral("153101"), 301, total);
    }
    const QStringList list = prefixes(lines.pair());
    for (const QString &prefix : list)
        lines.credit(prefixAccount(QStringLiteral("141"), prefix), 302, prefixSum(lines.pair(), prefix));

    lines.openBlock(PairPosting::Financeiro);
    lines.debit(QStringLiteral("251101"), 303, total);
    for (const QString &prefix : list)
        lines.credit(prefixAccount(QStringLiteral("221"), prefix), 302, prefixSum(lines.pair(), prefix));

    lines.openBlock(PairPosting::Patrimonial);
    lines.debit(QStringLiteral("311101"), 303, total);
    lines.credit(QStringLiteral("391101"), 304, total);

    lines.raiseBlock();
    if (!list.isEmpty())
        lines.header(PairPosting::Economico);
    for (const QString &prefix : list)
        lines.debit(prefixAccount(QStringLiteral("411"), prefix), 302, prefixSum(lines.pair(), prefix));
    lines.credit(QStringLiteral("491101"), 304, total);
}
