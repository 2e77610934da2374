#include "reports/ReportLayouter.h"

ReportLayouter::ReportLayouter(const ReportDefinition &definition, ReportSource &source, PageModel &model)
    : m_def(definition), m_source(source), m_model(model), m_firstPage(model.pageCount())
{
    for (const ReportSum &s : m_def.sums)
        m_ctx.resetSum(s.name);
}

bool ReportLayouter::step(int pages)
{
    const int target = m_closedPages + pages;
    while (!m_done && m_closedPages < target) {
        QSqlRecord row;
        if (nextRow(row))
            processRow(row);
        else
            finish();
    }
    return !m_done;
}

bool ReportLayouter::nextRow(QSqlRecord &row)
{
    if (!m_ahead.empty()) {
        row = m_ahead.front();
        m_ahead.pop_front();
        return true;
    }
    if (!m_source.next())
        return false;
    row = m_source.record();
    return true;
}

// The height of the group at `level` that starts with `first`: its header, the
// headers and footers of the groups inside it, every detail and its footer. Its
// rows are read ahead and served again afterwards.
double ReportLayouter::groupHeight(int level, const QSqlRecord &first)
{
    const auto keysOf = [this](const QSqlRecord &row) {
        ReportContext probe = m_ctx;
        probe.setRow(row);
        QStringList keys;
        for (const ReportGroup &g : m_def.groups)
            keys << g.key(probe);
        return keys;
    };
    const auto height = [this](const ReportBand &band, const QSqlRecord &row) {
        ReportContext probe = m_ctx;
        probe.setRow(row);
        if (band.isEmpty() || !band.isVisible(probe))
            return 0.0;
        return band.render(probe, m_model).height;
    };
    const QStringList firstKeys = keysOf(first);
    QStringList previous = firstKeys;
    QSqlRecord last = first;
    double total = 0;
    for (qsizetype j = level; j < m_def.groups.size(); ++j)
        total += height(m_def.groups[j].header, first);
    total += height(m_def.detail, first);
    for (size_t i = 0;; ++i) {
        if (i == m_ahead.size()) {
            if (!m_source.next())
                break;
            m_ahead.push_back(m_source.record());
        }
        const QSqlRecord &row = m_ahead[i];
        const QStringList keys = keysOf(row);
        if (keys.mid(0, level + 1) != firstKeys.mid(0, level + 1))
            break;
        // A group inside this one changes: its footers close and its headers open.
        qsizetype changed = m_def.groups.size();
        for (qsizetype j = level + 1; j < m_def.groups.size(); ++j) {
            if (keys[j] != previous[j]) {
                changed = j;
                break;
            }
        }
        for (qsizetype j = m_def.groups.size() - 1; j >= changed; --j)
            total += height(m_def.groups[j].footer, last) + height(m_def.groups[j].header, row);
        total += height(m_def.detail, row);
        previous = keys;
        last = row;
    }
    for (qsizetype j = m_def.groups.size() - 1; j >= level; --j)
        total += height(m_def.groups[j].footer, last);
    return total;
}

void ReportLayouter::processRow(const QSqlRecord &row)
{
    ReportContext probe = m_ctx;
    probe.setRow(row);
    QStringList keys;
    for (const ReportGroup &g : m_def.groups)
        keys << g.key(probe);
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
        if (g.newPage && m_pageOpen && m_pageHasBody)
            closePage();
        else if (g.keepTogether && m_pageOpen && m_pageHasBody && m_y + groupHeight(int(j), row) > bodyBottom() + 1e-6)
            closePage();
        for (const ReportSum &s : m_def.sums) {
            if (s.group == int(j))
                m_ctx.resetSum(s.name);
        }
        place(g.header);
    }
    for (const ReportSum &s : m_def.sums)
        m_ctx.addToSum(s.name, m_ctx.money(s.column));
    place(m_def.detail);
    m_previous = row;
    m_hasPrevious = true;
}

void ReportLayouter::closeGroups(int fromLevel)
{
    m_ctx.setRow(m_previous);
    for (int j = int(m_def.groups.size()) - 1; j >= fromLevel; --j)
        place(m_def.groups[j].footer);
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
        const ReportBand::Rendered r = m_def.pageHeader.render(m_ctx, m_model);
        append(m_def.pageHeader, r, 0);
        m_y = r.height;
    }
}

void ReportLayouter::closePage()
{
    if (!m_def.pageFooter.isEmpty() && m_def.pageFooter.isVisible(m_ctx)) {
        const ReportBand::Rendered r = m_def.pageFooter.render(m_ctx, m_model);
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
    const ReportBand::Rendered r = band.render(m_ctx, m_model);
    // A band taller than a whole page is printed from the top of a page and runs
    // past its foot rather than being lost.
    if (m_y + r.height > bodyBottom() + 1e-6 && m_pageHasBody) {
        closePage();
        openPage();
    }
    append(band, r, m_y);
    m_y += r.height;
    m_pageHasBody = true;
}

void ReportLayouter::append(const ReportBand &band, const ReportBand::Rendered &r, double y)
{
    ReportPage &page = m_model.lastPage();
    BandMark mark{band.name(), float(y), float(r.height), int(page.items.size()), int(r.items.size())};
    page.bands.append(mark);
    for (PageItem it : r.items) {
        it.y += float(y);
        page.items.append(it);
    }
}
