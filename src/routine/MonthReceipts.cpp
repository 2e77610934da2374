#include "routine/MonthReceipts.h"

// As with the payments, the receipt's side reads FICHA+0: the month's receipts
// drive the join and each finds its allocation by key.
QString MonthReceipts::statement(const QString &month) const
{
    return QStringLiteral("select a.vingrupo, a.vincodigo, a.balco, a.codre, a.extra, b.varec from RECEIT b "
                          "inner join RECDIS a on a.ficha=b.ficha+0 where extract(month from b.dtlan)=") +
           month + QStringLiteral(" and a.vingrupo is not null and a.vincodigo is not null");
}

ReceiptRow MonthReceipts::rowOf(const QSqlQuery &q) const
{
    return {MonthGroups::unpadded(q.value(0)), MonthGroups::unpadded(q.value(1)), MonthGroups::nullableText(q.value(2)),
            MonthGroups::nullableText(q.value(3)), MonthGroups::nullableText(q.value(4)), Money::fromVariant(q.value(5), 2)};
}
