/*
 * Lists and deletes attachments in the attachments folder. listAttachments builds entries from the
 * directory listing, keeps only the listed endings and sorts them, and the entry methods format
 * them for display. deleteAttachment removes a picture and then its link file, whose paths come
 * from the same naming rules.
 */
#include "attachments/attachmentregister.h"

#include "app/numberformat.h"
#include "attachments/attachmentfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace brevano::attachments {

QString AttachmentEntry::sizeText() const
{
    // The size passes through a double for formatNumber, which keeps it exact for any realistic
    // file size.
    return QStringLiteral("Bytes ") + formatNumber(static_cast<double>(size), QStringLiteral("###,###,###,##0"));
}

QString AttachmentEntry::keyText() const
{
    return name + QStringLiteral(" - ") + sizeText();
}

AttachmentList listAttachments(const QString &folder)
{
    AttachmentList list;
    const QDir dir(folder);
    if (!dir.exists()) {
        list.error = QStringLiteral("La cartella degli allegati %1 non esiste.").arg(QDir::toNativeSeparators(folder));
        return list;
    }
    // An existing folder that cannot be read is reported apart from a missing one.
    if (!QFileInfo(folder).isReadable()) {
        list.error =
            QStringLiteral("La cartella degli allegati %1 non si può leggere.").arg(QDir::toNativeSeparators(folder));
        return list;
    }
    // The listing's own file information: sizes come without opening a file.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &info : files)
        if (isListedPicture(info.fileName()))
            list.entries.append({info.fileName(), info.size()});
    // The order ignores case, with a case-sensitive tie-break: "A.jpg" comes before "a.jpg", and
    // both come before "b.jpg".
    std::sort(list.entries.begin(), list.entries.end(), [](const AttachmentEntry &a, const AttachmentEntry &b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    // ok is set only here, so an empty folder gives ok with no entries.
    list.ok = true;
    return list;
}

QString countText(int count)
{
    return QStringLiteral("Allegati, ") + QString::number(count);
}

bool deleteAttachment(const QString &folder, const QString &fileName, QString *error)
{
    auto remove = [&](const QString &path) {
        QFile file(path);
        // A file that is already gone counts as removed.
        if (!file.exists() || file.remove())
            return true;
        if (error)
            *error = QStringLiteral("Impossibile eliminare il file %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    };
    // && stops at the first failure, so the link file stays in place whenever the picture could
    // not be deleted.
    return remove(picturePath(folder, fileName)) && remove(linkFilePath(folder, fileName));
}

} // namespace brevano::attachments
