#include "reports/BookStream.h"

#include <algorithm>

BookStream::BookStream(Build build, int pagesAhead) : m_build(std::move(build)), m_ahead(std::max(1, pagesAhead)) {}

void BookStream::start(Counting counting)
{
    m_report = m_build();
    m_page = -1;
    m_mostHeld = 0;
    m_counted = -1;
    if (counting == Counting::WhenShown && !m_report->showsPageCount())
        return;
    // Counting costs a second reading of the rows and a layout that makes no
    // items; holding the laid-out book instead grows with it (hundreds of
    // megabytes for a large town's year).
    m_report->setCountingOnly(true);
    while (m_report->layoutSome(m_ahead)) {
        m_mostHeld = std::max(m_mostHeld, m_report->pages().heldPageCount());
        m_report->releasePagesBefore(m_report->pages().pageCount() - 1);
    }
    m_counted = m_report->pages().pageCount();
    m_report = m_build();
    m_report->setPageTotal(m_counted);
}

bool BookStream::next()
{
    ++m_page;
    m_report->releasePagesBefore(m_page);
    // The last page laid out may still be growing until a later one is begun.
    while (!m_report->isComplete() && m_report->pages().pageCount() <= m_page + 1)
        m_report->layoutSome(m_ahead);
    m_mostHeld = std::max(m_mostHeld, m_report->pages().heldPageCount());
    return m_page < m_report->pages().pageCount();
}
