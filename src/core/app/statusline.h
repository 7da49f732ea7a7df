#pragma once
// The main window's status bar: panel 1 title, panel 2 detail, panel 3 "DB",
// panel 4 the date. Core operations report through it.
#include <QString>

namespace brevano {

class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void setPanel(int panel, const QString &text) = 0; // panel 1..4
    virtual QString panel(int panel) const = 0;
    virtual void setDatabasePanelEnabled(bool enabled) = 0; // panel 3
};

} // namespace brevano
