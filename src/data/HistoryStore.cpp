/*
 * Keeps standard histories in CONHIS, keyed and ordered by HISTO. newHistory shows code 0, and
 * beforeInsert replaces whatever code the row carries with the code StandardHistories gives,
 * remembering it for lastCode.
 */
#include "data/HistoryStore.h"

#include "data/StandardHistories.h"

HistoryStore::HistoryStore(Database &db)
    : RecordStore(db, QStringLiteral("CONHIS"), QStringLiteral("HISTO"), {QStringLiteral("HISTO")})
{
}

RecordStore::Row HistoryStore::newHistory()
{
    Row row = newRow();
    KeyedUpdates::setValue(row, QStringLiteral("HISTO"), 0);
    return row;
}

void HistoryStore::beforeInsert(Row &row)
{
    m_lastCode = StandardHistories::nextCode(m_db);
    KeyedUpdates::setValue(row, QStringLiteral("HISTO"), m_lastCode);
}
