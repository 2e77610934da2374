/*
 * Builds the ledger query from the dialog fields. Each filled field adds a condition, joined with
 * AND after "not balco is null". A date for which `ReportInput::date` gives nothing adds no bound.
 * Ordering by balco and then datae keeps each account's lines together for the BALCO group.
 */
#include "reports/LedgerRequest.h"

#include "data/Sql.h"
#include "reports/ReportInput.h"

#include <QStringList>

QString LedgerRequest::sql() const
{
    QStringList c;
    if (!account.trimmed().isEmpty())
        c << QStringLiteral("balco=") + Sql::quote(account);
    if (const auto from = ReportInput::date(dateFrom))
        c << QStringLiteral("DATAE>=") + Sql::date(*from);
    if (const auto to = ReportInput::date(dateTo))
        c << QStringLiteral("DATAE<=") + Sql::date(*to);
    c << LinkScope{filter, group, code}.conditions();
    QString sql = QStringLiteral("select * from condia where not balco is null ");
    for (const QString &condition : c)
        sql += QStringLiteral(" AND ") + condition;
    return sql + QStringLiteral(" order by balco,datae");
}
