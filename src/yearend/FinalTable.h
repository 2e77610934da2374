#pragma once

#include "yearend/ClosingScope.h"

#include <QString>
#include <optional>

class Database;

// FINAL: the one row that says up to which date and for which scope the journal
// was closed. The closing writes it; the next year's opening reads it.
namespace FinalTable {

// "Diário está finalizado em " with the date and the scope of the last closing;
// nothing when the table or its row is missing.
std::optional<QString> lastClosing(Database &db);

// Makes the table when it is missing or lacks TIPO (an older table is dropped
// first) and writes its one row: the scope, the link as typed, EMPRESA 0 and the
// closing date as typed.
void write(Database &db, const ClosingScope &scope, const QString &dateText);

} // namespace FinalTable
