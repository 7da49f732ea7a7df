#pragma once
// The information-line texts that say why an entry window's save button is
// disabled, in the style of its other checks ("Attenzione: ... Assente! ").
#include <QString>

namespace brevano {

// "Attenzione: Partita Iva Assente! "; the notes are "Assenti".
inline QString fieldMissingMessage(const QString &name)
{
    return QStringLiteral("Attenzione: ") + name
           + (name == QLatin1String("Note") ? QStringLiteral(" Assenti! ") : QStringLiteral(" Assente! "));
}

// "Attenzione: Ragione Sociale: al massimo 50 caratteri! "
inline QString fieldTooLongMessage(const QString &name, int limit)
{
    return QStringLiteral("Attenzione: %1: al massimo %2 caratteri! ").arg(name).arg(limit);
}

} // namespace brevano
