/*
 * Feeds the maintenance grid lazily from a chain of SQL cursors. open resets the model and builds
 * the first cursor, fetchMore pulls up to Chunk rows and moves on to the next cursor whenever one
 * runs dry, and data formats the stored rows by role and column. In journal order the chain is the
 * undated rows, then one cursor per day, each next day found by a MIN(DATAE) query on CONDIA. With
 * a valid order column, a single sorted cursor replaces the chain. The cursor, its reader, the
 * next day and both read flags are shared between calls and reset by open.
 */
#include "maintenance/ui/JournalGridModel.h"

#include "data/Database.h"
#include "data/JournalStore.h"
#include "maintenance/MaintenanceFilter.h"
#include "routine/PostingRoutine.h"

#include <QColor>
#include <QFont>
#include <QSqlRecord>

namespace {

// The column of the shared journal query each grid column shows, for ordering.
QString sqlColumn(JournalGridModel::Column c)
{
    // Indexed by the Column value, so this order must follow the enum; IE appears twice because
    // both Lancamento and Ie sort by it.
    static const char *const names[] = {"SEQ",      "BALCO",     "TITCO",  "DATAE",      "DEBIT", "CREDI", "VINGRUPO",
                                        "VINCODIGO", "DISCRI",   "IE",     "IE",         "IMP",   "D_C"};
    return QStringLiteral("J.") + QString::fromLatin1(names[c]);
}

} // namespace

QList<JournalGridModel::Column> JournalGridModel::routineColumns()
{
    return {Seq, Conta, Titulo, Data, Debito, Credito, Vingrupo, Vincodigo, Discri, Lancamento};
}

QList<JournalGridModel::Column> JournalGridModel::openingColumns()
{
    return {Seq, Conta, Titulo, Data, Debito, Credito, Vingrupo, Vincodigo, Discri, Ie, Imp, Dc};
}

JournalGridModel::JournalGridModel(Database &db, QObject *parent)
    : JournalGridModel(db, JournalScope::wholeJournal(), routineColumns(), parent)
{
}

JournalGridModel::JournalGridModel(Database &db, JournalScope scope, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_scope(std::move(scope)), m_columns(std::move(columns))
{
}

void JournalGridModel::open(const QString &condition)
{
    beginResetModel();
    m_cursor.reset();
    m_rows.clear();
    // Clearing the flags and the next day makes nextCursor start the chain again, from the undated
    // rows or the single ordered cursor.
    m_condition = condition;
    m_undatedRead = false;
    m_ordered = false;
    m_nextDay = {};
    try {
        nextCursor();
    } catch (...) {
        // The reset is ended before the error is rethrown, so begin and end stay paired; the model
        // is then left empty with no cursor.
        endResetModel();
        throw;
    }
    endResetModel();
    // The first chunk is read at once, so the grid shows rows without waiting for a scroll.
    fetchMore({});
}

QVariant JournalGridModel::nextDay(const QDateTime &from)
{
    QString sql = QStringLiteral("SELECT MIN(DATAE) FROM CONDIA");
    QStringList where;
    // Without a start this gives the first dated day in the scope; with one, the first day at or
    // after it. The result is NULL once no dated row remains.
    if (from.isValid())
        where << QStringLiteral("DATAE >= ?");
    if (const QString kinds = m_scope.condition(); !kinds.isEmpty())
        where << kinds;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return from.isValid() ? m_db.scalar(sql, {from}) : m_db.scalar(sql);
}

void JournalGridModel::nextCursor()
{
    // An order column outside the shown columns falls back to the day-by-day chain.
    if (m_orderColumn >= 0 && m_orderColumn < m_columns.size()) {
        // Ordered by a column the rows come in one cursor: only a scope small
        // enough to be sorted whole is ordered so.
        if (m_ordered) {
            // A second call means the ordered cursor is used up, and clearing it ends fetching.
            m_cursor.reset();
            return;
        }
        m_ordered = true;
        QString sql = MaintenanceFilter::gridQuery(m_condition, m_scope);
        // The shared query is cut at JournalStore::OrderBy and given the chosen column instead,
        // with SEQ and SEQUENCIA breaking ties so that equal values keep journal order.
        sql = sql.left(sql.indexOf(JournalStore::OrderBy)) + QStringLiteral(" ORDER BY ") + sqlColumn(m_columns[m_orderColumn]) +
              QStringLiteral(", J.SEQ, J.SEQUENCIA");
        m_cursor = std::make_unique<QSqlQuery>(m_db.query(sql));
        m_reader.emplace(m_cursor->record());
        return;
    }
    if (!m_undatedRead) {
        m_undatedRead = true;
        m_cursor = std::make_unique<QSqlQuery>(m_db.query(MaintenanceFilter::gridQueryWithoutDate(m_condition, m_scope)));
        m_reader.emplace(m_cursor->record());
        // The first day by the date index, without reading the journal.
        const QVariant first = nextDay({});
        // The day is taken at midnight, so the day's query covers exactly that calendar day.
        m_nextDay = first.isNull() ? QDateTime() : first.toDateTime().date().startOfDay();
        return;
    }
    // No further day is left: the chain is over and canFetchMore turns false.
    if (!m_nextDay.isValid()) {
        m_cursor.reset();
        return;
    }
    const QDateTime day = m_nextDay;
    const QDateTime following = day.date().addDays(1).startOfDay();
    // A half-open range from the day's midnight to the next one, so 05/03 gives 05/03 00:00 up to,
    // but not including, 06/03 00:00.
    m_cursor = std::make_unique<QSqlQuery>(m_db.query(MaintenanceFilter::gridQueryOfDay(m_condition, m_scope), {day, following}));
    m_reader.emplace(m_cursor->record());
    // The lookahead starts at the following midnight, so the day just opened is never found again.
    const QVariant next = nextDay(following);
    m_nextDay = next.isNull() ? QDateTime() : next.toDateTime().date().startOfDay();
}

void JournalGridModel::close()
{
    beginResetModel();
    m_cursor.reset();
    m_rows.clear();
    endResetModel();
}

bool JournalGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_cursor != nullptr;
}

void JournalGridModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_cursor)
        return;
    std::vector<JournalRow> chunk;
    chunk.reserve(Chunk);
    // An exhausted cursor is swapped for the next one, so a chunk may span several days and comes
    // out short only when the chain ends.
    while (m_cursor && int(chunk.size()) < Chunk) {
        if (m_cursor->next())
            chunk.push_back(m_reader->read(*m_cursor));
        else
            nextCursor();
    }
    // When only empty cursors or the end of the chain were met, nothing is inserted and no signal
    // is sent.
    if (chunk.empty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(chunk.size()) - 1);
    for (JournalRow &r : chunk)
        m_rows.push_back(std::move(r));
    endInsertRows();
}

int JournalGridModel::locate(double sequencia)
{
    // A linear search that fetches another chunk whenever it reaches the end of the loaded rows.
    // It gives -1 when the chain ends, or a fetch adds nothing, before the key is met.
    for (std::size_t i = 0;; ++i) {
        if (i == m_rows.size()) {
            if (!m_cursor)
                return -1;
            fetchMore({});
            if (i == m_rows.size())
                return -1;
        }
        if (m_rows[i].sequencia == sequencia)
            return int(i);
    }
}

int JournalGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int JournalGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int JournalGridModel::system(const JournalRow &row)
{
    // The account's first digit names the system, so "2…" gives 2; a digit outside 1 to 4, or a
    // non-digit (digitValue -1), gives 0.
    if (!row.balco.isEmpty()) {
        const int digit = row.balco.front().digitValue();
        return digit >= 1 && digit <= 4 ? digit : 0;
    }
    // A row without an account is matched by its trimmed title against each system's title.
    for (int s = 1; s <= 4; ++s)
        if (row.titco.trimmed() == PostingRoutine::systemTitle(s))
            return s;
    return 0;
}

QColor JournalGridModel::systemColour(int system)
{
    // System 1 and unknown rows (0) both show in black.
    switch (system) {
    case 2:
        return QColor(0, 128, 0);
    case 3:
        return QColor(0, 0, 128);
    case 4:
        return QColor(0, 128, 128);
    default:
        return Qt::black;
    }
}

QVariant JournalGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= m_columns.size())
        return {};
    const JournalRow &r = m_rows[std::size_t(index.row())];
    const Column column = m_columns[index.column()];
    switch (role) {
    case Qt::ForegroundRole:
        return systemColour(system(r));
    case Qt::BackgroundRole:
        // Record numbers start at 1: the first row is an odd one.
        return index.row() % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
    case Qt::FontRole:
        if (r.isHeader()) {
            QFont f;
            f.setBold(true);
            f.setItalic(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (column == Debito || column == Credito || column == Seq || column == Ie)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    const auto amount = [](const std::optional<Money> &m) { return m ? m->toBrBlankZero() : QString(); };
    switch (column) {
    case Seq:
        return r.seq ? QString::number(*r.seq) : QString();
    case Conta:
        return r.balco;
    case Titulo:
        return r.titco;
    case Data:
        return r.datae.isValid() ? r.datae.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    case Debito:
        return amount(r.debit);
    case Credito:
        return amount(r.credi);
    case Vingrupo:
        return r.vingrupo;
    case Vincodigo:
        return r.vincodigo;
    case Discri:
        return r.discri;
    case Lancamento:
        return JournalStore::label(r);
    case Ie:
        return r.ie ? QString::number(*r.ie) : QString();
    case Imp:
        return r.imp;
    case Dc:
        return r.d_c;
    default:
        return {};
    }
}

QVariant JournalGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titles[] = {"SEQ",      "CONTA",    "TITULO DA CONTA", "DATA", "DEBITO", "CREDITO", "VINGRUPO",
                                         "VINCODIGO", "DISCRI",  "LANCAMENTO",      "IE",   "IMP",    "D_C"};
    // Titles are picked by the Column value, not by the section, so a window's own column list
    // gets matching titles.
    return section >= 0 && section < m_columns.size() ? QString::fromUtf8(titles[m_columns[section]]) : QString();
}
