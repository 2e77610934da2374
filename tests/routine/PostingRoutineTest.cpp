/*
 * Exercises the posting routine's line writers directly. Salva_condia, salva_condia_HIST and
 * header queue rows in the harness writer. That writer stores them in CONDIA and reports missing
 * accounts only when flush is called. The tests read CONDIA back to check each row's title, date,
 * history, amount column, block number, link and sequence.
 */
#include "CategoryHarness.h"

#include <gtest/gtest.h>

namespace {

// Advice appended to every missing-account message; the two writers join it to their text with
// different punctuation.
const QString advice = QStringLiteral(
    "Para evitar erros, faça novamente o lançamento inicial \"corrigir codigos pendentes do plano de contas\" ou cadastre essa conta!");

} // namespace

TEST(PostingRoutine, ALineTakesTitleHistoryDateBlockAndTheNamedColumn)
{
    auto db = CategoryHarness::seededDatabase();
    SuiteRows(*db).account(QStringLiteral("111199"), QStringLiteral("Uma conta de título bem mais longo que trinta"));
    // Month 2 of 2008 dates the rows on the last day of February, 2008-02-29.
    CategoryHarness h(*db, 2);
    h.routine.setBlock(123);
    // The side name is matched without regard to case. 'DEBIT' fills DEBIT, while 'Credi' and
    // 'credi' fill CREDI, and the other amount column stays null.
    h.routine.Salva_condia(QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("111199"), 201, QStringLiteral("DEBIT"),
                           7, Money::fromCents(12345));
    h.routine.Salva_condia({}, {}, QStringLiteral("131101"), 999, QStringLiteral("Credi"), 7, Money::fromCents(-5));
    h.routine.salva_condia_HIST(QStringLiteral("001"), {}, QStringLiteral("131101"), QStringLiteral("credi"), 9, Money(),
                                QString(200, u'x'));
    // Pending rows number on from the SEQ already in the seeded table, so the first queued row is
    // 2 and the third is 4. This is also why the query below reads SEQ > 1.
    EXPECT_EQ(h.writer.pending()[0].seq, 2);
    EXPECT_EQ(h.writer.pending()[2].seq, 4);
    h.writer.flush(h.ui);
    EXPECT_TRUE(h.ui.said.isEmpty());

    QSqlQuery q = db->query(QStringLiteral("SELECT BALCO, TITCO, DATAE, HISTO, DISCRI, DEBIT, CREDI, IE, IMP, VINGRUPO, VINCODIGO, "
                                           "SALDO, TIPO, SEQUENCIA FROM CONDIA WHERE SEQ > 1 ORDER BY SEQ"));
    ASSERT_TRUE(q.next());
    // TITCO holds the chart title cut to 30 characters.
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Uma conta de título bem mais l"));
    EXPECT_EQ(q.value(2).toDate(), QDate(2008, 2, 29));
    EXPECT_EQ(q.value(3).toInt(), 201);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Histórico 201"));
    EXPECT_EQ(Money::fromVariant(q.value(5), 2), Money::fromCents(12345));
    EXPECT_TRUE(q.value(6).isNull());
    EXPECT_EQ(q.value(7).toInt(), 7);
    // IMP holds the block set by setBlock, stored as text.
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("123"));
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("001"));
    EXPECT_EQ(q.value(10).toString(), QStringLiteral("002"));
    EXPECT_TRUE(q.value(11).isNull());
    EXPECT_TRUE(q.value(12).isNull());
    EXPECT_GT(q.value(13).toDouble(), 0);

    // An unknown history leaves HISTO and DISCRI empty; a negative amount is written as it is.
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_TRUE(q.value(4).isNull());
    EXPECT_EQ(Money::fromVariant(q.value(6), 2), Money::fromCents(-5));
    EXPECT_TRUE(q.value(9).isNull());

    // The text form: DISCRI cut to its column, no history; a zero amount is still written.
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(3).isNull());
    // The 200-character text is cut to 180 for DISCRI.
    EXPECT_EQ(q.value(4).toString(), QString(180, u'x'));
    EXPECT_TRUE(Money::fromVariant(q.value(6), 2).isZero());
    EXPECT_FALSE(q.value(6).isNull());
    // An empty code leaves VINCODIGO null, while the group still fills VINGRUPO.
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("001"));
    EXPECT_TRUE(q.value(10).isNull());
}

TEST(PostingRoutine, AnAccountMissingFromTheChartIsToldAndTheLineKeepsItsAmount)
{
    auto db = CategoryHarness::seededDatabase();
    // Neither 999999 nor 888888 is in the seeded chart.
    CategoryHarness h(*db, 3);
    h.routine.Salva_condia({}, {}, QStringLiteral("999999"), 201, QStringLiteral("debit"), 7, Money::fromCents(100));
    h.routine.salva_condia_HIST({}, {}, QStringLiteral("888888"), QStringLiteral("credi"), 7, Money::fromCents(200),
                                QStringLiteral("texto"));
    h.writer.flush(h.ui);
    // Each missing account gives one warning. Salva_condia ends its text with '.! \r' and
    // salva_condia_HIST with '! ', and both are followed by the advice.
    ASSERT_EQ(h.ui.said.size(), 2);
    EXPECT_EQ(h.ui.said[0].caption, QStringLiteral("Erro de lançamento"));
    EXPECT_EQ(h.ui.said[0].icon, Interaction::Icon::Warning);
    EXPECT_EQ(h.ui.said[0].text,
              QStringLiteral("O código 999999 não foi encontrado para lançamento automático.! \r") + advice);
    EXPECT_EQ(h.ui.said[1].text, QStringLiteral("O código 888888 não foi encontrado para lançamento automático! ") + advice);
    EXPECT_EQ(h.journalLines(7), QStringList({"100 D - 1.00 h201", "100 C - 2.00 'texto'"}));
    // Both lines are still written with their amounts, 100 and 200 cents, and with TITCO null.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 7 AND TITCO IS NULL")).toInt(), 2);
}

TEST(PostingRoutine, HeaderRowsHaveTheSystemTitleAndNoAccountAmountsOrLink)
{
    auto db = CategoryHarness::seededDatabase();
    CategoryHarness h(*db, 3);
    // Calling raiseBlock before each header gives blocks 101 to 104, one for each system number 1
    // to 4.
    for (int system = 1; system <= 4; ++system) {
        h.routine.raiseBlock();
        h.routine.header(16, system);
    }
    h.writer.flush(h.ui);
    EXPECT_EQ(h.journalLines(16), QStringList({"101 SISTEMA ORCAMENTARIO", "102 SISTEMA FINANCEIRO", "103 SISTEMA PATRIMONIAL",
                                               "104 SISTEMA ECONOMICO"}));
    // Headers are dated the last day of March, the harness month, and carry no account, link,
    // history or text.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 16 AND DATAE = '03/31/2008' AND BALCO IS NULL "
                                        "AND VINGRUPO IS NULL AND VINCODIGO IS NULL AND HISTO IS NULL AND DISCRI IS NULL"))
                  .toInt(),
              4);
}

TEST(PostingRoutine, BlockNumbersPastNineHundredNinetyNineKeepTheirOrder)
{
    auto db = CategoryHarness::seededDatabase();
    CategoryHarness h(*db, 3);
    // Starting from 998, three raises give 999, 1000 and 1001. IMP is text, so the query casts it
    // to sort numerically; as strings, '1000' would sort before '999'.
    h.routine.setBlock(998);
    for (int i = 0; i < 3; ++i) {
        h.routine.raiseBlock();
        h.routine.header(7, 1);
    }
    h.writer.flush(h.ui);
    EXPECT_TRUE(h.ui.said.isEmpty());
    QSqlQuery q = db->query(QStringLiteral("SELECT IMP FROM CONDIA WHERE IE = 7 ORDER BY CAST(IMP AS INTEGER)"));
    QStringList imps;
    while (q.next())
        imps << q.value(0).toString();
    EXPECT_EQ(imps, QStringList({"999", "1000", "1001"}));
}
