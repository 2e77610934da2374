#include "routine/Pagamentos_orcamentarios.h"

#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"

QString Pagamentos_orcamentarios::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES");
}

// The budget allocation as EXISTS rather than a join: DESDIS.FICHA is its key, so
// the sum is the same. Every pair's payments of the month in one statement.
Money Pagamentos_orcamentarios::paid(const LinkPair &p)
{
    if (!m_paid)
        m_paid = sumsByPair(QStringLiteral("select B.VINGRUPO, B.VINCODIGO, CAST(sum(b.vapag) AS DOUBLE PRECISION) from VIEWVAPAG B "
                                           "where B.VINGRUPO is not null and B.VINCODIGO is not null and extract(month from b.dtpag)=") +
                            month() +
                            QStringLiteral(" and exists (select 1 from DESDIS A where a.ficha=b.ficha and a.EXTRA='N') group by 1, 2"));
    return m_paid->value(key(p));
}

void Pagamentos_orcamentarios::postPair(const QString &vingrupo, const QString &vincodigo)
{
    PairPosting lines(ctx.post, entryKind(), {vingrupo, vincodigo});
    const Money amount = paid(lines.pair());
    if (amount.isZero())
        return;
    lines.openBlock(PairPosting::Financeiro);
    lines.debit(QStringLiteral("242101"), 216, amount);
    lines.credit(QStringLiteral("251101"), 217, amount);
    lines.openBlock(PairPosting::Patrimonial);
    lines.debit(QStringLiteral("325101"), 216, amount);
    lines.credit(QStringLiteral("311101"), 217, amount);
}
