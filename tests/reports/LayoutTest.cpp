/*
 * GoogleTest cases for the report engine and the books built on it. BooksTest lays out journal,
 * ledger and manual-postings books over JournalFixture data, compares their page dumps with golden
 * files, then checks band texts. ReportEngineTest builds ReportDefinitions over rows held in
 * RecordListSource to cover page breaks, growing memo bands, group sums, kept-together groups,
 * streaming through BookStream and device errors. Each test follows the same order: make or build
 * a layouter, run layoutAll or step until false, then read the PageModel by page and band name.
 */
#include "Golden.h"
#include "JournalFixture.h"
#include "TestDatabase.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "reports/BookStream.h"
#include "reports/JournalBook.h"
#include "reports/LedgerBook.h"
#include "reports/ManualPostingsReport.h"
#include "reports/QueryReportSource.h"
#include "reports/RecordListSource.h"
#include "reports/ReportPainter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The texts of a page's bands of one name, in order.
QStringList texts(const PageModel &m, int page, const QString &band)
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

// Counts the picture items on a page. It is used to check whether the logo printed.
int pictures(const PageModel &m, int page)
{
    int n = 0;
    for (const PageItem &it : m.page(page).items)
        n += it.kind == PageItem::Kind::Picture;
    return n;
}

// Each test gets a fresh database filled with JournalFixture's default data.
class BooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::fresh();
        JournalFixture::fill(*db);
    }
    std::unique_ptr<Database> db;
};

TEST_F(BooksTest, FinalJournal)
{
    auto report = JournalBook::make(*db, JournalRequest(), LinkLines::consolidated());
    report->layoutAll();
    const PageModel &m = report->pages();
    // The golden comparison comes before the ASSERT, so even a changed page count leaves the
    // actual dump for inspection.
    expectGolden(QStringLiteral("diario"), m.dump());
    ASSERT_EQ(m.pageCount(), 2);
    // The totals of run 100 come before the first line of run 101, and restart.
    const QStringList footers = texts(m, 0, QStringLiteral("impFooter"));
    ASSERT_GE(footers.size(), 6);
    // Each footer is a caption, then debit, then credit. Run 100 totals 1.000,00 on each side, and
    // run 101 totals 500,00.
    EXPECT_EQ(footers.mid(0, 3), (QStringList{"T O T A L   G E R A L . . .", "1.000,00", "1.000,00"}));
    EXPECT_EQ(footers.mid(3, 3), (QStringList{"T O T A L   G E R A L . . .", "500,00", "500,00"}));
    // A system header row prints its title but no date.
    const QStringList first = texts(m, 0, QStringLiteral("detail"));
    EXPECT_EQ(first.first(), QStringLiteral("SISTEMA ORCAMENTARIO"));
    EXPECT_EQ(first.at(1), QStringLiteral("RECEITA PREVISTA"));
    EXPECT_EQ(first.at(2), QStringLiteral("31/01/2024"));
    EXPECT_TRUE(texts(m, 0, QStringLiteral("pageHeader")).contains(QStringLiteral("pag 01")));
    EXPECT_TRUE(texts(m, 1, QStringLiteral("pageHeader")).contains(QStringLiteral("pag 02")));
    EXPECT_TRUE(texts(m, 0, QStringLiteral("pageHeader")).contains(QStringLiteral("CONSOLIDADO")));
    // Exactly one picture prints on page one; BooksLogoTest covers data under which none prints.
    EXPECT_EQ(pictures(m, 0), 1);
}

TEST_F(BooksTest, PreliminaryJournalByRecord)
{
    JournalRequest r;
    // A preliminary journal by record, starting from record 4, which is why the first detail is 4.
    r.mode = JournalRequest::Mode::RascunhoRegistro;
    r.seqFrom = QStringLiteral("4");
    // Two link lines are passed instead of the consolidated ones; the second appears in the page
    // header.
    auto report = JournalBook::make(*db, r, {QStringLiteral("RECURSOS ORDINÁRIOS"), QStringLiteral("TESOURO MUNICIPAL")});
    report->layoutAll();
    const PageModel &m = report->pages();
    expectGolden(QStringLiteral("rascunho-registro"), m.dump());
    ASSERT_EQ(m.pageCount(), 2);
    // Preliminary pages read "Pag. NN de NN", so the total page count must be known.
    EXPECT_TRUE(texts(m, 1, QStringLiteral("pageHeader")).contains(QStringLiteral("Pag. 02 de 02")));
    EXPECT_TRUE(texts(m, 0, QStringLiteral("pageHeader")).contains(QStringLiteral("TESOURO MUNICIPAL")));
    EXPECT_EQ(texts(m, 0, QStringLiteral("detail")).first(), QStringLiteral("4"));
}

TEST_F(BooksTest, LedgerPutsEachAccountOnItsOwnPages)
{
    auto report = LedgerBook::make(*db, LedgerRequest(), LinkLines::consolidated());
    report->layoutAll();
    const PageModel &m = report->pages();
    expectGolden(QStringLiteral("razao"), m.dump());
    // 111101, 191101, 211101, 311101, 311201, 411101, 412101: one page each.
    ASSERT_EQ(m.pageCount(), 7);
    // The second band on every page is the account header, so each page starts with an account.
    for (int p = 0; p < m.pageCount(); ++p)
        EXPECT_EQ(m.page(p).bands.at(1).name, QStringLiteral("accountHeader")) << p;
    // Debits 1.000,00 and 200,00 against a credit of 300,00: 900,00 on the debit side.
    EXPECT_EQ(texts(m, 0, QStringLiteral("accountFooter")),
              (QStringList{"T O T A L   G E R A L . . .", "1.200,00", "300,00", "S A L D O . . . . . . . . .", "900,00", "D"}));
    // 211101 balances: totals, no balance and no side.
    EXPECT_EQ(texts(m, 2, QStringLiteral("accountFooter")),
              (QStringList{"T O T A L   G E R A L . . .", "500,00", "500,00", "S A L D O . . . . . . . . ."}));
    // Only credits: the balance under the credit column with "C".
    EXPECT_EQ(texts(m, 3, QStringLiteral("accountFooter")),
              (QStringList{"T O T A L   G E R A L . . .", "0,00", "50,00", "S A L D O . . . . . . . . .", "50,00", "C"}));
    // The ledger title follows the account's system: financial for 211101 on page 2, budget on
    // page 0.
    EXPECT_TRUE(texts(m, 2, QStringLiteral("pageHeader")).contains(QStringLiteral("R A Z Ã O   F I N A N C E I R O")));
    EXPECT_TRUE(texts(m, 0, QStringLiteral("pageHeader")).contains(QStringLiteral("R A Z Ã O   O R Ç A M E N T A R I O")));
}

TEST_F(BooksTest, LedgerBySystemKeepsOneTitle)
{
    LedgerSystemRequest r;
    // System 4 gives the economic ledger, whose title repeats on both of its pages.
    r.system = 4;
    auto report = LedgerBook::make(*db, r, LinkLines::consolidated());
    report->layoutAll();
    const PageModel &m = report->pages();
    expectGolden(QStringLiteral("razao-sistema"), m.dump());
    ASSERT_EQ(m.pageCount(), 2);
    for (int p = 0; p < m.pageCount(); ++p)
        EXPECT_TRUE(texts(m, p, QStringLiteral("pageHeader")).contains(QStringLiteral("R A Z Ã O   E C O N O M I C O")));

    // Only the end date is set and the system keeps its default. Every page then carries the
    // patrimonial title with its wider spacing.
    LedgerSystemRequest none;
    none.dateTo = QStringLiteral("31/01/2024");
    auto all = LedgerBook::make(*db, none, LinkLines::consolidated());
    all->layoutAll();
    for (int p = 0; p < all->pages().pageCount(); ++p)
        EXPECT_TRUE(texts(all->pages(), p, QStringLiteral("pageHeader"))
                        .contains(QStringLiteral("R  A  Z  Ã  O      P  A  T  R  I  M  O  N  I  A  L")));
}

TEST(BooksLogoTest, LogoOnlyWhenShown)
{
    auto db = TestDatabase::fresh();
    // With false the fixture gives data under which neither the final nor the period-draft journal
    // prints a picture.
    JournalFixture::fill(*db, false);
    JournalRequest draft;
    draft.mode = JournalRequest::Mode::RascunhoPeriodo;
    for (const JournalRequest &r : {JournalRequest(), draft}) {
        auto report = JournalBook::make(*db, r, LinkLines::consolidated());
        report->layoutAll();
        EXPECT_EQ(pictures(report->pages(), 0), 0);
    }
}

TEST_F(BooksTest, ManualPostingsByPostingWithoutHeaderRows)
{
    // The schema is upgraded before the inserts below, which write AUTOMA.
    Schema::upgrade(*db);
    // Two postings of two lines each, with AUTOMA values 1 and 2. Each row gives account, debit,
    // credit, AUTOMA, IMP and description.
    const char *rows[][6] = {{"331101", "100", "0", "1", "1", "MOVEIS"},
                             {"321101", "0", "100", "1", "1", "INCORPORACAO"},
                             {"332101", "0", "7.5", "2", "2", "COBRANCA"},
                             {"391101", "7.5", "0", "2", "2", "Variacoes economicas diversas"}};
    for (const auto &r : rows)
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,BALCO,TITCO,DATAE,DEBIT,CREDI,IE,AUTOMA,IMP,DISCRI) "
                                "VALUES (0,?,'CONTA','02/29/2024',?,?,30,?,?,?)"),
                 {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), QString::fromUtf8(r[3]),
                  QString::fromUtf8(r[4]), QString::fromUtf8(r[5])});
    // A header row with no account, titled SISTEMA PATRIMONIAL, which the report must leave out.
    db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,TITCO,DATAE,IE,AUTOMA,IMP) "
                            "VALUES (0,'SISTEMA PATRIMONIAL','02/29/2024',30,1,'1')"));
    auto report = ManualPostingsReport::make(*db);
    report->layoutAll();
    const PageModel &m = report->pages();
    ASSERT_EQ(m.pageCount(), 1);
    const QStringList header = texts(m, 0, QStringLiteral("pageHeader"));
    for (const char *t : {"LANÇAMENTOS AUTOMÁTICOS", "pag 01", "TITULO DA CONTA", "HISTÓRICO", "DÉBITO", "CRÉDITO"})
        EXPECT_TRUE(header.contains(QString::fromUtf8(t))) << t;
    const QStringList lines = texts(m, 0, QStringLiteral("detail"));
    // 321101 prints first even though it was inserted after 331101.
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"CONTA", "29/02/2024", "321101", "INCORPORACAO", "0,00", "100,00"}));
    EXPECT_FALSE(lines.contains(QStringLiteral("SISTEMA PATRIMONIAL")));
    int footers = 0;
    for (const BandMark &b : m.page(0).bands)
        footers += b.name == u"automaFooter";
    // There are two automaFooter bands, one per AUTOMA value.
    EXPECT_EQ(footers, 2);
}

TEST_F(BooksTest, EmptySelectionPrintsTheHeaders)
{
    JournalRequest r;
    // A start date after all fixture data selects nothing.
    r.dateFrom = QStringLiteral("01/01/2030");
    auto report = JournalBook::make(*db, r, LinkLines::consolidated());
    report->layoutAll();
    ASSERT_EQ(report->pages().pageCount(), 1);
    EXPECT_TRUE(texts(report->pages(), 0, QStringLiteral("detail")).isEmpty());
    EXPECT_TRUE(texts(report->pages(), 0, QStringLiteral("pageHeader")).contains(QStringLiteral("D  I  Á  R  I  O")));
}

// The engine on its own: a definition over rows held in memory.
ReportDefinition twoLevelDefinition()
{
    ReportDefinition def;
    // A 20-characters-per-inch printer font shared by every item.
    const PrinterFont f = PrinterFont::roman20();
    def.pageHeader = ReportBand(QStringLiteral("pageHeader"), 10);
    // "{p}/{n}" becomes the page number and the total, as in "03/03".
    def.pageHeader.pageText(0, 0, 50, f, QStringLiteral("{p}/{n}"), PageItem::Align::Left);
    def.pageHeader.field(60, 0, 50, f, [](const ReportContext &ctx) { return ctx.text(QStringLiteral("K")); });
    def.detail = ReportBand(QStringLiteral("detail"), 120);
    // The 25.4 mm memo wraps T and makes the detail band taller.
    def.detail.memo(0, 0, 25.4, f, [](const ReportContext &ctx) { return ctx.text(QStringLiteral("T")); });
    ReportGroup g;
    g.name = QStringLiteral("K");
    g.key = [](const ReportContext &ctx) { return ctx.text(QStringLiteral("K")); };
    g.header = ReportBand(QStringLiteral("kHeader"), 5);
    g.footer = ReportBand(QStringLiteral("kFooter"), 5);
    // The group footer prints the sum V, which restarts for each group.
    g.footer.field(0, 0, 50, f, [](const ReportContext &ctx) { return ctx.sum(QStringLiteral("V")).toBr(); });
    def.groups.append(g);
    def.sums.append({QStringLiteral("V"), QStringLiteral("V"), 0});
    // ALL adds up V over the whole report. Its -1 keeps it from restarting, so the totals are 3,50
    // and 4,00 per group and 7,50 overall.
    def.sums.append({QStringLiteral("ALL"), QStringLiteral("V"), -1});
    def.summary = ReportBand(QStringLiteral("summary"), 5);
    def.summary.field(0, 0, 50, f, [](const ReportContext &ctx) { return ctx.sum(QStringLiteral("ALL")).toBr(); });
    def.pageFooter = ReportBand(QStringLiteral("pageFooter"), 10);
    def.pageFooter.line(0, 1, 100);
    return def;
}

TEST(ReportEngineTest, BreaksPagesGrowsBandsAndRestartsSums)
{
    const ReportDefinition def = twoLevelDefinition();
    RecordListSource rows({QStringLiteral("K"), QStringLiteral("T"), QStringLiteral("V")},
                          {{"a", "x", 1.5}, {"a", QString(45, u'y'), 2.0}, {"b", "z", 4.0}});
    PageModel model;
    ReportLayouter layouter(def, rows, model);
    // step returns true while rows remain to lay out.
    EXPECT_TRUE(layouter.step(1));
    EXPECT_EQ(model.pageCount(), 2); // the second page is open, not finished
    // The remaining work finishes within 100 steps, and step returns false.
    EXPECT_FALSE(layouter.step(100));
    model.setComplete(true);
    ASSERT_EQ(model.pageCount(), 3);
    // 20 characters to a line at 20 cpi in 25.4 mm: 45 characters take three lines.
    const ReportPage &second = model.page(1);
    EXPECT_EQ(second.bands.at(1).name, QStringLiteral("detail"));
    // Each 120 mm detail needs its own page. The 45-character T takes three lines, so the band
    // grows by two line heights.
    EXPECT_NEAR(second.bands.at(1).h, 120 + 2 * PrinterFont::roman20().lineHeightMm(), 1e-4);
    EXPECT_EQ(texts(model, 1, QStringLiteral("detail")), (QStringList{QString(20, u'y'), QString(20, u'y'), QString(5, u'y')}));
    // 3,50 = 1.5 + 2.0 for group a; group b's total of 4,00 starts again from zero.
    EXPECT_EQ(texts(model, 1, QStringLiteral("kFooter")), QStringList{"3,50"});
    EXPECT_EQ(texts(model, 2, QStringLiteral("kFooter")), QStringList{"4,00"});
    EXPECT_EQ(texts(model, 2, QStringLiteral("summary")), QStringList{"7,50"});
    // The page header sees the row about to print; the footer sits at the foot.
    EXPECT_EQ(texts(model, 2, QStringLiteral("pageHeader")), (QStringList{"03/03", "b"}));
    const BandMark &foot = model.page(0).bands.last();
    EXPECT_EQ(foot.name, QStringLiteral("pageFooter"));
    // The 10 mm page footer sits flush with the bottom of the content area.
    EXPECT_NEAR(foot.y, model.contentMm().height() - 10, 1e-4);
}

TEST(ReportEngineTest, KeptGroupRunningOverTheFootStartsOnTheNextPage)
{
    ReportDefinition def;
    const PrinterFont f = PrinterFont::roman20();
    ReportGroup g;
    g.name = QStringLiteral("K");
    g.key = [](const ReportContext &ctx) { return ctx.text(QStringLiteral("K")); };
    g.header = ReportBand(QStringLiteral("kHeader"), 5);
    // The group header prints the group's key.
    g.header.field(0, 0, 50, f, g.key);
    g.keepTogether = true;
    def.groups.append(g);
    def.detail = ReportBand(QStringLiteral("detail"), 100);
    def.detail.field(0, 0, 50, f, [](const ReportContext &ctx) { return ctx.text(QStringLiteral("T")); });
    // 266.7 mm of body: "b" (205 mm) does not fit under "a" and moves whole; "c"
    // (305 mm) fits on no page and breaks where it must.
    RecordListSource rows({QStringLiteral("K"), QStringLiteral("T")},
                          {{"a", "a1"}, {"b", "b1"}, {"b", "b2"}, {"c", "c1"}, {"c", "c2"}, {"c", "c3"}});
    PageModel model;
    ReportLayouter layouter(def, rows, model);
    // step(10) is repeated until nothing remains.
    while (layouter.step(10)) {
    }
    model.setComplete(true);
    // Group a takes 5 + 100 = 105 mm, and b's 205 mm would push it to 310, so b moves to page 1.
    // Group c breaks after c2.
    ASSERT_EQ(model.pageCount(), 4);
    EXPECT_EQ(texts(model, 0, QStringLiteral("detail")), QStringList{"a1"});
    EXPECT_EQ(texts(model, 1, QStringLiteral("kHeader")), QStringList{"b"});
    EXPECT_EQ(texts(model, 1, QStringLiteral("detail")), (QStringList{"b1", "b2"}));
    // Group b is not pushed down: the first band on page 1 starts at the very top.
    EXPECT_NEAR(model.page(1).bands.at(0).y, 0, 1e-4);
    EXPECT_EQ(texts(model, 2, QStringLiteral("detail")), (QStringList{"c1", "c2"}));
    EXPECT_EQ(texts(model, 3, QStringLiteral("detail")), QStringList{"c3"});
}

TEST(ReportEngineTest, AGroupKeptTogetherStartsOnANewPageWhenItDoesNotFit)
{
    ReportDefinition def = twoLevelDefinition();
    // A 40 mm detail makes group a 5 + 160 + 5 mm, plus the 10 mm page header, which is 180 mm.
    def.detail = ReportBand(QStringLiteral("detail"), 40);
    const auto kHeaderPages = [&def](QList<QVariantList> rows) {
        RecordListSource source({QStringLiteral("K"), QStringLiteral("T"), QStringLiteral("V")}, rows);
        PageModel model;
        ReportLayouter layouter(def, source, model);
        while (layouter.step(10)) {
        }
        QList<int> pages;
        for (int p = 0; p < model.pageCount(); ++p) {
            for (const BandMark &b : model.page(p).bands) {
                if (b.name == QStringLiteral("kHeader"))
                    pages << p;
            }
        }
        return pages;
    };
    // Group a takes 180 mm of the page; group b needs 130 mm more.
    const QList<QVariantList> rows = {{"a", "", 1}, {"a", "", 1}, {"a", "", 1}, {"a", "", 1},
                                      {"b", "", 1}, {"b", "", 1}, {"b", "", 1}};
    // Without keepTogether, b's header follows a on page 0.
    EXPECT_EQ(kHeaderPages(rows), (QList<int>{0, 0}));
    def.groups[0].keepTogether = true;
    // Kept together, b moves as a whole to page 1.
    EXPECT_EQ(kHeaderPages(rows), (QList<int>{0, 1}));
    // A group taller than a page starts a page and runs on over the next.
    QList<QVariantList> long_ = rows.mid(0, 4);
    // Nine rows make b 5 + 360 + 5 mm, more than a page. It starts page 1 and runs onto page 2,
    // where c's header lands.
    for (int i = 0; i < 9; ++i)
        long_.append({"b", "", 1});
    long_.append({"c", "", 1});
    EXPECT_EQ(kHeaderPages(long_), (QList<int>{0, 1, 2}));
}

// A book of two parts (the second continues the numbering) whose groups are kept
// together and whose details wrap, long enough for many pages.
std::unique_ptr<Report> keptGroupsBook(const QString &pageText)
{
    auto report = std::make_unique<Report>(QStringLiteral("Teste"));
    for (int part = 0; part < 2; ++part) {
        auto def = std::make_unique<ReportDefinition>(twoLevelDefinition());
        def->pageHeader = ReportBand(QStringLiteral("pageHeader"), 10);
        def->pageHeader.pageText(0, 0, 50, PrinterFont::roman20(), pageText, PageItem::Align::Left);
        def->detail = ReportBand(QStringLiteral("detail"), 30);
        def->detail.memo(0, 0, 25.4, PrinterFont::roman20(), [](const ReportContext &ctx) { return ctx.text(QStringLiteral("T")); });
        def->groups[0].keepTogether = true;
        QList<QVariantList> rows;
        // Keys are part*100 + i/(1+i%4): i=3 gives 0 and i=4 gives 4, so keys repeat and jump
        // irregularly. Texts are 1 to 70 characters long, so the memo bands wrap to different
        // heights.
        for (int i = 0; i < 60; ++i)
            rows.append({QString::number(part * 100 + i / (1 + i % 4)), QString(1 + (i * 7) % 70, QChar(u'a' + i % 26)), 1});
        report->addPart(std::move(def), std::make_unique<RecordListSource>(
                                            QStringList{QStringLiteral("K"), QStringLiteral("T"), QStringLiteral("V")}, rows));
    }
    return report;
}

// Painting while laying out hands over the same pages as laying the whole book
// out first, holding only a few at a time; "{n}" needs the pages counted first.
TEST(ReportEngineTest, StreamedPagesAreThePagesOfTheWholeBook)
{
    // pagesAhead is passed to BookStream. builds is how many times the stream is expected to call
    // the factory.
    struct Case {
        const char *pageText;
        int pagesAhead;
        int builds;
    };
    // With "{n}" the stream builds the book twice, once to count the pages. "pag {p}" needs only
    // one build.
    for (const Case c : {Case{"{p}/{n}", 1, 2}, Case{"{p}/{n}", 3, 2}, Case{"pag {p}", 2, 1}}) {
        SCOPED_TRACE(c.pageText);
        const QString pageText = QString::fromUtf8(c.pageText);
        auto whole = keptGroupsBook(pageText);
        whole->layoutAll();
        ASSERT_GE(whole->pages().pageCount(), 20);
        int builds = 0;
        // The factory counts its calls, so the test can check how many builds the stream made.
        BookStream stream([&] {
            ++builds;
            return keptGroupsBook(pageText);
        }, c.pagesAhead);
        stream.start();
        QString streamed;
        int handed = 0;
        while (stream.next()) {
            EXPECT_EQ(stream.page(), handed++);
            // Earlier pages are released: the first page still held is the current one.
            EXPECT_EQ(stream.pages().firstHeldPage(), stream.page());
            streamed += stream.pages().dumpPage(stream.page());
        }
        EXPECT_EQ(handed, whole->pages().pageCount());
        EXPECT_EQ(builds, c.builds);
        // At most pagesAhead + 2 pages are held at any time.
        EXPECT_LE(stream.mostPagesHeld(), c.pagesAhead + 2);
        // Without the count the heading of the dump cannot know the total.
        QString expected = whole->pages().dump();
        // With one build the heading cannot know the total, so " of M" is removed from both dumps
        // before comparing.
        if (c.builds == 1) {
            const QRegularExpression total(QStringLiteral("^(page \\d+) of \\d+$"), QRegularExpression::MultilineOption);
            expected.replace(total, QStringLiteral("\\1"));
            streamed.replace(total, QStringLiteral("\\1"));
        }
        EXPECT_EQ(streamed, expected);
    }
}

// A row that fails half-way through the rows (here a division by zero) stops the
// book with the database's error instead of ending it early as if complete.
TEST(QueryReportSourceTest, ARowTheDatabaseCannotFetchIsAnError)
{
    auto db = TestDatabase::fresh();
    // The division fails only on the row whose RDB$RELATION_ID is 20. The rows before it fetch
    // normally.
    QueryReportSource rows(*db, QStringLiteral("SELECT 1 / (RDB$RELATION_ID - 20) AS X FROM RDB$RELATIONS ORDER BY RDB$RELATION_ID"));
    int fetched = 0;
    try {
        while (rows.next())
            ++fetched;
        // Reaching here means next() returned false instead of throwing.
        ADD_FAILURE() << "ended after " << fetched << " rows";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("zero"), Qt::CaseInsensitive)) << e.driverText().toStdString();
    }
}

TEST(ReportEngineTest, ADeviceThatCannotBeOpenedIsToldInPortuguese)
{
    const ReportDefinition def = twoLevelDefinition();
    RecordListSource rows({QStringLiteral("K"), QStringLiteral("T"), QStringLiteral("V")}, {{"a", "x", 1.5}});
    PageModel model;
    ReportLayouter layouter(def, rows, model);
    while (layouter.step(10)) {
    }
    try {
        // Writing to a directory that does not exist must throw runtime_error carrying the
        // Portuguese message.
        ReportPainter(model).writePdf(QStringLiteral("/nonexistent-directory/relatorio.pdf"), QStringLiteral("Teste"));
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Não foi possível abrir o dispositivo de impressão."));
    }
}

} // namespace
