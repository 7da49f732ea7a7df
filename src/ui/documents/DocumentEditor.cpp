/*
 * Shows a DDT or quote with its header, lines and five totals, and lets lines be inserted,
 * changed, deleted, printed or imported from a quote. open stores the Opening in m_doc and calls
 * aggiorna, which reloads m_lines from the shared database and rebuilds the list and totals; list
 * rows index m_lines. Line windows, deletions and imports write to the database and then call
 * linesWritten, which reloads and emits linesChanged. The import frame lists the customer's
 * importable quotes in m_quoteRows, indexed by quote-list row, and filters them by the search
 * text.
 */
#include "ui/documents/DocumentEditor.h"
#include "app/linebreaks.h"

#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/numberformat.h"
#include "print/pagekind.h"
#include "session/session.h"
#include "ui/documents/LineEntryWindow.h"
#include "ui/print/DocumentPrint.h"
#include "ui/shell/twips.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {
// The captions are also the keys of totalText. Their order matches m_totals and the totals set in
// aggiorna: quantity, amount, discount, VAT, total.
const char *const kTotalCaptions[5] = {"Quantità:", "Importo:", "Sconto:", "Iva:", "Totale:"};
}

DocumentEditor::DocumentEditor(const WindowContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("DDTgest"));
    setWindowTitle(QStringLiteral("Gestione DDT:"));
    auto *layout = new QVBoxLayout(this);

    auto *head = new QGroupBox(QStringLiteral("              Dati -  Documento Di Trasporto:"), this);
    auto *form = new QGridLayout(head);
    m_numero = new QLineEdit(head);
    m_data = new QLineEdit(head);
    m_cliente = new QLineEdit(head);
    m_note = new QPlainTextEdit(head);
    m_note->setMaximumHeight(50);
    // The header is read-only here; only the lines are edited from this window.
    for (QLineEdit *e : {m_numero, m_data, m_cliente})
        e->setReadOnly(true);
    m_note->setReadOnly(true);
    form->addWidget(new QLabel(QStringLiteral("Numero:"), head), 0, 0);
    form->addWidget(m_numero, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Data:"), head), 0, 2);
    form->addWidget(m_data, 0, 3);
    form->addWidget(new QLabel(QStringLiteral("Cliente:"), head), 1, 0);
    form->addWidget(m_cliente, 1, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Note:"), head), 2, 0, Qt::AlignTop);
    form->addWidget(m_note, 2, 1, 1, 3);
    layout->addWidget(head);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lv1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("DDT"), QStringLiteral("Fattura"),
                             QStringLiteral("Descrizione"), QStringLiteral("Quantità"), QStringLiteral("Prezzo"),
                             QStringLiteral("Sconto"), QStringLiteral("IVA"), QStringLiteral("IdListino"),
                             QStringLiteral("ValoreMinimo"), QStringLiteral("unita")});
    // Widths are in twips. A zero width hides the column, so ID, IdListino, ValoreMinimo and unita
    // are filled in but not shown. Headers from column 2 onward are right-aligned.
    const int widths[] = {0, 1000, 1000, 3000, 1000, 1400, 1100, 500, 0, 0, 0};
    for (int c = 0; c < 11; ++c) {
        if (widths[c] == 0)
            m_list->setColumnHidden(c, true);
        else
            m_list->setColumnWidth(c, twipsToPixels(widths[c]));
        if (c >= 2)
            m_list->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    layout->addWidget(m_list, 1);

    auto *buttons = new QHBoxLayout;
    m_insert = new QPushButton(QStringLiteral("Inserisci"), this);
    m_change = new QPushButton(QStringLiteral("Modifica"), this);
    m_delete = new QPushButton(QStringLiteral("Elimina"), this);
    m_print = new QPushButton(QStringLiteral("Stampa"), this);
    m_import = new QPushButton(QStringLiteral("Importa preventivi"), this);
    // Change and Delete need a chosen line: a click or selectLine turns them on, and each aggiorna
    // turns them off again.
    m_change->setEnabled(false);
    m_delete->setEnabled(false);
    for (QPushButton *b : {m_insert, m_change, m_delete, m_print, m_import})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *totals = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        totals->addWidget(new QLabel(QString::fromUtf8(kTotalCaptions[i]), this));
        m_totals[i] = new QLabel(this);
        m_totals[i]->setMinimumWidth(70);
        m_totals[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(m_totals[i]);
    }
    layout->addLayout(totals);

    m_importFrame =
        new QGroupBox(QStringLiteral("Importa dati da preventivo:--------- Cerca:") + QString(20, u' '), this);
    auto *iv = new QVBoxLayout(m_importFrame);
    m_quoteSearch = new QLineEdit(m_importFrame);
    iv->addWidget(m_quoteSearch);
    m_quotes = new QTreeWidget(m_importFrame);
    m_quotes->setRootIsDecorated(false);
    m_quotes->setHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Note")});
    m_quotes->setColumnWidth(0, twipsToPixels(800));
    m_quotes->setColumnWidth(1, twipsToPixels(1200));
    m_quotes->setColumnWidth(2, twipsToPixels(2500));
    iv->addWidget(m_quotes);
    auto *ib = new QHBoxLayout;
    auto *importInsert = new QPushButton(QStringLiteral("Inserisci"), m_importFrame);
    auto *importCancel = new QPushButton(QStringLiteral("Annulla"), m_importFrame);
    ib->addStretch();
    ib->addWidget(importInsert);
    ib->addWidget(importCancel);
    iv->addLayout(ib);
    m_importFrame->hide();
    layout->addWidget(m_importFrame);

    connect(m_list, &QTreeWidget::itemClicked, this, [this] {
        m_change->setEnabled(true);
        m_delete->setEnabled(true);
    });
    connect(m_insert, &QPushButton::clicked, this, &DocumentEditor::inserisci);
    connect(m_change, &QPushButton::clicked, this, &DocumentEditor::modifica);
    connect(m_delete, &QPushButton::clicked, this, &DocumentEditor::elimina);
    connect(m_print, &QPushButton::clicked, this, &DocumentEditor::stampa);
    connect(m_import, &QPushButton::clicked, this, &DocumentEditor::showQuoteImport);
    connect(importCancel, &QPushButton::clicked, m_importFrame, &QWidget::hide);
    connect(importInsert, &QPushButton::clicked, this, &DocumentEditor::importSelectedQuote);
    // The search field narrows the quotes to those whose number or note contains
    // it; a new filter clears the selection, so that no hidden quote stays chosen.
    connect(m_quoteSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Clearing the selection first keeps importSelectedQuote from taking a quote that the new
        // filter hides.
        m_quotes->clearSelection();
        m_quotes->setCurrentItem(nullptr);
        for (int i = 0; i < m_quotes->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = m_quotes->topLevelItem(i);
            // A quote stays visible when the text is empty or is found, ignoring case, in its
            // number or its note. For example, "12" keeps "P-12" and any quote whose note contains
            // "12".
            item->setHidden(!text.isEmpty() && !item->text(0).contains(text, Qt::CaseInsensitive)
                            && !item->text(2).contains(text, Qt::CaseInsensitive));
        }
    });
    setFixedSize(twipsToPixels(11500), twipsToPixels(8200));
}

void DocumentEditor::open(const Opening &opening, bool withQuotes)
{
    m_doc = opening;
    m_numero->setText(opening.numero);
    m_data->setText(plainDate(opening.data));
    m_cliente->setText(opening.cliente);
    m_note->setPlainText(shownLines(opening.note));
    // Each opening hides the import frame and clears the filter, so nothing from a previous
    // document carries over.
    m_importFrame->hide();
    m_quoteSearch->clear();
    aggiorna();
    // A number containing "P-" is taken as a quote: import is disabled and no quotes are loaded.
    // For example, "P-7" disables import, while a DDT number opened with withQuotes enables it and
    // fills the quote list.
    const bool ddt = !opening.numero.contains(QLatin1String("P-"));
    m_import->setEnabled(withQuotes && ddt);
    if (withQuotes && ddt)
        aggiornaPrev();
}

void DocumentEditor::aggiorna()
{
    QString error;
    // Lines are read by document number together with the year of the document's date.
    m_lines = documents::loadLines(m_ctx.session.sharedDatabase(), m_doc.numero, m_doc.data.year(), &error);
    // The error is kept so that printOpenDocument can pass it to the print, which then knows the
    // lines were not read.
    m_linesError = error;
    // Lines that could not be read are shown as none, with totals of none, and told.
    if (!error.isEmpty())
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    for (const documents::DocumentLine &l : m_lines) {
        auto *item =
            new QTreeWidgetItem({QString::number(l.id), l.idDDT, QString::number(l.idFattura), l.shownDescription(),
                                 plainNumber(l.quantita), plainNumber(l.prezzo), plainNumber(l.sconto),
                                 plainNumber(l.iva), l.idListino, plainNumber(l.valoreMinimo), l.unita});
        for (int c = 2; c < 11; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    // The list scrolls to the last line, the one most recently added.
    if (!items.isEmpty())
        m_list->scrollToItem(items.last());
    // The totals are computed from m_lines, so a failed read shows totals of an empty document.
    const documents::DocumentTotals t = documents::computeTotals(m_lines);
    m_totals[0]->setText(t.quantitaText());
    m_totals[1]->setText(t.importoText());
    m_totals[2]->setText(t.scontoText());
    m_totals[3]->setText(t.ivaText());
    m_totals[4]->setText(t.totaleText());
    m_change->setEnabled(false);
    m_delete->setEnabled(false);
}

void DocumentEditor::aggiornaPrev()
{
    QString error;
    const QList<documents::ImportableQuote> quotes =
        documents::importableQuotes(m_ctx.session.sharedDatabase(), m_doc.idCliente, &error);
    // On an error the quote list and m_quoteRows keep their earlier contents.
    if (!error.isEmpty()) {
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    m_quoteRows = quotes;
    m_quotes->clear();
    for (const documents::ImportableQuote &q : m_quoteRows) {
        auto *item = new QTreeWidgetItem({q.numero, plainDate(q.data), q.note});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        m_quotes->addTopLevelItem(item);
    }
    if (m_quotes->topLevelItemCount() > 0)
        m_quotes->setCurrentItem(m_quotes->topLevelItem(0));
}

QString DocumentEditor::totalText(const QString &caption) const
{
    // The caption is matched exactly. For example, "Iva:" returns the fourth total's text; any
    // unknown caption returns an empty string.
    for (int i = 0; i < 5; ++i)
        if (caption == QString::fromUtf8(kTotalCaptions[i]))
            return m_totals[i]->text();
    return QString();
}

QPushButton *DocumentEditor::button(Button id) const
{
    // The array is indexed by the Button value, so its order must follow the order of Button's
    // values.
    QPushButton *const buttons[] = {m_insert, m_change, m_delete, m_print, m_import};
    return buttons[static_cast<int>(id)];
}

void DocumentEditor::selectLine(int index)
{
    m_list->setCurrentItem(m_list->topLevelItem(index));
    m_change->setEnabled(true);
    m_delete->setEnabled(true);
}

LineEntryWindow *DocumentEditor::inserisci()
{
    // A new line takes the invoice number and year from the document, and no lineId is set.
    documents::LineContext c;
    c.documentNumber = m_doc.numero;
    c.invoiceNumber = m_doc.idFattura;
    c.invoiceYear = m_doc.annoFattura;
    c.documentYear = m_doc.data.year();
    c.customerId = m_doc.idCliente;
    auto *w = new LineEntryWindow(
        m_ctx, c, [this] { linesWritten(); }, this);
    // The line window keeps this editor as parent but shows as its own window; its callback
    // reloads the lines after it writes.
    w->setWindowFlag(Qt::Window);
    w->setCloseBoxVisible(true);
    w->show();
    return w;
}

LineEntryWindow *DocumentEditor::modifica()
{
    // With no current line, or an index beyond m_lines, no window opens and null is returned.
    const int index = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (index < 0 || index >= m_lines.size())
        return nullptr;
    const documents::DocumentLine &line = m_lines[index];
    documents::LineContext c;
    c.lineId = line.id;
    // The document number comes from the line itself rather than from m_doc.
    c.documentNumber = line.idDDT;
    c.documentYear = m_doc.data.year();
    // A changed line stays on the invoice it is on, whatever the document's date.
    c.invoiceNumber = line.idFattura;
    c.invoiceYear = line.annoFattura;
    c.customerId = m_doc.idCliente;
    c.update = true;
    auto *w = new LineEntryWindow(
        m_ctx, c, [this] { linesWritten(); }, this);
    w->setWindowFlag(Qt::Window);
    w->loadLine(line);
    w->show();
    return w;
}

void DocumentEditor::elimina()
{
    const int index = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (index < 0 || index >= m_lines.size())
        return;
    // The list is reloaded, and linesChanged emitted, only when eliminaRiga reports a deletion.
    if (documents::eliminaRiga(m_ctx.session.sharedDatabase(), m_ctx.dialogs, m_lines[index], m_doc.numero))
        linesWritten();
}

void DocumentEditor::linesWritten()
{
    aggiorna();
    emit linesChanged();
}

void DocumentEditor::stampa()
{
    // Quotes and DDTs both print through printOpenDocument; the page kind decided here only picks
    // which of the two entry points runs.
    if (print::documentPageKind(m_doc.numero) == print::PageKind::Preventivo)
        stampapreventivo();
    else
        stampabolla();
}

void DocumentEditor::stampabolla()
{
    printOpenDocument();
}

void DocumentEditor::stampapreventivo()
{
    printOpenDocument();
}

void DocumentEditor::printOpenDocument()
{
    // The page form and its page files follow the number ("P-" a quote).
    print::DocumentPrintInput input;
    input.number = m_doc.numero;
    input.date = m_doc.data;
    input.customerId = m_doc.idCliente;
    input.carrierId = m_doc.idVettore;
    input.lines = m_lines;
    // The callback lets the print reload this editor's lines.
    printDocumentToPreview(
        m_ctx, input, m_linesError, [this] { aggiorna(); }, this);
}

void DocumentEditor::showQuoteImport()
{
    m_importFrame->show();
    m_quoteSearch->setFocus();
}

void DocumentEditor::importSelectedQuote()
{
    // Only a quote the user can see and has selected is imported.
    QTreeWidgetItem *item = m_quotes->currentItem();
    // A quote must be current, selected and not hidden by the filter; otherwise nothing is
    // imported.
    if (!item || !item->isSelected() || item->isHidden())
        return;
    const int index = m_quotes->indexOfTopLevelItem(item);
    if (index < 0 || index >= m_quoteRows.size())
        return;
    const documents::ImportableQuote q = m_quoteRows[index];
    QString error;
    // An import error is shown, yet the filter is cleared and both the quotes and the lines are
    // reloaded in every case, so the window shows what the database now holds.
    documents::inserisciPREV(m_ctx.session.sharedDatabase(), q.numero, q.data.year(), m_doc.numero, m_doc.data, &error);
    if (!error.isEmpty())
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    m_quoteSearch->clear();
    aggiornaPrev();
    linesWritten();
}

} // namespace brevano::ui
