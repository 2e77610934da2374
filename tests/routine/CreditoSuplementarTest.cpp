/*
 * Runs CreditoSuplementar through CategoryHarness and compares the budget journal it writes for
 * each link pair with expected lines, both for the default entity and for the town hall, which
 * state.pEntity selects. Each pair gets a numbered block headed SISTEMA ORCAMENTARIO that ends
 * with a transfer from 121102 to 121101, even when that transfer is 0.00. OpenCredito exposes the
 * class's protected movement reader and selection predicates. This lets the last test check that
 * one reading of the month, filtered in memory, gives the same rows as each pair's own SQL
 * statement.
 */
#include "CategoryHarness.h"
#include "routine/CreditoSuplementar.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Lifts the protected members into public scope without adding behaviour, so a test can build the
// class on the harness context and call movements with each predicate.
class OpenCredito : public CreditoSuplementar {
public:
    using CreditoSuplementar::CreditoSuplementar;
    using CreditoSuplementar::fixedExpense;
    using CreditoSuplementar::movements;
    using CreditoSuplementar::opened;
    using CreditoSuplementar::supplemented;
    using CreditoSuplementar::townHall;
    using CreditoSuplementar::Movement;
    using CreditoSuplementar::MonthMovement;

    // Renders each movement as dotac|valor|ie|historico|especial, with money at two decimals and a
    // missing kind as "null", so lists from the class and from reference SQL compare as plain
    // strings.
    static QStringList texts(const QList<Movement> &moves)
    {
        QStringList r;
        for (const Movement &m : moves)
            r << QStringLiteral("%1|%2|%3|%4|%5").arg(m.dotac.toSql(2), m.valor.toSql(2), m.ie ? QString::number(*m.ie) : QStringLiteral("null"),
                                                      m.historico, m.especial);
        return r;
    }
};

} // namespace

TEST(CreditoSuplementar, OtherEntityOpensFixesAndTransfersPerLinkPair)
{
    CategoryHarness r;
    // Each allocation sits under its own pair, so each block isolates one case; the blocks are
    // numbered 101 to 105 in pair order, and the revenue-only pair 002/001 comes last.
    r.suite.decree(QStringLiteral("12/2024"), QStringLiteral("Decreto 12 de 2024"))
        // reduction of a special allocation opened in the year
        .allocation(1, "001", "001", {.balco = "339030", .especial = "S"})
        .creditMovement(1, "-500", 3, r.march(), "12/2024")
        // supplementary credit on an ordinary allocation, no decree
        .allocation(2, "001", "002", {.balco = "339030"})
        .creditMovement(2, "1000", 1, r.march())
        .creditMovement(2, "999", 1, r.april())
        // credit from excess revenue on an allocation with appropriation
        .allocation(3, "001", "003", {.balco = "339030", .dotac = "5000", .especial = "S"})
        .creditMovement(3, "300", 2, r.march())
        // annulment on a special allocation without appropriation
        .allocation(4, "001", "004", {.balco = "339030", .especial = "S"})
        .creditMovement(4, "-400", 1, r.march())
        // a link pair that only revenue uses
        .revenueAllocation(5, "002", "001", {.balco = "411100"});

    ASSERT_TRUE(r.run<CreditoSuplementar>());
    // The decree reduction of -500 is posted as a positive 500 with the decree's history. The
    // ordinary kind 1 credit of 1000 gets both the opening/fixing lines and a 121101/161103 pair,
    // and April's 999 is dropped. Kind 2 on an allocation with appropriation debits 112101. The
    // annulment of -400 on a special allocation appears only in the transfer, as 400.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA ORCAMENTARIO",
                               "101 001/001 D 121101 500.00 |Credito Aberto, cfe, Decreto 12 de 2024",
                               "101 001/001 C 122101 500.00 |Fixação da Despesa, cfe, Decreto 12 de 2024",
                               "101 001/001 D 121102 0.00 |Valor Transferido p/a conta 121101 ",
                               "101 001/001 C 121101 0.00 |Valor Transferido da conta 121102 ",
                               "102 SISTEMA ORCAMENTARIO",
                               "102 001/002 D 151101 1000.00 |Credito Aberto, cfe, ",
                               "102 001/002 C 121101 1000.00 |Fixação da Despesa, cfe, ",
                               "102 001/002 D 121101 1000.00 |Credito Aberto, cfe, ",
                               "102 001/002 C 161103 1000.00 |Credito Aberto, cfe, ",
                               "102 001/002 D 121102 0.00 |Valor Transferido p/a conta 121101 ",
                               "102 001/002 C 121101 0.00 |Valor Transferido da conta 121102 ",
                               "103 SISTEMA ORCAMENTARIO",
                               "103 001/003 D 112101 300.00 |Credito Aberto, cfe, ",
                               "103 001/003 C 121101 300.00 |Fixação da Despesa, cfe, ",
                               "103 001/003 D 121102 0.00 |Valor Transferido p/a conta 121101 ",
                               "103 001/003 C 121101 0.00 |Valor Transferido da conta 121102 ",
                               "104 SISTEMA ORCAMENTARIO",
                               "104 001/004 D 121102 400.00 |Valor Transferido p/a conta 121101 ",
                               "104 001/004 C 121101 400.00 |Valor Transferido da conta 121102 ",
                               "105 SISTEMA ORCAMENTARIO",
                               "105 002/001 D 121102 0.00 |Valor Transferido p/a conta 121101 ",
                               "105 002/001 C 121101 0.00 |Valor Transferido da conta 121102 ",
                           }));
    EXPECT_TRUE(r.ui.said.isEmpty());
}

TEST(CreditoSuplementar, OtherEntityTakesTheSpecialAccountsForSpecialAllocations)
{
    CategoryHarness r;
    // An empty special mark is set on purpose; the test expects the opening debit on 151102 rather
    // than the 151101 used for ordinary allocations.
    r.suite.allocation(1, "001", "001", {.balco = "339030", .especial = {}})
        .creditMovement(1, "250", 4, r.march());

    ASSERT_TRUE(r.run<CreditoSuplementar>());
    const QStringList rows = r.journal();
    // Four rows: the header, the opening debit and the two transfer lines.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1], "101 001/001 D 151102 250.00 |Credito Aberto, cfe, ");
    // kind 4 is no fixing of expenditure in the other entities' postings
    EXPECT_EQ(rows[2], "101 001/001 D 121102 0.00 |Valor Transferido p/a conta 121101 ");
}

TEST(CreditoSuplementar, TownHallWalksItsMovementsFourTimesWithTheSignKept)
{
    CategoryHarness r;
    // Setting pEntity switches the routine to the town hall postings.
    r.state.pEntity = true;
    r.suite.decree(QStringLiteral("7"), QStringLiteral("Decreto 7"))
        .allocation(1, "001", "001", {.balco = "339030", .especial = "S"})
        .creditMovement(1, "-200", 2, r.march(), "7");

    ASSERT_TRUE(r.run<CreditoSuplementar>());
    // The -200 keeps its sign on all four lines, and the decree's history follows "cfe,". The
    // special allocation takes 151102 and 121102, kind 2 credits 161102, and the transfer still
    // stays at 0.00.
    EXPECT_EQ(r.journal(), QStringList({
                               "101 SISTEMA ORCAMENTARIO",
                               "101 001/001 D 151102 -200.00 |Credito Aberto, cfe, Decreto 7",
                               "101 001/001 C 121102 -200.00 |Fixação da Despesa, cfe, Decreto 7",
                               "101 001/001 D 112101 -200.00 |Credito Aberto, cfe, Decreto 7",
                               "101 001/001 C 161102 -200.00 |Credito Aberto, cfe, Decreto 7",
                               "101 001/001 D 121102 0.00 |Valor Transferido p/a conta 121101 ",
                               "101 001/001 C 121101 0.00 |Valor Transferido da conta 121102 ",
                           }));
}

TEST(CreditoSuplementar, TownHallCreditAccountFollowsTheKindOfMovement)
{
    CategoryHarness r;
    r.state.pEntity = true;
    // in the order of their link pairs
    const QList<QPair<int, QString>> cases = {{0, "-"},      {1, "161103"}, {2, "161102"},
                                              {3, "161101"}, {4, "161104"}, {5, "161105"}};
    for (const auto &[ie, account] : cases) {
        r.suite.allocation(10 + ie, "K", QString::number(ie), {.balco = "339030", .dotac = "100"})
            .creditMovement(10 + ie, "40", ie, r.march());
    }

    ASSERT_TRUE(r.run<CreditoSuplementar>());
    const QStringList rows = r.journal();
    // Seven rows per pair: the header, four credit-opening lines and two transfer lines.
    ASSERT_EQ(rows.size(), 7 * cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const auto &[ie, account] = cases[i];
        const QStringList block = rows.mid(7 * i, 7);
        const QString pair = QStringLiteral(" K/%1 ").arg(ie);
        // Block i is numbered 100 + i + 1, so the first case, kind 0, sits in block 101.
        EXPECT_EQ(block[1], QString("%1%2D 151101 40.00 |Credito Aberto, cfe, ").arg(100 + i + 1).arg(pair));
        // Only kind 1 debits 121101 on the second opening line; every other kind, kind 0 included,
        // debits 112101.
        EXPECT_EQ(block[3], QString("%1%2D %3 40.00 |Credito Aberto, cfe, ")
                                .arg(100 + i + 1)
                                .arg(pair, ie == 1 ? "121101" : "112101"));
        // Kind 0 has no credit account, so its line carries "-" where the account goes.
        EXPECT_EQ(block[4], QString("%1%2C %3 40.00 |Credito Aberto, cfe, ").arg(100 + i + 1).arg(pair, account));
    }
    // the kind without account is named in the warning; no other line borrows an account
    ASSERT_EQ(r.ui.said.size(), 1);
    EXPECT_TRUE(r.ui.said[0].text.startsWith(QStringLiteral("O código 0 não foi encontrado para lançamento automático! ")));
    EXPECT_EQ(r.ui.said[0].caption, QStringLiteral("Erro de lançamento"));
}

TEST(CreditoSuplementar, LinkValuesWithAnApostropheReachTheirRows)
{
    CategoryHarness r;
    // Both link values contain an apostrophe; a full seven-row block under D'A/1' shows the values
    // reached every statement intact.
    r.suite.allocation(1, "D'A", "1'", {.balco = "339030"}).creditMovement(1, "10", 1, r.march());

    ASSERT_TRUE(r.run<CreditoSuplementar>());
    const QStringList rows = r.journal();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[1], "101 D'A/1' D 151101 10.00 |Credito Aberto, cfe, ");
}

// The movements come from one reading of the month; each pair's, for each
// selection, must be the rows of the pair's own statement, in the same order:
// a pair's allocations with movements stored in turns, movements without amount
// or kind, allocations special, not special and without the mark, with and
// without a decree, trailing blanks in the link.
TEST(CreditoSuplementar, TheMonthsMovementsAreThoseOfEachPairsOwnStatement)
{
    CategoryHarness r;
    // Pair 001/001 holds ficha 1 and ficha 2, whose link code "001 " differs only by a trailing
    // blank; the special marks cover "S", "N", none, and "N " with a trailing blank.
    r.suite.decree(QStringLiteral("7/2024"), QStringLiteral("Decreto 7"))
        .allocation(1, "001", "001", {.balco = "339030", .especial = "S"})
        .allocation(2, "001", "001 ", {.balco = "339030", .dotac = "100", .especial = "N"})
        .allocation(3, "002", "001", {.balco = "339030", .especial = {}})
        .allocation(4, "002", "002", {.balco = "339030", .especial = "N "});
    // n counts every candidate (ficha, amount, kind), and a movement is stored only when n % 3
    // equals ficha % 3, which spreads amounts and kinds over the fichas. For instance, n = 1
    // stores 100 of kind 1 for ficha 1 on 2 March with the decree, and n = 4 stores 40 of kind 2
    // for ficha 1 on 5 March without it.
    int n = 0;
    for (int round = 0; round < 2; ++round) {
        for (int ficha : {1, 2, 3, 4, 2, 1}) {
            for (const auto &[valor, ie] : std::initializer_list<std::pair<const char *, int>>{{"100", 1}, {"-20", 3}, {"-30", 2}, {"40", 2}, {"50", 5}, {"-60", 1}, {"70", 6}}) {
                if (++n % 3 == ficha % 3)
                    r.suite.creditMovement(ficha, QString::fromLatin1(valor), ie, r.march(1 + n % 27), n % 2 ? QStringLiteral("7/2024") : QString());
            }
        }
        // One April movement per round, for ficha 1, which the month filter must leave out.
        r.suite.creditMovement(1, "10", 1, r.april());
    }
    // A NULL amount here and a NULL kind on the next line check that both readings handle missing
    // values the same way.
    r.db.exec(QStringLiteral("UPDATE DESALD SET VALOR=NULL WHERE FICHA=1 AND VALOR=100"));
    r.db.exec(QStringLiteral("UPDATE DESALD SET IE=NULL WHERE FICHA=2 AND VALOR=40"));
    // Makes sure the loops stored enough March movements for the comparison to mean something.
    ASSERT_GT(r.db.scalar(QStringLiteral("SELECT COUNT(*) FROM DESALD WHERE EXTRACT(MONTH FROM DTLAN)=3")).toInt(), 20);

    // The reference reading is the pair's own statement. The link values are bound as parameters
    // cast to VARCHAR(32), and the decree is joined optionally so a movement without one gets an
    // empty history. Money is read at four decimals and the special mark is trimmed.
    const auto own = [&r](const LinkPair &p, const QString &selection) {
        QList<OpenCredito::Movement> moves;
        QSqlQuery q = r.db.query(QStringLiteral("select B.DOTAC,A.VALOR,A.IE,caddecreto.HISTORICO,b.especial from desald a "
                                                "LEFT JOIN CADDECRETO ON CADDECRETO.DECRETO=A.DECRETO INNER JOIN DESDIS b ON "
                                                "A.FICHA=B.FICHA where B.VINGRUPO=CAST(? AS VARCHAR(32)) AND "
                                                "B.VINCODIGO=CAST(? AS VARCHAR(32)) AND extract(month from a.dtlan)=3 and ") +
                                     selection,
                                 {p.vingrupo, p.vincodigo});
        while (q.next())
            moves.append({Money::fromVariant(q.value(0), 4), Money::fromVariant(q.value(1), 4),
                          q.value(2).isNull() ? std::nullopt : std::optional<int>(q.value(2).toInt()), q.value(3).toString(),
                          q.value(4).toString().trimmed()});
        return OpenCredito::texts(moves);
    };
    OpenCredito c(r.ctx);
    // Each SQL condition is paired with the class predicate that must select the same movements:
    // opened credit, fixed expense, supplementation and the town hall.
    const struct {
        const char *sql;
        bool (*keep)(const OpenCredito::MonthMovement &);
    } selections[] = {
        {"((A.VALOR>0 and A.ie<6) or (A.VALOR<0 and A.ie=3))", OpenCredito::opened},
        {"((A.VALOR>0 and A.ie=1) or (A.VALOR>0 and A.ie=2) or (A.VALOR<0 and A.ie=3))", OpenCredito::fixedExpense},
        {"((A.VALOR>0 OR B.ESPECIAL='N') and a.ie=1)", OpenCredito::supplemented},
        {"((a.VALOR>0 and a.ie<6) or (a.VALOR<0 and a.ie=2))", OpenCredito::townHall},
    };
    // Pair 003/003 has no allocation, so both sides must come back empty.
    for (const LinkPair &p : {LinkPair{"001", "001"}, LinkPair{"002", "001"}, LinkPair{"002", "002"}, LinkPair{"003", "003"}}) {
        for (const auto &s : selections) {
            SCOPED_TRACE(p.vingrupo.toStdString() + "/" + p.vincodigo.toStdString() + " " + s.sql);
            const QStringList expected = own(p, QString::fromLatin1(s.sql));
            // The lists are compared in order, so the class must keep the statement's row order,
            // not just the same set of rows.
            EXPECT_EQ(OpenCredito::texts(c.movements(p, s.keep)), expected);
        }
    }
    // With no condition on either side the counts must still match, so the single reading drops
    // nothing beyond month and pair.
    EXPECT_EQ(own({"001", "001"}, QStringLiteral("1=1")).size(), OpenCredito::texts(c.movements({"001", "001"}, [](const auto &) { return true; })).size());
}
