/*
 * Implements the routine entries maintenance's checks on top of JournalMaintenance, built with the
 * whole-journal renumbering options. Incluir refuses while the journal store holds no row and
 * otherwise hands the editor a blank row. Alterar refuses any row whose IE marks it as an opening
 * entry.
 */
#include "maintenance/RoutineMaintenance.h"

#include "data/Interaction.h"
#include "data/JournalStore.h"

RoutineMaintenance::RoutineMaintenance(Database &db, JournalStore &journal, Interaction &ui)
    : JournalMaintenance(db, journal, ui, JournalRenumbering::Options::wholeJournal(), true)
{
}

QString RoutineMaintenance::emptyJournalText()
{
    return QStringLiteral("Antes de inserir um novo registro, deve-se efetuar os lançamentos anuais iniciais e os "
                          "Lançamentos de Rotina");
}

QString RoutineMaintenance::openingEntryText()
{
    return QStringLiteral("Esse lançamento só pode ser alterado na tela de lançamento Inicial Manual. Pois se trata de um "
                          "lançamento inicial!");
}

std::optional<JournalRow> RoutineMaintenance::incluir()
{
    if (m_journal.rowCount() == 0) {
        m_ui.message(emptyJournalText(), {}, Interaction::Icon::None);
        return std::nullopt;
    }
    JournalRow row;
    row.vingrupo = QStringLiteral("001");
    row.vincodigo = QStringLiteral("001");
    // The new row's SEQ is the store's line counter plus one, so a counter of 41 gives SEQ 42.
    row.seq = m_journal.lineCounter() + 1;
    return row;
}

bool RoutineMaintenance::alterar(const JournalRow &row)
{
    // IE values 1 to 3 mark opening entries; a row with no IE, or with any other value, may be
    // edited here.
    if (row.ie && *row.ie >= 1 && *row.ie <= 3) {
        m_ui.message(openingEntryText(), QString::fromUtf8(OpeningEntryCaption), Interaction::Icon::Warning);
        return false;
    }
    return true;
}
