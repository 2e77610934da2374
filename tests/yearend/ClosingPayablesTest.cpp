/*
 * Tests the transfer of unpaid commitments (block 801) and of 242101's balance into 241101 (block
 * 802) written by the closing. Before the year end the amounts come from commitments less payments
 * dated up to the closing date, per link and kind of expenditure. On the year end they come from
 * FRESPA rows, chosen by registration mark. The suite's rd setting decides whether RD commitments
 * and those derived from them count. Without FRESPA rows a year-end closing warns and writes
 * neither transfer, while an earlier closing still writes the financial one.
 */
#include "ClosingFixture.h"

#include <gtest/gtest.h>

namespace {

// The fixture's default row date, also used here as a mid-year closing date.
const QDate June{2024, 6, 30};

// The rows of the payables transfer (block 801).
QStringList payablesRows(ClosingFixture &f)
{
    QStringList r;
    // " 801 " matches the IMP column of the rendered row, so only block 801 is kept.
    for (const QString &row : f.rows(36, true))
        if (row.contains(QStringLiteral(" 801 ")))
            r << row;
    return r;
}

// FICHA is always 1, DATAE 12/01/2024 and VINCODIGO '001'. A missing TPEM is stored as a typed
// null string rather than as text.
void frespa(ClosingFixture &f, int pkemp, const char *processado, const char *nprocessado, const char *catec,
            const char *insc, const char *group = "001", const char *tpem = nullptr)
{
    f.db->exec(QStringLiteral("INSERT INTO FRESPA (PKEMP, FICHA, PROCESSADO, NPROCESSADO, DATAE, CATEC, INSC, TPEM, "
                              "VINGRUPO, VINCODIGO) VALUES (?, 1, ?, ?, '12/01/2024', ?, ?, ?, ?, '001')"),
               {pkemp, QString::fromLatin1(processado), QString::fromLatin1(nprocessado), QString::fromLatin1(catec),
                QString::fromLatin1(insc), tpem ? QVariant(QString::fromLatin1(tpem)) : QVariant(QMetaType(QMetaType::QString)),
                QString::fromLatin1(group)});
}

// Budget allocation 1 (and extra-budget 2) on both links; 325101 carrying the
// year's unpaid commitments of 001/001 and 002/001.
void unpaidYear(ClosingFixture &f)
{
    // Allocation 2 is marked extra-budget, so commitments on it are expected to be left out.
    f.suite.allocation(1, QStringLiteral("001"), QStringLiteral("001"), {});
    SuiteRows::Allocation extra;
    extra.extra = QStringLiteral("S");
    f.suite.allocation(2, QStringLiteral("001"), QStringLiteral("001"), extra);
    // Nets to a credit of 800 on 001/001 (1000 less 200) and 300 on 002/001; block 801 debits
    // 325101 by exactly these amounts.
    f.row("325101", "200", "1000");
    f.row("325101", nullptr, "300", June, "002", "001");
}

TEST(ClosingPayables, BeforeTheYearEndCommitmentsLessPaymentsPerLinkAndKindOfExpenditure)
{
    ClosingFixture f;
    unpaidYear(f);
    frespa(f, 99, "1", "0", "3.3.90.30", "E"); // the balance module has run
    f.suite.commitment(1, 1, QStringLiteral("1000"), {2024, 3, 1}, QStringLiteral("3.3.90.30"), QStringLiteral("001"),
                       QStringLiteral("001"));
    f.suite.payment(1, 1, QStringLiteral("400"), {2024, 4, 1});
    f.suite.payment(2, 1, QStringLiteral("100"), {2024, 7, 1}); // after the closing date
    f.suite.commitment(2, 1, QStringLiteral("300"), {2024, 5, 1}, QStringLiteral("3.1.90.11"), QStringLiteral("001"),
                       QStringLiteral("001"));
    f.suite.commitment(3, 1, QStringLiteral("70"), {2024, 5, 1}, QStringLiteral("3.1.90.13"), QStringLiteral("001"),
                       QStringLiteral("001"));
    f.suite.commitment(4, 2, QStringLiteral("5000"), {2024, 5, 1}, QStringLiteral("3.3.90.30"), QStringLiteral("001"),
                       QStringLiteral("001")); // extra-budget record
    // Committed after the date, paid before it: the link gets the payment alone.
    f.suite.commitment(5, 1, QStringLiteral("90"), {2024, 8, 1}, QStringLiteral("3.3.90.39"), QStringLiteral("002"),
                       QStringLiteral("001"));
    f.suite.payment(3, 5, QStringLiteral("90"), {2024, 6, 1});

    ASSERT_EQ(f.close(QStringLiteral("30/06/2024")), ClosingRun::Outcome::Completed);
    EXPECT_EQ(payablesRows(f),
              (QStringList{QStringLiteral("SISTEMA PATRIMONIAL 801 001/001 | "),
                           QStringLiteral("325101 D 800.00 h462 801 001/001 | Histórico 462"),
                           QStringLiteral("325101 D 300.00 h462 801 002/001 | Histórico 462"),
                           QStringLiteral("321102 C 600.00 801 001/001 | Parte transf. da conta 325101"),
                           QStringLiteral("321102 C -90.00 801 002/001 | Parte transf. da conta 325101"),
                           QStringLiteral("321104 C 300.00 801 001/001 | Parte transf. da conta 325101"),
                           QStringLiteral("321105 C 70.00 801 001/001 | Empenhada no exercício")}));
    // All three steps report outcome 1.
    EXPECT_EQ(f.outcomes(), (QList<int>{1, 1, 1}));
}

TEST(ClosingPayables, OnTheYearEndTheBalanceModulesPayablesByRegistrationMark)
{
    ClosingFixture f;
    unpaidYear(f);
    // "F" leaves RD records out, so FRESPA 4 and 11 below add nothing.
    f.suite.rd(QStringLiteral("F"));
    frespa(f, 1, "100", "0", "3.3.90.30", "E");
    frespa(f, 2, "10", "0", "3.3.90.30", "S");
    frespa(f, 3, "999", "0", "3.3.90.30", "N"); // not registered as processed
    frespa(f, 4, "500", "0", "3.3.90.30", "E", "001", "RD");
    frespa(f, 5, "40", "0", "3.1.90.11", "F");
    frespa(f, 6, "7", "0", "3.1.90.13", "S");
    frespa(f, 7, "0", "60", "3.3.90.30", "S");
    frespa(f, 8, "0", "-5", "3.3.90.30", "S"); // not above zero
    frespa(f, 9, "0", "25", "3.3.90.30", "N");
    frespa(f, 10, "0", "15", "3.3.90.30", "E", "002");
    frespa(f, 11, "0", "33", "3.3.90.30", "S", "002", "RD");

    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    const QStringList rows = payablesRows(f);
    // mid(3) skips the header and the two 325101 debits. Processed amounts marked E or S give 100
    // + 10 = 110 on 321102; 999 marked N and RD's 500 are dropped. 40 and 7 go to 321104 and
    // 321105. The non-processed 60 marked S goes to 321201. The -5 is skipped as not above zero.
    // 25 marked N and 15 marked E on group 002 go to 321301 on their own links; RD's 33 is
    // dropped.
    EXPECT_EQ(rows.mid(3), (QStringList{QStringLiteral("321102 C 110.00 801 001/001 | Parte transf. da conta 325101"),
                                        QStringLiteral("321104 C 40.00 801 001/001 | Parte transf. da conta 325101"),
                                        QStringLiteral("321105 C 7.00 801 001/001 | Empenhada no exercício"),
                                        QStringLiteral("321201 C 60.00 801 001/001 | Empenhada no exercício"),
                                        QStringLiteral("321301 C 25.00 801 001/001 | Empenhada no exercício"),
                                        QStringLiteral("321301 C 15.00 801 002/001 | Empenhada no exercício")}));
}

TEST(ClosingPayables, RdCommitmentsAndThoseDerivedFromThemAreLeftOutWhenTheSuiteSaysSo)
{
    // Commitment 2 is RD. Commitment 3's last argument, 2, is the RD commitment's number;
    // commitment 4's is 1.
    for (const char *rd : {"F", "S"}) {
        ClosingFixture f;
        unpaidYear(f);
        f.suite.rd(QString::fromLatin1(rd));
        frespa(f, 99, "1", "0", "3.3.90.30", "E");
        const QString g = QStringLiteral("001");
        f.suite.commitment(1, 1, QStringLiteral("100"), {2024, 3, 1}, QStringLiteral("3.3.90.30"), g, g);
        f.suite.commitment(2, 1, QStringLiteral("20"), {2024, 3, 1}, QStringLiteral("3.3.90.30"), g, g, QStringLiteral("RD"));
        f.suite.commitment(3, 1, QStringLiteral("3"), {2024, 3, 1}, QStringLiteral("3.3.90.30"), g, g, QStringLiteral("OR"), 2);
        f.suite.commitment(4, 1, QStringLiteral("4"), {2024, 3, 1}, QStringLiteral("3.3.90.30"), g, g, QStringLiteral("OR"), 1);
        ASSERT_EQ(f.close(QStringLiteral("30/06/2024")), ClosingRun::Outcome::Completed);
        // With "F", only commitments 1 and 4 count: 100 + 4 = 104. With "S", all four count: 100 +
        // 20 + 3 + 4 = 127.
        const QString expected = QByteArray(rd) == "F" ? QStringLiteral("104.00") : QStringLiteral("127.00");
        EXPECT_TRUE(payablesRows(f).contains(QStringLiteral("321102 C ") + expected +
                                             QStringLiteral(" 801 001/001 | Parte transf. da conta 325101")))
            << rd << payablesRows(f).join(u'\n').toStdString();
    }
}

TEST(ClosingPayables, WithoutTheBalanceModulesPayables)
{
    struct Case {
        const char *date;
        bool told;
        bool financialTransfer;
    };
    // Neither case has FRESPA rows. On 31/12 the user is told and no 241101 line is written. On
    // 30/06 there is no message, but the financial transfer still moves 242101's 75.
    for (const Case &c : {Case{"31/12/2024", true, false}, Case{"30/06/2024", false, true}}) {
        ClosingFixture f;
        unpaidYear(f);
        f.row("242101", nullptr, "75");
        ASSERT_EQ(f.close(QString::fromLatin1(c.date)), ClosingRun::Outcome::Completed);
        EXPECT_EQ(f.ui.texts().contains(QStringLiteral("Os restos a pagar ainda não foram calculados! Você precisa entrar "
                                                       "no módulo balanço e apurar os restos a pagar!!")),
                  c.told)
            << c.date;
        EXPECT_TRUE(payablesRows(f).isEmpty()) << c.date;
        EXPECT_EQ(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE=36 AND BALCO='241101'")).toInt(),
                  c.financialTransfer ? 1 : 0)
            << c.date;
        // Missing payables do not fail any step.
        for (int outcome : f.outcomes())
            EXPECT_EQ(ClosingRun::statusText(outcome), QStringLiteral("OK")) << c.date;
    }
}

TEST(ClosingPayables, WithoutUnpaidCommitmentsTheFinancialTransferStillRuns)
{
    ClosingFixture f;
    // 500 debit against 500 credit leaves no unpaid balance, so no 3211 line is written.
    f.row("325101", "500", "500");
    f.row("242101", nullptr, "75");
    frespa(f, 1, "100", "0", "3.3.90.30", "E");
    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    EXPECT_TRUE(payablesRows(f).filter(QStringLiteral("3211")).isEmpty());
    // The 75 credit on 242101 reaches 241101 in block 802.
    EXPECT_TRUE(f.rows(36).contains(QStringLiteral("241101 C 75.00 802 001/001")));
    EXPECT_EQ(f.outcomes(), (QList<int>{1, 1, 1}));
}

} // namespace
