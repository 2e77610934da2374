#pragma once

#include "data/RecordStore.h"
#include "master/EditOutcome.h"

#include <QString>
#include <optional>

class Database;
class HistoryStore;
class Interaction;

// The rules of the standard histories window ("Cadastro de Históricos"),
// headless: a new history is numbered when written (highest code plus one),
// only an empty description is refused, and a history the journal uses cannot
// be deleted. A refused row leaves its change pending (the next save replaces
// it, "Cancela" drops it) and never leaves a transaction open.
class HistoryMaintenance {
public:
    using Outcome = EditOutcome;

    HistoryMaintenance(Database &db, HistoryStore &store, Interaction &ui);

    Outcome add(const QString &text);
    Outcome change(const RecordStore::Row &history, const QString &text);
    // Asks first; refused while a journal row uses the code.
    Outcome remove(const RecordStore::Row &history);
    void cancel();

    std::optional<RecordStore::Row> find(int histo);

    static QString emptyText() { return QStringLiteral("Especifique a discriminação do histórico!"); }
    static QString confirmText() { return QStringLiteral("Excluir Histórico?"); }
    static QString inUseText()
    {
        return QStringLiteral("Não pode ser eliminado! Esse Historico esta sendo utilizado nos lançamentos do diário.");
    }

private:
    bool refuseEmpty(const QString &text);
    Outcome write();

    Database &m_db;
    HistoryStore &m_store;
    Interaction &m_ui;
};
