#pragma once
// A page of the options window whose values live in the database (the tables
// of our own) rather than in Fatturazione.inf. The window loads it when it
// opens and saves it with "Salva i cambiamenti", after the settings file.
#include <QString>
#include <QWidget>

namespace brevano::ui {

class OptionsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The tab's caption and tip, e.g. "Banca ".
    virtual QString caption() const = 0;
    virtual QString tip() const = 0;
    // The controls from the database; a failed read is shown on the page
    // (never as empty values that a save would then write back).
    virtual void load() = 0;
    // Writes what changed; false with the reason when it could not.
    virtual bool save(QString *error) = 0;
};

} // namespace brevano::ui
