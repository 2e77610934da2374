#include "routine/Amortizacao.h"

#include "data/Database.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"
#include "routine/PostingRoutine.h"

QString Amortizacao::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES");
}

QList<Category::Amount> Amortizacao::payments(const LinkPair &pair)
{
    if (!m_payments)
        m_payments = amountsByPair(
            QStringLiteral("select b.vingrupo,b.vincodigo,a.balco,cast(sum(b.vapag) as double precision) as vapag from desdis a "
                           "INNER join viewvapag b on a.ficha=b.ficha+0 and extract(month from b.dtpag)=")
            + month()
            + QStringLiteral(" where B.VINGRUPO IS NOT NULL AND B.VINCODIGO IS NOT NULL AND (a.balco like '3421%' or a.balco "
                             "like '3422%') group by 1,2,3 ORDER BY 1,2,3"));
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
