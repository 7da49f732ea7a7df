#pragma once
// "Aggiorna Brevano": the updater is a separate program beside this one.
#include <QString>

namespace brevano {

// The updater's file name.
QString updaterFileName();
// The updater in the application folder ("Brevanoupdater.exe", or the same
// name without ".exe"); empty when there is none.
QString findUpdater(const QString &applicationFolder);
// What the user is told when there is no updater: the program goes on.
QString noUpdaterText(const QString &applicationFolder);

} // namespace brevano
