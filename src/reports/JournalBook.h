#pragma once

#include "reports/CsvWriter.h"
#include "reports/JournalRequest.h"
#include "reports/LinkLines.h"
#include "reports/Report.h"
#include "reports/ReportEntity.h"

#include <memory>

class Database;

// The journal ("Diário"): the final book (report `relatorio`) and the
// preliminary one with line numbers (report `relatorio2`), both totalled per
// run of IMP.
namespace JournalBook {

std::unique_ptr<ReportDefinition> finalDefinition(const ReportEntity &entity, const LinkLines &links);
std::unique_ptr<ReportDefinition> draftDefinition(const ReportEntity &entity, const LinkLines &links);
// The preliminary form as the journal checks print a range of rows: no link
// lines, amounts without thousands, and a grand total with "F I M" at the end.
std::unique_ptr<ReportDefinition> extractDefinition(const ReportEntity &entity);

// Runs the request's statement and returns the book, not yet laid out.
// Throws ReportInputError for a bad typed value and DbError for a refused query.
std::unique_ptr<Report> make(Database &db, const JournalRequest &request, const LinkLines &links);

// The journal as a spreadsheet, over the rows of the request's statement:
// Data;Conta;Título;Histórico;Débito;Crédito (the preliminary one starts with
// "Seq"); a system header row has no date, as printed.
CsvWriter csv(bool draft);

} // namespace JournalBook
