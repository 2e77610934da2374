/*
 * Checks the trial balance, its printed book and its spreadsheet, and the journal and ledger
 * spreadsheets, against figures worked out from TrialBalanceFixture. The fixture's SetUp gives
 * each test a fresh, filled database. TrialBalance::read turns a TrialBalanceRequest into lines,
 * and describe flattens them into strings so whole results compare in one assertion. CSV output
 * goes through csvOf into memory and is split back by parseCsv and parseCsvLine. The split follows
 * the writer's ';' separator and quote doubling.
 */
#include "TestDatabase.h"
#include "TrialBalanceFixture.h"
#include "reports/JournalBook.h"
#include "reports/LedgerBook.h"
#include "reports/QueryReportSource.h"
#include "reports/ReportInputError.h"
#include "reports/TrialBalanceBook.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// "C 111101 1000.00 200.00 0.00 1200.00": kind, account, balance before (debits
// minus credits), debits, credits, balance after; a warning is its text.
QStringList describe(const TrialBalance &balance)
{
    QStringList r;
    for (const TrialBalanceLine &l : balance.lines()) {
        if (l.kind == TrialBalanceLine::Kind::Warning) {
            r << l.title;
            continue;
        }
        // Totals print as "S" plus the system number, so system 2's total is "S2".
        const QString kind = l.kind == TrialBalanceLine::Kind::Title ? QStringLiteral("T")
                             : l.kind == TrialBalanceLine::Kind::Total ? QStringLiteral("S") + l.system
                                                                        : QStringLiteral("C");
        // Total lines have an empty account, which leaves a double space; simplified() collapses
        // it, giving "S1 0.00 ..." rather than "S1  0.00 ...".
        r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(kind, l.account, l.before.toSql(), l.debit.toSql(), l.credit.toSql(), l.after().toSql())
                 .simplified();
    }
    return r;
}

// The whole of March 2024, written as dd/mm/yyyy strings and parsed by read. The other fields keep
// their defaults.
TrialBalanceRequest march()
{
    TrialBalanceRequest r;
    r.dateFrom = QStringLiteral("01/03/2024");
    r.dateTo = QStringLiteral("31/03/2024");
    return r;
}

// A spreadsheet line split into its fields, quotes undone.
QStringList parseCsvLine(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes a doubled quote is one literal quote, so "ISS; TAXAS ""DIVERSAS""" gives
        // ISS; TAXAS "DIVERSAS".
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            field += u'"';
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is always appended, so "a;" gives two fields, "a" and "". This keeps trailing
    // empty columns in the 8-column count.
    fields << field;
    return fields;
}

QList<QStringList> parseCsv(const QByteArray &bytes)
{
    // The writer starts with a fixed three-byte prefix; it is checked and then skipped before
    // UTF-8 decoding.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    QString text = QString::fromUtf8(bytes.mid(3));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // Every row ends with CRLF, so the final one is dropped before splitting; otherwise split
    // would add an empty last row.
    text.chop(2);
    QList<QStringList> rows;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        rows << parseCsvLine(line);
    return rows;
}

QByteArray csvOf(const CsvWriter &writer, ReportSource &source)
{
    // Writes into an in-memory buffer so the exact bytes can be compared and parsed without a
    // file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.write(buffer, source);
    return buffer.data();
}

class TrialBalanceTest : public ::testing::Test {
protected:
    // Each test gets its own freshly filled database, so no test sees changes made by another.
    void SetUp() override
    {
        db = TestDatabase::fresh();
        TrialBalanceFixture::fill(*db);
    }
    std::unique_ptr<Database> db;
};

} // namespace

// Worked out by hand from the fixture. Titles carry the accounts below them
// (110000 and 111100 the same two accounts; 100000 the whole system, which nets
// to zero); the last day's afternoon row counts and April's does not; the
// patrimonial debit without its credit is said plainly.
TEST_F(TrialBalanceTest, MarchConsolidated)
{
    // Traced example: 111101 has 1000 from February, then 200 in March, giving 1200. 191100 has
    // the same on the credit side, so 100000 nets to 0. 211100 sums 211101 and 211102: 300 before,
    // debits 10 + 120 = 130 and credit 120, giving 310. 221101 has no title in the chart and
    // prints on its own.
    const QStringList expected = {
        "T 100000 0.00 250.00 250.00 0.00",
        "T 110000 1000.00 250.00 0.00 1250.00",
        "T 111100 1000.00 250.00 0.00 1250.00",
        "C 111101 1000.00 200.00 0.00 1200.00",
        "C 111102 0.00 50.00 0.00 50.00",
        "T 191100 -1000.00 0.00 250.00 -1250.00",
        "C 191101 -1000.00 0.00 250.00 -1250.00",
        "S1 0.00 250.00 250.00 0.00",
        "T 211100 300.00 130.00 120.00 310.00",
        "C 211101 300.00 10.00 120.00 190.00",
        "C 211102 0.00 120.00 0.00 120.00",
        "C 221101 -300.00 0.00 10.00 -310.00",
        "S2 0.00 130.00 130.00 0.00",
        "C 311101 0.00 75.00 0.00 75.00",
        "S3 0.00 75.00 0.00 75.00",
        "ATENÇÃO: DÉBITOS E CRÉDITOS DO PERÍODO NÃO CONFEREM - DIFERENÇA DE 75,00 D",
    };
    EXPECT_EQ(describe(TrialBalance::read(*db, march())), expected);
}

// The ledger's three scopes, one system, every account of the chart.
TEST_F(TrialBalanceTest, ScopesSystemsAndEveryAccount)
{
    struct Case {
        const char *name;
        LinkScope scope;
        int system;
        bool onlyMoved;
        QStringList expected;
    };
    // Each case changes only scope, system and onlyMoved on top of March.
    const QList<Case> cases = {
        // No class-A link (02/001) and no row without a link.
        {"direct administration", {LinkScope::Filter::NaoConsolidados, {}, {}}, 0, true,
         {"T 100000 0.00 200.00 200.00 0.00", "T 110000 1000.00 200.00 0.00 1200.00", "T 111100 1000.00 200.00 0.00 1200.00",
          "C 111101 1000.00 200.00 0.00 1200.00", "T 191100 -1000.00 0.00 200.00 -1200.00",
          "C 191101 -1000.00 0.00 200.00 -1200.00", "S1 0.00 200.00 200.00 0.00", "T 211100 0.00 120.00 120.00 0.00",
          "C 211101 0.00 0.00 120.00 -120.00", "C 211102 0.00 120.00 0.00 120.00", "S2 0.00 120.00 120.00 0.00",
          "C 311101 0.00 75.00 0.00 75.00", "S3 0.00 75.00 0.00 75.00",
          "ATENÇÃO: DÉBITOS E CRÉDITOS DO PERÍODO NÃO CONFEREM - DIFERENÇA DE 75,00 D"}},
        // Group 02: only its rows, the balance before included.
        {"one link", {LinkScope::Filter::PorVinculo, QStringLiteral("02"), {}}, 0, true,
         {"T 100000 0.00 50.00 50.00 0.00", "T 110000 0.00 50.00 0.00 50.00", "T 111100 0.00 50.00 0.00 50.00",
          "C 111102 0.00 50.00 0.00 50.00", "T 191100 0.00 0.00 50.00 -50.00", "C 191101 0.00 0.00 50.00 -50.00",
          "S1 0.00 50.00 50.00 0.00", "T 211100 300.00 0.00 0.00 300.00", "C 211101 300.00 0.00 0.00 300.00",
          "C 221101 -300.00 0.00 0.00 -300.00", "S2 0.00 0.00 0.00 0.00"}},
        {"financial system", {}, 2, true,
         {"T 211100 300.00 130.00 120.00 310.00", "C 211101 300.00 10.00 120.00 190.00", "C 211102 0.00 120.00 0.00 120.00",
          "C 221101 -300.00 0.00 10.00 -310.00", "S2 0.00 130.00 130.00 0.00"}},
        // Accounts without a movement print with zeros.
        {"every account", {}, 4, false, {"C 411101 0.00 0.00 0.00 0.00", "S4 0.00 0.00 0.00 0.00"}},
    };
    for (const Case &c : cases) {
        TrialBalanceRequest r = march();
        r.scope = c.scope;
        r.system = c.system;
        r.onlyMoved = c.onlyMoved;
        EXPECT_EQ(describe(TrialBalance::read(*db, r)), c.expected) << c.name;
    }
    TrialBalanceRequest all = march();
    all.onlyMoved = false;
    const TrialBalance every = TrialBalance::read(*db, all);
    ASSERT_NE(every.find(QStringLiteral("411101")), nullptr);
    // 13 chart accounts plus totals for systems 1 to 4 and the one warning make 18 lines.
    EXPECT_EQ(every.lines().size(), 13 + 4 + 1); // the chart, four totals, one warning
}

TEST_F(TrialBalanceTest, APeriodIsNeeded)
{
    // A blank date mask, a missing end, an end before the start, and an impossible 31/02 each
    // throw ReportInputError.
    const QList<std::pair<QString, QString>> bad = {
        {QStringLiteral("  /  /    "), QStringLiteral("31/03/2024")},
        {QStringLiteral("01/03/2024"), {}},
        {QStringLiteral("01/04/2024"), QStringLiteral("31/03/2024")},
        {QStringLiteral("31/02/2024"), QStringLiteral("31/03/2024")},
    };
    for (const auto &[from, to] : bad) {
        TrialBalanceRequest r;
        r.dateFrom = from;
        r.dateTo = to;
        EXPECT_THROW(TrialBalance::read(*db, r), ReportInputError) << from.toStdString() << " " << to.toStdString();
    }
}

TEST(TrialBalanceSides, AbsoluteValueBesideItsSide)
{
    // A positive amount is D, a negative one C, and zero has no side; magnitude drops the sign.
    EXPECT_EQ(TrialBalanceLine::side(Money::fromCents(1)), QStringLiteral("D"));
    EXPECT_EQ(TrialBalanceLine::side(Money::fromCents(-1)), QStringLiteral("C"));
    EXPECT_EQ(TrialBalanceLine::side(Money()), QString());
    EXPECT_EQ(TrialBalanceLine::magnitude(Money::fromCents(-125050)), Money::fromCents(125050));
    // Each higher title is found by zeroing trailing digit pairs of the code: 110501 gives 110500,
    // 110000 and 100000, listed from the top.
    EXPECT_EQ(TrialBalance::titlesAbove(QStringLiteral("110501")),
              (QStringList{"100000", "110000", "110500"}));
}

TEST_F(TrialBalanceTest, BookOnePageGroupPerSystem)
{
    auto report = TrialBalanceBook::make(*db, march(), LinkLines::consolidated());
    report->layoutAll();
    const PageModel &m = report->pages();
    // One page per system with movement: systems 1, 2 and 3. The warning goes on the last page.
    ASSERT_EQ(m.pageCount(), 3);
    const auto texts = [&m](int page, bool boldOnly) {
        QStringList r;
        for (const PageItem &it : m.page(page).items) {
            // boldOnly looks up the item's font index in the model's font table.
            if (it.kind == PageItem::Kind::Text && (!boldOnly || m.fonts()[it.font].bold))
                r << m.itemText(it, page);
        }
        return r;
    };
    const QStringList first = texts(0, false);
    for (const char *expected : {"BALANCETE DE VERIFICAÇÃO", "Período: 01/03/2024 a 31/03/2024 - Consolidado",
                                 "SISTEMA ORÇAMENTÁRIO", "CONSOLIDADO", "pag 01", "SALDO ANTERIOR", "1.250,00", "ISS; TAXAS \"DIVERSAS\""})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected;
    // Titles and totals in bold; the plain accounts not.
    const QStringList bold = texts(0, true);
    EXPECT_TRUE(bold.contains(QStringLiteral("111100")));
    EXPECT_TRUE(bold.contains(QStringLiteral("TOTAL DO SISTEMA ORÇAMENTÁRIO")));
    EXPECT_FALSE(bold.contains(QStringLiteral("111101")));
    EXPECT_TRUE(texts(1, false).contains(QStringLiteral("SISTEMA FINANCEIRO")));
    EXPECT_TRUE(texts(2, true).contains(QStringLiteral("ATENÇÃO: DÉBITOS E CRÉDITOS DO PERÍODO NÃO CONFEREM - DIFERENÇA DE 75,00 D")));
}

// The spreadsheet byte for byte (tests/reports/golden/balancete.csv; with
// DIARIO_UPDATE_GOLDEN=1 it is rewritten), then read back as a spreadsheet
// program reads it: the totals add up from the account lines.
TEST_F(TrialBalanceTest, SpreadsheetExactlyAndReadBack)
{
    const QByteArray csv = csvOf(TrialBalanceBook::csv(), *TrialBalanceBook::source(TrialBalance::read(*db, march())));
    const QString golden = QStringLiteral(DIARIO_SOURCE_DIR "/tests/reports/golden/balancete.csv");
    // With the variable set, the golden file is rewritten first, so the comparison below then
    // passes trivially.
    if (qEnvironmentVariableIntValue("DIARIO_UPDATE_GOLDEN") == 1) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(csv);
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv, in.readAll());

    const QList<QStringList> rows = parseCsv(csv);
    // The header plus the 16 lines that describe gives for March: 15 balances and totals, and the
    // warning.
    ASSERT_EQ(rows.size(), 1 + 16);
    EXPECT_EQ(rows[0].join(u';'), QStringLiteral("Conta;Título;Saldo anterior;D/C;Débito;Crédito;Saldo atual;D/C"));
    for (const QStringList &row : rows)
        ASSERT_EQ(row.size(), 8) << row.join(u'|').toStdString();
    EXPECT_EQ(rows[5], (QStringList{"111102", "ISS; TAXAS \"DIVERSAS\"", "0,00", "", "50,00", "0,00", "50,00", "D"}));
    // Balances are shown as a magnitude plus side: 191100's -1000.00 before becomes "1000,00" with
    // "C". Zero balances have an empty side, as on the row above.
    EXPECT_EQ(rows[6], (QStringList{"191100", "RECEITA A REALIZAR", "1000,00", "C", "0,00", "250,00", "1250,00", "C"}));
    Money debits, credits;
    for (const QStringList &row : rows.mid(1)) {
        // Codes ending in "00" are titles; leaving them out keeps 211100 from counting its
        // accounts a second time.
        const bool posting = !row[0].isEmpty() && !row[0].endsWith(QStringLiteral("00"));
        if (posting && row[0].startsWith(u'2')) {
            debits += Money::parseBr(row[4]);
            credits += Money::parseBr(row[5]);
        }
        if (row[1] == u"TOTAL DO SISTEMA FINANCEIRO") {
            EXPECT_EQ(Money::parseBr(row[4]), debits);
            EXPECT_EQ(Money::parseBr(row[5]), credits);
        }
    }
    // The system-2 postings are 211101's 10, 211102's 120 and 221101's 0: 130,00, or 13000 cents.
    EXPECT_EQ(debits, Money::fromCents(13000));
    EXPECT_EQ(rows.last(), (QStringList{"", "ATENÇÃO: DÉBITOS E CRÉDITOS DO PERÍODO NÃO CONFEREM - DIFERENÇA DE 75,00 D", "", "",
                                        "", "", "", ""}));
}

// The journal and the ledger as spreadsheets: the rows of their statements, one
// line each, dates dd/mm/aaaa and amounts with a decimal comma.
TEST_F(TrialBalanceTest, JournalAndLedgerSpreadsheets)
{
    JournalRequest journal;
    journal.dateFrom = QStringLiteral("01/03/2024");
    journal.dateTo = QStringLiteral("31/03/2024");
    QueryReportSource journalRows(*db, journal.sql());
    const QList<QStringList> j = parseCsv(csvOf(JournalBook::csv(false), journalRows));
    // The same rows as the printed journal, whose "Até" compares the timestamp:
    // the afternoon line of 31/03 is not among them.
    ASSERT_EQ(j.size(), 1 + 8);
    EXPECT_EQ(j[0].join(u';'), QStringLiteral("Data;Conta;Título;Histórico;Débito;Crédito"));
    EXPECT_EQ(j[1], (QStringList{"01/03/2024", "111101", "TITULO NO DIARIO", "", "200,00", "0,00"}));

    LedgerRequest ledger;
    ledger.account = QStringLiteral("211101");
    // No period is set on the ledger, and the expected rows include February's 300,00 debit.
    QueryReportSource ledgerRows(*db, ledger.sql());
    const QList<QStringList> l = parseCsv(csvOf(LedgerBook::csv(), ledgerRows));
    EXPECT_EQ(l[0].join(u';'), QStringLiteral("Conta;Título;Data;Histórico;Débito;Crédito"));
    QStringList dates;
    for (const QStringList &row : l.mid(1))
        dates << row[2] + u' ' + row[4] + u'/' + row[5];
    // Each entry is the date, then debit/credit, from columns 2, 4 and 5 of the 6-column row.
    EXPECT_EQ(dates, (QStringList{"20/02/2024 300,00/0,00", "12/03/2024 10,00/0,00", "15/03/2024 0,00/120,00"}));
}
