/*
 * Shared posting for extra-budget receipts held to pass on, with the prefix and a few accounts
 * left to subclasses. The month's receipts on the prefix's accounts are grouped once by pair and
 * account, and every figure of a pair is a sum over that list by prefix plus detail code. postPair
 * writes budgetary, financial, patrimonial and economic blocks in that order. For the town hall it
 * also writes, without link, the budgetary lines with their sides swapped and, per account, the
 * debt to pass on.
 */
#include "routine/TransferReceipts.h"

#include "data/Database.h"
#include "routine/ExtraBudgetAccounts.h"
#include "routine/MonthReceipts.h"
#include "routine/MonthlyContext.h"
#include "routine/PostingRoutine.h"
#include "routine/RunState.h"

namespace {

const QString Passed = QStringLiteral("Repasse devido");

} // namespace

QString TransferReceipts::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM RECDIS ");
}

QList<TransferReceipts::Total> TransferReceipts::accountTotals(const LinkPair &p)
{
    if (!m_totals) {
        // The account comes without its trailing blanks, which no rule below
        // sees: each compares a prefix that ends in a character, or trims.
        m_totals.emplace();
        const QString pre = prefix();
        const auto kept = [&pre](const ReceiptRow &r) {
            return MonthGroups::equals(r.extra, QStringLiteral("S")) && MonthGroups::startsWith(r.balco, pre);
        };
        for (const auto &g : ctx.monthReceipts().grouped(kept, [](const ReceiptRow &r) { return r.balco; }))
            (*m_totals)[key({g.vingrupo, g.vincodigo})].append({g.value.toString(), g.sum});
    }
    return m_totals->value(key(p));
}

namespace {

// The detail codes (characters 5 and 6 of the account) in ascending order, as
// "select distinct" gave them.
QStringList detailCodes(const QList<TransferReceipts::Total> &totals)
{
    QStringList codes;
    for (const auto &t : totals) {
        // "323704..." gives "04"; an account of five characters gives one character, one of four
        // an empty code.
        QString xy = t.balco.mid(4, 2);
        while (xy.endsWith(u' '))
            xy.chop(1);
        // Each code is kept once however many accounts share it.
        if (!codes.contains(xy))
            codes << xy;
    }
    codes.sort();
    return codes;
}

// What "A.BALCO LIKE 'prefix' || xy || '%'" summed: the accounts that start so.
Money startingWith(const QList<TransferReceipts::Total> &totals, const QString &start)
{
    Money s;
    for (const auto &t : totals) {
        if (t.balco.startsWith(start))
            s += t.amount;
    }
    return s;
}

} // namespace

void TransferReceipts::postPair(const QString &g, const QString &c)
{
    const QString pre = prefix();
    const bool p = ctx.state.pEntity;
    PairPosting at(ctx.post, entryKind(), {g, c});
    PairPosting unlinked(ctx.post, entryKind(), {});
    const QList<Total> byAccount = accountTotals(at.pair());
    // accountTotals kept only accounts of the prefix, so this is the pair's whole total.
    const Money t = startingWith(byAccount, pre);

    // The number rises even when t is zero and no header is written.
    at.raiseBlock();
    if (!t.isZero()) {
        at.header(PairPosting::Orcamentario);
        at.debit(QStringLiteral("153101"), 301, t);
        // Without link and on the opposite side of the linked line, for the town hall only.
        if (p)
            unlinked.credit(QStringLiteral("153101"), 301, t);
    }
    const QStringList codes = detailCodes(byAccount);
    for (const QString &xy : codes) {
        const Money s = startingWith(byAccount, pre + xy);
        const QString account = budgetaryAccount(xy);
        // Posted for every code, even when its sum is zero.
        at.credit(account, 302, s);
        if (p)
            unlinked.debit(account, 302, s);
    }

    at.openBlock(PairPosting::Financeiro);
    at.debit(QStringLiteral("251101"), 303, t);
    for (const QString &xy : codes)
        at.credit(QStringLiteral("221301"), 302, startingWith(byAccount, pre + xy));

    // Trimmed copies feed the patrimonial, economic and payable lines; the sums above use the
    // accounts untrimmed.
    QList<Total> totals;
    for (const Total &row : byAccount)
        totals.append({row.balco.trimmed(), row.amount});

    at.openBlock(PairPosting::Patrimonial);
    for (const Total &row : totals) {
        postPatrimonial(at, row.balco, row.amount);
        // Each account's debt opens its own blocks without link, interleaved with the linked
        // patrimonial lines.
        if (p)
            postDebtToPassOn(row.balco, row.amount);
    }

    // The number rises even when there are no detail codes and no header is written.
    at.raiseBlock();
    if (!codes.isEmpty())
        at.header(PairPosting::Economico);
    for (const QString &xy : codes)
        at.debit(QStringLiteral("411301"), 302, startingWith(byAccount, pre + xy));
    for (const Total &row : totals)
        postEconomicClosing(at, row.balco, row.amount);
}

// The town hall owes what it received to the body it passes it on to.
void TransferReceipts::postDebtToPassOn(const QString &balco, Money v)
{
    // The payable is the mapped payment account, or the allocation account itself when no mapping
    // exists.
    const QString payable = ExtraBudgetAccounts::payment(balco).value_or(balco);
    PairPosting unlinked(ctx.post, entryKind(), {});
    unlinked.openBlock(PairPosting::Financeiro);
    unlinked.creditText(payable, Passed, v);
    unlinked.debitText(QStringLiteral("221301"), Passed, v);
    unlinked.openBlock(PairPosting::Economico);
    unlinked.creditText(QStringLiteral("411301"), Passed, v);
    unlinked.debitText(QStringLiteral("421301"), Passed, v);
}
