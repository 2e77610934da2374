/*
 * Writes the kind-36 closing rows that move unpaid commitments out of 325101: one debit per link
 * for its credit balance, then credits per link to the payables accounts. On 31 December each
 * account's per-link amounts come from FRESPA; on other dates they are commitments minus payments.
 * Several queries are summed into one map keyed by link.
 */
#include "yearend/ClosingPayables.h"

#include "data/ChartOfAccounts.h"
#include "data/Database.h"
#include "data/JournalRow.h"
#include "data/StandardHistories.h"
#include "routine/PostingRoutine.h"
#include "routine/RdClause.h"
#include "yearend/ClosingContext.h"

#include <QSqlQuery>

// Row order is posting order. The first three rows split processed payables by economic category.
// The last two have no category and are posted only on 31 December, from the NPROCESSADO column.
const ClosingPayables::Account ClosingPayables::accounts[5] = {
    {"321102", "Parte transf. da conta 325101", "a.catec not like '3.1%'", "PROCESSADO", "A.INSC IN  ('E','F','S')"},
    {"321104", "Parte transf. da conta 325101", "a.catec like '3.1%' and a.catec not like '3.1.90.13%'", "PROCESSADO",
     "A.INSC IN  ('E','F','S')"},
    {"321105", "Empenhada no exercício", "a.catec like '3.1.90.13%'", "PROCESSADO", "A.INSC IN  ('E','F','S')"},
    {"321201", "Empenhada no exercício", "", "NPROCESSADO", "A.NPROCESSADO>0 and A.INSC IN ('S')"},
    {"321301", "Empenhada no exercício", "", "NPROCESSADO", "A.INSC IN ('N','F','E')"},
};

// Year end means exactly 31 December of the closing date's year.
ClosingPayables::ClosingPayables(ClosingContext &ctx)
    : m_ctx(ctx), m_yearEnd(ctx.date.month() == 12 && ctx.date.day() == 31)
{
}

bool ClosingPayables::computed()
{
    QSqlQuery q = m_ctx.db.query(QStringLiteral("SELECT FIRST 1 PKEMP FROM FRESPA"));
    return q.next();
}

QString ClosingPayables::rd(bool frespa)
{
    // Looked up once and reused by every later query of this object.
    if (!m_leaveRdOut)
        m_leaveRdOut = RdClause::leavesOut(m_ctx.db);
    // Without the exclusion, a single space keeps the concatenated SQL well formed.
    if (!*m_leaveRdOut)
        return QStringLiteral(" ");
    if (frespa)
        return QStringLiteral(" AND ((A.TPEM<>'RD' OR A.TPEM IS NULL) ) ");
    return RdClause::clause(true, QStringLiteral("A"));
}

void ClosingPayables::debitUnpaid()
{
    const std::optional<QString> text = m_ctx.histories.find(UnpaidHistory);
    QSqlQuery q = m_ctx.db.query(QStringLiteral("select VINGRUPO, VINCODIGO, sum(credi), sum(debit) from condia where "
                                                "balco='325101' and datae<=") +
                                 m_ctx.dateSql() + QStringLiteral(" GROUP BY VINGRUPO,VINCODIGO"));
    while (q.next()) {
        // Credits minus debits: for example, 1,000.00 credited and 300.00 debited give a 700.00
        // debit. A zero or negative balance is still written as it comes.
        const Money amount = Money::fromVariant(q.value(2), 2) - Money::fromVariant(q.value(3), 2);
        JournalRow &row = m_ctx.direct(QStringLiteral("325101"), QStringLiteral("debit"), amount, Kind,
                                       text.value_or(QString()), q.value(0).toString(), q.value(1).toString());
        // The history number is set only when the standard history exists; otherwise the
        // description stays empty too.
        if (text)
            row.histo = UnpaidHistory;
    }
}

void ClosingPayables::addSums(Amounts &amounts, const QString &sql, int sign)
{
    QSqlQuery q = m_ctx.db.query(sql);
    while (q.next()) {
        const Money sum = Money::fromVariant(q.value(2), 2);
        // operator[] inserts a zero amount for a new link, so a link found only by a subtracting
        // query ends up negative.
        Money &amount = amounts[{q.value(0).toString(), q.value(1).toString()}];
        amount = sign > 0 ? amount + sum : amount - sum;
    }
}

ClosingPayables::Amounts ClosingPayables::yearEndAmounts(const Account &account)
{
    Amounts amounts;
    // An empty category adds no condition, as for the last two accounts.
    addSums(amounts,
            QStringLiteral("select a.VINGRUPO, a.VINCODIGO, sum(a.") + QLatin1String(account.column) +
                QStringLiteral(") from frespa a inner join desdis b on a.ficha=b.ficha where a.datae<=") + m_ctx.dateSql() +
                QStringLiteral(" and b.extra='N' ") + rd(true) +
                (*account.category ? QStringLiteral(" and ") + QLatin1String(account.category) : QString()) +
                QStringLiteral(" and ") + QLatin1String(account.registration) +
                QStringLiteral(" group by a.VINGRUPO, a.VINCODIGO"),
            1);
    return amounts;
}

// Commitments less their payments up to the date; a link with payments alone
// gets their amount as a negative one.
ClosingPayables::Amounts ClosingPayables::unpaidAmounts(const Account &account)
{
    Amounts amounts;
    const QString category = QLatin1String(account.category);
    addSums(amounts,
            QStringLiteral("select a.VINGRUPO, a.VINCODIGO, sum(a.vadem) from despes a inner join desdis b on "
                           "a.ficha=b.ficha where a.datae<=") +
                m_ctx.dateSql() + QStringLiteral(" and b.extra='N' ") + rd(false) + QStringLiteral(" and ") + category +
                QStringLiteral(" group by a.VINGRUPO, a.VINCODIGO"),
            1);
    QString paidCategory = category;
    // In the payments query, alias a is the payments view, so the category test is moved onto the
    // joined DESPES table.
    paidCategory.replace(QStringLiteral("a.catec"), QStringLiteral("despes.catec"));
    addSums(amounts,
            QStringLiteral("select a.VINGRUPO, a.VINCODIGO, sum(a.vapag) from viewvapag a inner join despes on "
                           "despes.pkemp=a.pkemp inner join desdis b on a.ficha=b.ficha where b.extra='N' and a.dtpag<=") +
                m_ctx.dateSql() + QStringLiteral(" and ") + paidCategory + QStringLiteral(" group by a.VINGRUPO, a.VINCODIGO"),
            -1);
    return amounts;
}

void ClosingPayables::creditPayables()
{
    for (const Account &account : accounts) {
        // Accounts without a category are skipped on any date other than 31 December.
        const bool yearEndOnly = *account.category == '\0';
        if (yearEndOnly && !m_yearEnd)
            continue;
        const Amounts amounts = m_yearEnd ? yearEndAmounts(account) : unpaidAmounts(account);
        for (auto it = amounts.cbegin(); it != amounts.cend(); ++it) {
            // Amounts are rounded to two decimals before the zero test, so residues below a cent
            // produce no row.
            const Money amount = it.value().rounded(2);
            if (!amount.isZero())
                m_ctx.direct(QString::fromLatin1(account.balco), QStringLiteral("credi"), amount, Kind,
                             QString::fromUtf8(account.discri), it.key().first, it.key().second);
        }
    }
}
