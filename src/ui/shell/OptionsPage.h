#pragma once
// A page of the options window whose values live in the database (the tables
// of our own) rather than in Fatturazione.inf. The window loads it when it
// opens and saves it with "Salva i cambiamenti", after the settings file.
#include <QString>
#include <QStringList>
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

    // What the page's controls hold (texts, choices, ticks, list rows): taken
    // after a load and after a save, and compared when the window opens again,
    // so that values typed and not yet saved are kept rather than reloaded.
    QStringList typedState() const;
    void markSaved() { m_savedState = typedState(); }
    bool isModified() const { return typedState() != m_savedState; }

private:
    QStringList m_savedState;
};

} // namespace brevano::ui
