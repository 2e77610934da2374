#include "routine/MonthPayments.h"

// The payment's side reads FICHA+0, as the statements it replaces did: the
// month's payments drive the join and each finds its allocation by key.
QString MonthPayments::statement(const QString &month) const
{
    return QStringLiteral("select b.vingrupo, b.vincodigo, a.balco, a.extra, b.vapag from VIEWVAPAG b "
                          "inner join DESDIS a on a.ficha=b.ficha+0 where extract(month from b.dtpag)=") +
           month + QStringLiteral(" and b.vingrupo is not null and b.vincodigo is not null");
}

PaymentRow MonthPayments::rowOf(const QSqlQuery &q) const
{
    return {MonthGroups::unpadded(q.value(0)), MonthGroups::unpadded(q.value(1)), MonthGroups::nullableText(q.value(2)),
            MonthGroups::nullableText(q.value(3)), Money::fromVariant(q.value(4), 2)};
}
