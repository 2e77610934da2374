#pragma once

#include "reports/Report.h"

#include <QString>
#include <memory>

class Database;

// "LANÇAMENTOS AUTOMÁTICOS": the lines of the manual postings by rule (entry kind
// 30), grouped by posting number and, inside it, by block.
namespace ManualPostingsReport {

// The print source (`QUERYIMP`).
QString sql();
// Throws DbError when the query is refused.
std::unique_ptr<Report> make(Database &db);

} // namespace ManualPostingsReport
