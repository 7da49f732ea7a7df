/*
 * Edits a customer's electronic-invoice data inside the customer editor: a grid of fields built
 * once, filled by load from the shared database, and read back either as a normalised record
 * (typed), as displayed strings (values), as a validation message (problem) or as a deferred
 * database write. Any user edit goes through changed, which refreshes the delivery note and emits
 * edited; m_loading silences that path while load fills the fields. A failed read disables the
 * whole frame and marks it unusable until a later load succeeds.
 */
#include "ui/einvoice/EInvoiceCustomerFrame.h"

#include "db/query.h"
#include "einvoice/einvoicesettings.h"
#include "einvoice/natures.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace brevano::ui {

namespace {

// Builds a line edit with the object name used to find it and a maximum length that also cuts off
// longer text set by code.
QLineEdit *field(const QString &name, int length, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    return e;
}

} // namespace

EInvoiceCustomerFrame::EInvoiceCustomerFrame(const WindowContext &ctx, QWidget *parent)
    : CustomerEditorFrame(QStringLiteral("Fattura elettronica"), parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("fatturaElettronica"));
    auto *grid = new QGridLayout(this);
    m_code = field(QStringLiteral("codiceDestinatario"), 7, this);
    m_pec = field(QStringLiteral("pec"), 255, this);
    m_provincia = field(QStringLiteral("provincia"), 2, this);
    m_nazione = field(QStringLiteral("nazione"), 2, this);
    m_private = new QCheckBox(QStringLiteral("Privato (codice fiscale)"), this);
    m_private->setObjectName(QStringLiteral("privato"));
    m_fiscal = field(QStringLiteral("codiceFiscale"), 16, this);
    m_nature = new QComboBox(this);
    m_nature->setObjectName(QStringLiteral("natura"));
    // Item 0 carries an empty code as its data, so choosing it makes typed() report an empty
    // natura.
    m_nature->addItem(QStringLiteral("(quella dell'azienda)"), QString());
    for (const QString &code : einvoice::natureCodes())
        m_nature->addItem(einvoice::natureLabel(code), code);
    m_delivery = new QLabel(this);
    m_delivery->setObjectName(QStringLiteral("consegna"));
    m_delivery->setWordWrap(true);
    grid->addWidget(new QLabel(QStringLiteral("Codice destinatario:"), this), 0, 0);
    grid->addWidget(m_code, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("PEC:"), this), 0, 2);
    grid->addWidget(m_pec, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Provincia:"), this), 1, 0);
    grid->addWidget(m_provincia, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nazione:"), this), 1, 2);
    grid->addWidget(m_nazione, 1, 3);
    grid->addWidget(m_private, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Codice fiscale:"), this), 2, 2);
    grid->addWidget(m_fiscal, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Natura IVA 0:"), this), 3, 0);
    grid->addWidget(m_nature, 3, 1, 1, 3);
    grid->addWidget(m_delivery, 4, 0, 1, 4);
    // Every editable control feeds changed, so any edit refreshes the delivery note and emits
    // edited.
    for (QLineEdit *e : {m_code, m_pec, m_provincia, m_nazione, m_fiscal})
        connect(e, &QLineEdit::textChanged, this, &EInvoiceCustomerFrame::changed);
    connect(m_private, &QCheckBox::toggled, this, &EInvoiceCustomerFrame::changed);
    connect(m_nature, &QComboBox::currentIndexChanged, this, &EInvoiceCustomerFrame::changed);
    // With no customer the record stays default-constructed, so a new frame starts enabled with
    // the fields filled from that empty record.
    load(std::nullopt);
}

void EInvoiceCustomerFrame::load(std::optional<qint64> customerId)
{
    db::EInvoiceCustomer row;
    // Reset before each load so that an earlier failure does not stick; find clears it again when
    // the read fails.
    m_usable = true;
    if (customerId) {
        QString error;
        row = db::einvoicecustomers::find(m_ctx.session.sharedDatabase(), *customerId, &m_usable, &error);
        // On a failed read the fields keep whatever they showed before; the label shows the read
        // error and the disabled frame blocks further edits.
        if (!m_usable) {
            m_delivery->setText(db::readFailedMessage(error));
            setEnabled(false);
            return;
        }
    }
    setEnabled(true);
    // Setting the fields fires their change signals; the flag makes changed return early, so
    // loading emits no edited, and the delivery note is set once at the end.
    m_loading = true;
    m_code->setText(row.codiceDestinatario);
    m_pec->setText(row.pec);
    m_provincia->setText(row.provincia);
    m_nazione->setText(row.nazione);
    m_private->setChecked(row.privato);
    m_fiscal->setText(row.codiceFiscale);
    // findData gives -1 for a code not in the list; clamping to 0 then selects the first item
    // instead of leaving no selection.
    m_nature->setCurrentIndex(std::max(0, m_nature->findData(row.natura)));
    m_loading = false;
    m_delivery->setText(einvoice::deliveryNote(row));
}

db::EInvoiceCustomer EInvoiceCustomerFrame::typed() const
{
    db::EInvoiceCustomer c;
    c.codiceDestinatario = m_code->text();
    c.pec = m_pec->text();
    c.provincia = m_provincia->text();
    c.nazione = m_nazione->text();
    c.privato = m_private->isChecked();
    c.codiceFiscale = m_fiscal->text();
    c.natura = m_nature->currentData().toString();
    return einvoice::normalised(c);
}

QStringList EInvoiceCustomerFrame::values() const
{
    // Unlike typed(), these are the raw, unnormalised texts, the check box becomes "1" or "0", and
    // the nature is the shown label rather than its code.
    return {m_code->text(),
            m_pec->text(),
            m_provincia->text(),
            m_nazione->text(),
            m_private->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
            m_fiscal->text(),
            m_nature->currentText()};
}

QString EInvoiceCustomerFrame::problem() const
{
    // Validates the normalised record, so a problem reflects what would be saved, not the raw
    // text.
    return einvoice::customerDataProblem(typed());
}

registry::CustomerExtraWrite EInvoiceCustomerFrame::write() const
{
    // The row is captured by value now, so edits made after write() returns do not change what the
    // closure later saves.
    const db::EInvoiceCustomer row = typed();
    return [row](const QSqlDatabase &db, qint64 customerId, QString *error) {
        return db::einvoicecustomers::save(db, customerId, row, error);
    };
}

void EInvoiceCustomerFrame::changed()
{
    if (m_loading)
        return;
    m_delivery->setText(einvoice::deliveryNote(typed()));
    emit edited();
}

} // namespace brevano::ui
