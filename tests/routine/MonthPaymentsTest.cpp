/*
 * Checks that MonthPayments groups one month's payments in memory exactly as the engine's own
 * grouped statement does, for the same filters. engineGroups runs the reference statement over
 * VIEWVAPAG joined to DESDIS for March. memoryGroups formats MonthPayments::grouped output in the
 * same "pair|value|sum|count" shape. The two string lists are then compared whole, so their order
 * must match too.
 */
#include "CategoryHarness.h"
#include "routine/MonthPayments.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// NULL becomes "<null>", so a NULL value never compares equal to an empty text in the compared
// strings.
QString text(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// "pair|value|sum|count", the value without its trailing blanks, as the
// categories read it.
QStringList engineGroups(Database &db, const QString &condition)
{
    QStringList rows;
    // The caller's condition is appended after the fixed clauses and must be a complete boolean
    // expression; "1=1" keeps every row. Month 3 here must match the "3" that MonthPayments is
    // built with.
    QSqlQuery q = db.query(QStringLiteral("select b.vingrupo, b.vincodigo, a.balco, sum(b.vapag), count(*) from VIEWVAPAG b "
                                          "inner join DESDIS a on a.ficha=b.ficha where extract(month from b.dtpag)=3 "
                                          "and b.vingrupo is not null and b.vincodigo is not null and ") +
                           condition + QStringLiteral(" group by 1, 2, 3 order by 1, 2, 3"));
    while (q.next()) {
        QString balco = text(q.value(2));
        // Only trailing blanks go, so "3711 " reads as "3711" while any leading blank stays
        // significant.
        while (balco.endsWith(u' '))
            balco.chop(1);
        // The sum is formatted at 2 decimals, the precision the in-memory sums are compared at.
        rows << QStringLiteral("%1/%2|%3|%4|%5")
                    .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), balco,
                         Money::fromVariant(q.value(3), 2).toSql(), q.value(4).toString());
    }
    return rows;
}

QStringList memoryGroups(MonthPayments &payments, const MonthPayments::Filter &keep)
{
    QStringList rows;
    // The key function returns balco, the same column the engine groups by, and the filter decides
    // which rows take part.
    for (const auto &g : payments.grouped(keep, [](const MonthPayments::Row &r) { return r.balco; }))
        rows << QStringLiteral("%1/%2|%3|%4|%5").arg(g.vingrupo, g.vincodigo, text(g.value), g.sum.toSql()).arg(g.count);
    return rows;
}

} // namespace

// The shared reading must give each category what its own grouped statement
// gave: the same groups, sums and counts, in the engine's order (NULL first,
// trailing blanks insignificant, WIN1252 byte order, where "€" is 0x80 and
// comes before "¡" 0xA1 although its Unicode value is higher).
TEST(MonthPayments, GroupsAsTheEngineGroupsAndOrders)
{
    CategoryHarness r;
    // These values cover an empty text, "3711 " merging with "3711", a prefix "37" and a longer
    // code "371101", case ("A" and "a"), and the "€"/"¡" byte-order pair.
    const QStringList balcos = {"3711", "", "3711 ", "\u20AC1", "37", "\u00A11", "371101", "3811", "A", "a"};
    int ficha = 1;
    for (const QString &balco : balcos) {
        // Every third ficha (3, 6, 9) gets EXTRA "S", so the extra filter sees a proper subset.
        const QString extra = ficha % 3 == 0 ? QStringLiteral("S") : QStringLiteral("N");
        // Odd fichas fall under pair 001/001 and even ones under 001/002. Each gets two March
        // payments (10.5 + 2 = 12.50) and one April payment, which the month condition must drop.
        r.suite.allocation(ficha, "001", ficha % 2 ? "001" : "002", {.balco = balco, .extra = extra})
            .paidCommitment(ficha, "10.5", r.march(), "001", ficha % 2 ? "001" : "002")
            .paidCommitment(ficha, "2", r.march(20), "001", ficha % 2 ? "001" : "002")
            .paidCommitment(ficha, "1000", r.april(), "001", ficha % 2 ? "001" : "002");
        ++ficha;
    }
    r.suite.allocation(ficha, "001", "001", {.balco = "X"}).paidCommitment(ficha, "7", r.march(), "001", "001");
    // A NULL BALCO forms a group of its own, which must sort first.
    r.db.exec(QStringLiteral("UPDATE DESDIS SET BALCO=NULL WHERE FICHA=%1").arg(ficha));
    r.suite.allocation(++ficha, "002", "001", {.balco = "3711"}).paidCommitment(ficha, "3", r.march(), "002", "001");
    // With VAPAG NULL, the 002/001 group still exists and count(*) counts its row, though the sum
    // has no value to add.
    r.db.exec(QStringLiteral("UPDATE PAGAMENTO SET VAPAG=NULL WHERE PKEMP IN (SELECT PKEMP FROM DESPES WHERE FICHA=%1)").arg(ficha));
    r.suite.allocation(++ficha, "003", "001", {.balco = "3711"}).paidCommitment(ficha, "4", r.march(), "003", "001");
    // EXTRA NULL must not match the "S" filter in memory either, as a NULL comparison never
    // matches in the engine.
    r.db.exec(QStringLiteral("UPDATE DESDIS SET EXTRA=NULL WHERE FICHA=%1").arg(ficha));

    MonthPayments payments(r.db, QStringLiteral("3"));
    const QStringList all = engineGroups(r.db, QStringLiteral("1=1"));
    // The ten balcos give nine groups, because "3711" (ficha 1) and "3711 " (ficha 3) both fall
    // under 001/001 and merge. The NULL balco, the NULL-VAPAG row and the NULL-EXTRA row add
    // three, making 12.
    ASSERT_EQ(all.size(), 12);
    EXPECT_EQ(memoryGroups(payments, [](const MonthPayments::Row &) { return true; }), all);
    EXPECT_EQ(memoryGroups(payments, [](const MonthPayments::Row &r) { return MonthGroups::equals(r.extra, QStringLiteral("S")); }),
              engineGroups(r.db, QStringLiteral("a.extra='S'")));
    EXPECT_EQ(memoryGroups(payments,
                           [](const MonthPayments::Row &r) {
                               // Prefix matching must mirror LIKE: "37" and the NULL balco stay
                               // out, while "371101" and "3711 " come in.
                               return MonthGroups::startsWith(r.balco, QStringLiteral("3711"))
                                      || MonthGroups::startsWith(r.balco, QStringLiteral("3811"));
                           }),
              engineGroups(r.db, QStringLiteral("(a.balco like '3711%' or a.balco like '3811%')")));
}
