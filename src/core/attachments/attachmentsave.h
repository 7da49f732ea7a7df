#pragma once
// "Salva" of the attachment editor: the picture copied into the attachments
// folder (unless it is already there) and its link file written.
#include "attachments/linkfile.h"

#include <QList>
#include <QString>

namespace brevano::attachments {

struct SaveRequest {
    QString folder;     // the attachments folder
    QString sourcePath; // where the picture was taken from
    QString fileName;   // the picture's name
    QList<DocumentLink> links;
};

struct SaveOutcome {
    bool saved = false;
    bool copied = false; // the picture was copied into the folder
    QString storedName;  // the name the picture is kept under
    QString message;     // why nothing was saved
};

// Refuses a picture the register would not list (after an upper-case "JPG",
// "GIF" or "BMP" ending is made lower case) and a missing folder. Both files
// are written whole under temporary names before either replaces anything;
// a failure is reported and leaves the folder as it was.
SaveOutcome saveAttachment(const SaveRequest &request);

} // namespace brevano::attachments
