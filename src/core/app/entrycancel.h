#pragma once
// The question an entry window asks before it drops what was typed in it.
#include <QString>

namespace brevano {

inline QString cancelEntryQuestion()
{
    return QStringLiteral("Sei sicuro di annullare l'inserimento?");
}

inline QString cancelEntryTitle()
{
    return QStringLiteral("Avviso!");
}

} // namespace brevano
