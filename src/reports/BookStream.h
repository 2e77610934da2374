#pragma once

#include "reports/Report.h"

#include <functional>
#include <memory>

// Hands a book's pages over one at a time, laying it out only a few pages ahead
// of the page handed over and letting go of each page once the next is asked
// for: a book of any length is written or printed in the memory of a few pages.
// A book whose pages show the page count ("Pag. 01 de 07") is first laid out
// once only to count its pages, keeping none, and then built and laid out again.
class BookStream {
public:
    using Build = std::function<std::unique_ptr<Report>()>;
    static constexpr int PagesAhead = 8;

    // Whether the pages are counted before the first is handed over: when a
    // page shows the count, or always (a print dialog offers the range).
    enum class Counting { WhenShown, Always };

    explicit BookStream(Build build, int pagesAhead = PagesAhead);

    // Builds the book (and counts its pages first when asked). A typed value
    // that cannot be used or a refused statement throws here, as the book's
    // own build does.
    void start(Counting counting = Counting::WhenShown);
    // The pages counted by start(), or -1 when they were not counted.
    int countedPages() const { return m_counted; }
    // Moves to the next finished page, letting go of the one before; false
    // after the last page.
    bool next();
    // The page handed over, counted from the book's first page.
    int page() const { return m_page; }

    const Report &report() const { return *m_report; }
    const PageModel &pages() const { return m_report->pages(); }
    // The most pages held at any moment (tests of the memory bound).
    int mostPagesHeld() const { return m_mostHeld; }

private:
    Build m_build;
    int m_ahead;
    std::unique_ptr<Report> m_report;
    int m_page = -1;
    int m_mostHeld = 0;
    int m_counted = -1;
};
