/*
 * Applies the standard history rules to a HistoryStore and checks journal use in the database.
 * add, change and remove each drop pending updates first, then queue one change and write it,
 * stopping at a refused row. Zero refused rows count as Saved.
 */
#include "master/HistoryMaintenance.h"

#include "data/Database.h"
#include "data/HistoryStore.h"
#include "data/GeneralError.h"
#include "data/Interaction.h"
#include "master/ChartMaintenance.h"

namespace {
const QString Histo = QStringLiteral("HISTO");
const QString Discri = QStringLiteral("DISCRI");
} // namespace

HistoryMaintenance::HistoryMaintenance(Database &db, HistoryStore &store, Interaction &ui) : m_db(db), m_store(store), m_ui(ui)
{
}

std::optional<RecordStore::Row> HistoryMaintenance::find(int histo)
{
    // HISTO is compared as an int; a value that does not convert reads as 0.
    for (RecordStore::Row &row : m_store.readAll())
        if (KeyedUpdates::value(row, Histo).toInt() == histo)
            return row;
    return std::nullopt;
}

// Only an empty text: a description of blanks is a description.
bool HistoryMaintenance::refuseEmpty(const QString &text)
{
    if (!text.isEmpty())
        return false;
    m_ui.message(emptyText(), GeneralError::caption(), Interaction::Icon::None);
    return true;
}

HistoryMaintenance::Outcome HistoryMaintenance::add(const QString &text)
{
    // A change refused before is replaced by this one.
    m_store.cancelUpdates();
    if (refuseEmpty(text))
        return Outcome::Invalid;
    RecordStore::Row row = m_store.newHistory();
    KeyedUpdates::setValue(row, Discri, text);
    m_store.insert(row);
    return write();
}

HistoryMaintenance::Outcome HistoryMaintenance::change(const RecordStore::Row &history, const QString &text)
{
    // The pending change is dropped before the text is checked, so even an empty text that is
    // refused loses the earlier pending change.
    m_store.cancelUpdates();
    if (refuseEmpty(text))
        return Outcome::Invalid;
    RecordStore::Row changed = history;
    KeyedUpdates::setValue(changed, Discri, text);
    m_store.change(history, changed);
    return write();
}

HistoryMaintenance::Outcome HistoryMaintenance::remove(const RecordStore::Row &history)
{
    m_store.cancelUpdates();
    // Yes or No, with No as the default; any other answer declines.
    if (m_ui.question(confirmText(), ChartMaintenance::confirmCaption(), Interaction::Button::Yes | Interaction::Button::No,
                      Interaction::Button::No) != Interaction::Button::Yes)
        return Outcome::Declined;
    const QVariant histo = KeyedUpdates::value(history, Histo);
    // The stored HISTO value is passed to the query as it is.
    if (m_db.scalar(QStringLiteral("select first 1 histo from condia where histo = ?"), {histo}).isValid()) {
        m_ui.message(inUseText(), GeneralError::caption(), Interaction::Icon::None);
        return Outcome::Invalid;
    }
    m_store.remove(history);
    return write();
}

void HistoryMaintenance::cancel()
{
    m_store.cancelUpdates();
}

HistoryMaintenance::Outcome HistoryMaintenance::write()
{
    return m_store.applyUpdates(m_ui, KeyedUpdates::OnRefusal::Stop).refused == 0 ? Outcome::Saved : Outcome::Refused;
}
