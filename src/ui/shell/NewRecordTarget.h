#pragma once

namespace brevano::ui {

// A child window that answers "Modifica" ▸ "Nuovo" (Ctrl+N) with aggiungiF.
class NewRecordTarget {
public:
    virtual ~NewRecordTarget() = default;
    virtual void aggiungiF() = 0;
};

} // namespace brevano::ui
