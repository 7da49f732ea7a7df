#pragma once
// What a register lists is the result of its last search. The search is kept
// with the values it was run with, so that the register can run it again
// when a window it opened changes those rows (a saved or deleted line, an
// instalment), whatever has been typed in the search frame meanwhile.
#include <functional>
#include <optional>
#include <utility>

namespace brevano::ui {

template <typename Rows>
class LastSearch {
public:
    using Search = std::function<Rows()>;

    // The list now shows what search returns.
    void remember(Search search) { m_search = std::move(search); }
    // Runs search, remembers it and returns its rows.
    Rows run(Search search)
    {
        remember(std::move(search));
        return m_search();
    }
    // The list was emptied (after a deletion): nothing to run again.
    void forget() { m_search = nullptr; }
    // The rows of the last search, read again; none when the list shows none.
    std::optional<Rows> again() const
    {
        if (!m_search)
            return std::nullopt;
        return m_search();
    }

private:
    Search m_search;
};

} // namespace brevano::ui
