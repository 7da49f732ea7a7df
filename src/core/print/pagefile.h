#pragma once
// Page files: the field texts of one page of a page form, one line per field
// in a fixed order per kind, Windows-1252 with CR LF. Multi-line fields (the
// customer block, the notes, the due dates) are followed by a marker line
// ("FINESPETT", "FINENOTE", "FINESCAD"); the reader appends each line and a
// CR LF until it meets the marker.
#include "print/pagekind.h"

#include <QString>
#include <QStringList>

namespace brevano::print {

inline const QString kPageWriteError = QStringLiteral("Nome file errato o errore nella scrittura.");
inline const QString kPageReadError = QStringLiteral("Nome file errato o errore nella lettura.");

// The file's content for the form's current texts. A line break inside a
// value bound for a single-line slot becomes a blank, so it cannot shift the
// lines that follow; a line of a multi-line value that reads like a marker
// ("FINESPETT", "FINENOTE", "FINESCAD") is written with a trailing blank, so
// it cannot end its field early.
QByteArray pageFileContent(const PageForm &form, PageKind kind);

// Writes (creating or truncating) the page file; false when it could not be
// written (the message to show is kPageWriteError).
bool writePageFile(const QString &path, const PageForm &form, PageKind kind);

// The column switches of the invoice register's print options, applied by
// the ListFATT reader to the columns tot, pag and res before it reads.
struct ListColumns {
    bool totale = true;
    bool pagato = true;
    bool residuo = true;
};

// Reads the page file back into the form; false when it could not be opened
// or ended before every line was read (a missing marker too): the fields read
// so far keep their new texts, the others their old ones.
bool readPageFile(const QString &path, PageForm &form, PageKind kind, const ListColumns &columns = {});

} // namespace brevano::print
