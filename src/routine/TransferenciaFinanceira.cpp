/*
 * Gives the 3237 allocations their account rules inside the transfer-receipt posting: the
 * budgetary account is 1414 plus the code, and the patrimonial and economic-closing lines are
 * posted as fixed pairs.
 */
#include "routine/TransferenciaFinanceira.h"

QString TransferenciaFinanceira::budgetaryAccount(const QString &code) const
{
    // For example, code 01 gives account 141401.
    return QStringLiteral("1414") + code;
}

// A transfer received is also owed on at once.
void TransferenciaFinanceira::postPatrimonial(PairPosting &at, const QString &balco, Money v)
{
    at.debit(QStringLiteral("311101"), 303, v);
    at.credit(balco, 304, v);
    at.debitText(balco, QStringLiteral("Repasse devido"), v);
    at.creditText(QStringLiteral("391101"), QStringLiteral("repasse devido"), v);
}

void TransferenciaFinanceira::postEconomicClosing(PairPosting &at, const QString &, Money v)
{
    at.credit(QStringLiteral("431102"), 304, v);
    at.debit(QStringLiteral("431102"), 304, v);
    at.credit(QStringLiteral("491101"), 304, v);
}
