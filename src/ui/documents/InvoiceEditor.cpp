#include "ui/documents/InvoiceEditor.h"

#include "app/dateformat.h"
#include "app/session.h"
#include "documents/documentline.h"
#include "ui/app/MainWindow.h"
#include "ui/app/twips.h"
#include "ui/documents/LineEntryWindow.h"
#include "ui/print/InvoicePrint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

InvoiceEditor::InvoiceEditor(MainWindow &main, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(main)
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
    const int widths[] = {800, 2800, 800, 800, 800, 1500, 500, 0, 0, 0, 0};
    for (int c = 0; c < 11; ++c) {
        if (widths[c])
            m_list->setColumnWidth(c, twipsToPixels(widths[c]));
        else
            m_list->setColumnHidden(c, true);
    }
    layout->addWidget(m_list, 1);

    auto *buttons = new QHBoxLayout;
    for (const char *text : {"Inserisci", "Inserisci articolo", "Modifica", "Elimina", "Stampa Fattura"}) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        m_buttons.append(b);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &InvoiceEditor::AggiornaDDT);
    connect(button(QStringLiteral("Inserisci")), &QPushButton::clicked, this, &InvoiceEditor::attachSelected);
    connect(button(QStringLiteral("Inserisci articolo")), &QPushButton::clicked, this, &InvoiceEditor::addLine);
    connect(button(QStringLiteral("Modifica")), &QPushButton::clicked, this, &InvoiceEditor::changeLine);
    connect(button(QStringLiteral("Elimina")), &QPushButton::clicked, this, &InvoiceEditor::deleteSelected);
    connect(button(QStringLiteral("Stampa Fattura")), &QPushButton::clicked, this, &InvoiceEditor::print);
    setFixedSize(twipsToPixels(11000), twipsToPixels(8500));
}

QPushButton *InvoiceEditor::button(const QString &caption) const
{
    for (QPushButton *b : m_buttons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

documents::InvoiceKey InvoiceEditor::key() const
{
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
    const QSignalBlocker block(m_search);
    m_search->clear();
    AggiornaDDT();
    aggiornaCorpo();
}

void InvoiceEditor::AggiornaDDT()
{
    m_attachable = documents::attachableDdts(m_main.session().sharedDatabase(), m_invoice.clienteId, m_search->text());
    m_ddts->clear();
    for (const documents::AttachableDdt &d : m_attachable)
        m_ddts->addTopLevelItem(new QTreeWidgetItem({d.numero, plainDate(d.data), d.note}));
    if (m_ddts->topLevelItemCount() > 0)
        m_ddts->setCurrentItem(m_ddts->topLevelItem(0));
}

void InvoiceEditor::aggiornaCorpo()
{
    m_body = documents::invoiceBody(m_main.session().sharedDatabase(), key());
    m_list->clear();
    QTreeWidgetItem *lastLoose = nullptr;
    for (const documents::InvoiceBodyRow &r : m_body) {
        auto *item = new QTreeWidgetItem(r.columns);
        for (int c = 2; c < 7; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        m_list->addTopLevelItem(item);
        if (r.kind == documents::InvoiceBodyRow::Kind::LooseLine)
            lastLoose = item;
    }
    if (lastLoose)
        m_list->scrollToItem(lastLoose);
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
    const int index = m_ddts->indexOfTopLevelItem(m_ddts->currentItem());
    if (index < 0 || index >= m_attachable.size())
        return;
    const documents::AttachableDdt d = m_attachable[index];
    documents::inserisciDDT(m_main.session().sharedDatabase(), d.numero, d.data.year(), key());
    const QSignalBlocker block(m_search);
    m_search->clear();
    AggiornaDDT();
    aggiornaCorpo();
    emit bodyChanged();
}

LineEntryWindow *InvoiceEditor::addLine()
{
    documents::LineContext c;
    c.documentNumber = QStringLiteral("0");
    c.invoiceNumber = m_invoice.number;
    c.invoiceYear = m_invoice.date.year();
    c.documentYear = 0;
    c.customerId = m_invoice.clienteId;
    auto *w = new LineEntryWindow(
        m_main, c,
        [this] {
            aggiornaCorpo();
            emit bodyChanged();
        },
        this);
    w->setWindowFlag(Qt::Window);
    w->setCloseBoxVisible(true);
    w->vatChoice()->setCurrentText(QStringLiteral("20"));
    w->show();
    return w;
}

LineEntryWindow *InvoiceEditor::changeLine()
{
    const int index = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (index < 0 || index >= m_body.size() || m_body[index].column(7) != QLatin1String("0"))
        return nullptr;
    bool found = false;
    const documents::DocumentLine line =
        documents::loadLineById(m_main.session().sharedDatabase(), m_body[index].column(8).toLongLong(), &found);
    if (!found)
        return nullptr;
    documents::LineContext c;
    c.lineId = line.id;
    c.documentNumber = QStringLiteral("0");
    c.invoiceNumber = m_invoice.number;
    c.invoiceYear = m_invoice.date.year();
    c.documentYear = m_invoice.date.year();
    c.customerId = m_invoice.clienteId;
    c.update = true;
    auto *w = new LineEntryWindow(
        m_main, c,
        [this] {
            aggiornaCorpo();
            emit bodyChanged();
        },
        this);
    w->setWindowFlag(Qt::Window);
    w->loadLine(line);
    w->show();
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
    input.rows = m_body;
    printInvoiceToPreview(m_main, input, [this] { aggiornaCorpo(); }, this);
}

void InvoiceEditor::deleteSelected()
{
    const int index = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (index < 0 || index >= m_body.size())
        return;
    const documents::BodyDeleteOutcome outcome =
        documents::eliminaRigaFattura(m_main.session().sharedDatabase(), m_main.dialogs(), key(), m_body[index]);
    if (outcome == documents::BodyDeleteOutcome::Detached)
        AggiornaDDT();
    if (outcome == documents::BodyDeleteOutcome::Detached || outcome == documents::BodyDeleteOutcome::Deleted) {
        aggiornaCorpo();
        emit bodyChanged();
    }
}

} // namespace brevano::ui
