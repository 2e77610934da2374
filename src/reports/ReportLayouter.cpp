/*
 * Turns one definition's rows into pages, a bounded number at a time. step() pulls rows from the
 * source until enough pages have closed. Each row places the footers of the groups whose keys
 * changed, the headers of the new ones, and the detail band. place() opens pages as needed and
 * breaks the page when a band would run into the footer; for a keep-together group it moves
 * everything placed since the group began onto the next page. m_y is the top of the next band on
 * the open page.
 */
#include "reports/ReportLayouter.h"

ReportLayouter::ReportLayouter(const ReportDefinition &definition, ReportSource &source, PageModel &model, bool countOnly)
    : m_def(definition), m_source(source), m_model(model), m_countOnly(countOnly), m_firstPage(model.pageCount())
{
    for (const ReportSum &s : m_def.sums)
        m_ctx.resetSum(s.name);
}

bool ReportLayouter::step(int pages)
{
    // The target counts from the pages closed so far, so step(1) after three closed pages runs
    // until a fourth closes or the rows run out.
    const int target = m_closedPages + pages;
    while (!m_done && m_closedPages < target) {
        if (m_source.next())
            processRow(m_source.record());
        else
            finish();
    }
    return !m_done;
}

void ReportLayouter::processRow(const QSqlRecord &row)
{
    // Keys are read from a copy holding the new row, so the footers about to be placed still see
    // the previous row and its sums.
    ReportContext probe = m_ctx;
    probe.setRow(row);
    QStringList keys;
    for (const ReportGroup &g : m_def.groups)
        keys << g.key(probe);
    // level is the first group whose key changed. With keys (year, month), a row that changes only
    // the month gives level 1: only the month footer closes and only the month header opens. The
    // very first row gives 0.
    qsizetype level = m_hasPrevious ? keys.size() : 0;
    for (qsizetype i = 0; m_hasPrevious && i < keys.size(); ++i) {
        if (keys[i] != m_keys[i]) {
            level = i;
            break;
        }
    }
    if (m_hasPrevious)
        closeGroups(int(level));

    m_ctx.setRow(row);
    m_keys = keys;
    for (qsizetype j = level; j < m_def.groups.size(); ++j) {
        const ReportGroup &g = m_def.groups[j];
        // A group break on a page that already holds body bands closes that page; a page holding
        // only its page header is reused.
        if (g.newPage && m_pageOpen && m_pageHasBody)
            closePage();
        for (const ReportSum &s : m_def.sums) {
            if (s.group == int(j))
                m_ctx.resetSum(s.name);
        }
        // Only the outermost open keep-together group is tracked; an inner one is not tracked
        // while it is open.
        if (g.keepTogether && m_kept.level < 0) {
            m_kept.level = int(j);
            startKept();
        }
        place(g.header);
    }
    // Sums are added before the detail is placed, so the detail band already sees a total that
    // includes its own row.
    for (const ReportSum &s : m_def.sums)
        m_ctx.addToSum(s.name, m_ctx.money(s.column));
    place(m_def.detail);
    m_previous = row;
    m_hasPrevious = true;
}

void ReportLayouter::closeGroups(int fromLevel)
{
    // Footers are placed innermost first, against the last row of the closing groups.
    m_ctx.setRow(m_previous);
    for (int j = int(m_def.groups.size()) - 1; j >= fromLevel; --j) {
        place(m_def.groups[j].footer);
        if (j == m_kept.level)
            m_kept.level = -1;
    }
}

void ReportLayouter::startKept()
{
    // A group that begins on a new page or at the top of the body gains nothing
    // by moving.
    if (!m_pageOpen || !m_pageHasBody) {
        m_kept.page = -1;
        return;
    }
    const ReportPage &page = m_model.lastPage();
    m_kept.page = m_model.pageCount() - 1;
    m_kept.item = int(page.items.size());
    m_kept.band = int(page.bands.size());
    m_kept.y = m_y;
}

void ReportLayouter::moveKeptToNewPage()
{
    ReportPage &old = m_model.lastPage();
    // The items and bands from the mark onward are cut from the old page before it closes, so its
    // footer is placed without them.
    const QList<PageItem> items = old.items.mid(m_kept.item);
    QList<BandMark> bands = old.bands.mid(m_kept.band);
    old.items.resize(m_kept.item);
    old.bands.resize(m_kept.band);
    const double height = m_y - m_kept.y;
    closePage();
    openPage();
    ReportPage &page = m_model.lastPage();
    const float shift = float(m_y - m_kept.y);
    // base moves each band's firstItem from its place on the old page to its place on the new one,
    // after the new page header's items.
    const int base = int(page.items.size()) - m_kept.item;
    for (PageItem it : items) {
        it.y += shift;
        page.items.append(it);
    }
    for (BandMark &b : bands) {
        b.y += shift;
        b.firstItem += base;
        page.bands.append(b);
    }
    m_y += height;
    m_pageHasBody = true;
    m_kept.page = -1;
}

void ReportLayouter::finish()
{
    if (m_hasPrevious)
        closeGroups(0);
    place(m_def.summary);
    if (!m_pageOpen)
        openPage(); // a selection without rows still prints its headers
    closePage();
    m_done = true;
}

double ReportLayouter::bodyBottom() const
{
    // The footer sits at the foot of the content area, and the body ends where the footer starts.
    return m_model.contentMm().height() - m_def.pageFooter.height();
}

void ReportLayouter::openPage()
{
    m_model.addPage();
    m_ctx.setPage(m_model.pageCount());
    m_pageOpen = true;
    m_pageHasBody = false;
    m_y = 0;
    if (m_def.pageHeader.isVisible(m_ctx)) {
        const ReportBand::Rendered r = render(m_def.pageHeader);
        append(m_def.pageHeader, r, 0);
        m_y = r.height;
    }
    m_bodyTop = m_y;
}

void ReportLayouter::closePage()
{
    if (!m_def.pageFooter.isEmpty() && m_def.pageFooter.isVisible(m_ctx)) {
        const ReportBand::Rendered r = render(m_def.pageFooter);
        append(m_def.pageFooter, r, bodyBottom());
    }
    m_pageOpen = false;
    ++m_closedPages;
}

void ReportLayouter::place(const ReportBand &band)
{
    if (band.isEmpty() || !band.isVisible(m_ctx))
        return;
    if (!m_pageOpen)
        openPage();
    const ReportBand::Rendered r = render(band);
    // A band taller than a whole page is printed from the top of a page and runs
    // past its foot rather than being lost.
    if (m_y + r.height > bodyBottom() + 1e-6 && m_pageHasBody) {
        // Moving the group helps only if it started on this page below the body's top; otherwise
        // it would overflow the next page too, so the page simply breaks.
        if (m_kept.level >= 0 && m_kept.page == m_model.pageCount() - 1 && m_kept.y > m_bodyTop + 1e-6) {
            moveKeptToNewPage();
        } else {
            closePage();
            openPage();
        }
    }
    append(band, r, m_y);
    m_y += r.height;
    m_pageHasBody = true;
}

ReportBand::Rendered ReportLayouter::render(const ReportBand &band)
{
    // When counting, measure() gives the height alone and append() stores nothing, but pages are
    // still opened and closed so that they are counted.
    if (m_countOnly)
        return {band.measure(m_ctx), {}};
    return band.render(m_ctx, m_model);
}

void ReportLayouter::append(const ReportBand &band, const ReportBand::Rendered &r, double y)
{
    if (m_countOnly)
        return;
    ReportPage &page = m_model.lastPage();
    BandMark mark{band.name(), float(y), float(r.height), int(page.items.size()), int(r.items.size())};
    page.bands.append(mark);
    for (PageItem it : r.items) {
        it.y += float(y);
        page.items.append(it);
    }
}
