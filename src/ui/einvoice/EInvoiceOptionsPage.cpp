/*
 * Edits the company's electronic-invoice data, the payment code of each payment description in use
 * and the natures that carry the stamp duty, and writes them back. The constructor builds a form
 * of code fields and combos, a checkable nature list and a two-column payment table. load fills
 * all three from the shared database, or disables the page and shows the read error in red.
 * company and paymentCodes gather the widgets' current values, and save checks the company data
 * before writing both together. save writes nothing until a load has succeeded, since only load
 * sets m_loaded.
 */
#include "ui/einvoice/EInvoiceOptionsPage.h"

#include "db/query.h"
#include "einvoice/natures.h"
#include "session/session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {

// Makes a named line edit that accepts at most length characters, so a two-letter province or
// country code, or the 16-character fiscal code, cannot be typed longer.
QLineEdit *codeEdit(const QString &name, int length, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    return e;
}

// Builds the 23 payment codes MP01 to MP23: the number is padded to two digits with zeros, so 1
// gives MP01 and 23 gives MP23.
QStringList paymentCodeList()
{
    QStringList codes;
    for (int i = 1; i <= 23; ++i)
        codes << QStringLiteral("MP%1").arg(i, 2, 10, QLatin1Char('0'));
    return codes;
}

} // namespace

// The left column holds the form, the stamp-duty group and the hidden error label; the right holds
// the payment table. The combos keep the code as item data and show its label, so findData and
// currentData work on codes, not labels.
EInvoiceOptionsPage::EInvoiceOptionsPage(const WindowContext &ctx, QWidget *parent) : OptionsPage(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("fatturaElettronica"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *form = new QFormLayout;
    m_regime = new QComboBox(this);
    m_regime->setObjectName(QStringLiteral("regime"));
    for (const QString &code : einvoice::regimeCodes())
        m_regime->addItem(einvoice::regimeLabel(code), code);
    m_provincia = codeEdit(QStringLiteral("provincia"), 2, this);
    m_nazione = codeEdit(QStringLiteral("nazione"), 2, this);
    m_codiceFiscale = codeEdit(QStringLiteral("codiceFiscale"), 16, this);
    m_natura = new QComboBox(this);
    m_natura->setObjectName(QStringLiteral("natura"));
    // The first entry carries an empty code, so load falls back to it for an empty or unknown
    // nature, and company then returns an empty natura.
    m_natura->addItem(QStringLiteral("(nessuna)"), QString());
    for (const QString &code : einvoice::natureCodes())
        m_natura->addItem(einvoice::natureLabel(code), code);
    // The placeholder texts are hints only: an empty transmitter field stays empty in what company
    // returns.
    m_paese = codeEdit(QStringLiteral("paeseTrasmittente"), 2, this);
    m_paese->setPlaceholderText(QStringLiteral("come la nazione"));
    m_codice = codeEdit(QStringLiteral("codiceTrasmittente"), 28, this);
    m_codice->setPlaceholderText(QStringLiteral("la partita IVA"));
    form->addRow(QStringLiteral("Regime fiscale:"), m_regime);
    form->addRow(QStringLiteral("Provincia:"), m_provincia);
    form->addRow(QStringLiteral("Nazione:"), m_nazione);
    form->addRow(QStringLiteral("Codice fiscale (se diverso dalla P.IVA):"), m_codiceFiscale);
    form->addRow(QStringLiteral("Natura delle righe a IVA 0:"), m_natura);
    form->addRow(QStringLiteral("Trasmittente, paese:"), m_paese);
    form->addRow(QStringLiteral("Trasmittente, codice:"), m_codice);
    left->addLayout(form);
    auto *stamp = new QGroupBox(QStringLiteral("Nature con imposta di bollo (oltre 77,47 €):"), this);
    auto *stampLayout = new QVBoxLayout(stamp);
    m_bollo = new QListWidget(stamp);
    m_bollo->setObjectName(QStringLiteral("natureBollo"));
    // Each nature becomes a checkable item with its code in Qt::UserRole; load checks items and
    // company collects them by that code, not by the shown label.
    for (const QString &code : einvoice::natureCodes()) {
        auto *item = new QListWidgetItem(einvoice::natureLabel(code), m_bollo);
        item->setData(Qt::UserRole, code);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    stampLayout->addWidget(m_bollo);
    left->addWidget(stamp);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("info"));
    m_info->setStyleSheet(QStringLiteral("color: red"));
    m_info->setWordWrap(true);
    m_info->hide();
    left->addWidget(m_info);
    layout->addLayout(left);

    auto *methods = new QGroupBox(QStringLiteral("Modalità di pagamento:"), this);
    auto *methodsLayout = new QVBoxLayout(methods);
    // The table starts with no rows; load adds one per payment description. Cells are not
    // editable, so the code is changed only through the combo set in column 1.
    m_methods = new QTableWidget(0, 2, methods);
    m_methods->setObjectName(QStringLiteral("metodiPagamento"));
    m_methods->setHorizontalHeaderLabels({QStringLiteral("Descrizione"), QStringLiteral("Codice")});
    m_methods->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_methods->setEditTriggers(QAbstractItemView::NoEditTriggers);
    methodsLayout->addWidget(m_methods);
    layout->addWidget(methods);
}

void EInvoiceOptionsPage::load()
{
    const QSqlDatabase db = m_ctx.session.sharedDatabase();
    bool ok = true;
    QString error;
    // The payment codes are read only when the company read succeeded, so a failure leaves the
    // first read's error in error.
    const db::EInvoiceCompany c = db::einvoicecompany::load(db, &ok, &error);
    QList<einvoice::PaymentCode> codes;
    if (ok)
        codes = einvoice::paymentCodesInUse(db, &ok, &error);
    // Records whether the widgets hold values that were read; save relies on it.
    m_loaded = ok;
    // A failed read disables the whole page, so nothing can be typed over values that were never
    // shown.
    setEnabled(ok);
    if (!ok) {
        m_info->setText(db::readFailedMessage(error));
        m_info->show();
        return;
    }
    m_info->hide();
    // findData returns -1 for a code that is not among the items, and std::max turns that into 0,
    // the first entry; for natura that entry is "(nessuna)".
    m_regime->setCurrentIndex(std::max(0, m_regime->findData(c.regimeFiscale)));
    m_provincia->setText(c.provincia);
    m_nazione->setText(c.nazione);
    m_codiceFiscale->setText(c.codiceFiscale);
    m_natura->setCurrentIndex(std::max(0, m_natura->findData(c.natura)));
    m_paese->setText(c.paeseTrasmittente);
    m_codice->setText(c.codiceTrasmittente);
    // Every nature item is set, checked or unchecked, so a second load clears any checks left from
    // the first.
    for (int i = 0; i < m_bollo->count(); ++i) {
        QListWidgetItem *item = m_bollo->item(i);
        item->setCheckState(c.natureBollo.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
    // Rows from a previous load are dropped before the descriptions are added again.
    m_methods->setRowCount(0);
    for (const einvoice::PaymentCode &p : std::as_const(codes)) {
        const int row = m_methods->rowCount();
        m_methods->insertRow(row);
        m_methods->setItem(row, 0, new QTableWidgetItem(p.description));
        auto *choice = new QComboBox(m_methods);
        choice->addItems(paymentCodeList());
        // setCurrentText selects only a code that is in the list; a stored code outside MP01 to
        // MP23 leaves the combo on its first item, MP01.
        choice->setCurrentText(p.code);
        m_methods->setCellWidget(row, 1, choice);
    }
}

// Reads the fields back as typed. The combos give their code data rather than the shown label, and
// natureBollo lists the checked natures in list order.
db::EInvoiceCompany EInvoiceOptionsPage::company() const
{
    db::EInvoiceCompany c;
    c.regimeFiscale = m_regime->currentData().toString();
    c.provincia = m_provincia->text();
    c.nazione = m_nazione->text();
    c.codiceFiscale = m_codiceFiscale->text();
    c.natura = m_natura->currentData().toString();
    c.paeseTrasmittente = m_paese->text();
    c.codiceTrasmittente = m_codice->text();
    c.natureBollo.clear();
    for (int i = 0; i < m_bollo->count(); ++i)
        if (m_bollo->item(i)->checkState() == Qt::Checked)
            c.natureBollo.append(m_bollo->item(i)->data(Qt::UserRole).toString());
    return c;
}

// One entry per table row, pairing the description with the code chosen in its combo; a row
// without a combo gives an empty code.
QList<einvoice::PaymentCode> EInvoiceOptionsPage::paymentCodes() const
{
    QList<einvoice::PaymentCode> out;
    for (int row = 0; row < m_methods->rowCount(); ++row) {
        const auto *choice = qobject_cast<QComboBox *>(m_methods->cellWidget(row, 1));
        out.append({m_methods->item(row, 0)->text(), choice ? choice->currentText() : QString()});
    }
    return out;
}

bool EInvoiceOptionsPage::save(QString *error)
{
    // Unread values are never written back.
    if (!m_loaded)
        return true;
    const db::EInvoiceCompany c = company();
    // A non-empty problem is prefixed with "Fattura elettronica: " and handed back through error,
    // and nothing is written.
    const QString problem = einvoice::companyDataProblem(c);
    if (!problem.isEmpty()) {
        if (error)
            *error = QStringLiteral("Fattura elettronica: ") + problem;
        return false;
    }
    // The company data and the payment codes are written in one call that shares the same error
    // out-parameter.
    return einvoice::saveEInvoiceSettings(m_ctx.session.sharedDatabase(), c, paymentCodes(), error);
}

} // namespace brevano::ui
