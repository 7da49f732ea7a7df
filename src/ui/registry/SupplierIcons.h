#pragma once
// The pictures of suppliers and carriers: small icons for the register's
// list and larger pictures for the editor's "Fornitore" / "Vettore" choice.
#include "registry/supplier.h"

#include <QIcon>
#include <QPixmap>

namespace brevano::ui {

QIcon supplierListIcon(registry::SupplierIcon kind); // null icon for None
QPixmap supplierPicture(bool carrier, int size);

} // namespace brevano::ui
