/*
 * Posts each link pair's extra-budget receipts and payments of the month. Receipts and payments
 * are each grouped once per month by pair and allocation account, cached, and turned into Entry
 * rows whose history text follows the account's second character. postPair totals them and writes
 * a financial block through the extra-budget account mappings. Then each nonzero payment on 3236
 * or 3237 gets its passed-on blocks. The patrimonial block on the allocation accounts themselves
 * comes last, after every passed-on block.
 */
#include "routine/ReceitasExtras.h"

#include "data/Database.h"
#include "routine/ExtraBudgetAccounts.h"
#include "routine/MonthPayments.h"
#include "routine/MonthReceipts.h"
#include "routine/MonthlyContext.h"
#include "routine/PostingRoutine.h"
#include "routine/RunState.h"

namespace {

const QString Passed = QStringLiteral("Repasse devido");

} // namespace

QString ReceitasExtras::linkPairsSql() const
{
    // UNION drops duplicates across both tables, so a pair with only receipts or only payments is
    // still posted.
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES UNION SELECT VINGRUPO,VINCODIGO FROM RECDIS ");
}

QString ReceitasExtras::receiptText(const QString &balco)
{
    // For "3110..." the character is '1'; an account of one character or none gives a null QChar
    // and so an empty text.
    const QChar kind = balco.size() > 1 ? balco.at(1) : QChar();
    if (kind == u'1' || kind == u'3' || kind == u'7')
        return QStringLiteral("S/credito pelo recolhimento conforme comprovantes.  ");
    if (kind == u'2' || kind == u'4')
        return QStringLiteral("Recebidas conforme registros ");
    return {};
}

QString ReceitasExtras::paymentText(const QString &balco)
{
    const QChar kind = balco.size() > 1 ? balco.at(1) : QChar();
    // For payments '8' stands where receipts have '7'; any other character gives an empty text.
    if (kind == u'1' || kind == u'3' || kind == u'8')
        return QStringLiteral("S/debito pelo pagamento conforme comprovantes.  ");
    if (kind == u'2' || kind == u'4')
        return QStringLiteral("Recolhimento conforme registros");
    return {};
}

ReceitasExtras::ByPair ReceitasExtras::entries(const QList<MonthGroups::Group> &groups, TextOf textOf)
{
    ByPair r;
    for (const auto &g : groups) {
        const QString balco = g.value.toString().trimmed();
        // Appending keeps the groups' order within each pair's list.
        r[key({g.vingrupo, g.vincodigo})].append({balco, textOf(balco), g.sum});
    }
    return r;
}

// The month's receipts on extra-budget allocations (RECDIS.EXTRA 'S'), by pair
// and account in the accounts' order; "not like" leaves out an allocation
// without account.
QList<ReceitasExtras::Entry> ReceitasExtras::receipts(const LinkPair &pair)
{
    // Filled on the first call and reused for every later pair of the month; a pair without
    // receipts gets an empty list from value().
    if (!m_receipts) {
        const auto kept = [](const ReceiptRow &r) {
            // Null accounts are dropped, and so are 3236 and 3237, which the transfer categories
            // post.
            return MonthGroups::equals(r.extra, QStringLiteral("S")) && !r.balco.isNull() &&
                   !MonthGroups::startsWith(r.balco, QStringLiteral("3237")) && !MonthGroups::startsWith(r.balco, QStringLiteral("3236"));
        };
        m_receipts = entries(ctx.monthReceipts().grouped(kept, [](const ReceiptRow &r) { return r.balco; }), receiptText);
    }
    return m_receipts->value(key(pair));
}

// The month's payments on extra-budget allocations (DESDIS.EXTRA 'S'), by pair
// and account in the accounts' order; an allocation without account is a group
// of its own, first.
QList<ReceitasExtras::Entry> ReceitasExtras::payments(const LinkPair &pair)
{
    if (!m_payments) {
        // No account filter here: payments on 3236 or 3237 stay in so postPair can post their
        // passing on, and a null account forms a group of its own.
        const auto kept = [](const PaymentRow &r) { return MonthGroups::equals(r.extra, QStringLiteral("S")); };
        m_payments = entries(ctx.monthPayments().grouped(kept, [](const PaymentRow &r) { return r.balco; }), paymentText);
    }
    return m_payments->value(key(pair));
}

namespace {

// The pair's total: the sum of its accounts' totals over the same rows.
Money total(const QList<ReceitasExtras::Entry> &entries)
{
    Money s;
    for (const auto &e : entries)
        s += e.amount;
    return s;
}

} // namespace

void ReceitasExtras::postPair(const QString &g, const QString &c)
{
    PairPosting at(ctx.post, entryKind(), {g, c});
    const QList<Entry> received = receipts(at.pair());
    const QList<Entry> paid = payments(at.pair());
    const Money r = total(received);
    const Money p = total(paid);
    // Financial block, then the passed-on blocks, then the patrimonial block; each opens its own
    // block, so the numbers rise in that order.
    postFinancial(at, r, received, paid, p);
    for (const Entry &e : paid) {
        // A passed-on payment still appears as an ordinary payment in the financial and
        // patrimonial blocks.
        if (!e.amount.isZero() && (e.balco.startsWith(u"3236") || e.balco.startsWith(u"3237")))
            postPassedOn(at, e);
    }
    postPatrimonial(at, r, received, paid, p);
}

void ReceitasExtras::postFinancial(PairPosting &at, Money r, const QList<Entry> &receipts, const QList<Entry> &payments,
                                   Money p)
{
    // Opened even when both totals are zero, so every pair takes a block number and header.
    at.openBlock(PairPosting::Financeiro);
    // The receipts total is debited against the per-account credits below, and the payments total
    // is credited after the per-account debits, so each side matches its own entries.
    if (!r.isZero())
        at.debit(QStringLiteral("251101"), 312, r);
    for (const Entry &e : receipts) {
        if (!e.amount.isZero())
            postMapped(at, ExtraBudgetAccounts::receipt(e.balco), false, e);
    }
    for (const Entry &e : payments) {
        if (!e.amount.isZero())
            postMapped(at, ExtraBudgetAccounts::payment(e.balco), true, e);
    }
    if (!p.isZero())
        at.credit(QStringLiteral("251101"), 212, p);
}

// The contribution or transfer paid on is recognised in the budget and the
// economic system; a transfer also leaves the patrimony of its own account.
// The town hall reverses the budgetary lines without link.
void ReceitasExtras::postPassedOn(PairPosting &at, const Entry &e)
{
    const Money a = e.amount;
    const QString dd = ExtraBudgetAccounts::detail(e.balco);
    const bool contribution = e.balco.startsWith(u"3236");
    // A contribution uses fixed budgetary accounts; a transfer builds them from 1633 or 1313 plus
    // the detail that ExtraBudgetAccounts::detail gives for the account.
    const QString budgetCredit = contribution ? QStringLiteral("163201") : QStringLiteral("1633") + dd;
    const QString budgetDebit = contribution ? QStringLiteral("131201") : QStringLiteral("1313") + dd;
    // An empty pair writes its lines without link.
    PairPosting unlinked(ctx.post, entryKind(), {});

    at.openBlock(PairPosting::Orcamentario);
    at.credit(budgetCredit, 301, a);
    at.debit(budgetDebit, 301, a);
    // For the town hall the two budgetary lines are repeated without link and with their sides
    // swapped: a contribution keeps history 301, a transfer takes the Passed text instead.
    if (ctx.state.pEntity && contribution) {
        unlinked.debit(budgetCredit, 301, a);
        unlinked.credit(budgetDebit, 301, a);
    } else if (ctx.state.pEntity) {
        unlinked.debitText(budgetCredit, Passed, a);
        unlinked.creditText(budgetDebit, Passed, a);
    }
    at.openBlock(PairPosting::Economico);
    at.creditText(QStringLiteral("421301"), Passed, a);
    at.debitText(contribution ? QStringLiteral("441102") : QStringLiteral("491101"), Passed, a);
    // A contribution ends after the economic block; only a transfer takes the amount off its own
    // allocation account.
    if (contribution)
        return;
    at.openBlock(PairPosting::Patrimonial);
    at.creditText(e.balco, Passed, a);
    at.debitText(QStringLiteral("391101"), Passed, a);
}

void ReceitasExtras::postPatrimonial(PairPosting &at, Money r, const QList<Entry> &receipts,
                                     const QList<Entry> &payments, Money p)
{
    // Uses the allocation accounts themselves, without mapping, so an unmapped account still gets
    // its patrimonial line: receipts credit it, payments debit it.
    at.openBlock(PairPosting::Patrimonial);
    if (!r.isZero())
        at.debit(QStringLiteral("311101"), 312, r);
    for (const Entry &e : receipts) {
        if (!e.amount.isZero())
            at.creditText(e.balco, e.text, e.amount);
    }
    for (const Entry &e : payments) {
        if (!e.amount.isZero())
            at.debitText(e.balco, e.text, e.amount);
    }
    if (!p.isZero())
        at.credit(QStringLiteral("311101"), 212, p);
}

void ReceitasExtras::postMapped(PairPosting &at, const std::optional<QString> &account, bool debit, const Entry &e)
{
    // Without a mapping the allocation code goes as Unmapped, and the routine writes the line
    // without account.
    if (account && debit)
        at.debitText(*account, e.text, e.amount);
    else if (account)
        at.creditText(*account, e.text, e.amount);
    else if (debit)
        at.debitText(PostingRoutine::Unmapped{e.balco}, e.text, e.amount);
    else
        at.creditText(PostingRoutine::Unmapped{e.balco}, e.text, e.amount);
}
