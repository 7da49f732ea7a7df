#pragma once
// Reading a Microsoft Jet database (.mdb): its tables, their columns with
// their types, and their rows streamed one at a time as typed values. The
// migration of an old archive and the imports from a .mdb file read through
// this interface; the program's own reader is the mdbtools library
// (mdbtoolsreader.h), the tests give stand-ins.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace brevano::legacy {

// The column types of the engine that a Brevano archive uses, and Other for
// the rest (binary, OLE, replication ids, ...), which the reader does not
// decode.
enum class JetType { Long, Integer, Byte, Double, Single, Currency, Boolean, Date, Text, Memo, Other };

struct JetColumn {
    QString name;
    JetType type = JetType::Other;
    QString typeName; // the reader's own name of the type, for messages
    int size = 0;     // Text: the characters it holds; 0 for every other type
};

struct JetTable {
    QString name;
    QList<JetColumn> columns;
    qint64 rowCount = 0; // the rows the file's table definition records
};

// A value the reader found but could not make out whole (a text longer than
// the reader takes, a date outside the engine's range): it travels in the row
// in place of the value, with the reason.
struct UnreadableValue {
    QString reason;
};

// Values of a row, in the table's column order:
//   Null                              a null QVariant (QVariant())
//   Long, Integer, Byte, Boolean      int
//   Double, Single, Currency          double (a Double with its stored bits)
//   Date                              QDateTime in UTC (date and time of day as stored)
//   Text, Memo                        QString
//   anything else                     UnreadableValue
// The mdbtools reader gives the empty string as Null: it cannot tell them apart.
using JetRow = QVariantList;

class JetReader {
public:
    virtual ~JetReader() = default;
    // Opens the file for reading. False with the reason (Italian, without the
    // file's name) when it is missing, not a Jet file, or unreadable.
    virtual bool open(const QString &path, QString *error) = 0;
    // The user tables of the open file, in the order of its catalogue.
    virtual QStringList tables() const = 0;
    // The definition of one table (name as tables() gives it). False with the
    // reason when it cannot be read.
    virtual bool describe(const QString &table, JetTable *definition, QString *error) = 0;
    // Gives every row of the table to `row`, in stored order, one at a time
    // (the row is reused: copy what must outlive the call). `row` answers
    // false to stop. False with the reason when the rows cannot all be read
    // (a damaged or truncated file); a stop asked by `row` is not a failure.
    using RowSink = std::function<bool(const JetRow &row)>;
    virtual bool readRows(const QString &table, const RowSink &row, QString *error) = 0;
};

// The program's reader of Jet files (mdbtools).
std::unique_ptr<JetReader> makeJetReader();

// Whether a path names a Jet file by its name (".mdb", any case).
bool isJetFileName(const QString &path);

} // namespace brevano::legacy

Q_DECLARE_METATYPE(brevano::legacy::UnreadableValue)
