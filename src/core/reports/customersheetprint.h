#pragma once
// The customer sheet (ClientiDett): the customer's data, the 18 latest due
// dates of its invoices and the first 24 of its own prices, on one page.
#include "print/pageform.h"
#include "registry/customer.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <optional>

namespace brevano::print {

inline constexpr int kSheetDueDates = 18;
inline constexpr int kSheetPrices = 24;

struct CustomerSheet {
    struct DueDate {
        qint64 invoice = 0;
        QString description; // "" when there is none
        QDate due;
        double amount = 0;
        QString state; // "Insoluto" (credit) or "Pagato" (debit)
    };
    struct Price {
        QString code;
        QString description;
        QVariant price; // Null shows empty
    };
    registry::Customer customer;
    QList<DueDate> dueDates; // the latest, oldest first
    QList<Price> prices;     // by code
};

// The sheet of customer id; nullopt when there is no such customer, or when
// a read failed, with error (db::readFailedMessage) saying why.
std::optional<CustomerSheet> readCustomerSheet(const QSqlDatabase &db, qint64 id, QString *error);

// Fills a fresh ClientiDett form.
void fillCustomerSheet(PageForm &form, const CustomerSheet &sheet);

} // namespace brevano::print
