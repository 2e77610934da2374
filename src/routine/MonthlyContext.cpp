#include "routine/MonthlyContext.h"

#include "data/ChartOfAccounts.h"
#include "data/Database.h"
#include "routine/RdClause.h"

QString MonthlyContext::RD(const QString &alias)
{
    if (!leaveRdOut)
        leaveRdOut = RdClause::leavesOut(db);
    return RdClause::clause(*leaveRdOut, alias);
}

void MonthlyContext::reloadChart()
{
    chart = ChartOfAccounts::load(db);
}
