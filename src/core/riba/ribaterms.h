#pragma once
// Which payment descriptions are collected by Ri.Ba., as the "Banca" page
// shows and changes them: every description in use or with a row of its
// own in MetodiPagamento, with its flag (the default unless set).
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::riba {

struct RibaTerm {
    QString description;
    bool riba = false;     // as it counts now
    bool isDefault = true; // no value of its own: the rule on the description's start
};
// In alphabetical order; error set (and the list empty) on a failed read.
QList<RibaTerm> ribaTerms(const QSqlDatabase &db, QString *error);

// Sets the flag of a description, keeping its e-invoice code: a flag equal
// to the default is stored as the default.
bool saveRibaTerm(const QSqlDatabase &db, const QString &description, bool riba, QString *error);

} // namespace brevano::riba
