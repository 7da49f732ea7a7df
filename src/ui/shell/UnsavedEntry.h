#pragma once
// The typed data of an entry window. The window records its fields when it
// opens (and after a save that keeps it open). Closed other than by its own
// buttons (close box, Esc, its register opening another record, the main
// window closing every window) it closes at once when nothing changed, and
// asks its cancel question before dropping what was typed.
#include <QStringList>
#include <functional>

namespace brevano::ui {

class UnsavedEntry {
public:
    void record(const QStringList &fields)
    {
        m_recorded = fields;
        m_released = false;
    }
    // A save or a confirmed "Annulla": the next close goes through.
    void release() { m_released = true; }
    bool changed(const QStringList &fields) const { return !m_released && fields != m_recorded; }
    // Whether the window may close now; ask runs only when typed data would be lost.
    bool mayClose(const QStringList &fields, const std::function<bool()> &ask) const
    {
        return !changed(fields) || ask();
    }

private:
    QStringList m_recorded;
    bool m_released = false;
};

} // namespace brevano::ui
