#pragma once

#include "data/Database.h"
#include "routine/MonthGroups.h"

#include <QList>
#include <QSqlQuery>
#include <functional>
#include <optional>

// What every movement row of a month's reading has: the link pair (never NULL:
// the statements left NULL pairs out) and the amount.
struct MonthRow {
    QString vingrupo;
    QString vincodigo;
    Money amount;

    // The first three columns of a reading: the pair and the amount, NUMERIC(18,2).
    static MonthRow of(const QSqlQuery &q)
    {
        return {MonthGroups::unpadded(q.value(0)), MonthGroups::unpadded(q.value(1)), Money::fromVariant(q.value(2), 2)};
    }
};

// A month's movements joined to their allocations, read once on first use and
// shared by the categories that used to read them again, each in its own
// grouped statement. `Row` is a MonthRow with the columns the statements filter
// and group by (NULL kept as a null QVariant); it gives the one statement that
// reads the month, `Row::statement(month)`, and a row of it, `Row::of(query)`.
template <typename MovementRow>
class MonthRows {
public:
    using Row = MovementRow;
    using Filter = std::function<bool(const Row &)>;
    using Value = std::function<QVariant(const Row &)>;
    using Group = MonthGroups::Group;
    // The value of a grouping by the pair alone.
    static QVariant pairOnly(const Row &) { return {}; }

    // `month` is the month's number as it enters SQL text.
    MonthRows(Database &db, QString month) : m_db(db), m_month(std::move(month)) {}

    const QList<Row> &rows()
    {
        if (!m_rows) {
            // Kept only once read whole: a reading that fails leaves nothing that
            // a later category could take for an empty month.
            QList<Row> read;
            QSqlQuery q = m_db.query(Row::statement(m_month));
            while (q.next())
                read.append(Row::of(q));
            m_rows = std::move(read);
        }
        return *m_rows;
    }

    // The rows the filter keeps (a statement's WHERE), grouped by pair and by the
    // value valueOf gives (a null QVariant is SQL NULL), in the engine's order for
    // a value of that character set.
    QList<Group> grouped(const Filter &keep, const Value &valueOf, MonthGroups::Charset charset = MonthGroups::Charset::Database)
    {
        MonthGroups groups(charset);
        for (const Row &r : rows())
            if (keep(r))
                groups.add(r.vingrupo, r.vincodigo, valueOf(r), r.amount);
        return groups.ordered();
    }

private:
    Database &m_db;
    QString m_month;
    std::optional<QList<Row>> m_rows;
};
