#pragma once
// A frame of the customer editor whose values live in a table of our own
// (e-invoice, bank data). The editor loads it with the customer, counts its
// values as typed data, and saves it in the customer's own transaction.
#include "registry/customerform.h"

#include <QGroupBox>
#include <QStringList>
#include <optional>

namespace brevano::ui {

class CustomerEditorFrame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    // The values of the customer (none: a new customer, the defaults). A
    // failed read is shown in the frame and makes isUsable() false.
    virtual void load(std::optional<qint64> customerId) = 0;
    // False after a failed read: the editor then refuses to save, so that
    // unread values are never written back as blanks.
    virtual bool isUsable() const = 0;
    // The values as typed, for the "changed since opening" question.
    virtual QStringList values() const = 0;
    // Why the values cannot be saved ("" when they can), for the info line.
    virtual QString problem() const { return QString(); }
    // The write run in the customer's save transaction.
    virtual registry::CustomerExtraWrite write() const = 0;

signals:
    // A value was typed: the editor checks the form again.
    void edited();
};

} // namespace brevano::ui
