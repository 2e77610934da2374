#pragma once

#include <QString>

class Database;

// The clause that leaves commitments of type RD out of a sum, and the ones that
// refer to one, when the suite's parameter asks for it (PARAMEDU.RD = "F").
namespace RdClause {

// Reads PARAMEDU once: true when RD commitments are to be left out.
bool leavesOut(Database &db);
// The text to put in a WHERE clause for the table or alias given: a single blank
// when nothing is left out.
QString clause(bool leaveOut, const QString &alias);

} // namespace RdClause
