/*
 * Small shared helpers: the version text, a LIKE filter built from typed words, decimal rounding,
 * the last day of a month, and padding to a width. Each is a free function with no shared state.
 */
#include "data/CommonRoutines.h"

#include "data/Sql.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#ifndef DIARIO_VERSION
#define DIARIO_VERSION "0.0.0.0"
#endif

namespace CommonRoutines {

QString versao_sistema(const QString &prefix)
{
    const QString version = QStringLiteral(DIARIO_VERSION);
    // A blank or all-space prefix gives the bare version. Otherwise a prefix P gives "P
    // (version)".
    if (prefix.trimmed().isEmpty())
        return version;
    return prefix + QStringLiteral(" (") + version + u')';
}

namespace {

// Only a-z become capitals; accented letters stay as typed.
QString upperAscii(const QString &text)
{
    QString r = text;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

} // namespace

QString filtro_like(const QString &column, const QString &text)
{
    // Words are separated by ';' and all but the last are trimmed. For example, "ab ;cd" gives
    // Upper(col) like 'AB%' AND Upper(col) like '%CD%'. The first word must start the value; the
    // others may appear anywhere in it.
    QStringList pieces = text.split(u';');
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        pieces[i] = pieces[i].trimmed();
    QString condition;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString word = Sql::escape(upperAscii(pieces[i]));
        const QString pattern = i == 0 ? word + u'%' : u'%' + word + u'%';
        if (i > 0)
            condition += QStringLiteral(" AND ");
        condition += QStringLiteral(" (Upper(") + column + QStringLiteral(") like '") + pattern + QStringLiteral("')");
    }
    return condition;
}

double arredonda(int decimals, double value)
{
    if (!std::isfinite(value))
        return value;
    // The value's text with 18 significant digits is rounded as a decimal, half
    // away from zero: 0.005 (0.00500000000000000010) goes up, 0.004999999999 and
    // 1.005 (1.00499999999999989) go down.
    const QString scientific = QString::number(std::fabs(value), 'e', 17);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    // Digits kept: those before the point (exponent + 1) and the decimals.
    decimals = std::max(decimals, 0);
    // For example, 123.456 with one decimal has digits 123456000000000003, exponent 2 and kept 4.
    // The fifth digit, 5, rounds up, so 1234 becomes 1235, and 1235e-1 gives 123.5.
    const int kept = exponent + 1 + decimals;
    // A value too small to reach the last decimal's place is zero. For example, 0.0004 to two
    // decimals has exponent -4 and kept -1.
    if (kept < 0)
        return 0.0;
    if (kept < digits.size()) {
        const bool up = digits.at(kept) >= u'5';
        digits.truncate(kept);
        for (qsizetype i = digits.size() - 1; up && i >= 0; --i) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
                continue;
            }
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
        if (up && (digits.isEmpty() || digits.at(0) == u'0'))
            digits.prepend(u'1'); // 9.99 became 10.0, or 0.5 became 1
        else if (digits.isEmpty())
            return 0.0;
        // The kept digits count units of the last decimal.
        const double result = (digits + QStringLiteral("e") + QString::number(-decimals)).toDouble();
        return value < 0 && result != 0.0 ? -result : result;
    }
    // When 18 or more digits would be kept, the text already holds every digit asked for, so the
    // value is returned unchanged.
    return value;
}

void fecha_sessoes()
{
}

int ultimo_dia_mes(int month, int year)
{
    if (month < 1 || month > 12)
        throw std::invalid_argument("Mês inválido para data.");
    // For example, month 2 of a leap year gives next as March 1st, and one day earlier is the
    // 29th. Month 12 steps into January of the next year.
    QDate next = month == 12 ? QDate(year + 1, 1, 1) : QDate(year, month + 1, 1);
    if (!next.isValid() || year < 1 || year > 9999)
        throw std::invalid_argument("Ano inválido para data.");
    return next.addDays(-1).day();
}

QString alinha_direita(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), u' ') + text;
}

// The fill is repeated (width − length) times, so it reaches exactly width only with a
// one-character fill. Text already at or past width is returned uncut.
QString completa_direita(const QString &text, const QString &fill, int width)
{
    if (text.size() >= width)
        return text;
    return text + fill.repeated(width - text.size());
}

} // namespace CommonRoutines
