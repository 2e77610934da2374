#pragma once

#include "data/JournalRow.h"
#include "maintenance/JournalRenumbering.h"

class Database;
class Interaction;
class JournalStore;

// What the maintenance windows share apart from their windows: the deletion of
// one row with its question, and the renumbering of the entries the window
// holds with the messages that window gives.
class JournalMaintenance {
public:
    // Asks, deletes the row (header rows too) and writes the deletion back. True
    // when it was written; a refusal is told and nothing is deleted.
    bool eliminar(const JournalRow &row);
    // The renumbering of the window's entries. "Reorganização Cancelada!" when
    // its numbers were refused; the success message only when the window gives
    // one. A refused header passes on (HeaderRefused or DbError).
    bool organizar(const JournalRenumbering::Progress &progress = {});

    static constexpr const char *DeleteCaption = "Confirma a Exclusão?";
    static QString deleteText();

protected:
    JournalMaintenance(Database &db, JournalStore &journal, Interaction &ui, JournalRenumbering::Options renumbering,
                       bool tellsSuccess);

    Database &m_db;
    JournalStore &m_journal;
    Interaction &m_ui;

private:
    JournalRenumbering::Options m_renumbering;
    bool m_tellsSuccess;
};
