#pragma once

#include "data/Database.h"
#include "routine/MonthGroups.h"

#include <QList>
#include <QSqlQuery>
#include <functional>
#include <optional>

// A month's movements joined to their allocations, read once on first use and
// shared by the categories that used to read them again, each in its own
// grouped statement. `Row` holds the pair (VINGRUPO, VINCODIGO, never NULL: the
// statements left NULL pairs out), the amount and the columns the statements
// filter and group by, NULL kept as a null QVariant.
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
    virtual ~MonthRows() = default;

    const QList<Row> &rows()
    {
        if (!m_rows) {
            // Kept only once read whole: a reading that fails leaves nothing that
            // a later category could take for an empty month.
            QList<Row> read;
            QSqlQuery q = m_db.query(statement(m_month));
            while (q.next())
                read.append(rowOf(q));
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

protected:
    // The one reading of the month, and a row of it.
    virtual QString statement(const QString &month) const = 0;
    virtual Row rowOf(const QSqlQuery &q) const = 0;

private:
    Database &m_db;
    QString m_month;
    std::optional<QList<Row>> m_rows;
};
