/*
 * Runs the receipts register: a searchable list of receipts, an editor for one receipt's lines, an
 * article picker that fills an editor line, and printing of the shown receipts or of the list
 * itself. Every search feeds rows through m_rows, which fills the list and keeps the rows behind
 * it; clicking a row enables Change and Delete. nuova and modifica clear the editor with
 * svuotaric, then either take the next number or load a stored receipt. salva passes the lines,
 * the opened key and the snapshot taken at load to saveReceipt, and then acts on its reload and
 * saved flags.
 */
#include "ui/documents/ReceiptRegister.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/numberformat.h"
#include "documents/documentnumbers.h"
#include "print/printsink.h"
#include "reports/receiptprint.h"
#include "session/session.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/print/RegisterListPrint.h"
#include "ui/print/SystemPrintSink.h"
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SearchFrames.h"
#include "ui/shell/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

using documents::kReceiptLines;

// m_rows refills the list through aggiorna. Two rows count as the same receipt when their number
// and date match, whatever their other fields hold.
ReceiptRegister::ReceiptRegister(const WindowContext &context, QWidget *parent)
    : RegisterWindow(context, parent),
      m_rows(
          *this, [this](const QList<documents::ReceiptRow> &rows) { aggiorna(rows); },
          [](const documents::ReceiptRow &a, const documents::ReceiptRow &b) {
              return a.ricevuta == b.ricevuta && a.data == b.data;
          })
{
    setObjectName(QStringLiteral("Ricevute"));
    setWindowTitle(QStringLiteral("Ricevute:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));
    auto *layout = new QVBoxLayout(this);

    using A = RegisterAction;
    // The second list names the actions that enableRowActions switches, so Change and Delete
    // follow the list selection.
    addToolbar(layout,
               {{int(A::New), "Nuova"},
                {int(A::Change), "Modifica", nullptr, QStyle::SP_CustomBase, true},
                {int(A::Delete), "Elimina"},
                {int(A::Print), "Stampa"}},
               {A::Change, A::Delete});
    action(A::Print)->setToolTip(QStringLiteral("Stampa le fatture visibili..."));

    auto *quick = new QGroupBox(QStringLiteral("Ricerca veloce:"), this);
    auto *q = new QHBoxLayout(quick);
    QLineEdit *search = makeSearchField(quick);
    m_field = new QComboBox(quick);
    m_field->addItems({QStringLiteral("Ricevuta"), QStringLiteral("Cliente"), QStringLiteral("Data")});
    m_immediate = new QCheckBox(QStringLiteral("Visualizza subito."), quick);
    m_currentYear = new QCheckBox(QStringLiteral("Anno corrente"), quick);
    // Ticked by default, so both apri and the quick search start limited to the current year.
    m_currentYear->setChecked(true);
    m_byMonth = new QCheckBox(QStringLiteral("Cerca per mese"), quick);
    m_byNumber = new QCheckBox(QStringLiteral("Cerca per numero"), quick);
    q->addWidget(search, 1);
    q->addWidget(new QLabel(QStringLiteral("In:"), quick));
    q->addWidget(m_field);
    for (QCheckBox *c : {m_immediate, m_currentYear, m_byMonth, m_byNumber})
        q->addWidget(c);
    layout->addWidget(quick);

    addMonthFrame(layout, m_byMonth);
    addNumberFrame(layout, m_byNumber, true);
    // Receipt numbers are not cut to the register's six digits.
    numberFrame()->fromField()->setMaxLength(32767);
    // Both bounds are widened, so neither field truncates a receipt number.
    numberFrame()->untilField()->setMaxLength(32767);

    buildPrintFrame();
    layout->addWidget(m_printFrame);

    auto *middle = new QHBoxLayout;
    buildEditor();
    buildArticleFrame();
    middle->addWidget(m_editor);
    middle->addWidget(m_articles, 0, Qt::AlignTop);
    middle->addStretch();
    layout->addLayout(middle);

    // Column widths are given in twips.
    addList(layout, {{"Ricevuta", 1500}, {"Data", 1500}, {"Totale", 1500}, {"Note", 5000}});

    connect(list(), &QTreeWidget::itemClicked, this, &ReceiptRegister::rowClicked);
    // Typing or changing the field searches at once only when "Visualizza subito." is ticked.
    connect(search, &QLineEdit::textChanged, this, [this] {
        if (m_immediate->isChecked())
            aggiornamento();
    });
    connect(m_field, &QComboBox::currentIndexChanged, this, [this] {
        if (m_immediate->isChecked())
            aggiornamento();
    });
}

// The frame stays hidden until the Print action toggles it.
void ReceiptRegister::buildPrintFrame()
{
    m_printFrame = new QGroupBox(QStringLiteral("  Visualizza:  "), this);
    auto *outer = new QHBoxLayout(m_printFrame);
    auto *frame = new QGroupBox(QStringLiteral("Stampa Ricevute: "), m_printFrame);
    auto *l = new QHBoxLayout(frame);
    m_start = new QPushButton(QStringLiteral("Avvia"), frame);
    m_listPrint = new QPushButton(QStringLiteral("Stampa Lista ricevute visualizzate"), frame);
    l->addWidget(m_start);
    l->addWidget(m_listPrint);
    outer->addWidget(frame);
    outer->addStretch();
    connect(m_start, &QPushButton::clicked, this, &ReceiptRegister::printAll);
    connect(m_listPrint, &QPushButton::clicked, this, &ReceiptRegister::printShownList);
    m_printFrame->hide();
}

void ReceiptRegister::printShownList()
{
    // The list form's columns follow the invoice register's switches; they
    // are all ticked when that register opens.
    print::ListColumns columns;
    if (const auto *invoices =
            qobject_cast<const InvoiceRegister *>(context().children.openRegister(MainAction::Invoices)))
        columns = invoices->listColumns();
    // When the invoice register is not open, columns keeps its default value. The quick search
    // text and field are passed along with the rows.
    printReceiptList(context(), m_rows.rows(), {searchField()->text(), m_field->currentText()}, columns, this);
}

// Each line has a text field, a read-only quantity that mirrors the spin box, the spin box itself
// and an amount. The spin value, not the quantity text, is what totals and saving read.
void ReceiptRegister::buildEditor()
{
    m_editor = new QGroupBox(QStringLiteral("Ricevuta: "), this);
    auto *g = new QGridLayout(m_editor);
    m_number = new QLineEdit(m_editor);
    m_number->setObjectName(QStringLiteral("numero"));
    QFont big = m_number->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_number->setFont(big);
    m_date = new QDateEdit(m_editor);
    m_date->setObjectName(QStringLiteral("DataRicevuta"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g->addWidget(m_number, 0, 0, 1, 2);
    g->addWidget(m_date, 0, 2, 1, 2);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int k = 0; k < kReceiptLines; ++k) {
        Line &line = m_lines[k];
        line.text = new QLineEdit(m_editor);
        line.text->setMaxLength(documents::kReceiptTextLength);
        line.text->setFont(fixed);
        // Wide enough to show kReceiptTextLength wide characters, plus a small margin.
        line.text->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(documents::kReceiptTextLength, u'M'))
                                   + 12);
        // The filter catches double clicks, which open the article picker for this line.
        line.text->installEventFilter(this);
        line.quantity = new QLineEdit(QStringLiteral("0"), m_editor);
        line.quantity->setReadOnly(true);
        line.quantity->setMaxLength(4);
        line.quantity->setFixedWidth(twipsToPixels(600));
        line.quantity->setAlignment(Qt::AlignRight);
        line.spin = new QSpinBox(m_editor);
        line.spin->setRange(0, 9999);
        line.spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        line.spin->setFixedWidth(twipsToPixels(300));
        line.amount = new QLineEdit(QStringLiteral("0"), m_editor);
        line.amount->setFixedWidth(twipsToPixels(1100));
        line.amount->setAlignment(Qt::AlignRight);
        // Rows 0 to 9 on the left, 10 to 18 on the right.
        const int row = 1 + (k < 10 ? k : k - 10);
        // Each line fills a four-column cell. Example: k = 12 gives row 1 + 2 = 3 and column 4.
        const int col = k < 10 ? 0 : 4;
        auto *cell = new QHBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(line.text);
        cell->addWidget(line.quantity);
        cell->addWidget(line.spin);
        cell->addWidget(line.amount);
        g->addLayout(cell, row, col, 1, 4);
        // A spin change recomputes that line's amount from its unit price.
        connect(line.spin, &QSpinBox::valueChanged, this, [this, k](int v) { quantityChanged(k, v); });
        // The amount can also be typed directly; updateTotals then reads it as text.
        connect(line.amount, &QLineEdit::textEdited, this, [this, k](const QString &text) {
            // A typed point is the decimal comma.
            if (text.contains(u'.')) {
                QLineEdit *field = m_lines[k].amount;
                // The replacement keeps the text's length, so the saved cursor position stays
                // valid after setText moves the cursor to the end.
                const int at = field->cursorPosition();
                field->setText(QString(text).replace(u'.', u','));
                field->setCursorPosition(at);
            }
            updateTotals();
        });
        // Return in a line's text opens the article picker for that line, or closes it when it is
        // already open.
        connect(line.text, &QLineEdit::returnPressed, this, [this, k] { toggleArticles(k); });
    }
    m_totalQuantity = new QLabel(QStringLiteral("0"), m_editor);
    m_totalQuantity->setObjectName(QStringLiteral("Label5"));
    m_totalAmount = new QLabel(QStringLiteral("0"), m_editor);
    m_totalAmount->setObjectName(QStringLiteral("Label6"));
    QFont bold = m_totalAmount->font();
    bold.setBold(true);
    m_totalQuantity->setFont(bold);
    m_totalAmount->setFont(bold);
    auto *cancel = new QPushButton(QStringLiteral("Annulla"), m_editor);
    m_save = new QPushButton(QStringLiteral("Salva"), m_editor);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Quantità:"), m_editor));
    bottom->addWidget(m_totalQuantity);
    bottom->addSpacing(20);
    bottom->addWidget(new QLabel(QStringLiteral("Totale:"), m_editor));
    bottom->addWidget(m_totalAmount);
    bottom->addStretch();
    bottom->addWidget(cancel);
    bottom->addWidget(m_save);
    // Row 11 sits below the line rows, which use rows 1 to 10.
    g->addLayout(bottom, 11, 0, 1, 8);
    connect(cancel, &QPushButton::clicked, this, &ReceiptRegister::annulla);
    connect(m_save, &QPushButton::clicked, this, &ReceiptRegister::salva);
    // The editor stays hidden until nuova or load shows it.
    m_editor->hide();
}

void ReceiptRegister::buildArticleFrame()
{
    m_articles = new QGroupBox(QStringLiteral("Articoli:  "), this);
    auto *v = new QVBoxLayout(m_articles);
    m_articleList = new QTreeWidget(m_articles);
    m_articleList->setObjectName(QStringLiteral("lvart"));
    m_articleList->setRootIsDecorated(false);
    m_articleList->setHeaderLabels({QStringLiteral("CO"), QStringLiteral("Descrizione"), QStringLiteral("Prezzo"),
                                    QStringLiteral("IVA"), QStringLiteral("Minimo"), QStringLiteral("Unita")});
    const int widths[] = {1000, 3700, 1000, 500};
    for (int c = 0; c < 4; ++c)
        m_articleList->setColumnWidth(c, twipsToPixels(widths[c]));
    m_articleList->setColumnHidden(4, true);
    m_articleList->setColumnHidden(5, true);
    m_articleList->setMinimumWidth(twipsToPixels(6400));
    auto *row = new QHBoxLayout;
    m_articleSearch = new QLineEdit(m_articles);
    m_articleField = new QComboBox(m_articles);
    m_articleField->addItems({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    m_insert = new QPushButton(QStringLiteral("Inserisci"), m_articles);
    // Disabled until a row is clicked. searchArticles disables it again after every refill, so it
    // never points at a stale row.
    m_insert->setEnabled(false);
    row->addWidget(new QLabel(QStringLiteral("Cerca:"), m_articles));
    row->addWidget(m_articleSearch, 1);
    row->addWidget(m_articleField);
    row->addWidget(m_insert);
    v->addLayout(row);
    v->addWidget(m_articleList);
    connect(m_articleSearch, &QLineEdit::textChanged, this, &ReceiptRegister::searchArticles);
    connect(m_articleList, &QTreeWidget::itemClicked, this, [this] { m_insert->setEnabled(true); });
    connect(m_insert, &QPushButton::clicked, this, &ReceiptRegister::insertArticle);
    m_articles->hide();
}

// Resets the field to "Ricevuta" with its signal blocked, so no immediate search runs. It then
// lists receipts without search text, limited to the current year when that box is ticked.
void ReceiptRegister::apri()
{
    {
        const QSignalBlocker block(m_field);
        m_field->setCurrentIndex(0);
    }
    documents::ReceiptQuickSearch s;
    s.currentYear = m_currentYear->isChecked();
    s.year = currentYear();
    const documents::ReceiptSearchResult r = documents::receiptQuickSearch(context().session.sharedDatabase(), s);
    if (!r.error.isEmpty())
        readFailed(r.error);
    else
        aggiorna(r.rows);
}

void ReceiptRegister::aggiorna(const QList<documents::ReceiptRow> &rows)
{
    // Built once and shared by every row of every refill.
    static const QIcon icon = themedIcon("text-x-generic", QStyle::SP_FileIcon);
    m_rows.fill(rows, [this](const documents::ReceiptRow &r) {
        QTreeWidgetItem *item = listItem({QString::number(r.ricevuta), plainDate(r.data), r.totaleText(), r.note});
        item->setIcon(0, icon);
        return item;
    });
    // A refill leaves no row selected, so the row actions are switched off until the next click.
    enableRowActions(false);
    context().status.setPanel(1, QStringLiteral("Totali:"));
    context().status.setPanel(2, documents::receiptRegisterTotals(rows));
}

// Three outcomes: an invalid search string is reported in the status bar, a read error goes to
// readFailed, and rows replace the list only when r.run is set. In any other case the list is left
// as it was.
void ReceiptRegister::aggiornamento()
{
    documents::ReceiptQuickSearch s;
    s.text = searchField()->text();
    // The combo's item order must match the ReceiptSearchField values, since the index is cast
    // directly.
    s.field = static_cast<documents::ReceiptSearchField>(m_field->currentIndex());
    s.currentYear = m_currentYear->isChecked();
    s.year = currentYear();
    const documents::ReceiptSearchResult r = documents::receiptQuickSearch(context().session.sharedDatabase(), s);
    if (r.invalid) {
        context().status.setPanel(1, QStringLiteral("Errore:"));
        context().status.setPanel(2, QStringLiteral("Stringa di ricerca non valida!"));
    } else if (!r.error.isEmpty()) {
        readFailed(r.error);
    } else if (r.run) {
        aggiorna(r.rows);
    }
}

// Year and month are read now, and m_rows.run calls the reader with an error slot to fill.
void ReceiptRegister::monthSearch()
{
    const int year = monthFrame()->year();
    const int month = monthFrame()->month();
    m_rows.run([this, year, month](QString *error) {
        return documents::receiptMonthSearch(context().session.sharedDatabase(), year, month, error);
    });
}

void ReceiptRegister::numberSearch()
{
    const QString from = numberFrame()->fromField()->text();
    const QString until = numberFrame()->untilField()->text();
    const int year = numberFrame()->yearChooser()->year();
    m_rows.run([this, from, until, year](QString *error) {
        return documents::receiptNumberSearch(context().session.sharedDatabase(), from, until, year, error);
    });
}

// Lists only the given receipt; salva uses this to show what it just stored.
void ReceiptRegister::showReceipt(qint64 number, int year)
{
    documents::ReceiptFilter f;
    f.number = number;
    f.year = year;
    m_rows.run(
        [this, f](QString *error) { return documents::receiptRows(context().session.sharedDatabase(), f, error); });
}

// Selects the row at index and runs the same handling as a mouse click.
void ReceiptRegister::selectRow(int index)
{
    list()->setCurrentItem(list()->topLevelItem(index));
    rowClicked();
}

void ReceiptRegister::rowClicked()
{
    // With no row selected nothing changes, and the actions keep their state.
    const documents::ReceiptRow *r = m_rows.selected();
    if (!r)
        return;
    context().status.setPanel(1, QStringLiteral("Ricevuta:"));
    context().status.setPanel(2, QString::number(r->ricevuta) + QStringLiteral(" - ") + plainDate(r->data));
    enableRowActions(true);
}

void ReceiptRegister::actionTriggered(RegisterAction id)
{
    switch (id) {
    case RegisterAction::New: nuova(); break;
    case RegisterAction::Change: modifica(); break;
    case RegisterAction::Delete: elimina(); break;
    case RegisterAction::Print: m_printFrame->setVisible(!m_printFrame->isVisible()); break;
    default: break;
    }
}

// Clears every line and forgets the opened key and snapshot, so the next save starts a new
// receipt. Each spin is blocked while it is reset, so no per-line quantityChanged or updateTotals
// runs. The quantity, price and amount are reset directly instead.
void ReceiptRegister::svuotaric()
{
    m_number->clear();
    m_save->setText(QStringLiteral("Salva"));
    m_opened.reset();
    m_loaded = db::RowSnapshot();
    for (Line &line : m_lines) {
        const QSignalBlocker block(line.spin);
        line.text->clear();
        line.spin->setValue(0);
        line.quantity->setText(QStringLiteral("0"));
        line.unitPrice = 0;
        line.amount->setText(QStringLiteral("0"));
    }
    m_totalQuantity->setText(QStringLiteral("0"));
    m_totalAmount->setText(QStringLiteral("0"));
}

void ReceiptRegister::nuova()
{
    svuotaric();
    m_editor->show();
    const QDate today = context().clock.today();
    m_date->setDate(today);
    m_lines[0].text->setFocus();
    QString error;
    const qint64 number = documents::ultimaRIC(context().session.sharedDatabase(), today.year(), &error);
    // A number of 0 from ultimaRIC is treated as a failed read, and the number field then stays
    // empty.
    if (number == 0)
        readFailed(error);
    else
        m_number->setText(QString::number(number));
}

void ReceiptRegister::modifica()
{
    const documents::ReceiptRow *r = m_rows.selected();
    if (!r)
        return;
    svuotaric();
    // The year comes from the listed row's date, which also labels the status bar.
    load(r->ricevuta, r->data.year(), r->data);
}

// Returns quietly when loadReceipt yields nothing and has no error to report. m_opened and
// m_loaded are set only after every line has been filled.
void ReceiptRegister::load(qint64 number, int year, const QDate &shownDate)
{
    QString error;
    const std::optional<documents::Receipt> receipt =
        documents::loadReceipt(context().session.sharedDatabase(), number, year, &error);
    if (!receipt) {
        if (!error.isEmpty())
            readFailed(error);
        return;
    }
    context().status.setPanel(1, QStringLiteral("In modifica:"));
    context().status.setPanel(2, QString::number(number) + QStringLiteral(" - ") + plainDate(shownDate));
    m_editor->show();
    m_number->setText(QString::number(receipt->number));
    m_date->setDate(receipt->date);
    for (int k = 0; k < kReceiptLines; ++k) {
        const documents::ReceiptLine &l = receipt->lines[k];
        Line &line = m_lines[k];
        line.text->setText(l.descr);
        line.unitPrice = l.unitPrice;
        // This setValue is not blocked, so quantityChanged computes an amount and totals from the
        // unit price. The stored amount written two lines below then replaces that amount. int()
        // drops any fraction of a stored quantity.
        line.spin->setValue(int(l.quantity));
        line.quantity->setText(QString::number(l.quantity));
        line.amount->setText(plainNumber(l.amount));
    }
    updateTotals();
    m_opened = std::make_pair(number, year);
    m_loaded = receipt->snapshot;
    m_save->setText(QStringLiteral("Aggiorna"));
}

// Mirrors the spin value in the quantity field and rebuilds the amount from the unit price and
// that value.
void ReceiptRegister::quantityChanged(int k, int value)
{
    Line &line = m_lines[k];
    line.quantity->setText(QString::number(value));
    line.amount->setText(documents::receiptAmountText(line.unitPrice, value));
    updateTotals();
}

void ReceiptRegister::updateTotals()
{
    documents::ReceiptEntryLines lines;
    for (int k = 0; k < kReceiptLines; ++k)
        lines[k] = {QString(), m_lines[k].spin->value(), m_lines[k].unitPrice, m_lines[k].amount->text()};
    const documents::ReceiptTotals t = documents::receiptTotals(lines);
    m_totalQuantity->setText(QString::number(t.quantity));
    m_totalAmount->setText(plainNumber(t.amount));
}

// Hides the editor without clearing it; the next nuova or modifica clears it through svuotaric.
// toggleArticles closes the picker when it is open.
void ReceiptRegister::annulla()
{
    m_editor->hide();
    if (m_articles->isVisible())
        toggleArticles(m_articleLine);
}

void ReceiptRegister::salva()
{
    documents::ReceiptSave entry;
    entry.numberText = m_number->text();
    entry.date = m_date->date();
    entry.opened = m_opened;
    entry.loaded = m_loaded;
    for (int k = 0; k < kReceiptLines; ++k)
        entry.lines[k] = {m_lines[k].text->text(), m_lines[k].spin->value(), m_lines[k].unitPrice,
                          m_lines[k].amount->text()};
    const documents::ReceiptSaveResult r =
        documents::saveReceipt(context().session.sharedDatabase(), context().dialogs, entry);
    // A reload request is only acted on when an existing receipt was opened.
    if (r.reload && m_opened) {
        // Changed at another desk: read again as stored, as the user chose.
        const auto [number, year] = *m_opened;
        load(number, year, m_date->date());
        return;
    }
    if (!r.saved)
        return; // the editor stays open with what was typed
    m_editor->hide();
    if (m_articles->isVisible())
        toggleArticles(m_articleLine);
    showReceipt(r.number, r.year);
}

void ReceiptRegister::elimina()
{
    const documents::ReceiptRow *r = m_rows.selected();
    if (!r)
        return;
    // A copy is taken, so the delete call gets a value that does not depend on the list's stored
    // rows.
    const documents::ReceiptRow row = *r;
    const documents::ReceiptDeleteOutcome outcome =
        documents::eliminaRicevuta(context().session.sharedDatabase(), context().dialogs, context().status, row);
    if (outcome == documents::ReceiptDeleteOutcome::Declined)
        return;
    // Every outcome except Declined switches the row actions off. When the delete did not fail,
    // the list is emptied; with no rows, the item factory is never called.
    enableRowActions(false);
    if (outcome != documents::ReceiptDeleteOutcome::Failed)
        m_rows.fill({}, [](const documents::ReceiptRow &) -> QTreeWidgetItem * { return nullptr; });
}

// When the picker is already open, the call only hides it and clears its search, whatever line is
// given. Opening remembers which line will receive the chosen article.
void ReceiptRegister::toggleArticles(int line)
{
    if (m_articles->isVisible()) {
        m_articles->hide();
        m_articleSearch->clear();
        return;
    }
    m_articleLine = line;
    m_articles->show();
    {
        const QSignalBlocker block(m_articleField);
        m_articleField->setCurrentIndex(0);
    }
    searchArticles();
    m_articleSearch->setFocus();
}

void ReceiptRegister::searchArticles()
{
    // Nothing happens while the frame is hidden. This includes the textChanged that the clear in
    // toggleArticles raises.
    if (!m_articles->isVisible())
        return;
    QString error;
    // The third argument is true when searching by code, which is item 0 of the field combo.
    const auto found = documents::receiptArticles(context().session.sharedDatabase(), m_articleSearch->text(),
                                                  m_articleField->currentIndex() == 0, &error);
    if (!found) {
        readFailed(error);
        return;
    }
    m_found = *found;
    m_articleList->clear();
    for (const documents::ReceiptArticle &a : m_found)
        m_articleList->addTopLevelItem(new QTreeWidgetItem(
            {a.code, a.description, plainNumber(a.price), plainNumber(a.vat), plainNumber(a.minimum), a.unit}));
    m_insert->setEnabled(false);
}

void ReceiptRegister::insertArticle()
{
    const int index = m_articleList->indexOfTopLevelItem(m_articleList->currentItem());
    // Checks both a valid list row and a remembered target line before touching the editor.
    if (index < 0 || index >= m_found.size() || m_articleLine < 0)
        return;
    const documents::ReceiptArticle &a = m_found[index];
    Line &line = m_lines[m_articleLine];
    line.text->setText(a.description);
    // The unit price is derived from the article's price and its VAT.
    line.unitPrice = documents::receiptUnitPrice(a.price, a.vat);
    {
        // The spin is set to 1 with its signals blocked, and quantityChanged is then called once
        // directly, so the amount and totals are computed a single time.
        const QSignalBlocker block(line.spin);
        line.spin->setValue(1);
    }
    quantityChanged(m_articleLine, 1);
    m_articles->hide();
}

void ReceiptRegister::printAll()
{
    // Each shown receipt is sent as its number and the year of its date.
    QList<std::pair<qint64, int>> receipts;
    for (const documents::ReceiptRow &r : m_rows.rows())
        receipts.append({r.ricevuta, r.data.year()});
    if (!receipts.isEmpty()) {
        // An injected factory, when set, replaces the default print sink.
        std::unique_ptr<print::PrintSink> sink = m_sinkFactory ? m_sinkFactory() : defaultPrintSink(context().session);
        // A single receipt prints under its own document name; several print as "Ricevute".
        const QString name = receipts.size() == 1
                                 ? print::receiptDocumentName(receipts.first().first, receipts.first().second)
                                 : QStringLiteral("Ricevute");
        QString error;
        if (!print::stamparicevute(*sink, context().session.sharedDatabase(), context().session.settings(), receipts,
                                   name, &error))
            context().dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        else
            print::reportPrintDestination(*sink, context().status);
    }
    // Runs even when no rows were shown and nothing was printed.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMaximized();
}

bool ReceiptRegister::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on any line's text opens the picker for that line and consumes the event. All
    // other events go to RegisterWindow.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int k = 0; k < kReceiptLines; ++k)
            if (watched == m_lines[k].text) {
                toggleArticles(k);
                return true;
            }
    return RegisterWindow::eventFilter(watched, event);
}

} // namespace brevano::ui
