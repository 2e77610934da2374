#pragma once

#include "routine/MonthRows.h"

// One payment of the month (VIEWVAPAG, amount VAPAG) with its allocation's
// (DESDIS) account and EXTRA flag.
struct PaymentRow : MonthRow {
    QVariant balco;
    QVariant extra;

    static QString statement(const QString &month);
    static PaymentRow of(const QSqlQuery &q);
};

// The month's budget payments, shared by the categories that sum them (budget
// payments, advances, amortisations, extra-budget payments).
using MonthPayments = MonthRows<PaymentRow>;
