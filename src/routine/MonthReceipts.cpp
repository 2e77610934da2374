#include "routine/MonthReceipts.h"

// As with the payments, the receipt's side reads FICHA+0: the month's receipts
// drive the join and each finds its allocation by key.
QString ReceiptRow::statement(const QString &month)
{
    return QStringLiteral("select a.vingrupo, a.vincodigo, b.varec, a.balco, a.codre, a.extra from RECEIT b "
                          "inner join RECDIS a on a.ficha=b.ficha+0 where extract(month from b.dtlan)=") +
           month + QStringLiteral(" and a.vingrupo is not null and a.vincodigo is not null");
}

ReceiptRow ReceiptRow::of(const QSqlQuery &q)
{
    return {MonthRow::of(q), MonthGroups::nullableText(q.value(3)), MonthGroups::nullableText(q.value(4)),
            MonthGroups::nullableText(q.value(5))};
}
