/*
 * Reproduces in memory what the engine's grouped, ordered statements return for a month's rows.
 * add files each row under its pair and unpadded value, through a hash from a composed key to the
 * group's index, summing amounts and counting rows. ordered sorts a copy by pair and then value
 * with compare, which puts NULL first, pads the shorter text with blanks and weighs characters by
 * their WIN1252 byte or their code point.
 */
#include "routine/MonthGroups.h"

#include <algorithm>

namespace {

// The byte a character has in WIN1252, the databases' character set: Latin-1
// but for the 27 characters it places in 0x80-0x9F.
int win1252Byte(QChar c)
{
    // Slot i holds the character stored as byte 0x80 + i; a zero marks a slot with no character.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (high[i] != 0 && high[i] == u)
            return 0x80 + i;
    // U+0100 gives 0x200, above every storable byte, so such characters order after all storable
    // ones.
    return 0x100 + u; // not storable in WIN1252; kept after every byte
}

} // namespace

QString MonthGroups::unpadded(const QVariant &text)
{
    QString s = text.toString();
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

QVariant MonthGroups::nullableText(const QVariant &column)
{
    return column.isNull() ? QVariant() : QVariant(column.toString());
}

bool MonthGroups::startsWith(const QVariant &text, const QString &prefix)
{
    return !text.isNull() && text.toString().startsWith(prefix);
}

bool MonthGroups::equals(const QVariant &text, const QString &literal)
{
    // Going through compare makes trailing blanks insignificant: "211 " equals "211".
    return !text.isNull() && compare(text, literal) == 0;
}

QVariant MonthGroups::left(const QVariant &text, int n)
{
    return text.isNull() ? QVariant() : QVariant(text.toString().left(n));
}

int MonthGroups::compare(const QVariant &a, const QVariant &b, Charset charset)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const QString x = a.toString();
    const QString y = b.toString();
    const qsizetype n = std::max(x.size(), y.size());
    const auto code = [charset](QChar ch) { return charset == Charset::Database ? win1252Byte(ch) : int(ch.unicode()); };
    for (qsizetype i = 0; i < n; ++i) {
        // The shorter text is padded with a blank: "ab" against "ab" followed by a tab compares 32
        // with 9, so "ab" sorts after.
        const int cx = i < x.size() ? code(x[i]) : ' ';
        const int cy = i < y.size() ? code(y[i]) : ' ';
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return 0;
}

void MonthGroups::add(const QString &vingrupo, const QString &vincodigo, const QVariant &value, Money amount)
{
    // The 0x1f separators keep the pair's parts apart, and the N and V markers keep a NULL value
    // apart from an empty text.
    const QString key = vingrupo + QChar(0x1f) + vincodigo + QChar(0x1f) +
                        (value.isNull() ? QStringLiteral("\x01N") : QStringLiteral("\x01V") + unpadded(value));
    auto at = m_index.find(key);
    if (at == m_index.end()) {
        at = m_index.insert(key, m_groups.size());
        m_groups.append({vingrupo, vincodigo, value.isNull() ? QVariant() : QVariant(unpadded(value)), {}, 0});
    }
    Group &g = m_groups[*at];
    g.sum += amount;
    ++g.count;
}

QList<MonthGroups::Group> MonthGroups::ordered() const
{
    QList<Group> groups = m_groups;
    std::stable_sort(groups.begin(), groups.end(), [this](const Group &a, const Group &b) {
        if (const int c = compare(a.vingrupo, b.vingrupo))
            return c < 0;
        if (const int c = compare(a.vincodigo, b.vincodigo))
            return c < 0;
        // The pair always compares in the database's character set; only the value takes this
        // object's.
        return compare(a.value, b.value, m_charset) < 0;
    });
    return groups;
}
