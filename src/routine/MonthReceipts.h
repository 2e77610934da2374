#pragma once

#include "routine/MonthRows.h"

// One receipt of the month (RECEIT, amount VAREC) with its allocation's (RECDIS)
// account, revenue code and EXTRA flag.
struct ReceiptRow : MonthRow {
    QVariant balco;
    QVariant codre;
    QVariant extra;

    static QString statement(const QString &month);
    static ReceiptRow of(const QSqlQuery &q);
};

// The month's receipts (RECEIT by DTLAN), shared by the categories that sum
// them (budget revenue, active debt, extra-budget receipts, receipts passed on,
// advances, values in custody).
using MonthReceipts = MonthRows<ReceiptRow>;
