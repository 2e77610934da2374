#include "routine/Adiantamento.h"

#include "data/Database.h"
#include "routine/MonthPayments.h"
#include "routine/MonthReceipts.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"
#include "routine/PostingRoutine.h"

QString Adiantamento::linkPairsSql() const
{
    // The pairs of both tables: a union is one set in one order whichever table
    // it names first, so the text is the one `ReceitasExtras` lists and the
    // month reads it once for both.
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES UNION SELECT VINGRUPO,VINCODIGO FROM RECDIS");
}

// ---- The month's figures: the pair's statements of before grouped by the pair
// and by the allocation group (the first four characters of the account).

namespace {

bool onAdvanceAccount(const QVariant &balco)
{
    return MonthGroups::startsWith(balco, QStringLiteral("3711")) || MonthGroups::startsWith(balco, QStringLiteral("3811"));
}

} // namespace

// The month's receipts on advance accounts, by pair and group.
Money Adiantamento::receipts(const LinkPair &p, const QString &group)
{
    if (!m_receipts)
        m_receipts = sumsByPair(ctx.monthReceipts().grouped([](const ReceiptRow &r) { return onAdvanceAccount(r.balco); },
                                                            [](const ReceiptRow &r) { return MonthGroups::left(r.balco, 4); }));
    return m_receipts->value(key(p, group));
}

// The month's payments on advance accounts (3711, 3811), by pair and account,
// in the accounts' order: how many a pair has, and each account's sum by the
// account's group (its first four characters).
void Adiantamento::readPayments()
{
    m_paymentCounts.emplace();
    m_payments.emplace();
    const auto advance = [](const PaymentRow &r) { return onAdvanceAccount(r.balco); };
    for (const auto &g : ctx.monthPayments().grouped(advance, [](const PaymentRow &r) { return r.balco; })) {
        const LinkPair pair{g.vingrupo, g.vincodigo};
        (*m_paymentCounts)[key(pair)] += g.count;
        (*m_payments)[key(pair, unpadded(g.value.toString().left(4)))] << g.sum;
    }
}

qint64 Adiantamento::paymentCount(const LinkPair &p)
{
    if (!m_paymentCounts)
        readPayments();
    return m_paymentCounts->value(key(p));
}

QList<Money> Adiantamento::payments(const LinkPair &p, const QString &group)
{
    if (!m_payments)
        readPayments();
    return m_payments->value(key(p, group));
}

// ---- Posting rules

void Adiantamento::postPair(const QString &g, const QString &c)
{
    const LinkPair pair{g, c};
    bool headed = false;
    const Money received = receipts(pair, QStringLiteral("3711")) + receipts(pair, QStringLiteral("3811"));
    PairPosting at(ctx.post, entryKind(), pair);
    if (!received.isZero()) {
        at.openBlock(PairPosting::Patrimonial);
        headed = true;
        postReceipts(pair, QStringLiteral("3711"));
        postReceipts(pair, QStringLiteral("3811"));
    }
    if (paymentCount(pair) <= 0)
        return;
    if (!headed)
        at.openBlock(PairPosting::Patrimonial);
    postPayments(pair, QStringLiteral("3711"));
    postPayments(pair, QStringLiteral("3811"));
}

void Adiantamento::postReceipts(const LinkPair &pair, const QString &group)
{
    const Money s = receipts(pair, group);
    if (!s.isZero())
        line(pair, group, "credi", s);
}

void Adiantamento::postPayments(const LinkPair &pair, const QString &group)
{
    for (const Money amount : payments(pair, group)) {
        // The zero test rounds the sum itself to cents, once.
        if (!amount.rounded(2).isZero())
            line(pair, group, "debit", amount);
    }
}

// Advances are written on the group's account whatever the chart calls it.
void Adiantamento::line(const LinkPair &pair, const QString &group, const char *column, Money amount)
{
    ctx.post.direct(pair.vingrupo, pair.vincodigo, group + QStringLiteral("01"), QStringLiteral("Conta Adiantamento"),
                    QLatin1String(column), entryKind(), amount, QStringLiteral("Baixa da responsabilidade pela prestacao de contas."));
}
