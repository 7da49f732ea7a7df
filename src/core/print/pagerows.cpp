/*
 * Hands out table rows page by page; a full page is closed, saved and blanked before the next row
 * is given.
 */
#include "print/pagerows.h"

namespace brevano::print {

PageRows::PageRows(int lastRow, Steps steps, int laterFirstRow)
    : m_lastRow(lastRow), m_laterFirstRow(laterFirstRow), m_steps(std::move(steps))
{}

int PageRows::take()
{
    // Only a take past the last row turns the page.
    if (m_next > m_lastRow) {
        if (m_steps.close)
            m_steps.close(m_page);
        if (m_steps.save)
            m_steps.save(m_page);
        if (m_steps.blank)
            m_steps.blank();
        ++m_page;
        m_next = m_laterFirstRow;
    }
    return m_next++;
}

int PageRows::finish()
{
    if (m_steps.save)
        m_steps.save(m_page);
    return m_page;
}

} // namespace brevano::print
