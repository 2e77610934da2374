#pragma once

#include "routine/MonthRows.h"

// One payment of the month (VIEWVAPAG) with its allocation's (DESDIS) columns.
struct PaymentRow {
    QString vingrupo;
    QString vincodigo;
    QVariant balco;
    QVariant extra;
    Money amount; // VAPAG
};

// The month's budget payments with their allocation's account and EXTRA flag,
// shared by the categories that sum them (budget payments, advances,
// amortisations, extra-budget payments).
class MonthPayments : public MonthRows<PaymentRow> {
public:
    using MonthRows::MonthRows;

protected:
    QString statement(const QString &month) const override;
    PaymentRow rowOf(const QSqlQuery &q) const override;
};
