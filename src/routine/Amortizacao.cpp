#include "routine/Amortizacao.h"

#include "data/Database.h"
#include "routine/MonthPayments.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"
#include "routine/PostingRoutine.h"

QString Amortizacao::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES");
}

QList<Category::Amount> Amortizacao::payments(const LinkPair &pair)
{
    if (!m_payments) {
        // The month's payments on debt accounts (3421, 3422), by pair and account
        // in the accounts' order.
        const auto debt = [](const PaymentRow &r) {
            return MonthGroups::startsWith(r.balco, QStringLiteral("3421")) || MonthGroups::startsWith(r.balco, QStringLiteral("3422"));
        };
        m_payments = amountsByPair(ctx.monthPayments().grouped(debt, [](const PaymentRow &r) { return r.balco; }));
    }
    return m_payments->value(key(pair));
}

// Each payment row found gives one account's group: a pair was paid exactly
// when it has one.
void Amortizacao::postPair(const QString &g, const QString &c)
{
    const QString text = QStringLiteral("Pagamento de Dívida Fundada");
    const QList<Amount> rows = payments({g, c});
    if (rows.isEmpty())
        return;

    PairPosting at(ctx.post, entryKind(), {g, c});
    at.openBlock(PairPosting::Patrimonial);
    Money total;
    for (const Amount &row : rows) {
        at.debitText(row.value.trimmed(), text, row.amount);
        total += row.amount;
    }
    if (total > Money()) {
        at.creditText(QStringLiteral("391101"), text, total);
        at.debitText(QStringLiteral("412106"), text, total);
        at.creditText(QStringLiteral("491101"), text, total);
    }
}
