#pragma once
// The attachment register's list: the pictures of the attachments folder,
// read from the folder's listing alone (a picture's content is never read),
// and the deletion of a picture with its link file.
#include <QList>
#include <QString>

namespace brevano::attachments {

struct AttachmentEntry {
    QString name;
    qint64 size = 0;
    // "Bytes " + the size formatted "###,###,###,##0".
    QString sizeText() const;
    // name + " - " + size text: the status line and the deletion question.
    QString keyText() const;
};

struct AttachmentList {
    bool ok = false;
    QString error; // why the folder could not be listed
    QList<AttachmentEntry> entries;
};

// Every file of folder that the register lists (isListedPicture), sorted by
// name. A missing or unreadable folder is an error, never an empty list.
AttachmentList listAttachments(const QString &folder);

// Status panel 2 after a listing: "Allegati, " + count.
QString countText(int count);

// Deletes the picture and its link file (a missing link file is skipped).
// False, with error saying which file and why, when one could not be
// deleted; the link file goes only once the picture has gone.
bool deleteAttachment(const QString &folder, const QString &fileName, QString *error);

} // namespace brevano::attachments
