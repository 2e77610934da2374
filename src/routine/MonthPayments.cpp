#include "routine/MonthPayments.h"

// The payment's side reads FICHA+0, as the statements it replaces did: the
// month's payments drive the join and each finds its allocation by key.
QString PaymentRow::statement(const QString &month)
{
    return QStringLiteral("select b.vingrupo, b.vincodigo, b.vapag, a.balco, a.extra from VIEWVAPAG b "
                          "inner join DESDIS a on a.ficha=b.ficha+0 where extract(month from b.dtpag)=") +
           month + QStringLiteral(" and b.vingrupo is not null and b.vincodigo is not null");
}

PaymentRow PaymentRow::of(const QSqlQuery &q)
{
    return {MonthRow::of(q), MonthGroups::nullableText(q.value(3)), MonthGroups::nullableText(q.value(4))};
}
