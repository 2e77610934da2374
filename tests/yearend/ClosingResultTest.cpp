/*
 * Parameterised tests of the result posting (rows of IE 35). Each case gives an opening 351101
 * debit, an opening 361101 credit and the year's 491101 result. The patrimonial block 700 must
 * apportion the result between those two accounts through 391101, with the netting lines first
 * when both balances exist. The economic block 701 must close 491101 against 461101 on a surplus,
 * or against 451101 on a deficit or zero. A final test shows that the closing date and link scope
 * filter the rows taken in.
 */
#include "ClosingFixture.h"

#include <gtest/gtest.h>

namespace {

struct ResultCase {
    const char *name;
    // Opening balances of 351101 (debit) and 361101 (credit), and the year's
    // result in 491101 as debit minus credit.
    const char *a;
    const char *b;
    const char *r;
    QStringList expected;
};

// Expected headers of block 700 and block 701 on link 001/001.
const QString P = QStringLiteral("SISTEMA PATRIMONIAL 700 001/001");
const QString E = QStringLiteral("SISTEMA ECONOMICO 701 001/001");

// Appends the block (700 by default) and link 001/001 to an expected line.
QString l(const char *text, const char *imp = "700")
{
    return QString::fromLatin1(text) + u' ' + QLatin1String(imp) + QStringLiteral(" 001/001");
}

// A negative result is a surplus: 491101 is debited and 461101 credited by the same amount.
QStringList closedSurplus(const char *amount)
{
    return {E, QStringLiteral("491101 D %1 h469 701 001/001").arg(QLatin1String(amount)),
            QStringLiteral("461101 C %1 h470 701 001/001").arg(QLatin1String(amount))};
}

QStringList closedDeficit(const char *amount)
{
    return {E, QStringLiteral("491101 C %1 h492 701 001/001").arg(QLatin1String(amount)),
            QStringLiteral("451101 D %1 h491 701 001/001").arg(QLatin1String(amount))};
}

class ClosingResultCases : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ClosingResultCases, PostsTheResultOfTheYear)
{
    const ResultCase &c = GetParam();
    ClosingFixture f;
    // "0" means no opening row for that account.
    if (QByteArray(c.a) != "0")
        f.opening("351101", c.a, nullptr);
    if (QByteArray(c.b) != "0")
        f.opening("361101", nullptr, c.b);
    // A positive result is posted as a debit of 491101 and a negative one as a credit of its
    // absolute value, so "-2500" becomes a credit of "2500.00"; zero posts nothing.
    const Money r = Money::fromDecimalText(QString::fromLatin1(c.r));
    if (r > Money())
        f.row("491101", c.r, nullptr);
    else if (r < Money())
        f.row("491101", nullptr, (-r).toSql(2).toLatin1().constData());

    ASSERT_EQ(f.close(), ClosingRun::Outcome::Completed);
    EXPECT_EQ(f.rows(35), c.expected);
    // The first step, which writes these rows, must report outcome 1.
    EXPECT_EQ(f.outcomes().value(0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingResultCases,
    ::testing::Values(
        ResultCase{"a_surplus_with_net_assets", "0", "10000", "-2500",
                   QStringList{P, l("391101 D 2500.00 h466"), l("361101 C 2500.00 h468")} + closedSurplus("2500.00")},
        ResultCase{"b1_surplus_within_uncovered", "4000", "0", "-1000",
                   QStringList{P, l("391101 D 1000.00 h496"), l("351101 C 1000.00 h467")} + closedSurplus("1000.00")},
        ResultCase{"b2_surplus_beyond_uncovered", "4000", "0", "-6000",
                   QStringList{P, l("391101 D 4000.00 h465"), l("391101 D 2000.00 h466"), l("351101 C 4000.00 h467"),
                               l("361101 C 2000.00 h482")} +
                       closedSurplus("6000.00")},
        ResultCase{"c1_deficit_within_net_assets", "0", "10000", "3000",
                   QStringList{P, l("391101 C 3000.00 h484"), l("361101 D 3000.00 h494")} + closedDeficit("3000.00")},
        ResultCase{"c2_deficit_beyond_net_assets", "0", "10000", "12000",
                   QStringList{P, l("391101 C 10000.00 h493"), l("361101 D 10000.00 h495"), l("391101 C 2000.00 h484"),
                               l("351101 D 2000.00 h482")} +
                       closedDeficit("12000.00")},
        ResultCase{"d_deficit_with_uncovered", "4000", "0", "500",
                   QStringList{P, l("391101 C 500.00 h484"), l("351101 D 500.00 h482")} + closedDeficit("500.00")},
        ResultCase{"e1_deficit_without_balances", "0", "0", "700",
                   QStringList{P, l("391101 C 700.00 h484"), l("351101 D 700.00 h482")} + closedDeficit("700.00")},
        ResultCase{"e2_surplus_without_balances", "0", "0", "-700",
                   QStringList{P, l("391101 D 700.00 h466"), l("361101 C 700.00 h468")} + closedSurplus("700.00")},
        ResultCase{"nothing_at_all_writes_zero_lines", "0", "0", "0", QStringList{P} + closedDeficit("0.00")},
        ResultCase{"netting_larger_net_assets", "3000", "5000", "0",
                   QStringList{l("351101 C 3000.00 h466"), l("391101 D 3000.00 h466"), l("361101 D 5000.00 h466"),
                               l("391101 C 5000.00 h466"), l("361101 C 2000.00 h466"), l("391101 D 2000.00 h466"), P} +
                       closedDeficit("0.00")},
        // After netting only 351101 is left (A = 2000), so a surplus takes b1.
        ResultCase{"netting_larger_uncovered_then_b1", "5000", "3000", "-1500",
                   QStringList{l("361101 D 3000.00 h466"), l("391101 C 3000.00 h466"), l("351101 C 5000.00 h466"),
                               l("391101 D 5000.00 h466"), l("351101 D 2000.00 h466"), l("391101 C 2000.00 h466"), P,
                               l("391101 D 1500.00 h496"), l("351101 C 1500.00 h467")} +
                       closedSurplus("1500.00")}),
    [](const ::testing::TestParamInfo<ResultCase> &info) { return std::string(info.param.name); });

// The 3000 deficit and the opening net assets sit on link 001/001, and the 900 is dated 1 July,
// after the 30/06 closing. Only the 500 on 002/001 is taken in, and every written row carries
// 002/001.
TEST(ClosingResult, RowsAfterTheClosingDateAndOtherLinksOutsideTheFilterAreLeftOut)
{
    ClosingFixture f;
    f.opening("361101", nullptr, "10000");
    f.row("491101", "3000", nullptr);
    f.row("491101", "500", nullptr, {2024, 6, 30}, "002", "001");
    f.row("491101", "900", nullptr, {2024, 7, 1});

    ClosingScope scope;
    scope.tipo = ClosingScope::Indirect;
    scope.group = QStringLiteral("002");
    ASSERT_EQ(f.close(QStringLiteral("30/06/2024"), scope), ClosingRun::Outcome::Completed);
    // Group 002 has no net assets, so its deficit of 500 becomes uncovered liability.
    EXPECT_EQ(f.rows(35), (QStringList{QStringLiteral("SISTEMA PATRIMONIAL 700 002/001"),
                                       QStringLiteral("391101 C 500.00 h484 700 002/001"),
                                       QStringLiteral("351101 D 500.00 h482 700 002/001"),
                                       QStringLiteral("SISTEMA ECONOMICO 701 002/001"),
                                       QStringLiteral("491101 C 500.00 h492 701 002/001"),
                                       QStringLiteral("451101 D 500.00 h491 701 002/001")}));
}

} // namespace
