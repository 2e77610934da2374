#pragma once

#include <QString>

// What the chart printout dialog ("Imprime Plano de Contas...") asks for: one
// system or all, with or without the running totals, and the selection it reads.
struct ChartPrintRequest {
    // "1" to "4", or empty for every system ("TODOS" or nothing chosen).
    QString system;
    bool withValues = false;

    // The request for an item as the list shows it (its first character).
    static ChartPrintRequest forItem(const QString &item, bool withValues);

    // The accounts in chart order (TIP, D_C, BALCO).
    QString sql() const;
    // "SISTEMA ORÇAMENTÁRIO" ... "SISTEMA ECONÔMICO" for the first digit of a code;
    // empty for any other.
    static QString systemName(const QString &code);
};
