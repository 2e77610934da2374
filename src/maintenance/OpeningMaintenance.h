#pragma once

#include "maintenance/EntryEditor.h"
#include "maintenance/JournalMaintenance.h"

// The operations of the opening entries maintenance (`Tfrminicialmanual`) apart
// from its window. It holds the opening entries only (kinds 1, 2 and 3);
// Organizar numbers them 1, 2, 3, ... and leaves the other entries as they are,
// says nothing when it succeeds and shows no progress.
class OpeningMaintenance : public JournalMaintenance {
public:
    OpeningMaintenance(Database &db, JournalStore &journal, Interaction &ui);

    // &Incluir: the new entry for the editor: link 001/001, history 101 "Saldo de
    // Balanço", "Nº Registro" the number of the row the list stands on.
    static JournalRow incluir(const JournalRow *current);
    // &Alterar: false for a system header row (told).
    bool alterar(const JournalRow &row);
    // "Ok" of the editor: writes the entry (a refusal is told) and renumbers the
    // opening entries all the same.
    void save(EntryEditor &editor);

    // The editor's rules for this fiscal year (CADCLI.MEXER).
    static EntryEditor::Rules editorRules(Database &db);

    static QString headerText();
    static constexpr int OpeningHistory = 101;
    static QString openingHistoryText();
};
