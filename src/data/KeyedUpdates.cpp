/*
 * Holds the inserts, changes and deletes of one table as a list of entries and later turns each
 * into one SQL statement. change and remove fold a new edit into an entry already pending for the
 * same row: a pending insert is matched by its whole column list, an update or delete by its key
 * value. send walks the entries in order and hands each to write, which raises a statement that
 * touched no row as an error, so send reports it like any refusal. Entries send does not take out
 * stay in m_entries for a later call.
 */
#include "data/KeyedUpdates.h"

#include "data/Database.h"
#include "data/Interaction.h"
#include "data/JournalWriter.h"

#include <QStringList>

namespace {

// Invalid and null variants count as the same NULL: two NULLs are equal and NULL never equals a
// value.
bool same(const QVariant &a, const QVariant &b)
{
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull)
        return aNull == bNull;
    return a == b;
}

// The driver needs a type even for NULL.
QVariant bindable(const QVariant &v)
{
    return v.isValid() ? v : QVariant(QMetaType(QMetaType::QString));
}

// Names must match in the same order and with the same case, unlike the case-insensitive lookup in
// value().
bool sameRow(const KeyedUpdates::Columns &a, const KeyedUpdates::Columns &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || !same(a[i].second, b[i].second))
            return false;
    return true;
}

// The executed query is returned so the caller can read numRowsAffected.
QSqlQuery run(Database &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = db.prepare(sql);
    Database::execPrepared(q, values);
    return q;
}

} // namespace

KeyedUpdates::KeyedUpdates(QString table, QString keyColumn) : m_table(std::move(table)), m_key(std::move(keyColumn)) {}

QVariant KeyedUpdates::value(const Columns &row, const QString &column)
{
    // A missing column gives an invalid QVariant, which same() and bindable() treat as NULL.
    for (const auto &[name, v] : row)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

void KeyedUpdates::setValue(Columns &row, const QString &column, const QVariant &value)
{
    for (auto &[name, v] : row) {
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    // An absent column is added upper-cased, the form fromRecord gives every name.
    row.append({column.toUpper(), value});
}

KeyedUpdates::Columns KeyedUpdates::fromRecord(const QSqlRecord &record)
{
    Columns row;
    row.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        row.append({record.fieldName(i).toUpper(), record.value(i)});
    return row;
}

QString KeyedUpdates::rowGoneText()
{
    return QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
}

// A pending insert has no original to hold a key, so it is found by its current columns; of two
// equal pending inserts the first is taken.
KeyedUpdates::Entry *KeyedUpdates::pendingInsertEqualTo(const Columns &row)
{
    for (Entry &e : m_entries)
        if (e.kind == Kind::Insert && sameRow(e.current, row))
            return &e;
    return nullptr;
}

KeyedUpdates::Entry *KeyedUpdates::pendingByKey(const Columns &original)
{
    // Keys are compared with same(), so a NULL key matches another NULL key.
    const QVariant key = value(original, m_key);
    for (Entry &e : m_entries)
        if (e.kind != Kind::Insert && same(value(e.original, m_key), key))
            return &e;
    return nullptr;
}

void KeyedUpdates::insert(Columns row)
{
    m_entries.append({Kind::Insert, {}, std::move(row)});
}

void KeyedUpdates::change(const Columns &original, const Columns &current)
{
    if (Entry *e = pendingInsertEqualTo(original)) {
        e->current = current;
        return;
    }
    if (Entry *e = pendingByKey(original)) {
        // The first original is kept, so write diffs against the row as read; a change to a row
        // already marked for deletion is ignored.
        if (e->kind == Kind::Update)
            e->current = current;
        return;
    }
    m_entries.append({Kind::Update, original, current});
}

void KeyedUpdates::remove(const Columns &original)
{
    if (Entry *e = pendingInsertEqualTo(original)) {
        // Pointer difference gives the entry's index in the list.
        m_entries.removeAt(e - m_entries.data());
        return;
    }
    if (Entry *e = pendingByKey(original)) {
        // A pending update becomes a delete; its original still holds the key the DELETE needs.
        e->kind = Kind::Delete;
        return;
    }
    m_entries.append({Kind::Delete, original, {}});
}

void KeyedUpdates::write(Database &db, Entry &entry, const std::function<void(Columns &)> &beforeInsert) const
{
    const QString where = QStringLiteral(" WHERE ") + m_key + QStringLiteral(" = ?");
    const QVariant key = bindable(value(entry.original, m_key));
    QString sql;
    QVariantList values;
    switch (entry.kind) {
    case Kind::Insert: {
        // `entry` is send's copy, so what beforeInsert fills in is not kept in the list; an entry
        // kept after a refusal gets beforeInsert again when it is resent.
        if (beforeInsert)
            beforeInsert(entry.current);
        QStringList names, marks;
        for (const auto &[name, v] : entry.current) {
            names << name;
            marks << QStringLiteral("?");
            values << bindable(v);
        }
        // Every column is written, NULLs included; no affected-row check is made for an insert.
        run(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, names.join(u','), marks.join(u',')), values);
        return;
    }
    case Kind::Update: {
        QStringList sets;
        for (const auto &[name, v] : entry.current) {
            // Original BALCO "1", current "2", all else unchanged: "UPDATE t SET BALCO = ? WHERE
            // key = ?" bound with "2" and the key.
            if (same(value(entry.original, name), v))
                continue;
            sets << name + QStringLiteral(" = ?");
            values << bindable(v);
        }
        // Nothing changed: no statement and no error, and send still counts the entry as written.
        if (sets.isEmpty())
            return;
        sql = QStringLiteral("UPDATE %1 SET %2").arg(m_table, sets.join(QStringLiteral(", "))) + where;
        break;
    }
    case Kind::Delete:
        sql = QStringLiteral("DELETE FROM ") + m_table + where;
        break;
    }
    // The key goes last because the WHERE mark follows those of SET.
    values << key;
    QSqlQuery q = run(db, sql, values);
    // Found by key alone: no row means another workstation deleted it meanwhile.
    if (q.numRowsAffected() == 0)
        throw DbError(sql, rowGoneText());
}

KeyedUpdates::Result KeyedUpdates::send(Database &db, Interaction &ui, OnRefusal policy,
                                        const std::function<void(Columns &)> &beforeInsert)
{
    Result result;
    QList<Entry> kept;
    qsizetype i = 0;
    // The list is replaced only after the loop, so an exception other than DbError leaves every
    // entry pending as it was.
    for (; i < m_entries.size(); ++i) {
        Entry entry = m_entries[i];
        try {
            write(db, entry, beforeInsert);
            ++result.written;
        } catch (const DbError &e) {
            ui.message(JournalWriter::refusalMessage(e.driverText()), QString::fromUtf8(JournalWriter::RefusalCaption),
                       Interaction::Icon::Error);
            ++result.refused;
            // Entries A, B, C with B refused: SkipRow leaves nothing pending, Stop leaves B and C.
            if (policy == OnRefusal::Stop) {
                kept.append(m_entries[i]);
                ++i;
                break;
            }
        }
    }
    // Copies the untried tail after a Stop; after a full pass `i` equals the size and nothing is
    // added.
    for (; i < m_entries.size(); ++i)
        kept.append(m_entries[i]);
    m_entries = std::move(kept);
    return result;
}
