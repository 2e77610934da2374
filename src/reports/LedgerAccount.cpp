/*
 * Looks up ledger accounts. `title` loads the chart and searches it for the exact code. `first`
 * reads one account in TIP, D_C, BALCO order from CONPLA, trimming both columns.
 */
#include "reports/LedgerAccount.h"

#include "data/ChartOfAccounts.h"
#include "data/Database.h"

#include <QSqlQuery>

namespace LedgerAccount {

std::optional<QString> title(Database &db, const QString &balco)
{
    const ChartOfAccounts chart = ChartOfAccounts::load(db);
    if (const ChartOfAccounts::Account *a = chart.find(balco))
        return a->titco;
    return std::nullopt;
}

std::optional<Account> first(Database &db)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT FIRST 1 BALCO, TITCO FROM CONPLA ORDER BY TIP, D_C, BALCO"));
    if (!q.next())
        return std::nullopt;
    return Account{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
}

QString titleAccountMessage()
{
    return QStringLiteral("Selecione uma conta, esse código é de um titulo!");
}

} // namespace LedgerAccount
