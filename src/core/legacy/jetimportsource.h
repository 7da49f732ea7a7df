#pragma once
// A Jet file (.mdb) as the source of the imports from another database: the
// named columns of its tables read whole, in stored order, values in stored
// form (dates as "YYYY-MM-DD"). Tables and columns are found without regard
// to case.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brevano::legacy {

struct JetColumnsRequest {
    QString table;
    QStringList columns;
};

// One list of rows per request. False with the reason (a missing table or
// column, a file that cannot be read, a value the reader cannot make out).
bool readJetTables(const QString &path, const QList<JetColumnsRequest> &requests, QList<QList<QVariantList>> *rows,
                   QString *error);

} // namespace brevano::legacy
