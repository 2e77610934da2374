#pragma once

#include "maintenance/JournalMaintenance.h"

#include <optional>

// The operations of the routine entries maintenance (`Tfrmmanutencao`) apart
// from its window: what Incluir, Alterar, Eliminar and Organizar check, ask and
// write. Organizar renumbers the whole journal and says how it ended.
class RoutineMaintenance : public JournalMaintenance {
public:
    RoutineMaintenance(Database &db, JournalStore &journal, Interaction &ui);

    // Incluir: the new row for the editor (link 001/001, the next line number),
    // nothing when the journal is still empty (told).
    std::optional<JournalRow> incluir();
    // Alterar: false for an opening entry, which only its own window changes (told).
    bool alterar(const JournalRow &row);

    static QString emptyJournalText();
    static QString openingEntryText();
    static constexpr const char *OpeningEntryCaption = "Atenção";
};
