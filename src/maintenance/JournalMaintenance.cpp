/*
 * Holds the maintenance actions shared over one journal store. eliminar() asks before deleting a
 * row and writes the deletion at once. organizar() runs the renumbering while holding a job lock
 * and tells the outcome as the window's options ask.
 */
#include "maintenance/JournalMaintenance.h"

#include "data/Interaction.h"
#include "data/JobLock.h"
#include "data/JournalStore.h"

JournalMaintenance::JournalMaintenance(Database &db, JournalStore &journal, Interaction &ui,
                                       JournalRenumbering::Options renumbering, bool tellsSuccess)
    : m_db(db), m_journal(journal), m_ui(ui), m_renumbering(std::move(renumbering)), m_tellsSuccess(tellsSuccess)
{
}

QString JournalMaintenance::deleteText()
{
    return QStringLiteral("Excluir registro?");
}

bool JournalMaintenance::eliminar(const JournalRow &row)
{
    const auto answer = m_ui.question(deleteText(), QString::fromUtf8(DeleteCaption),
                                      Interaction::Button::Yes | Interaction::Button::No, Interaction::Button::No);
    if (answer != Interaction::Button::Yes)
        return false;
    m_journal.remove(row);
    // True only when applyUpdates() reports at least one row written; any answer other than Yes
    // deletes nothing.
    return m_journal.applyUpdates(m_ui) > 0;
}

bool JournalMaintenance::organizar(const JournalRenumbering::Progress &progress)
{
    const std::optional<JobLock> lock = JobLock::acquire(m_db, QString::fromUtf8(JournalRenumbering::JobName), m_ui);
    // When the lock is not obtained, the renumbering does not run and false is returned.
    if (!lock)
        return false;
    JournalRenumbering renumbering(m_db, m_ui, m_renumbering);
    renumbering.setProgress(progress);
    const bool written = renumbering.Reorganizar();
    // A renumbering that was not written always gets the cancelled message; success is told only
    // when m_tellsSuccess is set, and exceptions from Reorganizar() pass through.
    if (!written)
        m_ui.message(JournalRenumbering::cancelledText(), {}, Interaction::Icon::None);
    else if (m_tellsSuccess)
        m_ui.message(JournalRenumbering::successText(), {}, Interaction::Icon::None);
    return written;
}
