/*
 * GoogleTest cases for the chart-of-accounts printouts and the history list. ChartMatrixPages
 * reads the accounts and turns them into fixed-width text pages of 66 lines. ChartBook lays out a
 * PageModel, whose text items the tests locate by page and x with find. HistoryList word-wraps
 * descriptions. Every test builds its own database through chart() and selects a system and the
 * values flag with request().
 */
#include "Golden.h"
#include "TestDatabase.h"
#include "data/TransactionGuard.h"
#include "reports/ChartBook.h"
#include "reports/ChartMatrixPages.h"
#include "reports/ChartPrintRequest.h"
#include "reports/HistoryList.h"

#include <gtest/gtest.h>

// Lets GoogleTest print QString values in failure messages as quoted UTF-8 text.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A chart of two systems and a bit: 50 budget accounts (more than a matrix page
// holds), accents in the entity and the titles, a title long enough to run
// under the amounts, large, zero and negative totals.
std::unique_ptr<Database> chart()
{
    auto db = TestDatabase::fresh(QStringLiteral("chartprint"));
    TransactionGuard tx(*db);
    // The single CADCLI row supplies the entity name, address, document number and the footer
    // text. Its accents also test how both printouts handle non-ASCII text.
    db->exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, RODAPE) VALUES ('2008', "
                            "'PREFEITURA MUNICIPAL DE SÃO JOÃO', 'PRAÇA DA MATRIZ, 1', '12.345.678/0001-90', 'Rodapé do plano')"));
    // D_C is D when the code's second digit is 1, 3, 5 or 7, and C otherwise. Every seeded code
    // has 1 there, so every account is D.
    const auto add = [&](const QString &balco, const QString &titco, const char *credit, const char *debit, const char *saldo) {
        db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, D_C, TITCO, CREDIT, DEBIT, SALDO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {balco, balco.left(1), QStringLiteral("1357").contains(balco.at(1)) ? QStringLiteral("D") : QStringLiteral("C"), titco,
                  QString::fromLatin1(credit), QString::fromLatin1(debit), QString::fromLatin1(saldo)});
    };
    add(QStringLiteral("111100"), QStringLiteral("RECEITAS ORÇAMENTÁRIAS"), "0", "0", "0");
    add(QStringLiteral("111101"), QStringLiteral("RECEITA TRIBUTÁRIA"), "1234567.5", "0", "-1234567.5");
    add(QStringLiteral("111102"), QStringLiteral("RECEITA SEM MOVIMENTO"), "0", "0", "0");
    add(QStringLiteral("111103"), QStringLiteral("ARRECADAÇÃO DE TRIBUTOS MUNICIPAIS DIVERSOS EXTRAS"), "10", "0.05", "-9.95");
    // Codes 111104 to 111149 pad the budget system to 50 accounts, enough to spill onto a second
    // matrix page.
    for (int i = 4; i < 50; ++i)
        add(QStringLiteral("1111%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("CONTA %1").arg(i), "1", "2", "1");
    add(QStringLiteral("211100"), QStringLiteral("DISPONÍVEL"), "0", "0", "0");
    add(QStringLiteral("211101"), QStringLiteral("CAIXA"), "500", "750.25", "250.25");
    add(QStringLiteral("311101"), QStringLiteral("BENS MÓVEIS"), "0", "99999999.99", "99999999.99");
    tx.commit();
    return db;
}

// An empty system selects every system. withValues chooses whether amounts print.
ChartPrintRequest request(const char *system, bool withValues)
{
    ChartPrintRequest r;
    r.system = QString::fromLatin1(system);
    r.withValues = withValues;
    return r;
}

// A located text item: its page index and its x position, which the tests compare in millimetres.
struct Placed {
    int page;
    double x;
};

// Where the text items equal to `text` landed.
QList<Placed> find(const PageModel &m, const QString &text)
{
    // Collects every match in page order, so size() counts how often the text was printed.
    QList<Placed> r;
    for (int p = 0; p < m.pageCount(); ++p)
        for (const PageItem &it : m.page(p).items)
            if (it.kind == PageItem::Kind::Text && m.itemText(it, p) == text)
                r.append({p, it.x});
    return r;
}

} // namespace

TEST(ChartMatrixPages, PagesMatchTheGoldenFile)
{
    auto db = chart();
    const ChartPrintRequest r = request("", true);
    const QList<QStringList> pages = ChartMatrixPages::pages(ReportEntity::load(*db), ChartMatrixPages::read(*db, r), true);
    // The 53 accounts fill two matrix pages.
    ASSERT_EQ(pages.size(), 2);
    for (const QStringList &p : pages) {
        // Every page has 66 lines, blank ones included.
        EXPECT_EQ(p.size(), 66);
        EXPECT_EQ(p[8], QStringLiteral("SISTEMA ORCAMENTARIO")); // the first account's system, on every page
    }
    EXPECT_TRUE(pages[0][57].startsWith(QStringLiteral("111148"))); // line 58: the last detail of a page
    EXPECT_TRUE(pages[0][58].isEmpty());
    EXPECT_TRUE(pages[1][9].startsWith(QStringLiteral("111149"))); // line 10: the first of the next
    EXPECT_TRUE(pages[1][4].endsWith(QStringLiteral("Pag: 002")));
    // The page number is right-aligned: the 8 characters of "Pag: 002" start at column 85 and end
    // at 93.
    EXPECT_EQ(pages[1][4].indexOf(QStringLiteral("Pag:")), 85);
    // The whole text is compared with the golden file, which can be regenerated through the
    // environment switch in Golden.h.
    expectGolden(QStringLiteral("plano-matricial"), ChartMatrixPages::text(pages));
}

TEST(ChartMatrixPages, WithoutValuesEveryAccountPrintsWithoutAmounts)
{
    auto db = chart();
    const QList<QStringList> pages =
        ChartMatrixPages::pages(ReportEntity::load(*db), ChartMatrixPages::read(*db, request("2", false)), false);
    ASSERT_EQ(pages.size(), 1);
    // Without values the heading has only the title and the D C columns, padded with 77 spaces
    // between them.
    EXPECT_EQ(pages[0][6], QStringLiteral("Conta    Titulo") + QString(77, u' ') + QStringLiteral("D C"));
    EXPECT_EQ(pages[0][8], QStringLiteral("SISTEMA FINANCEIRO"));
    // Accents are dropped, so DISPONÍVEL prints as DISPONIVEL, and the side D ends the line.
    EXPECT_EQ(pages[0][9], QStringLiteral("211100   DISPONIVEL") + QString(74, u' ') + u'D');
    EXPECT_EQ(pages[0][10].left(14), QStringLiteral("211101   CAIXA"));
    EXPECT_TRUE(pages[0][11].isEmpty());
    // A selection without accounts: the header alone.
    const QList<QStringList> none = ChartMatrixPages::pages(ReportEntity::load(*db), {}, false);
    ASSERT_EQ(none.size(), 1);
    EXPECT_TRUE(none[0][8].isEmpty() && none[0][9].isEmpty());
}

TEST(ChartBook, EachSystemOnItsOwnPagesWithTitleAccountsFlushLeft)
{
    auto db = chart();
    auto report = ChartBook::make(*db, request("", false));
    report->layoutAll();
    const PageModel &m = report->pages();
    const QList<Placed> systems[] = {find(m, QStringLiteral("SISTEMA ORÇAMENTÁRIO")), find(m, QStringLiteral("SISTEMA FINANCEIRO")),
                                     find(m, QStringLiteral("SISTEMA PATRIMONIAL"))};
    ASSERT_EQ(systems[0].size(), 1);
    ASSERT_EQ(systems[1].size(), 1);
    ASSERT_EQ(systems[2].size(), 1);
    EXPECT_EQ(systems[0][0].page, 0);
    // Each system starts on a new page: financial after budget, and patrimonial directly after
    // financial.
    EXPECT_GT(systems[1][0].page, systems[0][0].page);
    EXPECT_EQ(systems[2][0].page, systems[1][0].page + 1);
    EXPECT_EQ(find(m, QStringLiteral("211101"))[0].page, systems[1][0].page);
    // Title accounts at 20 mm (title at 43), the others indented by 5 mm.
    EXPECT_DOUBLE_EQ(find(m, QStringLiteral("111100"))[0].x, 20.0);
    EXPECT_DOUBLE_EQ(find(m, QStringLiteral("RECEITAS ORÇAMENTÁRIAS"))[0].x, 43.0);
    EXPECT_DOUBLE_EQ(find(m, QStringLiteral("111101"))[0].x, 25.0);
    EXPECT_DOUBLE_EQ(find(m, QStringLiteral("RECEITA TRIBUTÁRIA"))[0].x, 48.0);
    // Without values: no amount captions, and an account without movement prints.
    EXPECT_TRUE(find(m, QStringLiteral("CREDITO")).isEmpty());
    EXPECT_EQ(find(m, QStringLiteral("111102")).size(), 1);
    // The footer from CADCLI prints once on every page.
    EXPECT_EQ(find(m, QStringLiteral("Rodapé do plano")).size(), m.pageCount());
}

TEST(ChartBook, WithValuesLeavesOutAccountsWithoutCreditAndDebit)
{
    auto db = chart();
    auto report = ChartBook::make(*db, request("1", true));
    report->layoutAll();
    const PageModel &m = report->pages();
    // With values the amount captions appear. Only accounts with credit or debit print, so the
    // zero-movement accounts 111102 and 111100 are left out.
    EXPECT_FALSE(find(m, QStringLiteral("CREDITO")).isEmpty());
    EXPECT_TRUE(find(m, QStringLiteral("111102")).isEmpty());
    EXPECT_TRUE(find(m, QStringLiteral("111100")).isEmpty());
    EXPECT_EQ(find(m, QStringLiteral("111101")).size(), 1);
    // Amounts use the Brazilian format: 1234567.5 prints as 1.234.567,50, and the balance as
    // -1.234.567,50.
    EXPECT_EQ(find(m, QStringLiteral("1.234.567,50")).size(), 1);
    EXPECT_EQ(find(m, QStringLiteral("-1.234.567,50")).size(), 1);
    EXPECT_EQ(find(m, QStringLiteral("111103")).size(), 1); // a debit of 0,05 is movement
    // Only system 1 was requested, so no financial account prints.
    EXPECT_TRUE(find(m, QStringLiteral("211101")).isEmpty());
}

TEST(HistoryList, WrapsDescriptionsBetweenWords)
{
    // Lines break at the last space that fits the width. A word longer than the width is cut at
    // it, so ABCDEFGHIJKLMN at width 6 becomes ABCDEF and GHIJKL, and the rest joins MN OP. CR LF
    // becomes one newline.
    EXPECT_EQ(HistoryList::wordWrap(QStringLiteral("PAGAMENTO DE PESSOAL CIVIL"), 12), QStringLiteral("PAGAMENTO DE\nPESSOAL\nCIVIL"));
    EXPECT_EQ(HistoryList::wordWrap(QStringLiteral("ABCDEFGHIJKLMN OP"), 6), QStringLiteral("ABCDEF\nGHIJKL\nMN OP"));
    EXPECT_EQ(HistoryList::wordWrap(QStringLiteral("UM\r\nDOIS"), 20), QStringLiteral("UM\nDOIS"));
}
