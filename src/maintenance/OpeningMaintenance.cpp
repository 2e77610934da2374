/*
 * Carries out the opening-entry maintenance steps outside the window, on top of JournalMaintenance
 * set up with the opening-entries renumbering options: it prefills new rows, refuses system header
 * rows, saves through the editor and fetches the editor's rules for the entity's fiscal year.
 */
#include "maintenance/OpeningMaintenance.h"

#include "data/Entity.h"
#include "data/Interaction.h"
#include "data/JournalStore.h"

OpeningMaintenance::OpeningMaintenance(Database &db, JournalStore &journal, Interaction &ui)
    : JournalMaintenance(db, journal, ui, JournalRenumbering::Options::openingEntries(), false)
{
}

QString OpeningMaintenance::headerText()
{
    return QStringLiteral("Título não pode ser alterado! Escolha um lançamento!");
}

QString OpeningMaintenance::openingHistoryText()
{
    return QStringLiteral("Saldo de Balanço");
}

JournalRow OpeningMaintenance::incluir(const JournalRow *current)
{
    JournalRow row;
    row.vingrupo = QStringLiteral("001");
    row.vincodigo = QStringLiteral("001");
    row.histo = OpeningHistory;
    row.discri = openingHistoryText();
    // With no current row, as on an empty list, seq keeps JournalRow's default.
    if (current)
        row.seq = current->seq;
    return row;
}

bool OpeningMaintenance::alterar(const JournalRow &row)
{
    if (row.titco.startsWith(QStringLiteral("SISTEMA"))) {
        m_ui.message(headerText(), {}, Interaction::Icon::None);
        return false;
    }
    return true;
}

void OpeningMaintenance::save(EntryEditor &editor)
{
    // The editor's result is not checked here, so organizar runs after every save.
    editor.save(m_journal);
    organizar();
}

EntryEditor::Rules OpeningMaintenance::editorRules(Database &db)
{
    return EntryEditor::Rules::opening(Entity::load(db).fiscalYear());
}
