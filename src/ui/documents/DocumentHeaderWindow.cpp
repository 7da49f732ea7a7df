/*
 * Edits the header of a DDT or quote (number, kind, date, customer, carrier, note and destination
 * or payment text) and saves it as a new document or as a change to a stored one. After
 * construction the caller picks the mode with startNew or startChange. Edits to the number, date,
 * note or customer search run controllo, which checks the header built from the widgets and
 * enables the save button only when it is valid. save checks again, then inserts when m_opening is
 * empty and updates otherwise. A change made at another desk is offered for reload; a successful
 * save calls the Saved callback and closes. The fields are recorded once loading ends, so that
 * closing can weigh what was typed against that starting state.
 */
#include "ui/documents/DocumentHeaderWindow.h"
#include "app/linebreaks.h"

#include "app/clock.h"
#include "app/dialogs.h"
#include "app/entrycancel.h"
#include "db/schema.h"
#include "documents/documentlookups.h"
#include "documents/documentnumbers.h"
#include "session/session.h"
#include "ui/shell/StoredTextLimit.h"
#include "ui/shell/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace brevano::ui {

namespace {

const char *const kDestination = "Destinazione (Se diversa dall'indirizzo del cliente):";
const char *const kPayment = "Pagamento:";

// The ID column is hidden but still holds the id, which the double-click handlers read back from
// column 0 while the user sees only the name.
QTreeWidget *pickerList(QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Ragione Sociale")});
    list->setColumnHidden(0, true);
    list->setColumnWidth(1, twipsToPixels(4200));
    list->setRootIsDecorated(false);
    return list;
}

// Replaces every row. Each id is stored as text in column 0, so the double-click handlers turn it
// back into a number with toLongLong.
void fillPicker(QTreeWidget *list, const QList<documents::PickRow> &rows)
{
    list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const documents::PickRow &r : rows)
        items.append(new QTreeWidgetItem({QString::number(r.id), r.name}));
    list->addTopLevelItems(items);
}

} // namespace

// The grid is built top to bottom, with the row counter advanced after each line. WA_DeleteOnClose
// makes the dialog free itself when it closes, so the caller keeps no pointer to clean up. The
// save button starts disabled until controllo passes.
DocumentHeaderWindow::DocumentHeaderWindow(const WindowContext &ctx, Saved saved, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_saved(std::move(saved))
{
    setObjectName(QStringLiteral("DDTins"));
    setWindowTitle(QStringLiteral("Inserisci DDT /Preventivo:"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *grid = new QGridLayout(this);
    int row = 0;
    // "1" only fills the field until startNew or startChange sets the real number; the maximum
    // length follows the size of the DDT table's Numero column.
    m_numero = new QLineEdit(QStringLiteral("1"), this);
    m_numero->setMaxLength(db::textColumnSize(QStringLiteral("DDT"), QStringLiteral("Numero")));
    m_preventivo = new QCheckBox(QStringLiteral("Preventivo"), this);
    m_preventivo->setToolTip(QStringLiteral("Selezionare per creare un preventivo, non inserire il numero."));
    m_nonFatturare = new QCheckBox(QStringLiteral("Non Fatturare"), this);
    m_nonFatturare->setToolTip(
        QStringLiteral("Selezionare solo per DDT verso fornitori o per restituzioni merci da non fatturare."));
    grid->addWidget(new QLabel(QStringLiteral("Numero:"), this), row, 0);
    grid->addWidget(m_numero, row, 1);
    grid->addWidget(m_preventivo, row, 2);
    grid->addWidget(m_nonFatturare, row, 3);
    ++row;

    m_data = new QDateEdit(m_ctx.clock.today(), this);
    m_data->setCalendarPopup(true);
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    grid->addWidget(new QLabel(QStringLiteral("Data:"), this), row, 0);
    grid->addWidget(m_data, row, 1);
    ++row;

    // One builder serves both customer and carrier: the reference parameters set the caller's
    // member pointers. The hidden search panel goes on the grid row after the field.
    auto pickerRow = [&](const QString &caption, QLineEdit *&field, QGroupBox *&panel, QLineEdit *&search,
                         QTreeWidget *&list) {
        field = new QLineEdit(this);
        field->setReadOnly(true);
        auto *button = new QPushButton(QStringLiteral("..."), this);
        button->setFixedWidth(30);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(field, row, 1, 1, 2);
        grid->addWidget(button, row, 3);
        ++row;
        panel = new QGroupBox(this);
        auto *v = new QVBoxLayout(panel);
        auto *h = new QHBoxLayout;
        search = new QLineEdit(panel);
        h->addWidget(new QLabel(QStringLiteral("Cerca:"), panel));
        h->addWidget(search);
        v->addLayout(h);
        list = pickerList(panel);
        v->addWidget(list);
        panel->hide();
        grid->addWidget(panel, row, 0, 1, 4);
        ++row;
        // The panel and search pointers are copied into locals so that the button lambda captures
        // plain pointers, not references to parameters that end when pickerRow returns.
        QGroupBox *p = panel;
        QLineEdit *s = search;
        connect(button, &QPushButton::clicked, this, [this, p, s] { togglePicker(p, s); });
    };
    pickerRow(QStringLiteral("Cliente:"), m_cliente, m_customerPanel, m_customerSearch, m_customerList);
    pickerRow(QStringLiteral("Vettore:"), m_vettore, m_carrierPanel, m_carrierSearch, m_carrierList);

    // Both text boxes are capped at documents::kTextLimit by limitStoredText.
    m_note = new QPlainTextEdit(QStringLiteral("-\n"), this);
    limitStoredText(m_note, documents::kTextLimit);
    auto *goods = new QPushButton(QStringLiteral("Beni"), this);
    goods->setToolTip(QStringLiteral("Aggiunge descrizione generica Aspetto esteriore dei BENI"));
    auto *packages = new QPushButton(QStringLiteral("Colli"), this);
    packages->setToolTip(QStringLiteral("Aggiunge numero COLLI"));
    grid->addWidget(new QLabel(QStringLiteral("Note:"), this), row, 0, Qt::AlignTop);
    grid->addWidget(m_note, row, 1, 1, 2);
    auto *noteButtons = new QVBoxLayout;
    noteButtons->addWidget(goods);
    noteButtons->addWidget(packages);
    noteButtons->addStretch();
    grid->addLayout(noteButtons, row, 3);
    ++row;

    // The caption switches to the payment text for quotes; see updateDestinationCaption.
    m_destinationCaption = new QLabel(QString::fromUtf8(kDestination), this);
    m_destinazione = new QPlainTextEdit(this);
    limitStoredText(m_destinazione, documents::kTextLimit);
    grid->addWidget(m_destinationCaption, row, 0, 1, 4);
    ++row;
    grid->addWidget(m_destinazione, row, 0, 1, 4);
    ++row;

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("info"));
    m_info->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(m_info, row, 0, 1, 4);
    ++row;

    m_save = new QPushButton(QStringLiteral("Inserisci"), this);
    m_save->setEnabled(false);
    auto *cancel = new QPushButton(QStringLiteral("Annulla"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, row, 0, 1, 4);
    // With a fixed size constraint the dialog takes its size hint, so it grows and shrinks as the
    // picker panels are shown and hidden.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Each edit that can change the header reruns controllo. The carrier search only refills its
    // list.
    connect(m_preventivo, &QCheckBox::toggled, this, &DocumentHeaderWindow::quoteToggled);
    connect(m_nonFatturare, &QCheckBox::toggled, this, &DocumentHeaderWindow::notToInvoiceToggled);
    connect(m_numero, &QLineEdit::textChanged, this, [this] { controllo(); });
    connect(m_data, &QDateEdit::dateChanged, this, [this] { controllo(); });
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { controllo(); });
    connect(goods, &QPushButton::clicked, this, [this] { appendToNote(documents::kNoteGoods); });
    connect(packages, &QPushButton::clicked, this, [this] { appendToNote(documents::kNotePackages); });
    connect(cancel, &QPushButton::clicked, this, &DocumentHeaderWindow::annulla);
    connect(m_save, &QPushButton::clicked, this, &DocumentHeaderWindow::save);

    connect(m_customerSearch, &QLineEdit::textChanged, this, [this] {
        fillCustomers();
        controllo();
    });
    connect(m_carrierSearch, &QLineEdit::textChanged, this, &DocumentHeaderWindow::fillCarriers);
    // The id comes from the hidden column and the name from the visible one. Clearing the search
    // fires textChanged, which refills the list for the next opening.
    connect(m_customerList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        setCustomer(item->text(0).toLongLong(), item->text(1));
        m_customerPanel->hide();
        m_customerSearch->clear();
    });
    connect(m_carrierList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        setCarrier(item->text(0).toLongLong(), item->text(1));
        m_carrierPanel->hide();
        m_carrierSearch->clear();
    });
}

// Uses the context's clock, not the system date; number proposals use this year.
int DocumentHeaderWindow::currentYear() const
{
    return m_ctx.clock.today().year();
}

// An empty m_opening makes save insert. Checking the quote box fires quoteToggled, which proposes
// the quote number; a DDT number is proposed directly. The fields are recorded last, after the
// proposal and the check, so they count as the starting state.
void DocumentHeaderWindow::startNew(bool quote)
{
    m_opening.clear();
    m_data->setDate(m_ctx.clock.today());
    if (quote)
        m_preventivo->setChecked(true); // proposes the quote number
    else
        proposeNumber(false);
    m_numero->setFocus();
    controllo();
    m_unsaved.record(fields());
}

// Returns false when the document is not found, after showing any read error; the register then
// deletes the dialog. m_loading stays set while the widgets are filled, because each setter fires
// signals. Without it, quoteToggled would write a fresh proposed number over the stored one, and
// controllo would check half-filled headers.
bool DocumentHeaderWindow::startChange(const QString &numero, const QDate &data)
{
    const documents::OpenedDocument d = documents::openDocument(m_ctx.session.sharedDatabase(), numero, data);
    if (!d.error.isEmpty())
        m_ctx.dialogs.message(d.error, QStringLiteral("Errore"), MessageIcon::Critical);
    if (!d.found)
        return false;
    m_loading = true;
    setWindowTitle(QStringLiteral("Aggiorna DDT:"));
    m_save->setText(QStringLiteral("Aggiorna"));
    m_opening = numero;
    m_openingDate = data;
    m_loaded = d.loaded;
    const documents::DocumentHeader &h = d.header;
    m_preventivo->setChecked(h.preventivo);
    m_numero->setEnabled(!h.preventivo);
    m_preventivo->setEnabled(false);
    m_numero->setText(h.numero);
    m_nonFatturare->setChecked(h.nonFatturare);
    setCustomer(h.idCliente, h.cliente);
    // The stored carrier id is text. An empty id means no carrier, so the name is looked up only
    // when an id is present; 0 passed to setCarrier stores the empty id again.
    setCarrier(h.idVettore.toLongLong(),
               h.idVettore.isEmpty()
                   ? QString()
                   : documents::fornitoredesc(m_ctx.session.sharedDatabase(), h.idVettore.toLongLong()));
    m_note->setPlainText(shownLines(h.note));
    m_data->setDate(h.data);
    m_destinazione->setPlainText(shownLines(h.destinazione));
    // The loading guard is lifted before the caption update and the check, so the check sees the
    // whole loaded header once.
    m_loading = false;
    updateDestinationCaption();
    controllo();
    m_unsaved.record(fields());
    return true;
}

void DocumentHeaderWindow::setCustomer(qint64 id, const QString &name)
{
    m_idCliente = id;
    m_cliente->setText(name);
    controllo();
}

// An id of 0 becomes an empty string, which is how the header carries "no carrier".
void DocumentHeaderWindow::setCarrier(qint64 id, const QString &name)
{
    m_idVettore = id ? QString::number(id) : QString();
    m_vettore->setText(name);
}

// Built from the widgets plus the ids that are kept apart from the read-only name fields. Note and
// destination are converted with storedLines, the reverse of shownLines in startChange.
documents::DocumentHeader DocumentHeaderWindow::header() const
{
    documents::DocumentHeader h;
    h.numero = m_numero->text();
    h.preventivo = m_preventivo->isChecked();
    h.nonFatturare = m_nonFatturare->isChecked();
    h.data = m_data->date();
    h.idCliente = m_idCliente;
    h.cliente = m_cliente->text();
    h.idVettore = m_idVettore;
    h.note = storedLines(m_note->toPlainText());
    h.destinazione = storedLines(m_destinazione->toPlainText());
    return h;
}

// While loading it returns false and leaves the info line and save button as they are. m_opening
// is passed so that the check knows which document is being changed; it is empty for a new one.
bool DocumentHeaderWindow::controllo()
{
    if (m_loading)
        return false;
    const documents::HeaderCheck check = documents::ddt::controllo(m_ctx.session.sharedDatabase(), header(), m_opening);
    m_info->setText(check.message);
    m_save->setEnabled(check.valid);
    return check.valid;
}

// The check runs again before writing. A change reported elsewhere, other than None or Unread,
// goes to changedElsewhere and saves nothing. The callback gets the number returned by the save
// and the year of the header's date. The tracker is released before close so that closeEvent does
// not ask.
bool DocumentHeaderWindow::save()
{
    if (!controllo())
        return false;
    const documents::DocumentHeader h = header();
    const QSqlDatabase db = m_ctx.session.sharedDatabase();
    const documents::SaveResult r = m_opening.isEmpty()
                                        ? documents::ddt::inserisci(db, h, m_ctx.status)
                                        : documents::ddt::aggiorna(db, h, m_opening, m_ctx.status, m_loaded);
    if (r.elsewhere != db::StoredChange::None && r.elsewhere != db::StoredChange::Unread) {
        changedElsewhere(r);
        return false;
    }
    if (!r.saved) {
        m_info->setText(r.message);
        return false;
    }
    if (m_saved)
        m_saved(r.numero, h.data.year());
    m_unsaved.release();
    close();
    return true;
}

// A deleted document only gets a warning. Otherwise the user is asked; on yes the document is read
// again with the number and date it was opened with, and a failed reread is reported.
void DocumentHeaderWindow::changedElsewhere(const documents::SaveResult &r)
{
    const QString title = QString::fromLatin1(db::kElsewhereTitle);
    if (r.elsewhere == db::StoredChange::Deleted) {
        m_ctx.dialogs.message(r.message, title, MessageIcon::Warning);
        return;
    }
    if (!m_ctx.dialogs.askYesNo(r.message, title, MessageIcon::Question))
        return;
    // Read again as stored now; what was typed here is dropped, as asked.
    if (!startChange(m_opening, m_openingDate))
        m_ctx.dialogs.message(QStringLiteral("Documento %1 non trovato: nessuna modifica salvata.").arg(m_opening),
                              title, MessageIcon::Warning);
}

// Releasing first lets closeEvent accept at once, so "Annulla" drops typed data without asking.
void DocumentHeaderWindow::annulla()
{
    m_unsaved.release();
    close();
}

// Routes Esc through close(), so closeEvent's question also applies, instead of QDialog's default
// of hiding at once.
void DocumentHeaderWindow::reject()
{
    close();
}

// The close is accepted only when the tracker allows it, either by itself or after the yes/no
// question.
void DocumentHeaderWindow::closeEvent(QCloseEvent *event)
{
    const bool close = m_unsaved.mayClose(fields(), [this] {
        return m_ctx.dialogs.askYesNo(cancelEntryQuestion(), cancelEntryTitle(), MessageIcon::Question);
    });
    if (close)
        m_unsaved.release();
    event->setAccepted(close);
}

// A text snapshot in fixed order, with booleans as 0 or 1 and the date in ISO form, so that two
// snapshots compare field by field as strings.
QStringList DocumentHeaderWindow::fields() const
{
    const documents::DocumentHeader h = header();
    return {h.numero,
            QString::number(int(h.preventivo)),
            QString::number(int(h.nonFatturare)),
            h.data.toString(Qt::ISODate),
            QString::number(h.idCliente),
            h.idVettore,
            h.note,
            h.destinazione};
}

// Ignored during loading. Turning quote on clears "Non Fatturare". Either way the number is
// proposed again for the new kind, so a typed number is replaced.
void DocumentHeaderWindow::quoteToggled(bool on)
{
    if (m_loading)
        return;
    if (on)
        m_nonFatturare->setChecked(false);
    proposeNumber(on);
    updateDestinationCaption();
}

// The quote proposal arrives as text. A DDT proposal is used only when positive, so a result of 0
// leaves the field empty. A read error is shown both in the info line and in a dialog.
void DocumentHeaderWindow::proposeNumber(bool quote)
{
    const QSqlDatabase db = m_ctx.session.sharedDatabase();
    QString error;
    QString numero;
    if (quote) {
        numero = documents::ultimaPREV(db, currentYear(), &error);
    } else if (const qint64 next = documents::ultimaDDT(db, currentYear(), &error); next > 0) {
        numero = QString::number(next);
    }
    m_numero->setText(numero);
    if (!error.isEmpty()) {
        m_info->setText(error);
        m_ctx.dialogs.message(QStringLiteral("Nessun numero proposto. ") + error, QStringLiteral("Errore"),
                              MessageIcon::Critical);
    }
}

// Keeps the two boxes exclusive: "Non Fatturare" is switched back off while "Preventivo" is
// checked. The resulting toggled(false) does nothing here.
void DocumentHeaderWindow::notToInvoiceToggled(bool on)
{
    if (on && m_preventivo->isChecked())
        m_nonFatturare->setChecked(false);
}

void DocumentHeaderWindow::updateDestinationCaption()
{
    m_destinationCaption->setText(QString::fromUtf8(m_preventivo->isChecked() ? kPayment : kDestination));
}

// The cursor goes to the end first, so the text is always appended whatever the caret position.
// The insertion fires textChanged, which reruns controllo.
void DocumentHeaderWindow::appendToNote(const char *text)
{
    m_note->moveCursor(QTextCursor::End);
    m_note->insertPlainText(QString::fromUtf8(text));
}

// A second click on "..." hides the panel and clears its search. Opening refills the list from the
// database with the current search text.
void DocumentHeaderWindow::togglePicker(QGroupBox *panel, QLineEdit *search)
{
    if (panel->isVisible()) {
        panel->hide();
        search->clear();
        return;
    }
    if (panel == m_customerPanel)
        fillCustomers();
    else
        fillCarriers();
    panel->show();
    search->setFocus();
}

// On a read error the list is left as it was and the error is shown.
void DocumentHeaderWindow::fillCustomers()
{
    QString error;
    const QList<documents::PickRow> rows =
        documents::pickCustomers(m_ctx.session.sharedDatabase(), m_customerSearch->text(), &error);
    if (!error.isEmpty())
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    else
        fillPicker(m_customerList, rows);
}

void DocumentHeaderWindow::fillCarriers()
{
    QString error;
    const QList<documents::PickRow> rows =
        documents::pickCarriers(m_ctx.session.sharedDatabase(), m_carrierSearch->text(), &error);
    if (!error.isEmpty())
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    else
        fillPicker(m_carrierList, rows);
}

} // namespace brevano::ui
