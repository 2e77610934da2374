/*
 * Builds the two print callbacks for the master-data windows. Each callback builds its report
 * inside ReportPreview::run, so input and database errors become message boxes there.
 */
#include "reports/ui/MasterDataPrinting.h"

#include "reports/ChartBook.h"
#include "reports/ChartMatrixPages.h"
#include "reports/HistoryList.h"
#include "reports/ui/ReportPreview.h"

namespace MasterDataPrinting {

MasterPrinting functions(const QString &iniPath)
{
    MasterPrinting p;
    p.chart = [iniPath](QWidget *parent, Database &db, const QString &item, bool withValues) {
        const ChartPrintRequest request = ChartPrintRequest::forItem(item, withValues);
        // The parameters are read from the ini file on each chart print. The matrix branch builds
        // text pages from the entity and the chart rows read for the request; the other branch
        // builds the banded book.
        if (PrintParameters::load(iniPath).matrixPrinter) {
            ReportPreview::run(parent, [&db, request] {
                return ChartMatrixPages::report(ChartMatrixPages::pages(ReportEntity::load(db), ChartMatrixPages::read(db, request),
                                                                        request.withValues));
            });
            return;
        }
        ReportPreview::run(parent, [&db, request] { return ChartBook::make(db, request); });
    };
    p.histories = [](QWidget *parent, Database &db) { ReportPreview::run(parent, [&db] { return HistoryList::make(db); }); };
    return p;
}

} // namespace MasterDataPrinting
