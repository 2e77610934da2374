/*
 * Tests the opening reports by laying each one out and reading back the text items of named bands
 * page by page. Each test builds its input, calls layoutAll once and then inspects pages() through
 * bandTexts. The errors report takes a ready-made text and splits it into detail lines over pages.
 * The extra-record conference reads a fresh test database, filled inside one committed
 * transaction. It prints the records page, then a cross-reference page keyed by account.
 */
#include "TestDatabase.h"
#include "data/TransactionGuard.h"
#include "reports/OpeningReports.h"

#include <gtest/gtest.h>

namespace {

// Returns the text items of every band called band on the given page, in page order. Several bands
// of that name, such as one detail band per line, are joined into one list. Non-text items such as
// lines or boxes are skipped, so the count is only of printed strings.
QStringList bandTexts(const PageModel &m, int page, const QString &band)
{
    QStringList r;
    const ReportPage &p = m.page(page);
    for (const BandMark &b : p.bands) {
        if (b.name != band)
            continue;
        // firstItem and itemCount index into the page's flat items list, so a band owns the
        // half-open range [firstItem, firstItem + itemCount).
        for (int i = b.firstItem; i < b.firstItem + b.itemCount; ++i) {
            if (p.items[i].kind == PageItem::Kind::Text)
                r << m.itemText(p.items[i], page);
        }
    }
    return r;
}

TEST(OpeningReportsTest, ErrorsPrintTheProblemTextOverPages)
{
    // The leading CRLF gives an empty first line before the dashes, and the accented text checks
    // that nothing is lost in the output.
    QString text = QStringLiteral("\r\n----------------------PROBLEMA---------------------------\r\n");
    for (int i = 1; i <= 80; ++i)
        text += QStringLiteral("FICHA:%1 - 02.01 SECRETARIA DE EDUCAÇÃO\r\n").arg(i);
    auto report = OpeningReports::errors(text);
    report->layoutAll();
    const PageModel &m = report->pages();
    // 81 text lines do not fit on one page, so the layout needs exactly two pages, and the header
    // shows the total as "02".
    ASSERT_EQ(m.pageCount(), 2);
    EXPECT_TRUE(bandTexts(m, 0, QStringLiteral("pageHeader")).contains(QStringLiteral("Pag. 01 de 02")));
    EXPECT_TRUE(bandTexts(m, 0, QStringLiteral("pageHeader"))
                    .contains(QStringLiteral("ERROS ENCONTRADOS NAS CLASSIFICAÇÕES DO CÓDIGO PATRIMONIAL")));
    const QStringList first = bandTexts(m, 0, QStringLiteral("detail"));
    // The blank first line keeps its place; the text keeps its accents and blanks.
    EXPECT_EQ(first.first(), QStringLiteral("----------------------PROBLEMA---------------------------"));
    EXPECT_EQ(first.at(1), QStringLiteral("FICHA:1 - 02.01 SECRETARIA DE EDUCAÇÃO"));
    // The dash line plus the 80 FICHA lines gives 81, so no line is lost or repeated across the
    // page break.
    EXPECT_EQ(first.size() + bandTexts(m, 1, QStringLiteral("detail")).size(), 81);
    EXPECT_EQ(bandTexts(m, 1, QStringLiteral("summary")), QStringList{"F I M"});

    // A null text still yields one page carrying the closing "F I M" summary.
    auto empty = OpeningReports::errors(QString());
    empty->layoutAll();
    ASSERT_EQ(empty->pages().pageCount(), 1);
    EXPECT_EQ(bandTexts(empty->pages(), 0, QStringLiteral("summary")), QStringList{"F I M"});
}

TEST(OpeningReportsTest, ConferenceListsTheExtraRecordsAndTheirCrossReference)
{
    auto db = TestDatabase::fresh();
    {
        TransactionGuard tx(*db);
        db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, TITCO, D_C) VALUES ('323101', '3', 'CONSIGNAÇÕES', 'C')"));
        db->exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.9.2.2', 'RETENÇÃO INSS')"));
        // Record 45 and record 46 share an account; 46 is marked 'N', so it is left off the extra
        // list but still shows on the cross-reference page.
        db->exec(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, BALCO, EXTRA) VALUES (45, '1.9.2.2', '323101', 'S')"));
        db->exec(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, BALCO, EXTRA) VALUES (46, '1.9.2.2', '323101', 'N')"));
        db->exec(QStringLiteral("INSERT INTO UNIDADE (CODLO, NUNIDADE) VALUES ('02.01', 'SECRETARIA DE FINANÇAS')"));
        // Expenditure record 7 uses the same account 323101 and names unit 02.01, whose name must
        // appear on its detail line.
        db->exec(QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO, EXTRA, CODLO) VALUES (7, '323101', 'S', '02.01')"));
        // A revenue record whose account no expenditure record uses: no record number on that side.
        db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, TITCO, D_C) VALUES ('323102', '3', 'FIANÇAS', 'C')"));
        // Record 48 is the only record on 323102; its cross-reference line has no expenditure
        // partner.
        db->exec(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, BALCO, EXTRA) VALUES (48, '1.9.2.2', '323102', 'S')"));
        tx.commit();
    }
    auto report = OpeningReports::extraConference(*db);
    report->layoutAll();
    const PageModel &m = report->pages();
    // Page 0 holds both record groups; page 1 holds only the cross reference and the closing
    // summary.
    ASSERT_EQ(m.pageCount(), 2); // the cross reference starts a page of its own
    const QStringList groups = bandTexts(m, 0, QStringLiteral("tipoHeader"));
    // Two group headers read "FICHA", one for each kind, next to their kind-specific headers.
    EXPECT_EQ(groups.count(QStringLiteral("FICHA")), 2);
    EXPECT_TRUE(groups.contains(QStringLiteral("FICHAS DESPESA")));
    EXPECT_TRUE(groups.contains(QStringLiteral("FICHAS RECEITA")));
    const QStringList lines = bandTexts(m, 0, QStringLiteral("detail"));
    EXPECT_TRUE(lines.contains(QStringLiteral("RETENÇÃO INSS")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SECRETARIA DE FINANÇAS")));
    // The account title is printed once on the revenue line of record 45 and once on the
    // expenditure line of record 7.
    EXPECT_EQ(lines.count(QStringLiteral("CONSIGNAÇÕES")), 2);
    EXPECT_FALSE(lines.contains(QStringLiteral("46")));
    EXPECT_TRUE(bandTexts(m, 1, QStringLiteral("pageHeader")).contains(QStringLiteral("Pag. 02 de 02")));
    EXPECT_TRUE(bandTexts(m, 1, QStringLiteral("pageHeader"))
                    .contains(QStringLiteral("RELAÇÃO CRUZADA ENTRE AS FICHAS E O PLANO DE CONTAS")));
    EXPECT_EQ(bandTexts(m, 1, QStringLiteral("planoHeader")).mid(0, 3),
              (QStringList{"PLANO:", "323101", "CONSIGNAÇÕES"}));
    const QStringList cross = bandTexts(m, 1, QStringLiteral("detail"));
    EXPECT_TRUE(cross.contains(QStringLiteral("45")));
    EXPECT_TRUE(cross.contains(QStringLiteral("46")));
    EXPECT_TRUE(cross.contains(QStringLiteral("7")));
    EXPECT_TRUE(cross.contains(QStringLiteral("48")));
    // An absent expenditure side must print nothing rather than a zero, and the joined list is
    // shown if that fails.
    EXPECT_FALSE(cross.contains(QStringLiteral("0"))) << cross.join(u'|').toStdString();
    EXPECT_EQ(bandTexts(m, 1, QStringLiteral("summary")), QStringList{"F I M"});
}

TEST(OpeningReportsTest, ConferenceKeepsEachKindOfRecordTogetherOnAPage)
{
    auto db = TestDatabase::fresh();
    {
        TransactionGuard tx(*db);
        db->exec(QStringLiteral("INSERT INTO UNIDADE (CODLO, NUNIDADE) VALUES ('02.01', 'SECRETARIA DE FINANÇAS')"));
        // Forty expenditure records, listed first, leave too little of the first page
        // for the thirty revenue ones.
        for (int ficha = 1; ficha <= 40; ++ficha)
            db->exec(QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO, EXTRA, CODLO) VALUES (?, '323101', 'S', '02.01')"), {ficha});
        // With 40 expenditure records placed first, the 30 revenue records plus their header do
        // not fit on what is left of page 0.
        for (int ficha = 1; ficha <= 30; ++ficha)
            db->exec(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, BALCO, EXTRA) VALUES (?, '1.9.2.2', '323101', 'S')"), {ficha});
        tx.commit();
    }
    auto report = OpeningReports::extraConference(*db);
    report->layoutAll();
    const PageModel &m = report->pages();
    // At least three pages, since the cross-reference page follows the two record pages.
    ASSERT_GE(m.pageCount(), 3);
    // The revenue group is pushed whole to page 1 rather than split, so its header never appears
    // on page 0.
    EXPECT_EQ(bandTexts(m, 0, QStringLiteral("tipoHeader")).count(QStringLiteral("FICHAS RECEITA")), 0);
    EXPECT_EQ(bandTexts(m, 1, QStringLiteral("tipoHeader")).count(QStringLiteral("FICHAS RECEITA")), 1);
    int details = 0;
    for (const BandMark &b : m.page(1).bands)
        details += b.name == QStringLiteral("detail") ? 1 : 0;
    // All 30 revenue detail bands sit on page 1, which shows the group was kept together.
    EXPECT_EQ(details, 30);
}

} // namespace
