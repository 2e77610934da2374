/*
 * Converts amounts between doubles, decimal text, database variants, pt-BR text and the exact
 * count of 1/10000 units that Money holds. Parsing funnels into fromDecimalText, which works on
 * the digit string and a 128-bit integer so no binary rounding enters; fromDouble, parseBr and
 * most of fromVariant call it. roundUnits rounds a unit count half away from zero for rounded,
 * toSql and toBr.
 */
#include "data/Money.h"

#include "data/MoneyRangeError.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Zero or a negative n gives 1.
std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// C++ division truncates toward zero, so adding or subtracting half rounds away from zero. At 2
// decimals, 12345 units (1.2345) give (12345+50)/100 = 123, so 12300; -12350 give -12400/100 =
// -124, so -1.24.
std::int64_t roundUnits(std::int64_t units, int decimals)
{
    if (decimals >= 4)
        return units;
    const std::int64_t step = pow10(4 - std::max(decimals, 0));
    const std::int64_t half = step / 2;
    const std::int64_t q = (units >= 0 ? units + half : units - half) / step;
    return q * step;
}

} // namespace

Money Money::fromDouble(double value, int decimals)
{
    if (!std::isfinite(value))
        throw MoneyRangeError(QString::number(value));
    // Go through the shortest decimal text of the double so that 0.005 is seen as
    // the decimal the user meant, not 0.00499999...
    return fromDecimalText(QString::number(value, 'f', 10), decimals);
}

Money Money::fromDecimalText(const QString &text, int decimals, bool *ok)
{
    QString t = text.trimmed();
    bool negative = false;
    // Only the magnitude is parsed; the sign is put back at the end, and a leading "+" is
    // accepted.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    int exponent = 0;
    const qsizetype e = t.indexOf(u'e', 0, Qt::CaseInsensitive);
    // "1.5e3" gives exponent 3, digits "15" and fractionDigits 1-3 = -2; the padding below then
    // appends seven zeros, "150000000", that is 1500.00000.
    if (e >= 0) {
        bool expOk = false;
        exponent = t.mid(e + 1).toInt(&expOk);
        if (!expOk) {
            if (ok) *ok = false;
            return {};
        }
        t.truncate(e);
    }
    const qsizetype dot = t.indexOf(u'.');
    QString digits = dot < 0 ? t : t.left(dot) + t.mid(dot + 1);
    int fractionDigits = dot < 0 ? 0 : int(t.size() - dot - 1);
    fractionDigits -= exponent;
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); })) {
        if (ok) *ok = false;
        return {};
    }
    // Bring the digits to 5 decimals (one guard digit), then round to `decimals`.
    while (fractionDigits < 5) {
        digits.append(u'0');
        ++fractionDigits;
    }
    // Digits past the fifth decimal are dropped: "3310.7000000000003" has 13 fraction digits, so 8
    // go, leaving "331070000".
    digits.truncate(std::max<qsizetype>(0, digits.size() - (fractionDigits - 5)));
    // Leading zeros go so the 30-digit limit counts only significant digits.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    // Beyond the money type: an error, never an amount read as zero. A typed
    // amount is only refused, as any text that is not a valid amount.
    const auto outOfRange = [&]() -> Money {
        if (ok) {
            *ok = false;
            return {};
        }
        throw MoneyRangeError(text.trimmed());
    };
    // Thirty digits stay below the 128-bit maximum, so the accumulation cannot overflow.
    if (digits.size() > 30)
        return outOfRange();
    unsigned __int128 fifth = 0;
    for (const QChar c : digits)
        fifth = fifth * 10 + unsigned(c.digitValue());
    // Half away from zero at the requested number of decimals: the magnitude is
    // rounded and the sign put back afterwards.
    const int d = std::clamp(decimals, 0, 4);
    // At 2 decimals "0.005" gives fifth 500 and step 1000: quotient 0, and 500*2 >= 1000 raises it
    // to 1, so 100 units, 0.01.
    const unsigned __int128 step = pow10(5 - d);
    unsigned __int128 q = fifth / step;
    if ((fifth % step) * 2 >= step)
        ++q;
    const unsigned __int128 units = q * pow10(4 - d);
    // A negative amount may reach one unit more, since the smallest int64 has magnitude max+1.
    const unsigned __int128 limit = negative ? static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + 1
                                             : static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max());
    if (units > limit)
        return outOfRange();
    if (ok) *ok = true;
    // Negating in 128 bits lets a magnitude of 2^63 become the smallest int64 without overflow.
    return fromUnits(negative ? static_cast<std::int64_t>(-static_cast<__int128>(units)) : static_cast<std::int64_t>(units));
}

Money Money::fromVariant(const QVariant &value, int decimals)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble(), decimals);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qlonglong whole = value.toLongLong();
        // Whole numbers are scaled by Scale; the bound keeps that product inside int64.
        if (whole > std::numeric_limits<std::int64_t>::max() / Scale || whole < std::numeric_limits<std::int64_t>::min() / Scale)
            throw MoneyRangeError(QString::number(whole));
        return fromUnits(whole * Scale);
    }
    default: {
        const QString s = value.toString();
        if (s.trimmed().isEmpty())
            return {};
        bool ok = false;
        Money m = fromDecimalText(s, decimals, &ok);
        // Text beyond the type's range still ends in MoneyRangeError: the retry goes through
        // fromDouble, whose call of fromDecimalText has no `ok` and throws.
        return ok ? m : fromDouble(value.toDouble(), decimals);
    }
    }
}

Money Money::parseBr(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    // A dot is only a thousands separator here: "1.234,50" becomes "1234.50", and "1.5" reads as
    // 15.
    t.remove(u'.');
    t.replace(u',', u'.');
    if (t.isEmpty()) {
        if (ok) *ok = true;
        return {};
    }
    // The value is taken at four decimals, the type's full precision.
    return fromDecimalText(t, 4, ok);
}

Money Money::rounded(int decimals) const
{
    return fromUnits(roundUnits(m_units, decimals));
}

QString Money::toSql(int decimals) const
{
    const std::int64_t r = roundUnits(m_units, decimals);
    const std::int64_t a = r < 0 ? -r : r;
    QString s = QString::number(a / Scale);
    if (decimals > 0) {
        // toSql(2) of -12345 units: r = -12300, whole part "1", fraction 2300/100 = 23, giving
        // "-1.23".
        const std::int64_t frac = (a % Scale) / pow10(4 - decimals);
        s += u'.' + QString::number(frac).rightJustified(decimals, u'0');
    }
    return r < 0 ? u'-' + s : s;
}

QString Money::toBr() const
{
    const std::int64_t r = roundUnits(m_units, 2);
    const std::int64_t a = r < 0 ? -r : r;
    QString whole = QString::number(a / Scale);
    // Dots go every three digits from the right: "1234567" becomes "1.234.567".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u'.');
    const QString cents = QString::number((a % Scale) / 100).rightJustified(2, u'0');
    // The sign is taken from the rounded value, so -0.004 shows as "0,00" without a minus.
    return (r < 0 ? QStringLiteral("-") : QString()) + whole + u',' + cents;
}
