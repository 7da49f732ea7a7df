#pragma once
// Articles of the price list (table Listino). A base article row has a Null
// Idcliente; a customer price row carries the same code CO and the customer's
// Id in Idcliente.
#include "db/tables/pricelisttable.h"
#include "registry/vatrates.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brevano::registry {

using db::Article;

// The unit choices, in order: "Pezzi", "Ore", "CM²" (with the superscript two).
QStringList articleUnits();
QString unitPieces();

// The select list that reads an Article (columns in the order of the struct).
QString articleColumns();
Article articleFromRecord(const class QSqlQuery &query);

} // namespace brevano::registry
