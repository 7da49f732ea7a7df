#pragma once
// A Jet reader that serves tables from memory, for what no tool here can
// write into a .mdb file: a value our columns refuse, a file the reader
// cannot open, a file missing a table, a read that fails half way.
#include "legacy/jetreader.h"

#include <QMap>

namespace brevano::test {

class StandInJetReader : public legacy::JetReader {
public:
    // The ten tables of the layout, with their columns and types, and no rows.
    StandInJetReader();

    QString openError;             // open() fails with it when set
    QMap<QString, int> failAfter;  // table -> rows read before the read fails
    QList<legacy::JetTable> files; // the tables, in catalogue order
    QMap<QString, QList<legacy::JetRow>> rows;

    void removeTable(const QString &name);
    // Appends a row given by column name; the other columns are Null.
    void addRow(const QString &table, const QVariantMap &values);

    bool open(const QString &path, QString *error) override;
    QStringList tables() const override;
    bool describe(const QString &table, legacy::JetTable *definition, QString *error) override;
    bool readRows(const QString &table, const RowSink &row, QString *error) override;
};

} // namespace brevano::test
