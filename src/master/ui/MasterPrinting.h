#pragma once

#include <QString>
#include <functional>

class Database;
class QWidget;

// How the master-data windows print. The printouts are reports, which build on
// master data, so the windows are handed these functions by whoever opens them.
struct MasterPrinting {
    // The chart as chosen in "Imprime Plano de Contas...": the item of "ESCOLHA
    // O PLANO" and "Imprime com Valor".
    std::function<void(QWidget *parent, Database &db, const QString &item, bool withValues)> chart;
    // The list of standard histories in its preview.
    std::function<void(QWidget *parent, Database &db)> histories;
};
