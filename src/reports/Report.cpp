/*
 * Lays its parts out in order into one PageModel, with one ReportLayouter at a time. A layouter is
 * made for the current part when it is needed and dropped once its rows are done, so the next part
 * continues the same page numbering.
 */
#include "reports/Report.h"

Report::Report(QString title) : m_title(std::move(title)) {}

void Report::addPart(std::unique_ptr<ReportDefinition> definition, std::unique_ptr<ReportSource> source)
{
    m_parts.push_back({std::move(definition), std::move(source)});
}

bool Report::layoutSome(int pages)
{
    while (!m_model.isComplete() && pages > 0) {
        if (!m_layouter) {
            if (m_current >= m_parts.size()) {
                // Completion is set only after the last part has run out; this ends the loop and
                // makes layoutSome return false.
                m_model.setComplete(true);
                break;
            }
            Part &part = m_parts[m_current];
            m_layouter = std::make_unique<ReportLayouter>(*part.definition, *part.source, m_model, m_countOnly);
        }
        const int before = m_model.pageCount();
        if (!m_layouter->step(pages)) {
            m_layouter.reset();
            ++m_current;
        }
        // The budget shrinks only by the pages actually added, so when a part ends mid-budget the
        // loop goes on to the next part with what is left.
        pages -= m_model.pageCount() - before;
    }
    return !m_model.isComplete();
}

void Report::layoutAll()
{
    while (layoutSome(1000)) {
    }
}

bool Report::showsPageCount() const
{
    for (const Part &part : m_parts) {
        const ReportDefinition &d = *part.definition;
        bool shows = d.pageHeader.showsPageCount() || d.detail.showsPageCount() || d.summary.showsPageCount()
                     || d.pageFooter.showsPageCount();
        for (const ReportGroup &g : d.groups)
            shows = shows || g.header.showsPageCount() || g.footer.showsPageCount();
        if (shows)
            return true;
    }
    return false;
}
