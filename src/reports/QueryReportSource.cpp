#include "reports/QueryReportSource.h"

#include "data/Database.h"
#include "data/DbError.h"

#include <QSqlError>

QueryReportSource::QueryReportSource(Database &db, const QString &sql)
    : m_sql(sql), m_query(db.query(sql)), m_record(m_query.record())
{
}

bool QueryReportSource::next()
{
    if (!m_query.next()) {
        // A row the database could not produce is an error, not the end of the
        // book: printed as the end, the book would lack the rest of its rows.
        if (m_query.lastError().isValid())
            throw DbError(m_sql, m_query.lastError().text());
        return false;
    }
    for (int i = 0; i < m_record.count(); ++i)
        m_record.setValue(i, m_query.value(i));
    return true;
}

QSqlRecord QueryReportSource::record() const
{
    return m_record;
}
