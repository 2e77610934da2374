/*
 * Runs the expense postings of Despesa_empenhada and Despesa_anulada on a seeded database for
 * March 2008, reading back journal 7 for commitments and journal 8 for annulments. The budget,
 * financial, patrimonial and economic systems each get a block opened by a header row. Blocks are
 * numbered in one sequence across all runs of the same harness. Further tests check how
 * classifications map to accounts and warnings, and how RD commitments and those tied to them drop
 * out of the sums. Through OpenDespesa, a last test checks that the figures read once per month
 * match each pair's own SQL statement.
 */
#include "CategoryHarness.h"
#include "routine/Despesa_anulada.h"
#include "routine/Despesa_empenhada.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Commitments dated here fall in the harness month; other tests move a date out of it to see it
// ignored.
const QDate march(2008, 3, 10);

// One allocation (function 04) with appropriation under the pair 001/002.
std::unique_ptr<Database> withAllocation()
{
    // Ficha 1 gets dotac 5000, so its commitments count as having appropriation.
    auto db = CategoryHarness::seededDatabase();
    SuiteRows(*db).allocation(1, QStringLiteral("001"), QStringLiteral("002"),
                              {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("5000")});
    return db;
}

// A commitment of 100 on classification 3.3 of the pair 001/002.
QStringList committed100()
{
    // Expected journal-7 lines for that commitment: four systems numbered 101 to 104, each a
    // header followed by its debit and credit at 100.00.
    return {"101 SISTEMA ORCAMENTARIO", "101 D 131101 100.00 h201", "101 C 163101 100.00 h201",
            "102 SISTEMA FINANCEIRO",   "102 D 211104 100.00 h201", "102 C 242101 100.00 h202",
            "103 SISTEMA PATRIMONIAL",  "103 D 391101 100.00 h203", "103 C 325101 100.00 h202",
            "104 SISTEMA ECONOMICO",    "104 D 491101 100.00 h203", "104 C 421103 100.00 h201"};
}

} // namespace

TEST(Despesa, ACommitmentIsPostedInTheFourSystems)
{
    auto db = withAllocation();
    SuiteRows(*db).commitment(1, 1, QStringLiteral("100"), march, QStringLiteral("3.3.90.30"), QStringLiteral("001"),
                              QStringLiteral("002"));
    // The harness runs month 3 on the same database, so the CONDIA rows can be read straight back
    // below.
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Despesa_empenhada>());
    EXPECT_EQ(h.journalLines(7), committed100());
    EXPECT_TRUE(h.ui.said.isEmpty());

    // Lines carry the pair, the title and the run date; header rows carry neither pair nor amounts.
    QSqlQuery q = db->query(QStringLiteral("SELECT BALCO, TITCO, VINGRUPO, VINCODIGO, DATAE FROM CONDIA WHERE IE = 7 ORDER BY SEQ"));
    while (q.next()) {
        // Every row, header or line, carries 31 March 2008 as DATAE.
        EXPECT_EQ(q.value(4).toDate(), QDate(2008, 3, 31));
        // A header row is recognised by its NULL BALCO.
        if (q.value(0).isNull()) {
            EXPECT_TRUE(q.value(2).isNull());
            EXPECT_TRUE(q.value(3).isNull());
        } else {
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("Conta ") + q.value(0).toString());
            EXPECT_EQ(q.value(2).toString(), QStringLiteral("001"));
            EXPECT_EQ(q.value(3).toString(), QStringLiteral("002"));
        }
    }
}

TEST(Despesa, AnAnnulmentTakesTheOppositeSidesWithPositiveAmounts)
{
    auto db = withAllocation();
    SuiteRows(*db).commitment(1, 1, QStringLiteral("-100"), march, QStringLiteral("3.3.90.30"), QStringLiteral("001"),
                              QStringLiteral("002"));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Despesa_anulada>());
    // The sides swap against committed100 and the amount turns positive. In the financial and
    // patrimonial blocks the credit is written before the debit, and the histories differ.
    EXPECT_EQ(h.journalLines(8), QStringList({"101 SISTEMA ORCAMENTARIO", "101 D 163101 100.00 h204",
                                              "101 C 131101 100.00 h206", "102 SISTEMA FINANCEIRO",
                                              "102 C 211104 100.00 h206", "102 D 242101 100.00 h205",
                                              "103 SISTEMA PATRIMONIAL", "103 C 391101 100.00 h209",
                                              "103 D 325101 100.00 h205", "104 SISTEMA ECONOMICO",
                                              "104 D 421103 100.00 h201", "104 C 491101 100.00 h209"}));
}

TEST(Despesa, EachMovementOnlyTakesItsOwnSign)
{
    auto db = withAllocation();
    SuiteRows(*db)
        .commitment(1, 1, QStringLiteral("100"), march, QStringLiteral("3.3"), QStringLiteral("001"), QStringLiteral("002"))
        .commitment(2, 1, QStringLiteral("-30"), march, QStringLiteral("3.3"), QStringLiteral("001"), QStringLiteral("002"));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Despesa_empenhada>());
    ASSERT_TRUE(h.run<Despesa_anulada>());
    // Only the positive 100 reaches the commitment journal.
    EXPECT_TRUE(h.journalLines(7).contains("101 D 131101 100.00 h201"));
    // The annulment run continues the numbering after the commitment run's 101 to 104, so its
    // budget block is 105, and the -30 posts as 30.
    EXPECT_TRUE(h.journalLines(8).contains("105 C 131101 30.00 h206"));
}

TEST(Despesa, WithoutAppropriationTheBudgetLinesFallUnderTheBlockBefore)
{
    auto db = CategoryHarness::seededDatabase();
    // dotac 0 means the allocation has no appropriation.
    SuiteRows(*db)
        .allocation(1, QStringLiteral("001"), QStringLiteral("002"),
                    {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("0")})
        .commitment(1, 1, QStringLiteral("80"), march, QStringLiteral("3.1"), QStringLiteral("001"), QStringLiteral("002"));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Despesa_empenhada>());
    const QStringList lines = h.journalLines(7);
    ASSERT_GE(lines.size(), 3);
    // The budget lines come first, numbered 100, with no header of their own, and the debit moves
    // to 131102; the next header is SISTEMA FINANCEIRO, numbered 101.
    EXPECT_EQ(lines.mid(0, 3), QStringList({"100 D 131102 80.00 h201", "100 C 163101 80.00 h201", "101 SISTEMA FINANCEIRO"}));
}

TEST(Despesa, APairWithoutMovementStillGetsItsFixedHeadersAndZeroTotals)
{
    auto db = withAllocation();
    // The only commitment is dated in May, outside the run month.
    SuiteRows(*db).commitment(1, 1, QStringLiteral("100"), QDate(2008, 5, 2), QStringLiteral("3.3"), QStringLiteral("001"),
                              QStringLiteral("002"));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Despesa_empenhada>());
    ASSERT_TRUE(h.run<Despesa_anulada>());
    // Commitments write just two headers and a zero economic debit; annulments, numbered on from
    // 103, write all four headers and a zero economic credit.
    EXPECT_EQ(h.journalLines(7),
              QStringList({"101 SISTEMA PATRIMONIAL", "102 SISTEMA ECONOMICO", "102 D 491101 0.00 h203"}));
    EXPECT_EQ(h.journalLines(8), QStringList({"103 SISTEMA ORCAMENTARIO", "104 SISTEMA FINANCEIRO", "105 SISTEMA PATRIMONIAL",
                                              "106 SISTEMA ECONOMICO", "106 C 491101 0.00 h209"}));
}

TEST(Despesa, ClassificationAccountsAndTheirWarnings)
{
    struct Case {
        const char *k, *account;
        bool warned;
    };
    // In these cases a "3.g" classification maps to 42110g and a "4.g" to 42120g. "3.4" and "4.1"
    // still map but raise a warning, while "5.1" and a bare "3" come back unchanged.
    for (const Case &c : {Case{"3.1", "421101", false}, Case{"3.3", "421103", false}, Case{"3.4", "421104", true},
                          Case{"4.4", "421204", false}, Case{"4.6", "421206", false}, Case{"4.1", "421201", true},
                          Case{"5.1", "5.1", false}, Case{"3", "3", false}}) {
        const QString k = QString::fromLatin1(c.k);
        EXPECT_EQ(DespesaCategory::classificationAccount(k), QString::fromLatin1(c.account)) << c.k;
        EXPECT_EQ(!DespesaCategory::classificationWarning(k).isEmpty(), c.warned) << c.k;
    }
    EXPECT_EQ(DespesaCategory::classificationWarning(QStringLiteral("4.1")),
              QStringLiteral("A classificação 4.1 esta incorreta! Não pode existir a composição da categoria 4 com o grupo de "
                             "despesa 1. Favor corrigir a classificação das fichas da despesa!"));
}

TEST(Despesa, AnUnmappableClassificationIsPostedWithoutAccountAndNamed)
{
    auto db = withAllocation();
    // 4.1 maps to an account but is flagged; 5.1 has no account at all.
    SuiteRows(*db)
        .commitment(1, 1, QStringLiteral("100"), march, QStringLiteral("4.1"), QStringLiteral("001"), QStringLiteral("002"))
        .commitment(2, 1, QStringLiteral("25"), march, QStringLiteral("5.1"), QStringLiteral("001"), QStringLiteral("002"));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Despesa_empenhada>());
    const QStringList lines = h.journalLines(7);
    // The economic block ends with one credit per classification: 4.1 on 421201 and 5.1 on "-".
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"104 C 421201 100.00 h201", "104 C - 25.00 h201"}));
    // The warning for 4.1 comes first, captioned "Atenção", then the posting error for 5.1.
    ASSERT_EQ(h.ui.said.size(), 2);
    EXPECT_EQ(h.ui.said[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(h.ui.said[0].text.startsWith(QStringLiteral("A classificação 4.1 esta incorreta!")));
    EXPECT_EQ(h.ui.said[1].caption, QStringLiteral("Erro de lançamento"));
    EXPECT_TRUE(h.ui.said[1].text.startsWith(QStringLiteral("O código 5.1 não foi encontrado")));
}

TEST(Despesa, RdCommitmentsAreLeftOutOfTheSumsButNotOfTheLists)
{
    auto db = withAllocation();
    SuiteRows(*db)
        .rd(QStringLiteral("F"))
        // A pair whose only commitment is an RD one.
        .allocation(2, QStringLiteral("003"), QStringLiteral("004"), {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("900")})
        .commitment(4, 2, QStringLiteral("70"), march, QStringLiteral("3.3"), QStringLiteral("003"), QStringLiteral("004"),
                    QStringLiteral("RD"))
        .commitment(1, 1, QStringLiteral("100"), march, QStringLiteral("3.3"), QStringLiteral("001"), QStringLiteral("002"))
        .commitment(2, 1, QStringLiteral("50"), march, QStringLiteral("3.1"), QStringLiteral("001"), QStringLiteral("002"),
                    QStringLiteral("RD"))
        .commitment(3, 1, QStringLiteral("30"), march, QStringLiteral("3.1"), QStringLiteral("001"), QStringLiteral("002"),
                    QStringLiteral("OR"), 2);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Despesa_empenhada>());
    // Counts journal-7 rows of pair 003 that meet an extra SQL condition; rows from later runs add
    // to the count.
    const auto pairLines = [&db](const char *amounts) {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 7 AND VINGRUPO = '003' AND ") +
                          QLatin1String(amounts))
            .toInt();
    };
    const char *withAmount = "(COALESCE(DEBIT, 0) <> 0 OR COALESCE(CREDI, 0) <> 0)";
    // The RD pair is still listed: its lines are written, all of them zero.
    EXPECT_GT(pairLines("1 = 1"), 0);
    EXPECT_EQ(pairLines(withAmount), 0);
    // With the RD 50 and the tied 30 left out, pair 001/002 posts exactly as a lone 100
    // commitment.
    EXPECT_EQ(h.journalLines(7).mid(0, 12), committed100());

    // Without the parameter every commitment counts.
    SuiteRows(*db).rd(QStringLiteral("T"));
    CategoryHarness again(*db, 3);
    ASSERT_TRUE(again.run<Despesa_empenhada>());
    // Once nothing is excluded the budget debit is 100 + 50 + 30 = 180.
    EXPECT_TRUE(again.journalLines(7).contains("101 D 131101 180.00 h201"));
    EXPECT_GT(pairLines(withAmount), 0);
}

TEST(Despesa, FunctionsAndClassificationsGetALineEach)
{
    auto db = withAllocation();
    // A second allocation on the same pair adds function 08, and its commitment adds
    // classification 4.4.
    SuiteRows(*db)
        .allocation(2, QStringLiteral("001"), QStringLiteral("002"),
                    {.funcao = QStringLiteral("08"), .dotac = QStringLiteral("100")})
        .commitment(1, 1, QStringLiteral("100"), march, QStringLiteral("3.3"), QStringLiteral("001"), QStringLiteral("002"))
        .commitment(2, 2, QStringLiteral("40.50"), march, QStringLiteral("4.4"), QStringLiteral("001"), QStringLiteral("002"));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Despesa_empenhada>());
    const QStringList lines = h.journalLines(7);
    // The financial block debits one account per function, 211104 for 04 and 211108 for 08, and
    // credits their total, 100 + 40.50 = 140.50.
    EXPECT_EQ(lines.mid(3, 4), QStringList({"102 SISTEMA FINANCEIRO", "102 D 211104 100.00 h201", "102 D 211108 40.50 h201",
                                            "102 C 242101 140.50 h202"}));
    // The economic block debits the total and credits one account per classification.
    EXPECT_EQ(lines.mid(lines.size() - 3),
              QStringList({"104 D 491101 140.50 h203", "104 C 421103 100.00 h201", "104 C 421204 40.50 h201"}));
}

TEST(Despesa, AnApostropheInTheLinkReachesTheStatementsEscaped)
{
    auto db = CategoryHarness::seededDatabase();
    SuiteRows(*db)
        .allocation(1, QStringLiteral("A'B"), QStringLiteral("'"),
                    {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("5000")})
        .commitment(1, 1, QStringLiteral("100"), march, QStringLiteral("3.3"), QStringLiteral("A'B"), QStringLiteral("'"));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Despesa_empenhada>());
    // Twelve lines, as in committed100, so every statement found the commitment despite the
    // apostrophes.
    EXPECT_EQ(h.journalLines(7).size(), 12);
}

namespace {

// The figures the posting rules read, open to the test.
class OpenDespesa : public Despesa_empenhada {
public:
    using Despesa_empenhada::Despesa_empenhada;
    using DespesaCategory::budgetSum;
    using DespesaCategory::classifications;
    using DespesaCategory::classificationSum;
    using DespesaCategory::functionCodes;
    using DespesaCategory::functionSum;
    using DespesaCategory::patrimonialSum;
};

} // namespace

// The figures come from one reading of the month; each must be what the pair's
// own statement gives, with its own conditions (allocation, EXTRA, appropriation,
// RD), NULL function codes listed as "" and first, trailing blanks insignificant.
TEST(Despesa, TheMonthsFiguresAreThoseOfEachPairsOwnStatement)
{
    auto db = withAllocation();
    SuiteRows(*db)
        .rd(QStringLiteral("F"))
        .allocation(2, QStringLiteral("001"), QStringLiteral("002"), {.funcao = QStringLiteral("08"), .dotac = QStringLiteral("0")})
        .allocation(3, QStringLiteral("001"), QStringLiteral("002"), {.funcao = QStringLiteral("04 "), .dotac = QStringLiteral("-5")})
        .allocation(4, QStringLiteral("001"), QStringLiteral("002"), {.funcao = QStringLiteral("X"), .dotac = QStringLiteral("10")})
        .allocation(5, QStringLiteral("001"), QStringLiteral("002"), {.funcao = QStringLiteral("02"), .dotac = QStringLiteral("10"), .extra = QStringLiteral("S")})
        .allocation(6, QStringLiteral("003"), QStringLiteral("004"), {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("10")});
    db->exec(QStringLiteral("UPDATE DESDIS SET FUNCAO=NULL WHERE FICHA=4"));
    const QString g = QStringLiteral("001"), c = QStringLiteral("002");
    int pk = 0;
    // Each ficha, plus ficha 9 with no allocation, gets a March 100, a March RD 7 on 4.4.1, a
    // negative 3 and an April 1000; only positive March amounts pass the reference filter.
    for (int ficha : {1, 2, 3, 4, 5, 9})
        SuiteRows(*db)
            .commitment(++pk, ficha, QStringLiteral("100"), march, QStringLiteral("3.3"), g, c)
            .commitment(++pk, ficha, QStringLiteral("7"), march, QStringLiteral("4.4.1"), g, c, QStringLiteral("RD"))
            .commitment(++pk, ficha, QStringLiteral("-3"), march, QStringLiteral("3.1"), g, c)
            .commitment(++pk, ficha, QStringLiteral("1000"), march.addMonths(1), QStringLiteral("3.9"), g, c);
    // pk 25, for 11, is tied to pk 2, ficha 1's RD commitment; pk 26 has a trailing blank in its
    // classification.
    SuiteRows(*db).commitment(++pk, 1, QStringLiteral("11"), march, QStringLiteral("3.1"), g, c, QStringLiteral("OR"), 2)
        .commitment(++pk, 6, QStringLiteral("13"), march, QStringLiteral("3.3 "), QStringLiteral("003"), QStringLiteral("004"));
    // pk 5 is ficha 2's March 100, left without a classification.
    db->exec(QStringLiteral("UPDATE DESPES SET CATEC=NULL WHERE PKEMP=5"));

    const QString rows = QStringLiteral(" where b.vadem>0 and extract(month from b.datae)=3 and b.vingrupo=? and b.vincodigo=? ");
    const QString join = QStringLiteral(" from despes b join desdis a on a.ficha=b.ficha") + rows;
    // Drops RD commitments and any commitment whose PKEMPA points at one.
    const QString rd = QStringLiteral(" and (b.tpem<>'RD' or b.tpem is null) and (b.pkempa is null or b.pkempa not in "
                                      "(select pkemp from despes where tpem='RD')) ");
    const auto sum = [&db](const QString &sql, const QVariantList &values) {
        return Money::fromVariant(db->scalar(QStringLiteral("select sum(b.vadem)") + sql, values), 2);
    };
    const auto list = [&db](const QString &sql, const QVariantList &values) {
        QStringList r;
        QSqlQuery q = db->query(sql, values);
        while (q.next())
            r << q.value(0).toString().replace(QRegularExpression(QStringLiteral(" +$")), QString());
        return r;
    };

    CategoryHarness h(*db, 3);
    OpenDespesa d(h.ctx);
    for (const LinkPair &p : {LinkPair{g, c}, LinkPair{QStringLiteral("003"), QStringLiteral("004")}}) {
        SCOPED_TRACE(p.vingrupo.toStdString());
        const QVariantList pair{p.vingrupo, p.vincodigo};
        // Budget sums split by appropriation, dotac > 0 against dotac = 0, so ficha 3's -5 falls
        // in neither.
        EXPECT_EQ(d.budgetSum(p, true), sum(join + rd + QStringLiteral(" and a.extra='N' and a.dotac>0"), pair));
        EXPECT_EQ(d.budgetSum(p, false), sum(join + rd + QStringLiteral(" and a.extra='N' and a.dotac=0"), pair));
        EXPECT_EQ(d.patrimonialSum(p), sum(join + rd + QStringLiteral(" and a.extra='N'"), pair));
        // The function list ignores RD and covers only EXTRA 'N' allocations, sorted.
        const QStringList functions = list(QStringLiteral("select distinct a.funcao") + join + QStringLiteral(" and a.extra='N' order by 1"), pair);
        EXPECT_EQ(d.functionCodes(p), functions);
        // Every non-NULL function gets a sum, extra 'S' ones included.
        for (const QString &f : list(QStringLiteral("select distinct a.funcao") + join + QStringLiteral(" and a.funcao is not null"), pair))
            EXPECT_EQ(d.functionSum(p, f), sum(join + rd + QStringLiteral(" and a.funcao=?"), pair + QVariantList{f})) << f.toStdString();
        const QString prefix = QStringLiteral("substring(b.catec from 1 for 3)");
        // Classifications are the first three characters of CATEC, so "4.4.1" lists as "4.4". No
        // allocation is joined, so ficha 9's commitments count here.
        const QStringList classes = list(QStringLiteral("select distinct ") + prefix + QStringLiteral(" from despes b") + rows +
                                             QStringLiteral(" and b.catec is not null order by 1"), pair);
        EXPECT_EQ(d.classifications(p), classes);
        for (const QString &k : classes)
            EXPECT_EQ(d.classificationSum(p, k), sum(QStringLiteral(" from despes b") + rows + rd + QStringLiteral(" and ") + prefix + QStringLiteral("=?"), pair + QVariantList{k}))
                << k.toStdString();
    }
    // The NULL function comes first as "", the two 04 codes merge, and 02 is absent because its
    // allocation is extra.
    EXPECT_EQ(d.functionCodes({g, c}), QStringList({"", "04", "08"}));
}
