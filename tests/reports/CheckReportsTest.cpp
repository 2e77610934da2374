/*
 * GoogleTest cases for the two journal-check reports. findings prints the ERDIARIO rows ordered by
 * ORDEM. extract prints a range of CONDIA journal lines, with a footer of totals for each IMP
 * block and a summary. bandTexts gathers the text items of one named band on a page, so headers,
 * details and footers can be checked separately after layoutAll.
 */
#include "TestDatabase.h"
#include "data/TransactionGuard.h"
#include "reports/CheckReports.h"

#include <gtest/gtest.h>

namespace {

// Visits every band on the page with the given name, of which there may be several. For each, it
// collects the text items from firstItem up to firstItem + itemCount and skips other kinds of
// item.
QStringList bandTexts(const PageModel &m, int page, const QString &band)
{
    QStringList r;
    const ReportPage &p = m.page(page);
    for (const BandMark &b : p.bands) {
        if (b.name != band)
            continue;
        for (int i = b.firstItem; i < b.firstItem + b.itemCount; ++i) {
            if (p.items[i].kind == PageItem::Kind::Text)
                r << m.itemText(p.items[i], page);
        }
    }
    return r;
}

} // namespace

TEST(CheckReportsTest, FindingsPrintInTheOrderWrittenKeepingTheirBlanks)
{
    // A default fresh database, empty until this test writes to it.
    auto db = TestDatabase::fresh();
    {
        TransactionGuard tx(*db);
        // Written out of order on purpose: ORDEM decides.
        db->exec(QStringLiteral("INSERT INTO ERDIARIO (DESCR, DE, ATE, ORDEM) VALUES "
                                "('     Diferença de 10,00 de débito sem contra partida do registro 15 ate 18', 15, 18, 2)"));
        // This row has ORDEM 1 and was inserted second, yet it must print first.
        db->exec(QStringLiteral("INSERT INTO ERDIARIO (DESCR, ORDEM) VALUES "
                                "('* DIFERENCAS ENCONTRADAS ENTRE LANÇAMENTOS E CONTRA PARTIDA...', 1)"));
        tx.commit();
    }
    auto report = CheckReports::findings(*db);
    report->layoutAll();
    const PageModel &m = report->pages();
    ASSERT_EQ(m.pageCount(), 1);
    EXPECT_TRUE(bandTexts(m, 0, QStringLiteral("pageHeader")).contains(QStringLiteral("RESULTADO DA CHECAGEM DO DIARIO")));
    EXPECT_TRUE(bandTexts(m, 0, QStringLiteral("pageHeader")).contains(QStringLiteral("Pag. 01")));
    // The leading blanks of the second finding survive into the printed text.
    EXPECT_EQ(bandTexts(m, 0, QStringLiteral("detail")),
              (QStringList{QStringLiteral("* DIFERENCAS ENCONTRADAS ENTRE LANÇAMENTOS E CONTRA PARTIDA..."),
                           QStringLiteral("     Diferença de 10,00 de débito sem contra partida do registro 15 ate 18")}));
}

TEST(CheckReportsTest, ExtractPrintsTheRangeInJournalOrderWithTotalsPerBlock)
{
    auto db = TestDatabase::fresh();
    {
        TransactionGuard tx(*db);
        db->exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2024', 'PREFEITURA MUNICIPAL DE TESTE')"));
        // Each row sets SEQ, the account, a date given as MM/dd/yyyy, debit, credit and the IMP
        // block. SEQUENCIA, IE and the description are the same for every row.
        const auto row = [&](int seq, const char *balco, const char *date, const char *debit, const char *credi, const char *imp) {
            db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, SEQ, BALCO, TITCO, DATAE, DEBIT, CREDI, IE, IMP, DISCRI) "
                                    "VALUES (0, ?, ?, ?, ?, ?, ?, 7, ?, 'Histórico')"),
                     {seq, QString::fromLatin1(balco), QStringLiteral("Conta ") + QString::fromLatin1(balco),
                      QDateTime(QDate::fromString(QString::fromLatin1(date), QStringLiteral("MM/dd/yyyy")), QTime(0, 0)),
                      QString::fromLatin1(debit), QString::fromLatin1(credi), QString::fromLatin1(imp)});
        };
        // Rows 14 and 19 lie outside the range 15..17, and there is no row 18.
        row(14, "111101", "01/31/2024", "5", "0", "100");
        row(15, "211101", "01/31/2024", "1234.5", "0", "101");
        row(16, "311101", "01/31/2024", "0", "90", "101");
        row(17, "111101", "01/31/2024", "0", "1000", "102");
        row(19, "111101", "01/31/2024", "7", "0", "102");
        tx.commit();
    }
    // The range is inclusive: row 17's credit of 1000 appears in the totals.
    auto report = CheckReports::extract(*db, 15, 17);
    report->layoutAll();
    const PageModel &m = report->pages();
    ASSERT_EQ(m.pageCount(), 1);
    const QStringList header = bandTexts(m, 0, QStringLiteral("pageHeader"));
    for (const QString &t : {QStringLiteral("D  I  Á  R  I  O"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"),
                             QStringLiteral("Exercício de 2024"), QStringLiteral("Pag. 01 de 01"), QStringLiteral("HISTÓRICO")})
        EXPECT_TRUE(header.contains(t)) << t.toStdString();
    const QStringList lines = bandTexts(m, 0, QStringLiteral("detail"));
    EXPECT_TRUE(lines.contains(QStringLiteral("15")));
    // Dates print as dd/MM/yyyy.
    EXPECT_TRUE(lines.contains(QStringLiteral("31/01/2024")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1234,50")));
    EXPECT_FALSE(lines.contains(QStringLiteral("14")));
    EXPECT_FALSE(lines.contains(QStringLiteral("19")));
    // There is one footer per IMP block. Block 101 (rows 15 and 16) totals 1.234,50 debit and
    // 90,00 credit; block 102 (row 17) totals 0,00 and 1.000,00.
    EXPECT_EQ(bandTexts(m, 0, QStringLiteral("impFooter")),
              (QStringList{QStringLiteral("T O T A L   G E R A L . . ."), QStringLiteral("1.234,50"), QStringLiteral("90,00"),
                           QStringLiteral("T O T A L   G E R A L . . ."), QStringLiteral("0,00"), QStringLiteral("1.000,00")}));
    // The summary adds up the blocks: the credit is 90 + 1000 = 1.090,00.
    EXPECT_EQ(bandTexts(m, 0, QStringLiteral("summary")),
              (QStringList{QStringLiteral("T O T A L   G E R A L . . ."), QStringLiteral("1.234,50"), QStringLiteral("1.090,00"),
                           QStringLiteral("F I M")}));
}
