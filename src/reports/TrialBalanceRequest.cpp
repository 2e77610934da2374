/*
 * Turns the dialog's typed dates, system and link scope into the period and the SQL text of the
 * trial balance. period() checks the two dates, and periodText() and journalSql() both call it, so
 * each of them throws ReportInputError on a missing or reversed period. journalSql() nests two
 * aggregations: the inner one sums the journal per account and link, and the outer one folds the
 * links into one row per account after the scope's conditions are applied. chartSql() and
 * currentMonth() stand on their own.
 */
#include "reports/TrialBalanceRequest.h"

#include "data/Sql.h"
#include "reports/ReportInput.h"
#include "reports/ReportInputError.h"

namespace {

const QString DateFormat = QStringLiteral("dd/MM/yyyy");

// Adds a prefix filter only for systems 1 to 4. Any other value, such as 0, adds nothing, so every
// system is read. For system 2 and column BALCO the result is " AND BALCO STARTING WITH '2'".
QString systemCondition(int system, const QString &column)
{
    return system >= 1 && system <= 4 ? QStringLiteral(" AND %1 STARTING WITH '%2'").arg(column).arg(system) : QString();
}

} // namespace

TrialBalanceRequest::Period TrialBalanceRequest::period() const
{
    const auto from = ReportInput::date(dateFrom);
    const auto to = ReportInput::date(dateTo);
    // When either date yields no value from ReportInput::date, the same message covers both.
    if (!from || !to)
        throw ReportInputError(QStringLiteral("Informe o período do balancete (De e Até)."));
    // Equal dates pass, which gives a one-day period.
    if (*from > *to)
        throw ReportInputError(QStringLiteral("A data inicial do período é posterior à data final."));
    return {*from, *to};
}

QString TrialBalanceRequest::periodText() const
{
    const Period p = period();
    return p.from.toString(DateFormat) + QStringLiteral(" a ") + p.to.toString(DateFormat);
}

QString TrialBalanceRequest::journalSql() const
{
    const Period p = period();
    // DATAE is a timestamp: the period ends before the day after its last day.
    const QString from = Sql::date(p.from);
    // If the period ends on the 30th, the bound is the 1st of the next day, so a row stamped late
    // on the 30th still counts.
    const QString end = Sql::date(p.to.addDays(1));
    // Rows before the start go only into ANTERIOR, and rows from the start up to the bound go only
    // into DEBIT and CREDI. The WHERE drops rows after the bound. A null DEBIT or CREDI counts as
    // zero.
    QString inner = QStringLiteral(
                        "SELECT BALCO, VINGRUPO, VINCODIGO, MAX(TITCO) AS TITCO, "
                        "SUM(IIF(DATAE < %1, COALESCE(DEBIT, 0) - COALESCE(CREDI, 0), 0)) AS ANTERIOR, "
                        "SUM(IIF(DATAE >= %1, COALESCE(DEBIT, 0), 0)) AS DEBIT, "
                        "SUM(IIF(DATAE >= %1, COALESCE(CREDI, 0), 0)) AS CREDI "
                        "FROM CONDIA WHERE BALCO IS NOT NULL AND DATAE < %2")
                        .arg(from, end)
                    + systemCondition(system, QStringLiteral("BALCO"))
                    + QStringLiteral(" GROUP BY BALCO, VINGRUPO, VINCODIGO");
    // The outer query sums the per-link rows of each account, and MAX(TITCO) keeps a single title
    // for it.
    QString sql = QStringLiteral("SELECT BALCO, MAX(TITCO) AS TITCO, SUM(ANTERIOR) AS ANTERIOR, SUM(DEBIT) AS DEBIT, "
                                 "SUM(CREDI) AS CREDI FROM (")
                  + inner + QStringLiteral(") T");
    // The conditions filter the inner rows, which still carry VINGRUPO and VINCODIGO. With no
    // conditions, every link of the account is summed.
    const QStringList conditions = scope.conditions();
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + ReportInput::joinConditions(conditions);
    return sql + QStringLiteral(" GROUP BY BALCO");
}

QString TrialBalanceRequest::chartSql() const
{
    return QStringLiteral("SELECT BALCO, TITCO FROM CONPLA WHERE BALCO IS NOT NULL") + systemCondition(system, QStringLiteral("BALCO"));
}

TrialBalanceRequest TrialBalanceRequest::currentMonth(const QDate &today)
{
    TrialBalanceRequest r;
    const QDate first(today.year(), today.month(), 1);
    r.dateFrom = first.toString(DateFormat);
    // The last day is the first of the next month minus one day, so a 30-day month gives the 1st
    // to the 30th.
    r.dateTo = first.addMonths(1).addDays(-1).toString(DateFormat);
    return r;
}
