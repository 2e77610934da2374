/*
 * Base of the monthly posting categories. run() clears the month's journal lines of the category's
 * kind, lists the link pairs from the subclass's statement, calls postPair for each pair and then
 * postAfterPairs. The helpers turn grouped statements or MonthGroups groups into hashes keyed by
 * key(pair, by), so a subclass reads a month once and serves every pair from memory. Pair listings
 * are shared across categories through ctx.linkPairs, and per-pair statements are prepared once
 * for each category object.
 */
#include "routine/Category.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "routine/MonthGroups.h"
#include "routine/MonthlyContext.h"
#include "routine/RunState.h"

#include <QSqlRecord>
#include <exception>

// Padding of CHAR columns goes; a leading blank is part of the value and must
// reach the pair's statements as stored.
QString Category::unpadded(const QVariant &v)
{
    return MonthGroups::unpadded(v);
}

bool Category::run()
{
    // Any std::exception from clearing, listing or posting ends the run with false, and the pairs
    // after the failing step are not posted.
    try {
        clearMonth();
        const QList<QPair<QString, QString>> pairs = linkPairs();
        for (const auto &[g, c] : pairs)
            postPair(g, c);
        postAfterPairs();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QList<QPair<QString, QString>> Category::linkPairs()
{
    const QString sql = linkPairsSql();
    // The key is the simplified text, so statements that differ only in spacing share one listing.
    const QString key = sql.simplified();
    const auto known = ctx.linkPairs.constFind(key);
    if (known != ctx.linkPairs.cend())
        return *known;
    QList<QPair<QString, QString>> pairs;
    QSqlQuery q = ctx.db.query(sql);
    while (q.next())
        pairs.append({unpadded(q.value(0)), unpadded(q.value(1))});
    // An empty listing is stored too, so it is not queried again.
    ctx.linkPairs.insert(key, pairs);
    return pairs;
}

// When the journal holds no row dated outside the fiscal year, the month is a
// range of dates and the engine finds its rows by the date index; otherwise the
// month of any year goes, as it always did, and the engine reads the kind's rows
// of the whole journal.
void Category::clearMonth()
{
    // In both forms the kind's lines with a null date are removed as well. For March the range
    // runs from 1 March at 00:00 up to, but not including, 1 April at 00:00.
    QSqlQuery q = ctx.state.datedWithinYear
                      ? ctx.db.query(QStringLiteral("delete from condia where (datae >= ? and datae < ? or datae is null) and ie=?"),
                                     {ctx.state.monthStart().startOfDay(), ctx.state.monthStart().addMonths(1).startOfDay(),
                                      entryKind()})
                      : ctx.db.query(QStringLiteral("delete from condia where (extract(month from datae)=%1 or datae is null) and ie=%2")
                                         .arg(month())
                                         .arg(entryKind()));
    ctx.removedLines += q.numRowsAffected();
}

Money Category::sum(const QString &sql)
{
    QSqlQuery q = ctx.db.query(sql);
    // A statement that gives no row yields a zero Money.
    return q.next() ? Money::fromVariant(q.value(0), 4) : Money();
}

QStringList Category::list(const QString &sql)
{
    QStringList r;
    QSqlQuery q = ctx.db.query(sql);
    while (q.next())
        r << unpadded(q.value(0));
    return r;
}

QString Category::key(const LinkPair &pair, const QString &by)
{
    // The 0x1f separator keeps the parts apart, so the pairs ("1","23") and ("12","3") give
    // different keys.
    return pair.vingrupo + QChar(0x1f) + pair.vincodigo + QChar(0x1f) + by;
}

QHash<QString, Money> Category::sumsByPair(const QString &sql)
{
    QHash<QString, Money> sums;
    QSqlQuery q = ctx.db.query(sql);
    // The sum is always the last column. A third column is the `by` only when there are more than
    // three: "VINGRUPO,VINCODIGO,BALCO,sum" keys by BALCO, while three columns key with an empty
    // `by`.
    const int last = q.record().count() - 1;
    while (q.next()) {
        const QString by = last > 2 ? unpadded(q.value(2)) : QString();
        // Rows with the same key add up rather than replace each other.
        sums[key({unpadded(q.value(0)), unpadded(q.value(1))}, by)] += Money::fromVariant(q.value(last), 4);
    }
    return sums;
}

QHash<QString, QList<Category::Amount>> Category::amountsByPair(const QString &sql)
{
    QHash<QString, QList<Amount>> amounts;
    QSqlQuery q = ctx.db.query(sql);
    while (q.next())
        amounts[key({unpadded(q.value(0)), unpadded(q.value(1))})].append({unpadded(q.value(2)), Money::fromVariant(q.value(3), 4)});
    return amounts;
}

QHash<QString, Money> Category::sumsByPair(const QList<MonthGroups::Group> &groups)
{
    QHash<QString, Money> sums;
    for (const auto &g : groups)
        sums[key({g.vingrupo, g.vincodigo}, unpadded(g.value))] += g.sum;
    return sums;
}

QHash<QString, QStringList> Category::listsByPair(const QList<MonthGroups::Group> &groups)
{
    QHash<QString, QStringList> lists;
    for (const auto &g : groups)
        lists[key({g.vingrupo, g.vincodigo})] << unpadded(g.value);
    return lists;
}

QHash<QString, QList<Category::Amount>> Category::amountsByPair(const QList<MonthGroups::Group> &groups)
{
    QHash<QString, QList<Amount>> amounts;
    for (const auto &g : groups)
        amounts[key({g.vingrupo, g.vincodigo})].append({unpadded(g.value), g.sum});
    return amounts;
}

QSqlQuery &Category::forPair(const QString &sql, const LinkPair &pair)
{
    // Each distinct text is prepared once and reused. It is then executed with the pair bound to
    // its two placeholders in order. The next call with the same text runs it again, so read its
    // rows before calling again.
    auto prepared = m_perPair.find(sql);
    if (prepared == m_perPair.end())
        prepared = m_perPair.insert(sql, ctx.db.prepare(sql));
    Database::execPrepared(*prepared, {pair.vingrupo, pair.vincodigo});
    return *prepared;
}

QString Category::month() const
{
    return ctx.state.monthText();
}

QString Category::RD(const QString &alias) const
{
    return ctx.RD(alias);
}

QString Category::q(const QString &value)
{
    // Values spliced into statement text go through Sql::escape.
    return Sql::escape(value);
}
