#pragma once

#include <QString>

class CliContext;

// print plano | historicos: the chart of accounts (banded to PDF, or the
// dot-matrix pages to a text file) and the list of standard histories.
namespace ChartPrintCommand {

bool isItsBook(const QString &book);
int run(CliContext &ctx);

} // namespace ChartPrintCommand
