#pragma once

#include "master/ui/MasterPrinting.h"
#include "reports/PrintParameters.h"

// The printouts of the chart of accounts and of the standard histories, for the
// master-data windows: the chart through the banded book, or, when this
// workstation prints the chart on a dot-matrix printer ([PARAMIMPMAT] VER=S),
// its text pages; both in the preview first.
namespace MasterDataPrinting {

MasterPrinting functions(const QString &iniPath = PrintParameters::defaultPath());

} // namespace MasterDataPrinting
