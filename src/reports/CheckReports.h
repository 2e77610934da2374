#pragma once

#include "reports/Report.h"

#include <QString>
#include <memory>

class Database;

// The printouts of the journal checks: the findings (report `RESULTA`) and the
// journal rows a finding points to (report `relatorio2`, the journal extract).
namespace CheckReports {

// ERDIARIO in the order the checks wrote it. Throws DbError when refused.
std::unique_ptr<Report> findings(Database &db);
// The journal rows with SEQ from `de` to `ate`, totalled per run of IMP.
std::unique_ptr<Report> extract(Database &db, int de, int ate);

QString findingsSql();
QString extractSql(int de, int ate);

} // namespace CheckReports
