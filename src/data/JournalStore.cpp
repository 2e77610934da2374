/*
 * Reads the journal, CONDIA joined with each account's nature from CONPLA, and holds edits until
 * applyUpdates. A full read sorts in memory with journalOrder, while a page read sorts in SQL with
 * OrderBy, and the two must give the same order. Inserts wait in m_writer's pending rows, and
 * changes and removals of saved rows wait in m_updates keyed by SEQUENCIA. A row still pending,
 * with SEQUENCIA 0 and a SEQ, is edited or dropped inside the pending list instead. applyUpdates
 * sends both in one transaction and restores both buffers if anything throws.
 */
#include "data/JournalStore.h"

#include "data/Database.h"
#include "data/EntryKind.h"
#include "data/JournalRowReader.h"
#include "data/TransactionGuard.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

// Rows with a BALCO take CONPLA's nature, which is NULL when no account matches. Rows without a
// BALCO get "T" from the second half of the UNION.
const QString JournalStore::Query = QStringLiteral(
    "SELECT CONDIA.*,CAST(CONPLA.D_C AS VARCHAR(1) ) AS D_C  FROM CONDIA\r\n"
    "LEFT JOIN CONPLA ON CONPLA.BALCO=CONDIA.BALCO\r\n"
    "WHERE CONDIA.BALCO IS NOT NULL\r\n"
    "UNION\r\n"
    "SELECT CONDIA.*,CAST('T' AS VARCHAR(1))  FROM CONDIA\r\n"
    "WHERE CONDIA.BALCO IS NULL\r\n"
    "\r\n");

// Mirrors journalOrder(): an empty nature counts as "T", an IMP that is not a
// whole number sorts before every number, as a NULL does.
const QString JournalStore::OrderBy = QStringLiteral(
    " ORDER BY CAST(J.DATAE AS DATE), J.IE,"
    " CASE WHEN TRIM(J.IMP) SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(J.IMP) AS BIGINT) END,"
    " COALESCE(J.VINGRUPO, ''), COALESCE(J.VINCODIGO, ''), COALESCE(NULLIF(TRIM(J.D_C), ''), 'T') DESC,"
    " COALESCE(J.BALCO, ''), J.SEQ, J.SEQUENCIA");

namespace {

// The reader is built once from the query's record, so the catalogue is asked once per read.
std::vector<JournalRow> readAllOf(QSqlQuery &q)
{
    std::vector<JournalRow> rows;
    const JournalRowReader reader(q.record());
    while (q.next())
        rows.push_back(reader.read(q));
    return rows;
}

// Absent values first, as the database sorts NULL in ascending order.
template <typename T>
int compare(const std::optional<T> &a, const std::optional<T> &b)
{
    // Example: a absent and b present gives 0 - 1 = -1, so a comes first; two absent values give
    // 0.
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

// An invalid date counts as absent, so it sorts first.
int compare(const QDate &a, const QDate &b)
{
    return compare(a.isValid() ? std::optional<qint64>(a.toJulianDay()) : std::nullopt,
                   b.isValid() ? std::optional<qint64>(b.toJulianDay()) : std::nullopt);
}

// Case-sensitive comparison by UTF-16 code units.
int compare(const QString &a, const QString &b)
{
    return a.compare(b);
}

// At most 18 digits, so toLongLong cannot overflow. " 0012 " reads as 12, while "7a" or an empty
// IMP reads as absent.
std::optional<qint64> impNumber(const QString &imp)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = imp.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

QString nature(const JournalRow &r)
{
    return r.d_c.trimmed().isEmpty() ? QStringLiteral("T") : r.d_c.trimmed();
}

// An empty text is written as a NULL string.
QVariant text(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

template <typename T>
QVariant number(const std::optional<T> &v, QMetaType::Type type)
{
    return v ? QVariant::fromValue(*v) : QVariant(QMetaType(type));
}

} // namespace

JournalStore::JournalStore(Database &db)
    : m_db(db), m_writer(db), m_updates(QStringLiteral("CONDIA"), QStringLiteral("SEQUENCIA"))
{
}

// Drops both buffers and restarts the writer's counter before a fresh load.
void JournalStore::open()
{
    m_writer.discardPending();
    m_updates.clear();
    m_writer.resetCounter();
}

std::vector<JournalRow> JournalStore::readAll()
{
    QSqlQuery q = m_db.query(Query);
    std::vector<JournalRow> rows = readAllOf(q);
    // stable_sort keeps the database's order for rows that are equal on every key.
    std::stable_sort(rows.begin(), rows.end(), journalOrder);
    return rows;
}

// ROWS is 1-based and inclusive: first 0 with count 50 gives ROWS 1 TO 50. A count of zero or less
// returns nothing without a query.
std::vector<JournalRow> JournalStore::readRange(qint64 first, int count)
{
    if (count <= 0)
        return {};
    QSqlQuery q = m_db.query(QStringLiteral("SELECT J.* FROM (") + Query + QStringLiteral(") J") + OrderBy +
                                 QStringLiteral(" ROWS %1 TO %2").arg(first + 1).arg(first + count));
    return readAllOf(q);
}

qint64 JournalStore::rowCount()
{
    return m_db.scalar(QStringLiteral("select count(*) as quantos from condia")).toLongLong();
}

// Each key is consulted only when all earlier keys are equal. Nature is negated to sort
// descending, matching DESC in OrderBy, so "T" comes before "D" and "D" before "C".
bool JournalStore::journalOrder(const JournalRow &a, const JournalRow &b)
{
    int c = compare(a.datae, b.datae);
    if (c == 0)
        c = compare(a.ie, b.ie);
    if (c == 0)
        c = compare(impNumber(a.imp), impNumber(b.imp));
    if (c == 0)
        c = compare(a.vingrupo, b.vingrupo);
    if (c == 0)
        c = compare(a.vincodigo, b.vincodigo);
    if (c == 0)
        c = -compare(nature(a), nature(b));
    if (c == 0)
        c = compare(a.balco, b.balco);
    if (c == 0)
        c = compare(a.seq, b.seq);
    if (c == 0)
        c = compare(std::optional<double>(a.sequencia), std::optional<double>(b.sequencia));
    return c < 0;
}

QString JournalStore::label(const JournalRow &row)
{
    return row.ie ? EntryKind::label(*row.ie) : QString();
}

// Amounts are written as 4-decimal SQL text, and absent values as typed NULLs. D_C is not written,
// because it is read from CONPLA.
KeyedUpdates::Columns JournalStore::columns(const JournalRow &r)
{
    const auto amount = [](const std::optional<Money> &m) {
        return m ? QVariant(m->toSql(4)) : QVariant(QMetaType(QMetaType::QString));
    };
    return {
        {QStringLiteral("SEQUENCIA"), r.sequencia},
        {QStringLiteral("BALCO"), text(r.balco)},
        {QStringLiteral("TITCO"), text(r.titco)},
        {QStringLiteral("DATAE"), r.datae.isValid() ? QVariant(r.datae.startOfDay()) : QVariant(QMetaType(QMetaType::QDateTime))},
        {QStringLiteral("HISTO"), number(r.histo, QMetaType::Int)},
        {QStringLiteral("DEBIT"), amount(r.debit)},
        {QStringLiteral("CREDI"), amount(r.credi)},
        {QStringLiteral("SALDO"), amount(r.saldo)},
        {QStringLiteral("IE"), number(r.ie, QMetaType::Int)},
        {QStringLiteral("DISCRI"), text(r.discri)},
        {QStringLiteral("IMP"), text(r.imp)},
        {QStringLiteral("SEQ"), number(r.seq, QMetaType::LongLong)},
        {QStringLiteral("TIPO"), text(r.tipo)},
        {QStringLiteral("VINGRUPO"), text(r.vingrupo)},
        {QStringLiteral("VINCODIGO"), text(r.vincodigo)},
    };
}

// A row counts as pending when SEQUENCIA is 0 and SEQ is present. It is matched to the pending
// list by SEQ, and a pointer into that list is returned.
JournalRow *JournalStore::pendingInsert(const JournalRow &row)
{
    if (row.sequencia != 0 || !row.seq)
        return nullptr;
    for (JournalRow &p : m_writer.pending())
        if (p.seq == row.seq)
            return &p;
    return nullptr;
}

JournalRow JournalStore::insert(JournalRow row)
{
    return m_writer.append(std::move(row));
}

void JournalStore::change(const JournalRow &original, const JournalRow &changed)
{
    // The pending row is replaced in place, and SEQUENCIA stays 0 so it is still written as an
    // insert.
    if (JournalRow *p = pendingInsert(original)) {
        *p = changed;
        p->sequencia = 0;
        return;
    }
    // The original row's columns tell m_updates which stored row to change.
    KeyedUpdates::Columns current = columns(changed);
    // The key is how the row is found; it is never rewritten.
    KeyedUpdates::setValue(current, QStringLiteral("SEQUENCIA"), original.sequencia);
    m_updates.change(columns(original), current);
}

void JournalStore::remove(const JournalRow &row)
{
    if (JournalRow *p = pendingInsert(row)) {
        auto &pending = m_writer.pending();
        // pending is contiguous, so the pointer's distance from data() is the index to erase.
        pending.erase(pending.begin() + (p - pending.data()));
        return;
    }
    m_updates.remove(columns(row));
}

bool JournalStore::hasPendingChanges() const
{
    return !m_updates.isEmpty() || !m_writer.pending().empty();
}

void JournalStore::cancelUpdates()
{
    m_updates.clear();
    m_writer.discardPending();
}

int JournalStore::applyUpdates(Interaction &ui)
{
    if (!hasPendingChanges())
        return 0;
    // Copies of both buffers, so a failure anywhere, the commit included, puts them back as they
    // were before the call.
    const KeyedUpdates updatesBefore = m_updates;
    const std::vector<JournalRow> insertsBefore = m_writer.pending();
    try {
        TransactionGuard tx(m_db);
        // A refused row is skipped rather than stopping the whole send. The result counts rows
        // changed or removed plus rows inserted.
        int written = m_updates.send(m_db, ui, KeyedUpdates::OnRefusal::SkipRow).written;
        written += m_writer.flush(ui);
        tx.commit();
        return written;
    } catch (...) {
        // Not committed: everything stays pending.
        m_updates = updatesBefore;
        m_writer.pending() = insertsBefore;
        throw;
    }
}
