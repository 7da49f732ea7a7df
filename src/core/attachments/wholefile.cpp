/*
 * Writes a whole file through QSaveFile, so a failed write leaves the existing file as it was.
 */
#include "attachments/wholefile.h"

#include <QDir>
#include <QSaveFile>

namespace brevano::attachments {

bool writeAll(QIODevice &device, const QByteArray &data)
{
    // A device may accept only part of the data; the loop goes on from where it stopped, and a
    // zero count ends it as a failure instead of looping forever.
    for (qint64 done = 0; done < data.size();) {
        const qint64 n = device.write(data.constData() + done, data.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool writeWholeFile(const QString &path, const QByteArray &content, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, content) || !file.commit()) {
        if (error)
            *error = QStringLiteral("Impossibile scrivere il file %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace brevano::attachments
