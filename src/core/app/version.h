#pragma once
#include <QString>

namespace brevano {

// The program's version, taken from the build's project version.
inline QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(BREVANO_VERSION_MAJOR).arg(BREVANO_VERSION_MINOR).arg(BREVANO_VERSION_PATCH);
}

} // namespace brevano
