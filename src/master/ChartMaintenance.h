#pragma once

#include "data/RecordStore.h"
#include "master/EditOutcome.h"

#include <QString>

class ChartStore;
class Database;
class Interaction;

// The rules of the chart of accounts window ("Consulta de Codigo Patrimonial"),
// headless: adding an account (nature and system from its code, totals 0),
// changing its title, deleting it while no budget record uses it. Every save
// writes through the shared chart dataset; a refused row leaves its change
// pending (the next save replaces it, "Cancela" drops it) and never leaves a
// transaction open.
class ChartMaintenance {
public:
    using Outcome = EditOutcome;

    ChartMaintenance(Database &db, ChartStore &store, Interaction &ui);

    // "D" when the second digit is 1, 3, 5 or 7, otherwise "C" (a 9 included).
    static QString nature(const QString &code);

    Outcome add(const QString &code, const QString &title);
    // The account as read from the chart, with its new title.
    Outcome retitle(const RecordStore::Row &account, const QString &title);
    // Asks first; refused while RECDIS, DESDIS or DESCON use the code (in that order).
    Outcome remove(const RecordStore::Row &account);
    // "Cancela": the pending change is dropped.
    void cancel();

    // The row of an account, or an empty row when the chart does not hold it.
    RecordStore::Row find(const QString &code);

    static QString requiredText() { return QStringLiteral("Codigo e Descrição devem ser preenchidos! Verifique!"); }
    static QString duplicateText() { return QStringLiteral("Codigo já existe! Verifique!"); }
    static QString confirmText() { return QStringLiteral("Excluir Codigo Patrimonial?"); }
    static QString confirmCaption() { return QStringLiteral("Confirma"); }

private:
    Outcome write(KeyedUpdates::OnRefusal policy);
    bool inUse(const QString &code);

    Database &m_db;
    ChartStore &m_store;
    Interaction &m_ui;
};
