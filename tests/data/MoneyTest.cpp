/*
 * Tests Money, a fixed-point amount kept as a 64-bit count of ten-thousandths. It is read from
 * text, doubles or database variants, rounded to a column's decimals, and printed as SQL or
 * Brazilian text. Amounts outside the 64-bit range throw MoneyRangeError, while user text that
 * cannot be read only clears the ok flag.
 */
#include "data/Money.h"
#include "data/MoneyRangeError.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

// Driver text is rounded half away from zero at the column's scale. "3310.7000000000003" gives
// 3310.70, and "12.344999" gives 12.34 because its third decimal is 4. Exponent notation is
// accepted, and toSql pads to the given decimals.
TEST(Money, ReadsDriverTextRoundedToColumnScale)
{
    struct Case { const char *text; int decimals; const char *sql; };
    const Case cases[] = {
        {"3310.7000000000003", 2, "3310.70"},
        {"0.005", 2, "0.01"},
        {"-0.005", 2, "-0.01"},
        {"0.000000001", 2, "0.00"},
        {"1234.5", 2, "1234.50"},
        {"-1234.5678", 4, "-1234.5678"},
        {"1e3", 2, "1000.00"},
        {"12.344999", 2, "12.34"},
    };
    for (const auto &c : cases) {
        bool ok = false;
        const Money m = Money::fromDecimalText(QString::fromLatin1(c.text), c.decimals, &ok);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(m.toSql(c.decimals), QString::fromLatin1(c.sql)) << c.text;
    }
}

// Trailing letters make the whole text unreadable, and ok is set to false.
TEST(Money, RejectsTextThatIsNotANumber)
{
    bool ok = true;
    Money::fromDecimalText(QStringLiteral("12a"), 2, &ok);
    EXPECT_FALSE(ok);
    Money::parseBr(QStringLiteral("abc"), &ok);
    EXPECT_FALSE(ok);
}

TEST(Money, FormatsBrazilian)
{
    EXPECT_EQ(Money::fromDecimalText(QStringLiteral("1234.5")).toBr(), QStringLiteral("1.234,50"));
    EXPECT_EQ(Money::fromDecimalText(QStringLiteral("-1234567.891")).toBr(), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(Money::fromDecimalText(QStringLiteral("0.5")).toBr(), QStringLiteral("0,50"));
    EXPECT_EQ(Money().toBrBlankZero(), QString());
    EXPECT_EQ(Money::parseBr(QStringLiteral("1.234,56")).toSql(), QStringLiteral("1234.56"));
}

// Adding 0.1 a thousand times as Money gives exactly 100.00, while the same sum in doubles does
// not reach 100.0.
TEST(Money, SumsExactlyWhereDoublesDrift)
{
    Money sum;
    double dsum = 0;
    for (int i = 0; i < 1000; ++i) {
        sum += Money::fromDouble(0.1, 2);
        dsum += 0.1;
    }
    EXPECT_EQ(sum.toSql(), QStringLiteral("100.00"));
    EXPECT_NE(dsum, 100.0);
}

// A null or empty variant reads as zero. The double 2.675 reads as 2.68 at two decimals, and an
// integer variant counts whole units.
TEST(Money, ReadsVariantsFromTheDatabase)
{
    EXPECT_TRUE(Money::fromVariant(QVariant()).isZero());
    EXPECT_TRUE(Money::fromVariant(QVariant(QString())).isZero());
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("3310.7000000000003")), 2).toSql(), QStringLiteral("3310.70"));
    EXPECT_EQ(Money::fromVariant(QVariant(2.675), 2).toSql(), QStringLiteral("2.68"));
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(7))).toSql(), QStringLiteral("7.00"));
}

TEST(Money, AnAmountBeyondTheMoneyTypeIsAnErrorNeverZero)
{
    // The money type holds whole 1/10,000 units in 64 bits.
    EXPECT_EQ(Money::fromDecimalText(QStringLiteral("922337203685477.5807")).units(), std::numeric_limits<std::int64_t>::max());
    // The extreme unit counts of the 64-bit range are reachable exactly from text.
    EXPECT_EQ(Money::fromDecimalText(QStringLiteral("-922337203685477.5808")).units(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Money::fromDouble(9e14, 2).toSql(), QStringLiteral("900000000000000.00"));

    // Each of these reads is past the range by text, double, infinity or integer (10^15 whole
    // units is above the largest 922,337,203,685,477). Each must throw rather than return a
    // clamped value or zero.
    const std::function<Money()> tooLarge[] = {
        [] { return Money::fromDecimalText(QStringLiteral("922337203685477.5808")); },
        [] { return Money::fromDecimalText(QStringLiteral("-1e30")); },
        [] { return Money::fromDouble(1e20); },
        [] { return Money::fromDouble(std::numeric_limits<double>::infinity()); },
        [] { return Money::fromVariant(QVariant(1e20), 2); },
        [] { return Money::fromVariant(QVariant(QStringLiteral("100000000000000000000")), 2); },
        [] { return Money::fromVariant(QVariant(qlonglong(1000000000000000LL))); },
    };
    for (const auto &read : tooLarge) {
        try {
            const Money m = read();
            ADD_FAILURE() << "read as " << m.toSql().toStdString();
        } catch (const MoneyRangeError &e) {
            // The message names the value and the limit, and what() returns the same text in
            // UTF-8.
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("O valor "))) << e.text().toStdString();
            EXPECT_TRUE(e.text().endsWith(QStringLiteral(" excede o limite dos valores monetários (922.337.203.685.477,5807)."))) << e.text().toStdString();
            EXPECT_EQ(QString::fromUtf8(e.what()), e.text());
        }
    }
    // What the user types is refused as a number the field cannot hold.
    bool ok = true;
    // parseBr sets ok to false for an amount too large for the type, instead of throwing.
    Money::parseBr(QStringLiteral("99.999.999.999.999.999,00"), &ok);
    EXPECT_FALSE(ok);
}
