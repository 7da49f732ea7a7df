/*
 * Saves an attachment as two files. Unless the picture already sits at its target, it is copied
 * into a QSaveFile; the link file content is then written into a second QSaveFile. Only when both
 * are complete are they committed, picture first. Each failure cancels whatever is still
 * uncommitted, sets the message and returns, and saved is set only at the very end.
 */
#include "attachments/attachmentsave.h"

#include "attachments/attachmentfolder.h"
#include "attachments/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace brevano::attachments {

namespace {

QString cannotWrite(const QString &path, const QString &reason)
{
    return QStringLiteral("Impossibile scrivere il file %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

bool samePlace(const QString &a, const QString &b)
{
    // When both files exist their real paths are compared, so a link or a different spelling of
    // the same file counts as the same place; otherwise the cleaned absolute paths are compared.
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// Copies source into target's temporary file, every write checked; the
// caller commits it.
bool copyInto(const QString &source, QSaveFile &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Impossibile leggere il file %1: %2")
                     .arg(QDir::toNativeSeparators(source), in.errorString());
        return false;
    }
    // Unbuffered, so a write error shows up at each writeAll rather than later.
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = cannotWrite(target.fileName(), target.errorString());
        return false;
    }
    while (!in.atEnd()) {
        // The file is read in 1 MiB pieces, so a large picture is never held in memory whole.
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = QStringLiteral("Impossibile leggere il file %1: %2")
                         .arg(QDir::toNativeSeparators(source), in.errorString());
            return false;
        }
        if (!writeAll(target, chunk)) {
            *error = cannotWrite(target.fileName(), target.errorString());
            return false;
        }
    }
    return true;
}

} // namespace

SaveOutcome saveAttachment(const SaveRequest &request)
{
    SaveOutcome out;
    // The name is normalised first, so the check and both target paths use the stored spelling.
    const QString name = storedPictureName(request.fileName);
    out.storedName = name;
    // The refusal names the file as the user gave it, for example "scan.png" or "scan.Jpg".
    if (name.isEmpty() || !isListedPicture(name)) {
        out.message = QStringLiteral("Il file %1 non è stato salvato: l'elenco degli allegati mostra solo "
                                     "le immagini %2.")
                          .arg(request.fileName, listedKindsText());
        return out;
    }
    if (!QDir(request.folder).exists()) {
        out.message =
            QStringLiteral("La cartella degli allegati %1 non esiste.").arg(QDir::toNativeSeparators(request.folder));
        return out;
    }
    const QString target = picturePath(request.folder, name);
    const QString linkPath = linkFilePath(request.folder, name);
    // When the source already is the target, the picture is not rewritten and only the link file
    // is saved.
    const bool copy = !samePlace(request.sourcePath, target);

    QSaveFile picture(target);
    if (copy && !copyInto(request.sourcePath, picture, &out.message)) {
        // Discarding the temporary file leaves any picture already at the target untouched.
        picture.cancelWriting();
        return out;
    }
    QSaveFile link(linkPath);
    const QByteArray content = linkFileContent(request.sourcePath, name, request.links);
    if (!link.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(link, content)) {
        out.message = cannotWrite(linkPath, link.errorString());
        link.cancelWriting();
        picture.cancelWriting();
        return out;
    }
    // Both are whole: the picture goes into place first, so that a link
    // file never names a picture that is not there.
    const bool existed = QFile::exists(target);
    if (copy && !picture.commit()) {
        out.message = cannotWrite(target, picture.errorString());
        link.cancelWriting();
        return out;
    }
    if (!link.commit()) {
        out.message = cannotWrite(linkPath, link.errorString());
        // Only a picture that did not exist before is removed again, so the folder does not gain a
        // picture without its link file.
        if (copy && !existed)
            QFile::remove(target);
        return out;
    }
    out.copied = copy;
    out.saved = true;
    return out;
}

} // namespace brevano::attachments
