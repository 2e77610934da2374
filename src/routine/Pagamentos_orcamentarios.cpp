#include "routine/Pagamentos_orcamentarios.h"

#include "routine/MonthPayments.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"

QString Pagamentos_orcamentarios::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES");
}

// Every pair's payments of the month on budget allocations (DESDIS.EXTRA 'N'),
// from the month's payments the categories share: DESDIS.FICHA is the
// allocation's key, so joining it gives each payment once.
Money Pagamentos_orcamentarios::paid(const LinkPair &p)
{
    if (!m_paid) {
        const auto budget = [](const PaymentRow &r) { return MonthGroups::equals(r.extra, QStringLiteral("N")); };
        m_paid = sumsByPair(ctx.monthPayments().grouped(budget, MonthPayments::pairOnly));
    }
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
