/*
 * Checks that the receipt categories compute from the month's single reading the same figures the
 * engine's per-category statements give on the same rows. The Open* wrappers re-export protected
 * members and constructors so the test can call them directly. insertFixture fills RECDIS with
 * awkward values and RECEIT with March and April receipts. byPair runs each reference statement
 * and keys its formatted rows by pair. The final loop compares every figure for five pairs,
 * including ones with no March data.
 */
#include "CategoryHarness.h"
#include "routine/Adiantamento.h"
#include "routine/Divida_Ativa.h"
#include "routine/Patronal.h"
#include "routine/ReceitasExtras.h"
#include "routine/Receitas_realizadas.h"
#include "routine/TransferenciaFinanceira.h"
#include "routine/ValoresGuarda.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The figures the receipt categories' posting rules read, open to the test.
struct OpenRevenue : Receitas_realizadas {
    using Receitas_realizadas::budgetTotal;
    using Receitas_realizadas::prefixes;
    using Receitas_realizadas::prefixSum;
    using Receitas_realizadas::Receitas_realizadas;
};
struct OpenDebt : Divida_Ativa {
    using Divida_Ativa::codes;
    using Divida_Ativa::codeSum;
    using Divida_Ativa::Divida_Ativa;
};
struct OpenExtras : ReceitasExtras {
    using ReceitasExtras::receipts;
    using ReceitasExtras::ReceitasExtras;
};
// This is a template because Patronal and TransferenciaFinanceira are both opened for the same
// member, accountTotals.
template <typename Transfer>
struct OpenTransfer : Transfer {
    using Transfer::accountTotals;
    using Transfer::Transfer;
};
struct OpenAdvances : Adiantamento {
    using Adiantamento::Adiantamento;
    using Adiantamento::receipts;
};
struct OpenCustody : ValoresGuarda {
    using ValoresGuarda::deposits;
    using ValoresGuarda::ValoresGuarda;
};

// A typed NULL QVariant, so the bound parameter is stored as NULL and not as an empty text.
const QVariant null = QVariant(QMetaType(QMetaType::QString));

// RECDIS rows with awkward values: NULLs, empty texts, trailing and leading
// blanks, accents, and "€" (0x80 in WIN1252) and "¡" (0xA1), which sort one way
// as bytes and the other as Unicode.
struct Allocation {
    int ficha;
    QVariant vingrupo, vincodigo, codre, balco, extra;
};
// Fichas 1–20 and 28–29 share pair 001/001, and 21–23 use 001/002. Fichas 24–25 use a pair whose
// VINGRUPO has a trailing blank. Ficha 26 uses 002/003, and ficha 27 has a NULL VINGRUPO, which
// every statement excludes.
const QList<Allocation> allocations = {
    {1, "001", "001", "1112", "3852", "N"},      {2, "001", "001", "1 ", "3852 ", "N"},
    {3, "001", "001", "1", "38521", "N"},        {4, "001", "001", null, null, "N"},
    {5, "001", "001", "\u20AC12", "", "N"},      {6, "001", "001", "\u00A112", " 3852", "N"},
    {7, "001", "001", " 9", "3711", "S"},        {8, "001", "001", "19311", "3711 ", null},
    {9, "001", "001", "1932", "371101", "S"},    {10, "001", "001", "1933", "3811", "n"},
    {11, "001", "001", "", "", ""},              {12, "001", "001", "2110", "323601", "S"},
    {13, "001", "001", "2219\u00E9", "3236 ", "S"}, {14, "001", "001", "222", "3236", "S"},
    {15, "001", "001", "193", "323702", "S"},    {16, "001", "001", "2110 ", "3237", "S"},
    {17, "001", "001", "19\u00C7", "3237\u00E9", "S"}, {18, "001", "001", "11", "36", "S"},
    {19, "001", "001", null, "3236", null},      {20, "001", "001", "1931", null, "S"},
    {21, "001", "002", "1112", "3852", "N"},     {22, "001", "002", "2110", "323601", "S"},
    {23, "001", "002", "1931", "3711", "S"},     {24, "\u00C91 ", "\u20AC", "11", "3852", "N"},
    {25, "\u00C91 ", "\u20AC", "193Z", "38", "S"}, {26, "002", "003", "1112", "3852", "N"},
    {27, null, "001", "1112", "3852", "N"},      {28, "001", "001", "193\u20AC", "3852\u20AC", "S"},
    {29, "001", "001", "193\u00A1", "3852\u00A1", "N"},
};

void insertFixture(CategoryHarness &h)
{
    for (const Allocation &a : allocations) {
        // Values are bound as parameters, so NULLs, blanks and non-ASCII texts reach the table
        // unchanged.
        h.db.exec(QStringLiteral("INSERT INTO RECDIS (FICHA, VINGRUPO, VINCODIGO, CODRE, BALCO, EXTRA) VALUES (?, ?, ?, ?, ?, ?)"),
                  {a.ficha, a.vingrupo, a.vincodigo, a.codre, a.balco, a.extra});
        // Ficha 26 gets only its April receipt, so every March figure for 002/003 must come out
        // empty or zero.
        if (a.ficha != 26)
            h.suite.receipt(a.ficha, QStringLiteral("10.25"), h.march()).receipt(a.ficha, QStringLiteral("2.5"), h.march(20));
        h.suite.receipt(a.ficha, QStringLiteral("1000"), h.april());
    }
    // This negative receipt brings ficha 9's March total to 10.25 + 2.5 − 12.75 = 0, a zero sum
    // that must still form its group.
    h.suite.receipt(9, QStringLiteral("-12.75"), h.march());
    const QString receipt = QStringLiteral("INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (?, ?, ?)");
    // A NULL amount, which sum ignores while the row still joins.
    h.db.exec(receipt, {5, QVariant(QMetaType(QMetaType::Double)), h.march().startOfDay()});
    // A NULL date makes extract(month) NULL, so the month condition drops this receipt.
    h.db.exec(receipt, {3, QStringLiteral("5"), QVariant(QMetaType(QMetaType::QDateTime))});
    // A NULL FICHA joins no allocation.
    h.db.exec(receipt, {QVariant(QMetaType(QMetaType::Int)), QStringLiteral("5"), h.march().startOfDay()});
}

QString unpaddedText(const QString &s)
{
    // Only trailing blanks are chopped; leading blanks, as in " 9" or " 3852", stay significant.
    QString r = s;
    while (r.endsWith(u' '))
        r.chop(1);
    return r;
}

QString pairText(const LinkPair &p)
{
    return p.vingrupo + u'/' + p.vincodigo;
}

// An old statement run by the engine: its rows by pair, each its values after
// the pair ("|" between them, NULL as "<null>", each text as the category read
// it) and, where the last column is a sum, that sum as money at 4 decimals.
QHash<QString, QStringList> byPair(Database &db, const QString &sql, bool summed,
                                   const std::function<QString(const QString &)> &asRead = unpaddedText)
{
    QHash<QString, QStringList> rows;
    QSqlQuery q = db.query(sql);
    const int columns = q.record().count();
    while (q.next()) {
        QStringList values;
        // Columns 0 and 1 are the pair and become the key. When summed, the last column is left
        // out here and appended below as money.
        for (int i = 2; i < columns - (summed ? 1 : 0); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : asRead(q.value(i).toString()));
        if (summed)
            values << Money::fromVariant(q.value(columns - 1), 4).toSql();
        // Rows of one pair are appended in the statement's order, so a statement with ORDER BY
        // fixes the order the in-memory list must reproduce.
        rows[pairText({unpaddedText(q.value(0).toString()), unpaddedText(q.value(1).toString())})] << values.join(u'|');
    }
    return rows;
}

QString valueOf(const QString &row)
{
    // The first field of a formatted row is its value column, such as the prefix or code before
    // the sum.
    return row.section(u'|', 0, 0);
}

} // namespace

// Every figure the receipt categories derive from the month's one reading must
// be what the statement each of them ran before gives on the same rows: the
// same conditions (EXTRA, LIKE, families; NULL never matching), the same groups
// (trailing blanks insignificant, NULL a group of its own) and, where a list or
// the accounts' order reaches the journal, the engine's order.
TEST(MonthReceipts, EachCategorysFiguresAreThoseOfItsOwnStatement)
{
    CategoryHarness h;
    insertFixture(h);
    // This is the shared FROM/WHERE tail: March receipts joined to their allocations with both
    // pair parts non-NULL. Each statement below appends its own conditions and grouping.
    const QString rows = QStringLiteral(" from RECEIT B INNER JOIN RECDIS A ON A.FICHA=B.FICHA+0 where extract(month from B.dtlan)=3"
                                        " and A.VINGRUPO is not null and A.VINCODIGO is not null ");
    // The sums are cast to double precision, and byPair then reads them as 4-decimal money.
    const QString total = QStringLiteral("CAST(sum(B.varec) AS DOUBLE PRECISION)");
    const auto totals = byPair(h.db, QStringLiteral("select A.VINGRUPO, A.VINCODIGO, ") + total + rows +
                                         QStringLiteral(" and A.EXTRA='N' group by 1, 2"), true);
    // Only EXTRA='N' rows count, so ficha 10's lowercase "n" and ficha 11's empty EXTRA stay out.
    const auto prefixes =
        byPair(h.db, QStringLiteral("select distinct A.VINGRUPO, A.VINCODIGO, CAST(substring(A.codre FROM 1 FOR 2) AS VARCHAR(2))") + rows +
                         QStringLiteral(" and substring(A.codre FROM 1 FOR 2) is not null AND A.EXTRA='N' order by 1, 2, 3"), false);
    const auto prefixSums = byPair(h.db, QStringLiteral("select A.VINGRUPO, A.VINCODIGO, substring(A.codre from 1 for 2), ") + total +
                                             rows + QStringLiteral(" and A.codre is not null group by 1, 2, 3"), true);
    const auto codes = byPair(
        h.db,
        QStringLiteral("select distinct B.VINGRUPO, B.VINCODIGO, CAST(substring(B.codre FROM 1 FOR 4) AS VARCHAR(4)) from receit "
                       "a INNER join recdis b on b.ficha=a.ficha+0 where extract(month from a.dtlan)=3 and B.VINGRUPO is not null "
                       "and B.VINCODIGO is not null AND (substring(B.codre FROM 1 FOR 3)='193' or substring(B.codre FROM 1 FOR "
                       "3)='221' or substring(B.codre FROM 1 FOR 3)='222' or substring(B.codre FROM 1 FOR 3)='211' ) ORDER BY 1, 2, 3"),
        false);
    const auto codeSums = byPair(
        h.db,
        QStringLiteral("select RECDIS.vingrupo, RECDIS.vincodigo, substring(RECDIS.codre from 1 for 4), CAST(sum(varec) AS "
                       "DOUBLE PRECISION) from receit inner JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA+0 where extract(month "
                       "from RECEIT.dtlan)=3 and RECDIS.vingrupo is not null and RECDIS.vincodigo is not null and RECDIS.codre is "
                       "not null group by 1, 2, 3"),
        true);
    const auto extras = byPair(
        h.db,
        QStringLiteral("select a.vingrupo, a.vincodigo, a.balco,CAST(sum(b.varec) AS DOUBLE PRECISION) as varec from receit b "
                       "INNER join recdis a on a.ficha=b.ficha+0  where extract(month from b.dtlan)=3 and  a.extra='S' AND a.balco "
                       "not like '3237%' AND a.balco not like '3236%' AND A.VINGRUPO is not null AND A.VINCODIGO is not null "
                       "group by 1, 2, 3 order by 1, 2, 3"),
        true, [](const QString &s) { return s.trimmed(); });
    // The two transfer categories differ only in the BALCO prefix.
    const auto transfers = [&h](const QString &prefix) {
        return byPair(h.db,
                      QStringLiteral("select A.VINGRUPO, A.VINCODIGO, A.BALCO, CAST(sum(B.varec) AS DOUBLE PRECISION) as varec from "
                                     "RECEIT B INNER JOIN RECDIS A ON A.FICHA=B.FICHA+0 where extract(month from B.dtlan)=3 and  "
                                     "A.EXTRA='S' AND A.BALCO LIKE '") +
                          prefix + QStringLiteral("%' AND A.VINGRUPO is not null and A.VINCODIGO is not null GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"),
                      true);
    };
    const auto contributions = transfers(QStringLiteral("3236"));
    const auto passedOn = transfers(QStringLiteral("3237"));
    // Advances group on the first four characters of BALCO, so "3711", "3711 " and "371101" all
    // fall into group 3711.
    const auto advances = byPair(
        h.db,
        QStringLiteral("select a.vingrupo, a.vincodigo, substring(a.balco from 1 for 4), CAST(sum(b.varec) AS DOUBLE PRECISION) "
                       "from recdis a INNER join receit b on a.ficha=b.ficha+0 where extract(month from b.dtlan)=3 and a.vingrupo is "
                       "not null and a.vincodigo is not null AND (a.balco LIKE '3711%' or a.balco LIKE '3811%') group by 1, 2, 3"),
        true);
    const auto custody = byPair(
        h.db,
        QStringLiteral("select a.vingrupo,a.vincodigo,a.balco,CAST(sum(b.varec) AS DOUBLE PRECISION) as varec from recdis a "
                       "INNER join receit b on a.ficha=b.ficha+0 where extract(month from b.dtlan)=3 and a.balco LIKE '3852%' AND "
                       "A.VINGRUPO IS NOT NULL AND A.VINCODIGO IS NOT NULL group by 1,2,3 order by 1,2,3"),
        true);

    // The fixture reaches the awkward cases: byte order, merged blanks, families.
    // A CAST to VARCHAR orders in the connection's character set: "¡" before "€".
    EXPECT_EQ(prefixes.value("001/001"), QStringList({"1", "11", "19", "\u00A11", "\u20AC1"}));
    EXPECT_EQ(codes.value("001/001"),
              QStringList({"193", "1931", "1932", "1933", "193\u00A1", "193\u20AC", "2110", "2219", "222"}));
    // Ficha 13 ("3236 ") merges with ficha 14 ("3236") beside 323601, and ficha 19 drops out on
    // its NULL EXTRA, leaving two groups.
    EXPECT_EQ(contributions.value("001/001").size(), 2);
    // Fichas 1 and 2 merge into 25.50 = 2 × 12.75. Ficha 6's leading blank keeps it out of LIKE
    // '3852%'. Without a CAST the column sorts by bytes, so "€" comes before "¡" here.
    EXPECT_EQ(custody.value("001/001"), QStringList({"3852|25.50", "38521|12.75", "3852\u20AC|12.75", "3852\u00A1|12.75"}));

    OpenRevenue revenue(h.ctx);
    OpenDebt debt(h.ctx);
    OpenExtras extra(h.ctx);
    OpenTransfer<Patronal> contribution(h.ctx);
    OpenTransfer<TransferenciaFinanceira> transfer(h.ctx);
    OpenAdvances advance(h.ctx);
    OpenCustody deposit(h.ctx);
    // The third pair is written as the categories read it, without its stored trailing blank. Pair
    // 002/003 has only an April receipt, and 009/009 has no rows at all.
    const QList<LinkPair> pairs = {{"001", "001"}, {"001", "002"}, {"\u00C91", "\u20AC"}, {"002", "003"}, {"009", "009"}};
    for (const LinkPair &p : pairs) {
        const QString k = pairText(p);
        SCOPED_TRACE(k.toStdString());
        // When the engine has no row for the pair, a zero Money is expected.
        EXPECT_EQ(revenue.budgetTotal(p).toSql(), totals.value(k).value(0, Money().toSql()));
        EXPECT_EQ(revenue.prefixes(p), prefixes.value(k));
        for (const QString &row : prefixSums.value(k))
            EXPECT_EQ(valueOf(row) + u'|' + revenue.prefixSum(p, valueOf(row)).toSql(), row);
        EXPECT_EQ(debt.codes(p), codes.value(k));
        for (const QString &row : codeSums.value(k))
            EXPECT_EQ(valueOf(row) + u'|' + debt.codeSum(p, valueOf(row)).toSql(), row);
        QStringList memory;
        // The lists are compared whole, so the category must return its entries in the statement's
        // order.
        for (const auto &e : extra.receipts(p))
            memory << e.balco + u'|' + e.amount.toSql();
        EXPECT_EQ(memory, extras.value(k));
        memory.clear();
        for (const auto &t : contribution.accountTotals(p))
            memory << t.balco + u'|' + t.amount.toSql();
        EXPECT_EQ(memory, contributions.value(k));
        memory.clear();
        for (const auto &t : transfer.accountTotals(p))
            memory << t.balco + u'|' + t.amount.toSql();
        EXPECT_EQ(memory, passedOn.value(k));
        for (const QString &group : {QStringLiteral("3711"), QStringLiteral("3811")}) {
            QString engine = Money().toSql();
            for (const QString &row : advances.value(k))
                if (valueOf(row) == group)
                    engine = row.section(u'|', 1);
            EXPECT_EQ(advance.receipts(p, group).toSql(), engine) << group.toStdString();
        }
        memory.clear();
        for (const auto &a : deposit.deposits(p))
            memory << a.value + u'|' + a.amount.toSql();
        EXPECT_EQ(memory, custody.value(k));
    }
}
