/*
 * Serves a look-up grid from one SQL statement. setSql runs the statement itself and then hands
 * the executed query to QSqlQueryModel. data reshapes the display role and asks an optional
 * row-colour callback for the background and text colours. The static helpers give the shared
 * alternating row colours and the selection palette for grids built on this model.
 */
#include "master/ui/LookupTableModel.h"

#include "data/Database.h"
#include "data/Money.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

LookupTableModel::LookupTableModel(Database &db, QObject *parent) : QSqlQueryModel(parent), m_db(db) {}

void LookupTableModel::setSql(const QString &sql)
{
    QSqlQuery q(m_db.connection());
    // High precision keeps numeric columns as exact strings instead of doubles, so amounts reach
    // Money without rounding.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // The statement runs before the model takes it, so a refused statement throws and leaves the
    // previous rows and sql() as they were.
    if (!q.exec(sql))
        throw DbError(sql, q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText());
    m_sql = sql;
    setQuery(std::move(q));
}

QVariant LookupTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_colours) {
        // The callback gets the row number and that row's whole record; an invalid colour leaves
        // the view's default in place.
        const Colours c = m_colours(index.row(), record(index.row()));
        const QColor &colour = role == Qt::BackgroundRole ? c.background : c.text;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return QSqlQueryModel::data(index, role);
    const QVariant v = QSqlQueryModel::data(index, role);
    // NULL shows as an empty cell rather than a null variant.
    if (v.isNull())
        return QString();
    if (m_money.contains(record().fieldName(index.column())))
        return m_blankZero ? Money::fromVariant(v, 2).toBrBlankZero() : Money::fromVariant(v, 2).toBr();
    // Timestamps show their date part only.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Padded character columns lose their trailing spaces here.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return v;
}

LookupTableModel::Colours LookupTableModel::alternating(int row)
{
    // Record numbers start at 1: the first row is an odd one.
    return row % 2 == 0 ? Colours{QColor(0xEF, 0xEF, 0xE6), Qt::black} : Colours{QColor(0xF7, 0xF7, 0xEF), Qt::black};
}

QColor LookupTableModel::selectedBackground()
{
    return QColor(0xF7, 0xDE, 0x9C);
}

void LookupTableModel::setSelectionColours(QTableView &grid, const QColor &background, const QColor &text)
{
    QPalette p = grid.palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, background);
        p.setColor(group, QPalette::HighlightedText, text);
    }
    grid.setPalette(p);
}
