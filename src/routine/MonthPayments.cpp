#include "routine/MonthPayments.h"

#include "data/Database.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace {

QString unpadded(const QVariant &value)
{
    QString s = value.toString();
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// The byte a character has in WIN1252, the databases' character set: Latin-1
// but for the 27 characters it places in 0x80-0x9F.
int win1252Byte(QChar c)
{
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (high[i] != 0 && high[i] == u)
            return 0x80 + i;
    return 0x100 + u; // not storable in WIN1252; kept after every byte
}

} // namespace

const QList<MonthPayments::Row> &MonthPayments::rows()
{
    if (m_rows)
        return *m_rows;
    m_rows.emplace();
    // The payment's side reads FICHA+0, as the statements it replaces did: the
    // month's payments drive the join and each finds its allocation by key.
    QSqlQuery q = m_db.query(QStringLiteral("select b.vingrupo, b.vincodigo, a.balco, a.extra, b.vapag from VIEWVAPAG b "
                                            "inner join DESDIS a on a.ficha=b.ficha+0 where extract(month from b.dtpag)=") +
                             m_month + QStringLiteral(" and b.vingrupo is not null and b.vincodigo is not null"));
    while (q.next()) {
        Row r;
        r.vingrupo = unpadded(q.value(0));
        r.vincodigo = unpadded(q.value(1));
        r.balco = q.value(2).isNull() ? QVariant() : QVariant(q.value(2).toString());
        r.extraNull = q.value(3).isNull();
        r.extra = unpadded(q.value(3));
        r.vapag = Money::fromVariant(q.value(4), 2);
        m_rows->append(r);
    }
    return *m_rows;
}

bool MonthPayments::startsWith(const QVariant &text, const QString &prefix)
{
    return !text.isNull() && text.toString().startsWith(prefix);
}

int MonthPayments::compare(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const QString x = a.toString();
    const QString y = b.toString();
    const qsizetype n = std::max(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int cx = i < x.size() ? win1252Byte(x[i]) : ' ';
        const int cy = i < y.size() ? win1252Byte(y[i]) : ' ';
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return 0;
}

QList<MonthPayments::Group> MonthPayments::grouped(const Filter &keep, const std::function<QVariant(const Row &)> &valueOf)
{
    QList<Group> groups;
    QHash<QString, qsizetype> index;
    for (const Row &r : rows()) {
        if (!keep(r))
            continue;
        const QVariant value = valueOf(r);
        const QString key = r.vingrupo + QChar(0x1f) + r.vincodigo + QChar(0x1f) + (value.isNull() ? QStringLiteral("\x01N") : QStringLiteral("\x01V") + unpadded(value));
        auto at = index.find(key);
        if (at == index.end()) {
            at = index.insert(key, groups.size());
            groups.append({r.vingrupo, r.vincodigo, value.isNull() ? QVariant() : QVariant(unpadded(value)), {}, 0});
        }
        Group &g = groups[*at];
        g.sum += r.vapag;
        ++g.count;
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
        if (const int c = compare(a.vingrupo, b.vingrupo))
            return c < 0;
        if (const int c = compare(a.vincodigo, b.vincodigo))
            return c < 0;
        return compare(a.value, b.value) < 0;
    });
    return groups;
}
