#pragma once

#include "routine/MonthRows.h"

// One receipt of the month (RECEIT) with its allocation's (RECDIS) columns.
struct ReceiptRow {
    QString vingrupo;
    QString vincodigo;
    QVariant balco;
    QVariant codre;
    QVariant extra;
    Money amount; // VAREC
};

// The month's receipts (RECEIT by DTLAN) with their allocation's account,
// revenue code and EXTRA flag, shared by the categories that sum them (budget
// revenue, active debt, extra-budget receipts, receipts passed on, advances,
// values in custody).
class MonthReceipts : public MonthRows<ReceiptRow> {
public:
    using MonthRows::MonthRows;

protected:
    QString statement(const QString &month) const override;
    ReceiptRow rowOf(const QSqlQuery &q) const override;
};
