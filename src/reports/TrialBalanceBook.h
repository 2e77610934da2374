#pragma once

#include "reports/CsvWriter.h"
#include "reports/LinkLines.h"
#include "reports/Report.h"
#include "reports/ReportEntity.h"
#include "reports/TrialBalance.h"

#include <memory>

class Database;

// The trial balance as a book: the entity header, "BALANCETE DE VERIFICAÇÃO",
// the period and the scope; each system on pages of its own with its accounts,
// its totals and, when they do not agree, the warning. The same rows make the
// spreadsheet.
namespace TrialBalanceBook {

// One row per line of the balance: SISTEMA, NOMESIS, TIPO ("C" account, "T"
// title, "S" totals, "A" warning), BALCO, TITCO, ANTERIOR, DCANT, DEBIT, CREDI,
// ATUAL, DCATU; balances as their absolute values beside their sides, no
// amounts on a warning.
std::unique_ptr<ReportSource> source(const TrialBalance &balance);

// `subtitle`: the period and the scope, printed under the title.
std::unique_ptr<ReportDefinition> definition(const ReportEntity &entity, const LinkLines &links, const QString &subtitle);

// The printed line under the title: "Período: 01/03/2024 a 31/03/2024 - Consolidado".
QString subtitle(const TrialBalanceRequest &request);

// Throw ReportInputError for a bad period and DbError for a refused statement.
std::unique_ptr<Report> make(Database &db, const TrialBalanceRequest &request, const LinkLines &links);

// Conta;Título;Saldo anterior;D/C;Débito;Crédito;Saldo atual;D/C
CsvWriter csv();

} // namespace TrialBalanceBook
