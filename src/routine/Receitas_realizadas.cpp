#include "routine/Receitas_realizadas.h"

#include "routine/MonthReceipts.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"

QString Receitas_realizadas::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM RECDIS ");
}

// The pair's statements of before grouped by the pair, with their own
// conditions (EXTRA only where the pair's statement had it), derived from the
// month's receipts: the budget total, the distinct two-character prefixes of
// the revenue codes in ascending order within a pair (DISTINCT ... ORDER BY of a
// CAST to VARCHAR, so in the connection's character set), and the sums by
// prefix of every receipt with a code, budget or not.
const Receitas_realizadas::MonthFigures &Receitas_realizadas::figures()
{
    if (m_figures)
        return *m_figures;
    MonthReceipts &receipts = ctx.monthReceipts();
    const auto budget = [](const ReceiptRow &r) { return MonthGroups::equals(r.extra, QStringLiteral("N")); };
    const auto coded = [](const ReceiptRow &r) { return !r.codre.isNull(); };
    const auto prefix = [](const ReceiptRow &r) { return MonthGroups::left(r.codre, 2); };
    MonthFigures f;
    f.totals = sumsByPair(receipts.grouped(budget, MonthReceipts::pairOnly));
    f.prefixes = listsByPair(
        receipts.grouped([&](const ReceiptRow &r) { return coded(r) && budget(r); }, prefix, MonthGroups::Charset::Connection));
    f.prefixSums = sumsByPair(receipts.grouped(coded, prefix));
    m_figures = std::move(f);
    return *m_figures;
}

Money Receitas_realizadas::budgetTotal(const LinkPair &p)
{
    return figures().totals.value(key(p));
}

QStringList Receitas_realizadas::prefixes(const LinkPair &p)
{
    return figures().prefixes.value(key(p));
}

Money Receitas_realizadas::prefixSum(const LinkPair &p, const QString &prefix)
{
    return figures().prefixSums.value(key(p, prefix));
}

QString Receitas_realizadas::prefixAccount(const QString &system, const QString &prefix)
{
    if (prefix.size() != 2)
        return prefix;
    return system + prefix[0] + u'0' + prefix[1];
}

// Every block takes a new number, with or without its header.
void Receitas_realizadas::postPair(const QString &vingrupo, const QString &vincodigo)
{
    PairPosting lines(ctx.post, entryKind(), {vingrupo, vincodigo});
    const Money total = budgetTotal(lines.pair());

    lines.raiseBlock();
    if (!total.isZero()) {
        lines.header(PairPosting::Orcamentario);
        lines.debit(QStringLiteral("153101"), 301, total);
    }
    const QStringList list = prefixes(lines.pair());
    for (const QString &prefix : list)
        lines.credit(prefixAccount(QStringLiteral("141"), prefix), 302, prefixSum(lines.pair(), prefix));

    lines.openBlock(PairPosting::Financeiro);
    lines.debit(QStringLiteral("251101"), 303, total);
    for (const QString &prefix : list)
        lines.credit(prefixAccount(QStringLiteral("221"), prefix), 302, prefixSum(lines.pair(), prefix));

    lines.openBlock(PairPosting::Patrimonial);
    lines.debit(QStringLiteral("311101"), 303, total);
    lines.credit(QStringLiteral("391101"), 304, total);

    lines.raiseBlock();
    if (!list.isEmpty())
        lines.header(PairPosting::Economico);
    for (const QString &prefix : list)
        lines.debit(prefixAccount(QStringLiteral("411"), prefix), 302, prefixSum(lines.pair(), prefix));
    lines.credit(QStringLiteral("491101"), 304, total);
}
