/*
 * Builds the trial balance lines from two query results: the chart's code-to-title map and the
 * journal's figures per account. Accounts are gathered in a map ordered by code. Journal figures
 * are copied onto their accounts, then added to each existing title above every non-title account.
 * The map is then walked one system at a time, by the first character of the code. addSystem
 * closes each system with totals taken from the accounts' own figures, plus warning lines when
 * those do not balance.
 */
#include "reports/TrialBalance.h"

#include "data/ChartOfAccounts.h"
#include "data/Database.h"

#include <QSqlQuery>
#include <QSet>

namespace {

struct Account {
    QString title;
    TrialBalance::Figures own; // the journal's rows on the account itself
    Money before;              // own plus, on a title, the accounts below it
    Money debit;
    Money credit;
    // Whether the line prints when only moved accounts are wanted: set from the account's own
    // figures and from any moved account below it.
    bool listed = false;
};

bool moved(const TrialBalance::Figures &f)
{
    // An account has moved when any of its three figures is non-zero.
    return !f.before.isZero() || !f.debit.isZero() || !f.credit.isZero();
}

QString difference(Money balance)
{
    return TrialBalanceLine::magnitude(balance).toBr() + u' ' + TrialBalanceLine::side(balance);
}

} // namespace

TrialBalance TrialBalance::read(Database &db, const TrialBalanceRequest &request)
{
    const QString journalSql = request.journalSql();
    QMap<QString, QString> chart;
    QSqlQuery c = db.query(request.chartSql());
    // Codes and titles are trimmed on both queries so that padded values match.
    while (c.next())
        chart.insert(c.value(0).toString().trimmed(), c.value(1).toString().trimmed());

    QMap<QString, Figures> journal;
    QSqlQuery j = db.query(journalSql);
    while (j.next()) {
        const QString code = j.value(0).toString().trimmed();
        // Journal rows without a code are dropped. Several rows for one code are summed, and the
        // last row's title is kept.
        if (code.isEmpty())
            continue;
        Figures &f = journal[code];
        f.title = j.value(1).toString().trimmed();
        f.before += Money::fromVariant(j.value(2), 2);
        f.debit += Money::fromVariant(j.value(3), 2);
        f.credit += Money::fromVariant(j.value(4), 2);
    }
    return TrialBalance(chart, journal, request.onlyMoved);
}

TrialBalance::TrialBalance(const QMap<QString, QString> &chart, const QMap<QString, Figures> &journal, bool onlyMoved)
{
    QMap<QString, Account> accounts;
    for (auto it = chart.cbegin(); it != chart.cend(); ++it) {
        // Chart-only accounts keep zero figures and listed = false.
        if (!it.key().isEmpty())
            accounts[it.key()].title = it.value();
    }
    for (auto it = journal.cbegin(); it != journal.cend(); ++it) {
        Account &a = accounts[it.key()];
        if (a.title.isEmpty())
            a.title = it->title; // an account the chart lacks keeps the journal's title
        a.own = *it;
        // The sums are still zero at this point, so this sets them to the account's own figures;
        // the roll-up below adds to them.
        a.before += it->before;
        a.debit += it->debit;
        a.credit += it->credit;
        // Without onlyMoved, every journal account is listed.
        a.listed = !onlyMoved || moved(*it);
    }
    for (auto it = journal.cbegin(); it != journal.cend(); ++it) {
        // Only non-title accounts feed the titles, so a title's own journal figures stay on that
        // title alone.
        if (ChartOfAccounts::isTitle(it.key()))
            continue;
        for (const QString &title : titlesAbove(it.key())) {
            const auto t = accounts.find(title);
            // A title that is in neither the chart nor the journal gets no line.
            if (t == accounts.end())
                continue;
            t->before += it->before;
            t->debit += it->debit;
            t->credit += it->credit;
            t->listed = t->listed || moved(*it);
        }
    }

    QChar system;
    QList<TrialBalanceLine> lines;
    QList<Figures> own;
    // The map is ordered by code, so each system's accounts come together. The first call to
    // addSystem has empty lists and adds nothing.
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
        const QChar s = it.key().at(0);
        if (s != system) {
            addSystem(system, lines, own);
            lines.clear();
            own.clear();
            system = s;
        }
        // Every account's own figures go into the total, listed or not; an account left unlisted
        // has no figure that moved.
        own.append(it->own);
        if (!onlyMoved || it->listed) {
            const auto kind = ChartOfAccounts::isTitle(it.key()) ? TrialBalanceLine::Kind::Title : TrialBalanceLine::Kind::Account;
            lines.append(TrialBalanceLine{kind, s, it.key(), it->title, it->before, it->debit, it->credit});
        }
    }
    addSystem(system, lines, own);
}

void TrialBalance::addSystem(QChar system, const QList<TrialBalanceLine> &accounts, const QList<Figures> &own)
{
    // A system with no lines to print gets no totals and no warnings either.
    if (accounts.isEmpty())
        return;
    m_lines.append(accounts);
    // The totals come from the journal's rows, each once: never from the title
    // lines, which repeat the accounts below them.
    TrialBalanceLine total{TrialBalanceLine::Kind::Total, system, {}, QStringLiteral("TOTAL DO ") + systemName(system)};
    for (const Figures &f : own) {
        total.before += f.before;
        total.debit += f.debit;
        total.credit += f.credit;
    }
    m_lines.append(total);
    const auto warn = [&](const QString &text) {
        m_lines.append(TrialBalanceLine{TrialBalanceLine::Kind::Warning, system, {}, QStringLiteral("ATENÇÃO: ") + text});
    };
    // For example, debits of 1000.00 against credits of 990.00 produce a warning for the
    // difference of 10.00, followed by its side.
    if (total.debit != total.credit)
        warn(QStringLiteral("DÉBITOS E CRÉDITOS DO PERÍODO NÃO CONFEREM - DIFERENÇA DE ") + difference(total.debit - total.credit));
    // The opening balances of a system should cancel out; any remainder is reported.
    if (!total.before.isZero())
        warn(QStringLiteral("O SALDO ANTERIOR DO SISTEMA NÃO FECHA - DIFERENÇA DE ") + difference(total.before));
}

const TrialBalanceLine *TrialBalance::find(const QString &account) const
{
    // A linear search that returns the first line with that code; totals and warnings carry an
    // empty code.
    for (const TrialBalanceLine &l : m_lines) {
        if (l.account == account)
            return &l;
    }
    return nullptr;
}

QString TrialBalance::systemName(QChar system)
{
    switch (system.unicode()) {
    case u'1':
        return QStringLiteral("SISTEMA ORÇAMENTÁRIO");
    case u'2':
        return QStringLiteral("SISTEMA FINANCEIRO");
    case u'3':
        return QStringLiteral("SISTEMA PATRIMONIAL");
    case u'4':
        return QStringLiteral("SISTEMA ECONÔMICO");
    default:
        // Any other first character is named by itself, e.g. "SISTEMA 5".
        return QStringLiteral("SISTEMA ") + system;
    }
}

QStringList TrialBalance::titlesAbove(const QString &account)
{
    QStringList titles;
    // Takes up to the first four digits, each padded with zeros to six, leaving out the account
    // itself and repeats. So 101101 gives 100000, 101000 and 101100, because "10" pads to 100000
    // again. A one-character code gives nothing.
    for (int digits = 1; digits <= 4 && digits < account.size(); ++digits) {
        const QString title = account.left(digits).leftJustified(6, u'0');
        if (title != account && !titles.contains(title))
            titles << title;
    }
    return titles;
}
