#pragma once
// Writing the electronic invoice of a stored invoice into a folder: its file
// takes the next progressive, kept in the database with it, and is written
// under a temporary name and renamed into place when complete. Missing data
// stops it before anything is written.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brevano {
struct Settings;
}

namespace brevano::einvoice {

struct EInvoiceFileResult {
    enum class Outcome { Written, NotFound, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    QString path;         // Written: the file
    QString fileName;     // Written: its name, IT<VAT>_<progressive>.xml
    QStringList problems; // Refused: what is missing, and where to enter it
    QString error;        // Failed: why
    bool written() const { return outcome == Outcome::Written; }
    // The text for the user: where the file is, or why there is none.
    QString message(qint64 number, int year) const;
};

EInvoiceFileResult writeEInvoiceFile(const QSqlDatabase &db, const Settings &settings, qint64 number, int year,
                                     const QString &folder, const QDate &today);

} // namespace brevano::einvoice
