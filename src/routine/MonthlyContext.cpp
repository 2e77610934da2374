/*
 * Lazily builds the run-wide pieces every category shares: the RD exclusion flag, the chart reload
 * and the month's payment and receipt readings.
 */
#include "routine/MonthlyContext.h"

#include "data/ChartOfAccounts.h"
#include "data/Database.h"
#include "routine/MonthPayments.h"
#include "routine/MonthReceipts.h"
#include "routine/RdClause.h"
#include "routine/RunState.h"

QString MonthlyContext::RD(const QString &alias)
{
    if (!leaveRdOut)
        leaveRdOut = RdClause::leavesOut(db);
    return RdClause::clause(*leaveRdOut, alias);
}

void MonthlyContext::reloadChart()
{
    // Assigning through the reference replaces the contents of the chart this context refers to,
    // so its other holders see the new accounts.
    chart = ChartOfAccounts::load(db);
}

MonthPayments &MonthlyContext::monthPayments()
{
    if (!payments)
        payments = std::make_shared<MonthPayments>(db, state.monthText());
    return *payments;
}

MonthReceipts &MonthlyContext::monthReceipts()
{
    // Built on the first call, taking the month text at that point; later calls share the same
    // reading.
    if (!receipts)
        receipts = std::make_shared<MonthReceipts>(db, state.monthText());
    return *receipts;
}
