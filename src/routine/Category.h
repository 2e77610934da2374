#pragma once

#include "data/Money.h"
#include "routine/MonthGroups.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

struct MonthlyContext;

// The link ("vínculo") a category posts under: every line of the pair carries it.
struct LinkPair {
    QString vingrupo;
    QString vincodigo;
};

// The frame every category of the monthly run follows: clear the month's rows of
// its entry kind, list the link pairs of its tables, post each pair. A category
// is its queries and its posting rules; run() never throws: any error ends the
// category with false, and the rows appended so far stay for the next write.
class Category {
public:
    explicit Category(MonthlyContext &ctx) : ctx(ctx) {}
    virtual ~Category() = default;

    virtual int entryKind() const = 0;
    bool run();

protected:
    // "SELECT DISTINCT VINGRUPO,VINCODIGO FROM ..." of the category's tables.
    virtual QString linkPairsSql() const = 0;
    virtual void postPair(const QString &vingrupo, const QString &vincodigo) = 0;
    // Work of the category that does not go pair by pair; runs after the pairs.
    virtual void postAfterPairs() {}

    // The pairs linkPairsSql() lists, read once per month for all categories.
    QList<QPair<QString, QString>> linkPairs();
    // Rows of the entry kind in the month, and those without date.
    virtual void clearMonth();
    // First column of the first row as money; an empty sum is zero.
    Money sum(const QString &sql);
    // First column of every row, without the padding of CHAR columns.
    QStringList list(const QString &sql);
    // Grouped statements: one reading of the month for every link pair, so that a
    // pair costs a look-up instead of a statement. Where one joins the month's
    // movements (DESPES, RECEIT, VIEWVAPAG) to their allocations (DESDIS, RECDIS),
    // the movement's side reads "FICHA+0": left free, the engine reads every
    // allocation and, for each, the month's index again (a scale-10 month spent
    // 0.3 s in one such statement); so the month's rows drive the join and each
    // finds its allocation by key. The rows and sums are the same.
    // The key of a pair and, where a statement sums by something more, of that value.
    static QString key(const LinkPair &pair, const QString &by = QString());
    // Rows "VINGRUPO, VINCODIGO, [value,] sum" by key(); the statement leaves
    // out NULL pairs and values, which the per-pair comparisons never match.
    QHash<QString, Money> sumsByPair(const QString &sql);
    // One value's sum within a pair (an account and what the month moved on it).
    struct Amount {
        QString value;
        Money amount;
    };
    // Rows "VINGRUPO, VINCODIGO, value, sum" in the statement's order, by
    // key(pair): ordered by the pair and then the value, a pair's rows come as
    // its own statement "GROUP BY value ORDER BY value" gave them.
    QHash<QString, QList<Amount>> amountsByPair(const QString &sql);
    // The same from groups made in memory (`MonthRows::grouped`, `MonthGroups`),
    // in their order: what the grouped statement read by the SQL overloads gave.
    static QHash<QString, Money> sumsByPair(const QList<MonthGroups::Group> &groups);
    // The values of "SELECT DISTINCT pair, value ... ORDER BY 1, 2, 3" by
    // key(pair), NULL read as "".
    static QHash<QString, QStringList> listsByPair(const QList<MonthGroups::Group> &groups);
    static QHash<QString, QList<Amount>> amountsByPair(const QList<MonthGroups::Group> &groups);
    // A statement run once per pair, the pair's values its first two parameters
    // (written "= CAST(? AS VARCHAR(32))", so that a value compares as the text
    // it replaced): prepared on first use and run again for every pair. The
    // engine plans it as it planned the text with the values written in, so its
    // rows come in the same order.
    QSqlQuery &forPair(const QString &sql, const LinkPair &pair);
    static constexpr const char *PairValue = "CAST(? AS VARCHAR(32))";
    QString month() const;
    QString RD(const QString &alias) const;
    // A pair's values as they enter SQL text.
    static QString q(const QString &value);
    // A text column without the padding of CHAR columns; leading blanks stay.
    static QString unpadded(const QVariant &value);

    MonthlyContext &ctx;

private:
    QHash<QString, QSqlQuery> m_perPair;
};
