#pragma once

#include "reports/LinkScope.h"

#include <QDate>
#include <QString>

// What the trial balance dialog holds when "Ok" is pressed, and the two
// statements the balance is read with: the chart once and the journal once,
// summed by the database per account.
struct TrialBalanceRequest {
    QString dateFrom; // "dd/mm/aaaa" as the masked field holds it
    QString dateTo;
    int system = 0; // 1 to 4; 0 for every system
    LinkScope scope;
    bool onlyMoved = true; // "com movimento": accounts with a balance or a movement

    struct Period {
        QDate from;
        QDate to;
    };
    // Both dates are needed and the first may not follow the second; throws
    // ReportInputError otherwise.
    Period period() const;
    // "dd/mm/aaaa a dd/mm/aaaa".
    QString periodText() const;

    // Per account (BALCO): TITCO, the balance before the period (debits minus
    // credits), the debits and the credits of the period. The link conditions are
    // applied to the rows already summed per account and link, so that a
    // condition with a sub-select runs once per link, not once per journal row.
    QString journalSql() const;
    // BALCO and TITCO of the chart accounts of the chosen system.
    QString chartSql() const;

    // The first and the last day of the month of `today`, as the dialog starts.
    static TrialBalanceRequest currentMonth(const QDate &today);
};
