#pragma once
// Files of the attachments folder are written under a temporary name
// (QSaveFile), unbuffered so that every write reports its own failure, and
// renamed into place only when complete.
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace brevano::attachments {

// Writes all of data to a device opened unbuffered; false on the first
// write that fails or writes nothing.
bool writeAll(QIODevice &device, const QByteArray &data);

// Writes content to path that way. False, with error naming the file and the
// reason, when it could not be written; the old file then stays as it was.
bool writeWholeFile(const QString &path, const QByteArray &content, QString *error);

} // namespace brevano::attachments
