/*
 * Shows and edits the body of one invoice. The window has a read-only header, the customer's DDTs
 * that can still be attached, the body rows and the totals. open stores the Opening and refills
 * both lists. Every change writes to the shared database, then calls aggiornaCorpo and emits
 * bodyChanged; the changes are attaching a DDT, adding, changing or deleting a line. aggiornaCorpo
 * rereads m_body, refills the list, recomputes the totals and rechecks the instalments. Row i of
 * each tree matches element i of m_attachable or m_body, so a tree is refilled only together with
 * its list.
 */
#include "ui/documents/InvoiceEditor.h"
#include "ui/einvoice/EInvoiceExport.h"

#include "app/dateformat.h"
#include "app/dialogs.h"
#include "documents/documentline.h"
#include "documents/duedates.h"
#include "session/session.h"
#include "ui/documents/LineEntryWindow.h"
#include "ui/print/InvoicePrint.h"
#include "ui/shell/twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {

// The order is the index order of m_totals: showTotals writes 0 to 3 as taxable amount, VAT,
// withholding and total. totalText matches these exact strings, colon included.
const char *const kTotalCaptions[4] = {"Imponibile:", "IVA:", "Rit. Acc.:", "Totale:"};
// Index of the withholding total, the only one that can be hidden.
constexpr int kWithholding = 2;

} // namespace

InvoiceEditor::InvoiceEditor(const WindowContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FattureGest"));
    setWindowTitle(QStringLiteral("Gestione fatture:"));
    auto *layout = new QVBoxLayout(this);

    auto *head = new QGridLayout;
    auto field = [&](const QString &caption, int row, int col) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        head->addWidget(new QLabel(caption, this), row, col);
        head->addWidget(e, row, col + 1);
        return e;
    };
    m_numero = field(QStringLiteral("Numero:"), 0, 0);
    m_data = field(QStringLiteral("Data:"), 0, 2);
    m_cliente = field(QStringLiteral("Cliente:"), 1, 0);
    m_pagamento = field(QStringLiteral("Pagamento:"), 1, 2);
    m_proxscad = field(QStringLiteral("Prossima scadenza:"), 2, 0);
    layout->addLayout(head);

    auto *import = new QGroupBox(this);
    auto *iv = new QVBoxLayout(import);
    auto *caption = new QHBoxLayout;
    m_search = new QLineEdit(import);
    caption->addWidget(new QLabel(QStringLiteral("Importa dati"), import));
    caption->addStretch();
    caption->addWidget(new QLabel(QStringLiteral("Cerca:"), import));
    caption->addWidget(m_search);
    iv->addLayout(caption);
    m_ddts = new QTreeWidget(import);
    m_ddts->setObjectName(QStringLiteral("LV2"));
    m_ddts->setRootIsDecorated(false);
    m_ddts->setHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Note")});
    m_ddts->setColumnWidth(0, twipsToPixels(800));
    m_ddts->setColumnWidth(1, twipsToPixels(1200));
    m_ddts->setColumnWidth(2, twipsToPixels(2500));
    m_ddts->setMaximumHeight(130);
    iv->addWidget(m_ddts);
    layout->addWidget(import);

    layout->addWidget(new QLabel(QStringLiteral("Corpo della fattura:"), this));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("LV1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Articolo"), QStringLiteral("Descrizione"), QStringLiteral("Quantità"),
                             QStringLiteral("PrezzoU"), QStringLiteral("Sconto"), QStringLiteral("Prezzo"),
                             QStringLiteral("IVA"), QStringLiteral("IdDDT"), QStringLiteral("Id"),
                             QStringLiteral("ValoreMinimo"), QStringLiteral("unita")});
    // Widths are in twips, and a width of 0 hides the column. The IdDDT, Id, ValoreMinimo and
    // unita texts stay in each row but are not shown. The loop bound 11 must match both this array
    // and the header labels.
    const int widths[] = {800, 2800, 800, 800, 800, 1500, 500, 0, 0, 0, 0};
    for (int c = 0; c < 11; ++c) {
        if (widths[c])
            m_list->setColumnWidth(c, twipsToPixels(widths[c]));
        else
            m_list->setColumnHidden(c, true);
    }
    layout->addWidget(m_list, 1);

    // The totals of the print (fatttotali), after every change of the body.
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    for (int i = 0; i < 4; ++i) {
        auto *caption = new QLabel(QString::fromUtf8(kTotalCaptions[i]), this);
        m_totals[i] = new QLabel(this);
        // Each value label is named after its caption, so it can be found by that text.
        m_totals[i]->setObjectName(QString::fromUtf8(kTotalCaptions[i]));
        m_totals[i]->setMinimumWidth(twipsToPixels(1200));
        m_totals[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_totals[i]->setFrameShape(QFrame::StyledPanel);
        totals->addWidget(caption);
        totals->addWidget(m_totals[i]);
        // The withholding caption is kept so showTotals can hide it together with its value.
        if (i == kWithholding)
            m_withholdingCaption = caption;
    }
    QFont bold = m_totals[3]->font();
    bold.setBold(true);
    m_totals[3]->setFont(bold);
    layout->addLayout(totals);

    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("scadenzeAvviso"));
    m_warning->setStyleSheet(QStringLiteral("color: red"));
    m_warning->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_warning->hide();
    layout->addWidget(m_warning);

    auto *buttons = new QHBoxLayout;
    for (const char *text :
         {"Inserisci", "Inserisci articolo", "Modifica", "Elimina", "Stampa Fattura", "Fattura elettronica"}) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        m_buttons.append(b);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &InvoiceEditor::aggiornaDDT);
    // button() indexes m_buttons by enum value, so the text list above must keep the order Insert,
    // InsertArticle, Change, Delete, Print, EInvoice.
    connect(button(Button::Insert), &QPushButton::clicked, this, &InvoiceEditor::attachSelected);
    connect(button(Button::InsertArticle), &QPushButton::clicked, this, &InvoiceEditor::addLine);
    connect(button(Button::Change), &QPushButton::clicked, this, &InvoiceEditor::changeLine);
    connect(button(Button::Delete), &QPushButton::clicked, this, &InvoiceEditor::deleteSelected);
    connect(button(Button::Print), &QPushButton::clicked, this, &InvoiceEditor::print);
    connect(button(Button::EInvoice), &QPushButton::clicked, this, &InvoiceEditor::writeEInvoice);
    setFixedSize(twipsToPixels(11000), twipsToPixels(8500));
}

// A caption that matches none of the four gives an empty string, the same as a total not yet
// computed.
QString InvoiceEditor::totalText(const QString &caption) const
{
    for (int i = 0; i < 4; ++i)
        if (caption == QString::fromUtf8(kTotalCaptions[i]))
            return m_totals[i]->text();
    return QString();
}

void InvoiceEditor::showTotals()
{
    // fatttotali gets only the rows in m_body, so the totals show what the last aggiornaCorpo
    // read.
    const documents::InvoiceTotals t = documents::fatttotali(m_body);
    m_totals[0]->setText(t.taxableText());
    m_totals[1]->setText(t.vatText());
    m_totals[kWithholding]->setText(t.withholdingText());
    m_totals[3]->setText(t.totalText());
    // Without a withholding, both the caption and its value are hidden.
    m_withholdingCaption->setVisible(t.hasWithholding);
    m_totals[kWithholding]->setVisible(t.hasWithholding);
}

void InvoiceEditor::checkInstalments()
{
    // Number 0 is the default Opening, before open, so no query is made then.
    if (m_invoice.number == 0)
        return;
    const QString message =
        documents::instalmentBalance(m_ctx.session.sharedDatabase(), m_invoice.number, m_invoice.date.year()).message();
    m_warning->setText(message);
    m_warning->setVisible(!message.isEmpty());
}

bool InvoiceEditor::event(QEvent *event)
{
    // The main window active again: the instalments may have changed in the
    // invoice entry window meanwhile.
    if (event->type() == QEvent::WindowActivate)
        checkInstalments();
    return QWidget::event(event);
}

void InvoiceEditor::closeEvent(QCloseEvent *event)
{
    // Closed by itself, the editor takes its frame in the main window along.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && !sub->close()) {
        // The frame refused to close, so ignoring the event keeps the editor open inside it.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

documents::InvoiceKey InvoiceEditor::key() const
{
    // The key is the number, the date and the customer id. Reading the body, attaching a DDT and
    // deleting a row all go by it.
    return {m_invoice.number, m_invoice.date, m_invoice.clienteId};
}

void InvoiceEditor::open(const Opening &opening)
{
    m_invoice = opening;
    m_numero->setText(QString::number(opening.number));
    m_data->setText(plainDate(opening.date));
    m_cliente->setText(opening.cliente);
    m_pagamento->setText(opening.pagamento);
    m_proxscad->setText(opening.proxscad);
    // The blocker stops clear() from emitting textChanged, which would run aggiornaDDT once more
    // before the explicit call below.
    const QSignalBlocker block(m_search);
    m_search->clear();
    // aggiornaDDT filters by m_invoice.clienteId, so m_invoice must be set before it runs.
    aggiornaDDT();
    aggiornaCorpo();
}

void InvoiceEditor::aggiornaDDT()
{
    QString error;
    const QList<documents::AttachableDdt> attachable =
        documents::attachableDdts(m_ctx.session.sharedDatabase(), m_invoice.clienteId, m_search->text(), &error);
    if (!error.isEmpty()) {
        // The list keeps what it shows: a part of the DDTs is never offered as all of them.
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    // The list and the tree are replaced together only on success, so tree row i stays element i
    // of m_attachable, which attachSelected relies on.
    m_attachable = attachable;
    m_ddts->clear();
    for (const documents::AttachableDdt &d : m_attachable)
        m_ddts->addTopLevelItem(new QTreeWidgetItem({d.numero, plainDate(d.data), d.note}));
    // The first DDT is made current so "Inserisci" works without a click. An empty list leaves no
    // current item.
    if (m_ddts->topLevelItemCount() > 0)
        m_ddts->setCurrentItem(m_ddts->topLevelItem(0));
}

void InvoiceEditor::aggiornaCorpo()
{
    // The error is cleared first so an earlier failure does not linger; print later receives this
    // error along with the rows.
    m_bodyError.clear();
    m_body = documents::invoiceBody(m_ctx.session.sharedDatabase(), key(), &m_bodyError);
    m_list->clear();
    // A body that could not be read is shown empty, told, and never printed.
    if (!m_bodyError.isEmpty())
        m_ctx.dialogs.message(m_bodyError, QStringLiteral("Errore"), MessageIcon::Critical);
    QTreeWidgetItem *lastLoose = nullptr;
    for (const documents::InvoiceBodyRow &r : m_body) {
        auto *item = new QTreeWidgetItem(documents::invoiceBodyTexts(r));
        // Columns 2 to 6 hold quantity, unit price, discount, price and VAT, and are
        // right-aligned.
        for (int c = 2; c < 7; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        m_list->addTopLevelItem(item);
        // Only the last LooseLine row is remembered. The list scrolls to it, or stays at the top
        // when there is none.
        if (r.kind == documents::InvoiceBodyRow::Kind::LooseLine)
            lastLoose = item;
    }
    if (lastLoose)
        m_list->scrollToItem(lastLoose);
    showTotals();
    checkInstalments();
}

void InvoiceEditor::selectBodyRow(int index)
{
    m_list->setCurrentItem(m_list->topLevelItem(index));
}

void InvoiceEditor::selectDdt(int index)
{
    m_ddts->setCurrentItem(m_ddts->topLevelItem(index));
}

void InvoiceEditor::attachSelected()
{
    // No current item gives -1, which the check rejects. The upper bound also guards against a
    // tree out of step with m_attachable.
    const int index = m_ddts->indexOfTopLevelItem(m_ddts->currentItem());
    if (index < 0 || index >= m_attachable.size())
        return;
    // The row is copied because aggiornaDDT below replaces m_attachable.
    const documents::AttachableDdt d = m_attachable[index];
    QString error;
    if (!documents::inserisciDDT(m_ctx.session.sharedDatabase(), d.numero, d.data.year(), key(), &error))
        m_ctx.dialogs.message(QStringLiteral("Il DDT ") + d.numero
                                  + QStringLiteral(" non è stato aggiunto alla fattura: ") + error,
                              QStringLiteral("Errore"), MessageIcon::Critical);
    // Whether or not the attach succeeded, the search is cleared, both lists are reread and
    // bodyChanged is emitted.
    const QSignalBlocker block(m_search);
    m_search->clear();
    aggiornaDDT();
    aggiornaCorpo();
    emit bodyChanged();
}

LineEntryWindow *InvoiceEditor::addLine()
{
    documents::LineContext c;
    // A loose line has document number "0" and document year 0. A body row whose ddt is "0" is
    // what changeLine treats as loose.
    c.documentNumber = QStringLiteral("0");
    c.invoiceNumber = m_invoice.number;
    c.invoiceYear = m_invoice.date.year();
    c.documentYear = 0;
    c.customerId = m_invoice.clienteId;
    // The callback refreshes the body and emits bodyChanged. Qt::Window shows the child as its own
    // top-level window while the editor stays its parent.
    auto *w = new LineEntryWindow(
        m_ctx, c,
        [this] {
            aggiornaCorpo();
            emit bodyChanged();
        },
        this);
    w->setWindowFlag(Qt::Window);
    w->setCloseBoxVisible(true);
    w->show();
    return w;
}

LineEntryWindow *InvoiceEditor::changeLine()
{
    const int index = m_list->indexOfTopLevelItem(m_list->currentItem());
    // Only loose lines, with ddt "0", are changed here. For a line from an attached DDT, no window
    // opens and nullptr is returned.
    if (index < 0 || index >= m_body.size() || m_body[index].ddt != QLatin1String("0"))
        return nullptr;
    bool found = false;
    const documents::DocumentLine line =
        documents::loadLineById(m_ctx.session.sharedDatabase(), m_body[index].lineId, &found);
    // If the line id is no longer in the database, nothing opens and nullptr is returned.
    if (!found)
        return nullptr;
    documents::LineContext c;
    c.lineId = line.id;
    c.documentNumber = QStringLiteral("0");
    c.invoiceNumber = m_invoice.number;
    c.invoiceYear = m_invoice.date.year();
    // Unlike addLine, the document year here is the invoice year, not 0.
    c.documentYear = m_invoice.date.year();
    c.customerId = m_invoice.clienteId;
    c.update = true;
    auto *w = new LineEntryWindow(
        m_ctx, c,
        [this] {
            aggiornaCorpo();
            emit bodyChanged();
        },
        this);
    w->setWindowFlag(Qt::Window);
    w->loadLine(line);
    w->show();
    // The body is reread as soon as the window opens, and again by the callback after a save.
    aggiornaCorpo();
    return w;
}

void InvoiceEditor::print()
{
    print::InvoicePrintInput input;
    input.number = m_invoice.number;
    input.date = plainDate(m_invoice.date);
    input.customerId = m_invoice.clienteId;
    input.metodo = m_invoice.pagamento;
    // The print gets the rows and error already in memory, so a body that failed to load carries
    // its error along. The callback given to it rereads the body.
    input.rows = m_body;
    input.error = m_bodyError;
    printInvoiceToPreview(
        m_ctx, input, [this] { aggiornaCorpo(); }, this);
}

bool InvoiceEditor::writeEInvoice()
{
    // The export gets only the invoice number and year, not the body shown here.
    return exportEInvoice(m_ctx, m_invoice.number, m_invoice.date.year(), this);
}

void InvoiceEditor::deleteSelected()
{
    const int index = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (index < 0 || index >= m_body.size())
        return;
    QString error;
    const documents::BodyDeleteOutcome outcome =
        documents::eliminaRigaFattura(m_ctx.session.sharedDatabase(), m_ctx.dialogs, key(), m_body[index], &error);
    if (outcome == documents::BodyDeleteOutcome::Failed)
        m_ctx.dialogs.message(QStringLiteral("Eliminazione non riuscita: ") + error, QStringLiteral("Errore"),
                              MessageIcon::Critical);
    // A detached DDT may be attachable again, so the DDT list is reread only in that case.
    if (outcome == documents::BodyDeleteOutcome::Detached)
        aggiornaDDT();
    // Any other outcome, failure included, leaves both lists as they were and emits nothing.
    if (outcome == documents::BodyDeleteOutcome::Detached || outcome == documents::BodyDeleteOutcome::Deleted) {
        aggiornaCorpo();
        emit bodyChanged();
    }
}

} // namespace brevano::ui
