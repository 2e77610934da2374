/*
 * Tests two treasury categories on the seeded 2008 database. CONTAS_CAIXA turns each bank
 * account's cash orders of the month into financial and patrimonial lines, and
 * Pagamentos_orcamentarios posts the month's budget payments per link pair. Every test seeds rows
 * through SuiteRows, builds a CategoryHarness on that database for one month, runs the category
 * once and reads the rows of one entry kind through journalLines: 12 for cash, 13 for payments. g
 * and c form the link pair shared by bank accounts, allocations and commitments.
 */
#include "CategoryHarness.h"
#include "data/TransactionGuard.h"
#include "routine/CONTAS_CAIXA.h"
#include "routine/Pagamentos_orcamentarios.h"

#include <gtest/gtest.h>

namespace {

// Inside month 3 of the seeded fiscal year, the month most harnesses here run on.
const QDate march(2008, 3, 10);
const QString g = QStringLiteral("001");
const QString c = QStringLiteral("002");
// Quoted because journalLines prints a line's DISCRI text between single quotes when the line has
// no standard history.
const QString out = QStringLiteral("'Retiradas bancarias conforme contas correntes'");
const QString in = QStringLiteral("'Depositos bancarios conforme contas correntes'");

} // namespace

TEST(CONTAS_CAIXA, AWithdrawalFromABankAccountTakesTwoNumbersPerBlock)
{
    auto db = CategoryHarness::seededDatabase();
    // One bank account on 311201 with a withdrawal of 100 and no deposit.
    SuiteRows(*db).bankAccount(1, QStringLiteral("311201"), g, c).cashOrder(1, QStringLiteral("100"), {}, march);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<CONTAS_CAIXA>());
    // Each section header takes its own IMP number and its lines the next one, so two numbers are
    // used per block. The last line is a 0.00 credit, kept because the harness skips the zero-line
    // cleanup.
    EXPECT_EQ(h.journalLines(12),
              QStringList({"101 SISTEMA FINANCEIRO", "102 D 251101 100.00 h214", "102 C 251102 100.00 " + out,
                           "103 SISTEMA PATRIMONIAL", "104 D 311101 100.00 h214", "104 C 311201 100.00 " + out,
                           "104 C 311101 0.00 h214"}));
}

TEST(CONTAS_CAIXA, ADepositIntoCashNetsOnTheFinancialAccount)
{
    auto db = CategoryHarness::seededDatabase();
    // The bank account sits on 311101 itself, with a deposit of 40 only.
    SuiteRows(*db).bankAccount(1, QStringLiteral("311101"), g, c).cashOrder(1, {}, QStringLiteral("40"), march);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<CONTAS_CAIXA>());
    // Both financial lines fall on 251101, and every patrimonial line is on 311101. The
    // patrimonial block has no header row here and opens with a 0.00 debit.
    EXPECT_EQ(h.journalLines(12),
              QStringList({"101 SISTEMA FINANCEIRO", "102 D 251101 40.00 h214", "102 C 251101 40.00 h214",
                           "103 D 311101 0.00 h214", "103 D 311101 40.00 " + in, "103 C 311101 40.00 h214"}));
}

TEST(CONTAS_CAIXA, KindsOfBankAccountAndTheirFinancialAccounts)
{
    auto db = CategoryHarness::seededDatabase();
    // Withdrawal 100 and deposit 30 on the 3112 account, deposit 20 on the 3113 account,
    // withdrawal 5 on the 3116 account.
    SuiteRows(*db)
        .bankAccount(1, QStringLiteral("311201"), g, c)
        .bankAccount(2, QStringLiteral("311301"), g, c)
        .bankAccount(3, QStringLiteral("311601"), g, c)
        .cashOrder(1, QStringLiteral("100"), {}, march)
        .cashOrder(1, {}, QStringLiteral("30"), march)
        .cashOrder(2, {}, QStringLiteral("20"), march)
        .cashOrder(3, QStringLiteral("5"), {}, march);
    CategoryHarness h(*db, 3);
    // Withdrawals total 100 + 5 = 105, debited to 251101 and 311101; deposits total 30 + 20 = 50,
    // credited back on the same two accounts. Each deposit's financial account follows its kind:
    // 251102 for 3112 and 251103 for 3113.
    ASSERT_TRUE(h.run<CONTAS_CAIXA>());
    // 3116 is no kind of its own: it reaches the totals and the patrimonial lines only.
    EXPECT_EQ(h.journalLines(12),
              QStringList({"101 SISTEMA FINANCEIRO", "102 D 251101 105.00 h214", "102 C 251102 100.00 " + out,
                           "102 D 251102 30.00 " + in, "102 D 251103 20.00 " + in, "102 C 251101 50.00 h214",
                           "103 SISTEMA PATRIMONIAL", "104 D 311101 105.00 h214", "104 C 311201 100.00 " + out,
                           "104 C - 5.00 " + out, "104 D 311201 30.00 " + in, "104 D 311301 20.00 " + in,
                           "104 C 311101 50.00 h214"}));
    // 311601 is not in the chart: the warning names it.
    ASSERT_EQ(h.ui.said.size(), 1);
    EXPECT_TRUE(h.ui.said[0].text.startsWith(QStringLiteral("O código 311601 não foi encontrado")));
}

TEST(CONTAS_CAIXA, CashOrdersOfTheFirstOfJanuaryAreLeftOut)
{
    auto db = CategoryHarness::seededDatabase();
    // Both January 1 orders are left out, so only the 7 of January 2 is posted in month 1.
    SuiteRows(*db)
        .bankAccount(1, QStringLiteral("311201"), g, c)
        .cashOrder(1, QStringLiteral("100"), QStringLiteral("100"), QDate(2008, 1, 1))
        .cashOrder(1, QStringLiteral("7"), {}, QDate(2008, 1, 2));
    CategoryHarness h(*db, 1);
    ASSERT_TRUE(h.run<CONTAS_CAIXA>());
    // The 7 is debited, and because no deposit remains the closing credit is 0.00.
    EXPECT_TRUE(h.journalLines(12).contains("102 D 251101 7.00 h214"));
    EXPECT_TRUE(h.journalLines(12).contains("104 C 311101 0.00 h214"));
}

TEST(CONTAS_CAIXA, APairWithoutCashOrdersWritesOnlyTwoZeroLines)
{
    auto db = CategoryHarness::seededDatabase();
    // The order is dated in April while the harness runs March, so the pair has nothing in the
    // month.
    SuiteRows(*db).bankAccount(1, QStringLiteral("311201"), g, c).cashOrder(1, QStringLiteral("100"), {}, QDate(2008, 4, 2));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<CONTAS_CAIXA>());
    // Only the two zero lines on 311101 are written, with no section headers.
    EXPECT_EQ(h.journalLines(12), QStringList({"102 D 311101 0.00 h214", "102 C 311101 0.00 h214"}));
}

TEST(CONTAS_CAIXA, ABankAccountWithoutChartAccountIsNamedByItsNumber)
{
    auto db = CategoryHarness::seededDatabase();
    // Even when the chart holds an account of the bank account's number.
    SuiteRows(*db).bankAccount(77, {}, g, c).cashOrder(77, QStringLiteral("9"), {}, march);
    {
        TransactionGuard tx(*db);
        // Committed before the harness is built, so the chart the category loads holds account 77.
        db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, TITCO, D_C) VALUES ('77', '7', 'CONTA 77', 'D')"));
        tx.commit();
    }
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<CONTAS_CAIXA>());
    // The withdrawal line has no account and prints "-".
    EXPECT_TRUE(h.journalLines(12).contains("104 C - 9.00 " + out));
    ASSERT_EQ(h.ui.said.size(), 1);
    EXPECT_TRUE(h.ui.said[0].text.startsWith(QStringLiteral("O código 77 não foi encontrado")));
}

TEST(CONTAS_CAIXA, MoreBankAccountsThanTheOldWorkTableHeld)
{
    auto db = CategoryHarness::seededDatabase();
    {
        // One transaction around all 720 inserts, committed once.
        TransactionGuard tx(*db);
        SuiteRows rows(*db);
        for (int conta = 1; conta <= 360; ++conta)
            rows.bankAccount(conta, QStringLiteral("311201"), g, c).cashOrder(conta, QStringLiteral("1"), {}, march);
        tx.commit();
    }
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<CONTAS_CAIXA>());
    const QStringList lines = h.journalLines(12);
    // Each of the 360 accounts gets its own 1.00 credit, and the total debit is 360 × 1 = 360.00.
    EXPECT_EQ(lines.count("104 C 311201 1.00 " + out), 360);
    EXPECT_TRUE(lines.contains("104 D 311101 360.00 h214"));
}

TEST(Pagamentos_orcamentarios, BudgetPaymentsOfAPair)
{
    auto db = CategoryHarness::seededDatabase();
    // Allocation 2 is marked extra ("S"); commitment 2 and payment 4 of 80 hang on it.
    SuiteRows(*db)
        .allocation(1, g, c, {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("1000")})
        .allocation(2, g, c,
                    {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("1000"), .extra = QStringLiteral("S")})
        .commitment(1, 1, QStringLiteral("300"), QDate(2008, 2, 1), QStringLiteral("3.3"), g, c)
        .commitment(2, 2, QStringLiteral("300"), QDate(2008, 2, 1), QStringLiteral("3.3"), g, c)
        .payment(1, 1, QStringLiteral("200"), march)
        .payment(2, 1, QStringLiteral("50"), march)
        .payment(3, 1, QStringLiteral("50"), QDate(2008, 4, 1))
        .payment(4, 2, QStringLiteral("80"), march);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Pagamentos_orcamentarios>());
    // Only the March payments on commitment 1 count, 200 + 50 = 250. Payment 3 falls in April, and
    // payment 4 of 80 is on allocation 2's commitment.
    EXPECT_EQ(h.journalLines(13),
              QStringList({"101 SISTEMA FINANCEIRO", "101 D 242101 250.00 h216", "101 C 251101 250.00 h217",
                           "102 SISTEMA PATRIMONIAL", "102 D 325101 250.00 h216", "102 C 311101 250.00 h217"}));
}

TEST(Pagamentos_orcamentarios, APairWithoutPaymentsPostsNothing)
{
    auto db = CategoryHarness::seededDatabase();
    SuiteRows(*db)
        .allocation(1, g, c, {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("1000")})
        .commitment(1, 1, QStringLiteral("300"), march, QStringLiteral("3.3"), g, c);
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Pagamentos_orcamentarios>());
    EXPECT_TRUE(h.journalLines(13).isEmpty());
    // Nothing is posted and the block stays at the 100 the harness set, so no block number was
    // taken.
    EXPECT_EQ(h.routine.block(), 100);
}

// The payments are read once for the month for every pair: each pair keeps its
// own sum, and a commitment without link posts nothing, as the pair's own
// statement ("VINGRUPO=''") never found it.
TEST(Pagamentos_orcamentarios, EachPairKeepsItsOwnSumAndAPaymentWithoutLinkPostsNothing)
{
    // A second pair, 001/003, for commitment 2.
    const QString other = QStringLiteral("003");
    auto db = CategoryHarness::seededDatabase();
    SuiteRows(*db)
        .allocation(1, g, c, {.funcao = QStringLiteral("04"), .dotac = QStringLiteral("1000")})
        .commitment(1, 1, QStringLiteral("300"), QDate(2008, 2, 1), QStringLiteral("3.3"), g, c)
        .commitment(2, 1, QStringLiteral("300"), QDate(2008, 2, 1), QStringLiteral("3.3"), g, other)
        .commitment(3, 1, QStringLiteral("300"), QDate(2008, 2, 1), QStringLiteral("3.3"), g, c)
        .payment(1, 1, QStringLiteral("250"), march)
        .payment(2, 2, QStringLiteral("70"), march)
        .payment(3, 3, QStringLiteral("99"), march);
    // Clears the link of the commitment whose PKEMP is 3, so its 99 payment belongs to no pair.
    db->exec(QStringLiteral("UPDATE DESPES SET VINGRUPO=NULL, VINCODIGO=NULL WHERE PKEMP=3"));
    CategoryHarness h(*db, 3);
    ASSERT_TRUE(h.run<Pagamentos_orcamentarios>());
    const QStringList lines = h.journalLines(13);
    // Block 101 sums pair 001/002 alone (250) and block 103 pair 001/003 alone (70).
    EXPECT_EQ(lines.filter(QStringLiteral(" D 242101 ")), QStringList({"101 D 242101 250.00 h216", "103 D 242101 70.00 h216"}))
        << lines.join(u'\n').toStdString();
    // The 70 line carries VINCODIGO 003, the link of its own pair.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT VINCODIGO FROM CONDIA WHERE IE=13 AND BALCO='242101' AND DEBIT=70")).toString(), other);
    // The unlinked 99 appears in no line.
    EXPECT_TRUE(lines.filter(QStringLiteral("99.00")).isEmpty()) << lines.join(u'\n').toStdString();
}
