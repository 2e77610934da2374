/*
 * Posts the month's payments for each link pair found in DESPES, under entry kind Caucoes's
 * entryKind(). For a pair, it reads the month's paid amounts from VIEWVAPAG with the supplier's
 * name and each allocation's account (only accounts starting 3821), in account order. It then
 * posts one debit per payment and a single credit of their total. A pair with no such payment
 * posts nothing, not even a block header.
 */
#include "routine/Caucoes.h"

#include "data/Database.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"
#include "routine/PostingRoutine.h"

#include <QList>

namespace {

const QString Returned = QStringLiteral("Titulos devolvidos conf comprv");

struct Payment {
    QString balco;
    QString supplier;
    Money amount;
};

} // namespace

QString Caucoes::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES");
}

void Caucoes::postPair(const QString &g, const QString &c)
{
    QList<Payment> payments;
    {
        QSqlQuery &query = forPair(
            QStringLiteral("select b.balco,DESFOR.nome, a.vapag from VIEWVAPAG a INNER JOIN DESFOR ON DESFOR.CODIF=A.CODIF "
                           "INNER join desdis b on b.ficha=a.ficha and extract(month from a.dtpag)=")
                + month() + QStringLiteral("  where b.balco LIKE '3821%' AND A.VINGRUPO=") + QLatin1String(PairValue)
                + QStringLiteral(" AND A.VINCODIGO=") + QLatin1String(PairValue) + QStringLiteral(" order by b.balco"),
            {g, c});
        // The account is fully trimmed, while the supplier keeps its leading blanks through
        // unpadded(); amounts are read at scale 4.
        while (query.next())
            payments.append({query.value(0).toString().trimmed(), unpadded(query.value(1)),
                             Money::fromVariant(query.value(2), 4)});
    }
    // Returning before PairPosting is built is what keeps a pair without payments from opening an
    // empty patrimonial block.
    if (payments.isEmpty())
        return;

    PairPosting at(ctx.post, entryKind(), {g, c});
    at.openBlock(PairPosting::Patrimonial);
    Money total;
    for (const Payment &p : payments) {
        // Each payment becomes its own direct line carrying the supplier's name, while the credit
        // side below is one summed line.
        ctx.post.direct(g, c, p.balco, p.supplier, QStringLiteral("debit"), entryKind(), p.amount, Returned);
        total += p.amount;
    }
    // Payments of 10 and -10 post both debits but give a zero total, so no credit line is written.
    if (!total.isZero())
        at.creditText(QStringLiteral("372101"), Returned, total);
}
