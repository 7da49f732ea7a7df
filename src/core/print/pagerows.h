#pragma once
// The table rows of a layout over its pages. A layout takes its rows one
// after another; taking a row when the page's last one is already used
// closes the page first: its footer is written, the page is stored (a page
// file), the rows are blanked and the next page begins. So a page is closed
// only when more remains, and the last page stays in the form.
#include <functional>

namespace brevano::print {

class PageRows {
public:
    struct Steps {
        std::function<void(int page)> close; // the footer or indicator of page n, closed on the way
        std::function<void()> blank;         // empties the rows (and writes the head again)
        std::function<void(int page)> save;  // stores the complete page n; may be empty
    };

    // Rows 0..lastRow on the first page, laterFirstRow..lastRow on the
    // later ones (a carried total or an empty first row goes before them).
    PageRows(int lastRow, Steps steps, int laterFirstRow = 0);

    // The next free row, closing the page first when it is full.
    int take();
    // The page being filled, from 1.
    int page() const { return m_page; }
    // Stores the last page as it stands and returns the number of pages.
    int finish();

private:
    int m_lastRow;
    int m_laterFirstRow;
    Steps m_steps;
    int m_page = 1;
    int m_next = 0;
};

} // namespace brevano::print
