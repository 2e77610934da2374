#pragma once

#include "data/JournalRow.h"
#include "data/JournalRowReader.h"
#include "maintenance/JournalScope.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QSqlQuery>
#include <memory>
#include <optional>
#include <vector>

class Database;

// The journal as the maintenance grid shows it: the rows of the shared journal
// query that a condition selects, in journal order, read a chunk at a time as the
// grid scrolls. The rows come a day at a time (the rows without date first): the
// database then sorts one day instead of the whole year before the first row
// shows, so that a journal of any size opens at once.
//
// A window over some entry kinds gives their scope and its own columns; it may
// order the rows by one column instead of the journal order.
class JournalGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns of the routine maintenance come first, in its order, so that
    // its grid's column numbers are these values.
    enum Column { Seq, Conta, Titulo, Data, Debito, Credito, Vingrupo, Vincodigo, Discri, Lancamento, Ie, Imp, Dc };
    static constexpr int Chunk = 256;

    static QList<Column> routineColumns();
    static QList<Column> openingColumns();

    explicit JournalGridModel(Database &db, QObject *parent = nullptr);
    JournalGridModel(Database &db, JournalScope scope, QList<Column> columns, QObject *parent = nullptr);

    // Reads the rows `condition` selects (every row when empty); throws DbError.
    void open(const QString &condition);
    // The rows ordered by this shown column from the next open on; -1: the
    // journal order.
    void setOrderColumn(int column) { m_orderColumn = column; }
    const JournalScope &scope() const { return m_scope; }
    // Lets the cursor go; the grid is empty until the next open.
    void close();
    const QString &condition() const { return m_condition; }

    const JournalRow &row(int index) const { return m_rows[std::size_t(index)]; }
    // The position of the row with this key, reading on until it comes; -1 when
    // the grid does not hold it.
    int locate(double sequencia);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The system a row belongs to (1 to 4), from its account or, on a header
    // row, from its title; 0 when neither says.
    static int system(const JournalRow &row);
    static QColor systemColour(int system);

private:
    // The cursor of the next day that has rows, none at the end.
    void nextCursor();
    QVariant nextDay(const QDateTime &from);

    Database &m_db;
    JournalScope m_scope;
    QList<Column> m_columns;
    int m_orderColumn = -1;
    bool m_ordered = false;
    QString m_condition;
    std::unique_ptr<QSqlQuery> m_cursor;
    // Made once per cursor: the driver reads the catalogue each time a query is
    // asked for its record.
    std::optional<JournalRowReader> m_reader;
    bool m_undatedRead = false;
    QDateTime m_nextDay;
    std::vector<JournalRow> m_rows;
};
