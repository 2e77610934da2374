#pragma once

#include "reports/ChartPrintRequest.h"
#include "reports/Report.h"
#include "reports/ReportEntity.h"

#include <memory>

class Database;

// The chart of accounts as a banded book ("PLANO DE CONTAS"): each system on
// pages of its own under its name, title accounts flush left and the others
// indented; with values, the three totals and only the accounts that moved.
namespace ChartBook {

std::unique_ptr<ReportDefinition> definition(const ReportEntity &entity, const QString &footer, bool withValues);
// The statement of the book: the request's, keeping with values only the
// accounts whose credit or debit is not zero.
QString sql(const ChartPrintRequest &request);
// Throws DbError for a refused query.
std::unique_ptr<Report> make(Database &db, const ChartPrintRequest &request);

} // namespace ChartBook
