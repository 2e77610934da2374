#pragma once

#include "reports/Report.h"
#include "reports/ReportEntity.h"

#include <memory>

class Database;

// The printed list of the standard histories ("LISTAGEM DE HISTÓRICOS PADRÕES DO
// DIÁRIO RAZÃO"), ordered by code, each description wrapped at word boundaries.
namespace HistoryList {

std::unique_ptr<ReportDefinition> definition(const ReportEntity &entity);
QString sql();
// Lines of at most `width` characters broken between words; a word longer than
// the line is cut.
QString wordWrap(const QString &text, int width);
// Throws DbError for a refused query.
std::unique_ptr<Report> make(Database &db);

} // namespace HistoryList
