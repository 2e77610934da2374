#pragma once

#include "reports/PageModel.h"
#include "reports/ReportContext.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportSource.h"

#include <QStringList>

// Lays the rows of one definition out on pages, a few pages at a time: the
// preview shows the first page while the rest is still being laid out. Page
// headers see the row about to print; group footers see the last row of their
// group with its sums.
class ReportLayouter {
public:
    // Counting only, the pages get no bands and no items: only their number is
    // wanted.
    ReportLayouter(const ReportDefinition &definition, ReportSource &source, PageModel &model, bool countOnly = false);

    // Lays out until `pages` more pages are finished or the rows end; returns
    // false once everything is laid out.
    bool step(int pages);
    bool isDone() const { return m_done; }

private:
    void processRow(const QSqlRecord &row);
    void finish();
    void closeGroups(int fromLevel);
    void place(const ReportBand &band);
    void openPage();
    void closePage();
    ReportBand::Rendered render(const ReportBand &band);
    void append(const ReportBand &band, const ReportBand::Rendered &r, double y);
    double bodyBottom() const;
    void startKept();
    void moveKeptToNewPage();

    const ReportDefinition &m_def;
    ReportSource &m_source;
    PageModel &m_model;
    bool m_countOnly;
    ReportContext m_ctx;
    QStringList m_keys;
    QSqlRecord m_previous;
    bool m_hasPrevious = false;
    bool m_pageOpen = false;
    bool m_pageHasBody = false;
    bool m_done = false;
    double m_y = 0;
    int m_firstPage;
    int m_closedPages = 0;
    double m_bodyTop = 0;
    // Where the open group that is kept together began on its page.
    struct Kept {
        int level = -1;
        int page = -1;
        int item = 0;
        int band = 0;
        double y = 0;
    } m_kept;
};
