/*
 * Builds and runs the customer editor window: a column of text boxes, a payment-terms picker, a
 * "define code" check box and the extra frames from customerEditorFrames, with a prices panel
 * added beside them in modify mode. openNew or openExisting fills the boxes, reruns controllo and
 * then records the field values with UnsavedEntry, so only later typing counts as unsaved. Every
 * edit, focus change and frame signal goes back through controllo or showFieldInfo, which combine
 * controlloCliente with each frame's problem to set the info line and enable the save button.
 * salva writes through saveCustomer and handles each outcome; closing by any route asks before
 * dropping typed data.
 */
#include "ui/registry/CustomerEditor.h"

#include "app/linebreaks.h"
#include "ui/registry/CustomerEditorFrame.h"
#include "ui/registry/CustomerEditorFrames.h"

#include "app/dialogs.h"
#include "registry/customerregister.h"
#include "registry/paymentterms.h"
#include "session/session.h"
#include "ui/documents/LedgerWindow.h"
#include "ui/registry/CustomerPricesPanel.h"
#include "ui/shell/StoredTextLimit.h"
#include "ui/shell/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

using namespace registry;

namespace {

// Applied to a box when it takes focus; eventFilter sets it back to white when focus leaves.
const QString kFocusColour = QStringLiteral("background-color: rgb(255, 255, 192);");
// Shown only on the cancel button while it has focus.
const QString kCancelColour = QStringLiteral("background-color: rgb(255, 192, 192);");

// Text boxes by their number (Text1..Text7, Text9, Text10) with the info-line field.
struct TextFieldRule {
    int number;
    const char *label;
    CustomerField field;
};

// Only boxes 1 to 7 come from this table; boxes 9 and 10 are built by hand in buildFields because
// one has a digit validator and the other the payment picker.
const TextFieldRule kTexts[] = {
    {1, "Ragione Sociale", CustomerField::RagioneSociale},
    {2, "Partita Iva", CustomerField::PartitaIva},
    {3, "Indirizzo", CustomerField::Indirizzo},
    {4, "C.A.P.", CustomerField::Cap},
    {5, "Città", CustomerField::Citta},
    {6, "Telefono", CustomerField::Telefono},
    {7, "E-mail", CustomerField::Email},
};

} // namespace

// Qt::Window makes the editor a top-level window even with a parent, and WA_DeleteOnClose destroys
// it on close, so no pointer to it should be kept past close().
CustomerEditor::CustomerEditor(const WindowContext &ctx, std::function<void()> reloadRegister, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_reloadRegister(std::move(reloadRegister))
{
    setObjectName(QStringLiteral("ClientiIns"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QHBoxLayout(this);
    m_left = new QWidget(this);
    // The left column is 24 px narrower than the narrow window; toggleDettagli widens the window
    // to show the prices panel placed beside it in the outer layout.
    m_left->setFixedWidth(twipsToPixels(kNarrowTwips) - 24);
    outer->addWidget(m_left);
    buildFields();
    outer->setSizeConstraint(QLayout::SetDefaultConstraint);
    // buildFields has already run, so sizeHint's height includes every row.
    resize(twipsToPixels(kNarrowTwips), sizeHint().height());
}

void CustomerEditor::buildFields()
{
    auto *grid = new QGridLayout(m_left);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Info:"), m_left), row, 0);
    m_info = new QLabel(m_left);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setWordWrap(true);
    // Two lines high: showFieldInfo can put the field's own line and the reason for a disabled
    // save under it.
    m_info->setMinimumHeight(fontMetrics().height() * 2);
    grid->addWidget(m_info, row++, 1, 1, 5);

    for (const TextFieldRule &t : kTexts) {
        grid->addWidget(new QLabel(QString::fromUtf8(t.label), m_left), row, 0);
        auto *edit = new QLineEdit(m_left);
        edit->setObjectName(QStringLiteral("Text%1").arg(t.number));
        edit->setMaxLength(customerFieldLimit(t.field));
        // m_text is indexed by the box number; number 8 is the note, a QPlainTextEdit held in
        // m_note instead.
        m_text[t.number] = edit;
        // Only widgets in m_infoFields get an info line: showFieldInfo returns at once for the
        // others, such as the three day boxes and Articolo 9.
        m_infoFields.insert(edit, t.field);
        grid->addWidget(edit, row++, 1, 1, 5);
    }

    grid->addWidget(new QLabel(QStringLiteral("Pagamento"), m_left), row, 0);
    m_text[10] = new QLineEdit(m_left);
    m_text[10]->setObjectName(QStringLiteral("Text10"));
    m_text[10]->setMaxLength(customerFieldLimit(CustomerField::Pagamento));
    m_infoFields.insert(m_text[10], CustomerField::Pagamento);
    grid->addWidget(m_text[10], row, 1);
    auto *dots = new QPushButton(QStringLiteral("..."), m_left);
    dots->setObjectName(QStringLiteral("cmdPagamenti"));
    dots->setFixedWidth(28);
    connect(dots, &QPushButton::clicked, this, &CustomerEditor::togglePaymentPicker);
    grid->addWidget(dots, row, 2);
    // The three day boxes take days1..days3 from splitPaymentTerms, both when loading a customer
    // and when picking terms from the list.
    for (int i = 0; i < 3; ++i) {
        m_sca[i] = new QLineEdit(m_left);
        m_sca[i]->setObjectName(QStringLiteral("sca%1").arg(i + 1));
        m_sca[i]->setMaxLength(kOffsetLimit);
        m_sca[i]->setFixedWidth(36);
        grid->addWidget(m_sca[i], row, 3 + i);
    }
    ++row;
    // Creates m_picker, so it must come before the picker is added to the grid.
    buildPaymentPicker();
    grid->addWidget(m_picker, row++, 1, 1, 5);

    grid->addWidget(new QLabel(QStringLiteral("Note"), m_left), row, 0, Qt::AlignTop);
    m_note = new QPlainTextEdit(m_left);
    m_note->setObjectName(QStringLiteral("Text8"));
    m_note->setTabChangesFocus(true);
    m_note->setFixedHeight(fontMetrics().height() * 4);
    limitStoredText(m_note, customerFieldLimit(CustomerField::Note));
    m_infoFields.insert(m_note, CustomerField::Note);
    grid->addWidget(m_note, row++, 1, 1, 5);

    grid->addWidget(new QLabel(QStringLiteral("Articolo 9 (Imp/Exp)"), m_left), row, 0);
    m_art9 = new QLineEdit(m_left);
    m_art9->setObjectName(QStringLiteral("Text14"));
    m_art9->setMaxLength(customerArt9Limit());
    grid->addWidget(m_art9, row++, 1, 1, 5);

    m_define = new QCheckBox(QStringLiteral("Definisci Cliente:"), m_left);
    m_define->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(m_define, row, 0);
    m_text[9] = new QLineEdit(m_left);
    m_text[9]->setObjectName(QStringLiteral("Text9"));
    m_text[9]->setMaxLength(customerFieldLimit(CustomerField::IdCliente));
    // Digits only, empty allowed; the box stays hidden until "Definisci Cliente:" is ticked.
    m_text[9]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_text[9]));
    m_text[9]->hide();
    m_infoFields.insert(m_text[9], CustomerField::IdCliente);
    grid->addWidget(m_text[9], row++, 1);
    connect(m_define, &QCheckBox::toggled, this, &CustomerEditor::definisciChanged);

    // Each frame's edited signal reruns controllo, so the save button follows changes made inside
    // the frames too.
    m_frames = customerEditorFrames(m_ctx, m_left);
    for (CustomerEditorFrame *frame : std::as_const(m_frames)) {
        grid->addWidget(frame, row++, 0, 1, 6);
        connect(frame, &CustomerEditorFrame::edited, this, [this] { controllo(); });
    }

    buildButtons();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_save, m_cancel, m_situazione, m_dettagli})
        buttons->addWidget(b);
    grid->addLayout(buttons, row++, 0, 1, 6);
    // The stretch row below the buttons keeps every row packed at the top when the window grows.
    grid->setRowStretch(row, 1);

    // Focus colours, info line and "-" on leaving for every box.
    QList<QWidget *> boxes;
    // Each box gets the event filter for its focus colour, its info line and the "-" put back on
    // leaving; the cancel button is in the list only for its colour and the cancel line.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 10})
        boxes.append(m_text[n]);
    boxes << m_note << m_sca[0] << m_sca[1] << m_sca[2] << m_art9 << m_cancel;
    for (QWidget *w : std::as_const(boxes))
        w->installEventFilter(this);
    // Only line edits are connected here, through a cast; the note is a QPlainTextEdit and is
    // connected on its own below.
    for (auto it = m_infoFields.constBegin(); it != m_infoFields.constEnd(); ++it) {
        QWidget *w = it.key();
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            connect(edit, &QLineEdit::textChanged, this, [this, w] { showFieldInfo(w); });
    }
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { showFieldInfo(m_note); });
}

void CustomerEditor::buildButtons()
{
    m_save = new QPushButton(QStringLiteral("Inserisci"), m_left);
    m_save->setObjectName(QStringLiteral("Command1"));
    // Stays disabled until controllo or showFieldInfo finds the form valid.
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &CustomerEditor::salva);
    m_cancel = new QPushButton(QStringLiteral("Annulla"), m_left);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    connect(m_cancel, &QPushButton::clicked, this, &CustomerEditor::annulla);
    m_situazione = new QPushButton(QStringLiteral("Situazione Contabile"), m_left);
    m_situazione->setObjectName(QStringLiteral("cmdSituazione"));
    m_situazione->hide();
    connect(m_situazione, &QPushButton::clicked, this, [this] {
        // Only a customer being modified has an id; the ledger title uses the name as loaded, not
        // as typed.
        if (m_editedId)
            openLedger(m_ctx, documents::LedgerKind::Customers, documents::ledgerTitle(m_registerName), *m_editedId);
    });
    m_dettagli = new QPushButton(QStringLiteral("Dettagli -->"), m_left);
    m_dettagli->setObjectName(QStringLiteral("cmdDettagli"));
    // Shown only by openExisting, since a new customer has no prices panel.
    m_dettagli->hide();
    connect(m_dettagli, &QPushButton::clicked, this, &CustomerEditor::toggleDettagli);
}

void CustomerEditor::buildPaymentPicker()
{
    m_picker = new QFrame(m_left);
    m_picker->setObjectName(QStringLiteral("paymentPicker"));
    m_picker->setFrameStyle(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(m_picker);
    m_pickerList = new QTreeWidget(m_picker);
    m_pickerList->setObjectName(QStringLiteral("lvPagamenti"));
    m_pickerList->setRootIsDecorated(false);
    m_pickerList->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Descrizione")});
    // Column 0 keeps the id out of sight; pickPaymentTerms reads only the description in column 1.
    m_pickerList->setColumnHidden(0, true);
    m_pickerList->setColumnWidth(1, twipsToPixels(3800));
    m_pickerList->setFixedHeight(fontMetrics().height() * 7);
    layout->addWidget(m_pickerList);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Cerca:"), m_picker));
    m_pickerSearch = new QLineEdit(m_picker);
    m_pickerSearch->setObjectName(QStringLiteral("txtCerca"));
    search->addWidget(m_pickerSearch);
    layout->addLayout(search);
    // Each keystroke in the search box reruns the query and rebuilds the list.
    connect(m_pickerSearch, &QLineEdit::textChanged, this, &CustomerEditor::reloadPaymentPicker);
    connect(m_pickerList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { pickPaymentTerms(m_pickerList->indexOfTopLevelItem(item)); });
    m_picker->hide();
}

void CustomerEditor::openNew()
{
    setWindowTitle(QString::fromLatin1(kCaptionNewCustomer));
    // With no id and no register name, form() describes a new customer and the save becomes an
    // insert.
    m_editedId.reset();
    m_registerName.clear();
    m_save->setText(QStringLiteral("Inserisci"));
    for (const TextFieldRule &t : kTexts)
        m_text[t.number]->setText(customerFieldDefault(t.field));
    m_text[10]->setText(customerFieldDefault(CustomerField::Pagamento));
    setNoteText(customerFieldDefault(CustomerField::Note));
    m_art9->setText(QStringLiteral("-"));
    m_dettagli->hide();
    m_situazione->hide();
    for (CustomerEditorFrame *frame : std::as_const(m_frames))
        frame->load(std::nullopt);
    show();
    raise();
    activateWindow();
    m_text[1]->setFocus();
    showFieldInfo(m_text[1]);
    // Disabled first, so only a controllo run on the defaults can enable it.
    m_save->setEnabled(false);
    controllo();
    // The baseline is taken after the defaults are filled in, so an untouched new form closes
    // without a question.
    m_unsaved.record(fields());
}

void CustomerEditor::openExisting(const Customer &given)
{
    // The customer as stored now, not as the register read it some time ago:
    // the snapshot first, so that a change made in between is caught at the
    // save rather than written over.
    const QSqlDatabase db = m_ctx.session.sharedDatabase();
    QString error;
    // On a failed snapshot the editor still opens, with an empty snapshot and the error shown.
    if (!snapshotCustomer(db, given.id, &m_loaded, &error)) {
        m_loaded = db::RowSnapshot();
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    }
    const std::optional<Customer> stored = findCustomer(db, given.id);
    // Falls back to the register's copy when findCustomer returns nothing.
    const Customer &row = stored ? *stored : given;
    setWindowTitle(QString::fromLatin1(kCaptionEditCustomer));
    m_editedId = row.id;
    m_registerName = row.rs;
    m_save->setText(QStringLiteral("Aggiorna"));
    m_text[1]->setText(row.rs);
    m_text[2]->setText(row.pi);
    m_text[3]->setText(row.indirizzo);
    m_text[4]->setText(row.cap);
    m_text[5]->setText(row.citta);
    m_text[6]->setText(row.telefono);
    m_text[7]->setText(row.email);
    setNoteText(row.note);
    // The stored payment text is one string, split here into the description and the three day
    // offsets.
    const PaymentTerms terms = splitPaymentTerms(row.pagamento);
    m_text[10]->setText(terms.description);
    m_sca[0]->setText(terms.days1);
    m_sca[1]->setText(terms.days2);
    m_sca[2]->setText(terms.days3);
    const QString art9 = art9cliente(m_ctx.session.sharedDatabase(), row.id);
    // An empty value is shown as "-", the same placeholder fieldLeft puts into emptied boxes.
    m_art9->setText(art9.isEmpty() ? QStringLiteral("-") : art9);
    m_dettagli->show();
    m_situazione->show();
    for (CustomerEditorFrame *frame : std::as_const(m_frames))
        frame->load(row.id);
    // The prices panel is made once, on the first openExisting, with that customer's id and name;
    // later calls, as from offerReload, keep the same panel.
    if (!m_prices) {
        m_prices = new CustomerPricesPanel(m_ctx, row.id, row.rs, this);
        m_prices->hide();
        layout()->addWidget(m_prices);
    }
    show();
    raise();
    activateWindow();
    m_text[1]->setFocus();
    showFieldInfo(m_text[1]);
    controllo();
    m_unsaved.record(fields());
}

CustomerForm CustomerEditor::form() const
{
    CustomerForm f;
    f.rs = m_text[1]->text();
    f.pi = m_text[2]->text();
    f.indirizzo = m_text[3]->text();
    f.cap = m_text[4]->text();
    f.citta = m_text[5]->text();
    f.telefono = m_text[6]->text();
    f.email = m_text[7]->text();
    f.note = noteText();
    f.pagamento = m_text[10]->text();
    f.sca1 = m_sca[0]->text();
    f.sca2 = m_sca[1]->text();
    f.sca3 = m_sca[2]->text();
    f.art9 = m_art9->text();
    f.defineCode = m_define->isChecked();
    f.codeText = m_text[9]->text();
    f.editedId = m_editedId;
    // The snapshot goes with the form so the save can tell whether the row changed at another desk
    // since it was read.
    f.loaded = m_loaded;
    for (const CustomerEditorFrame *frame : m_frames)
        f.extraWrites.append(frame->write());
    return f;
}

bool CustomerEditor::controllo()
{
    CustomerCheck check = controlloCliente(m_ctx.session.sharedDatabase(), form());
    for (const CustomerEditorFrame *frame : std::as_const(m_frames)) {
        const QString problem = frame->problem();
        // A frame that is not usable but gives no problem text gets a fixed "data not read" reason
        // with its title.
        if (!frame->isUsable() || !problem.isEmpty()) {
            check.valid = false;
            check.info +=
                problem.isEmpty() ? frame->title() + QStringLiteral(": dati non letti dal database. ") : problem;
        }
    }
    // The reason alone; once valid, a reason shown before gives way to the
    // field's own line.
    if (!check.info.isEmpty())
        setInfo(check.info, true);
    else if (m_infoHasReason)
        setInfo(m_fieldInfo);
    m_save->setEnabled(check.valid);
    return check.valid;
}

void CustomerEditor::salva()
{
    // Checked again at the moment of saving, since the database may have changed since the button
    // was enabled.
    if (!controllo())
        return;
    const CustomerSaveResult r = saveCustomer(m_ctx.session.sharedDatabase(), form(), m_ctx.status, m_registerName);
    switch (r.outcome) {
    case CustomerSave::Inserted:
    case CustomerSave::Updated:
        // The register is reloaded before the window closes, and the entry is released so
        // closeEvent does not ask again.
        if (m_reloadRegister)
            m_reloadRegister();
        m_unsaved.release();
        close();
        return;
    // In every case but a successful write the window stays open, keeping what was typed.
    case CustomerSave::NotFound:
        m_ctx.dialogs.message(QStringLiteral("Il cliente non esiste più: nessuna modifica salvata."),
                              QStringLiteral("Attenzione"), MessageIcon::Warning);
        return;
    case CustomerSave::ChangedElsewhere: offerReload(); return;
    case CustomerSave::DeletedElsewhere:
        m_ctx.dialogs.message(db::deletedElsewhereMessage(kCustomerNoun), QString::fromLatin1(db::kElsewhereTitle),
                              MessageIcon::Warning);
        return;
    case CustomerSave::Failed: m_ctx.dialogs.message(r.error, QStringLiteral("Errore"), MessageIcon::Critical); return;
    // No message: the save is simply not made.
    case CustomerSave::Invalid: return;
    }
}

void CustomerEditor::offerReload()
{
    // Answering no leaves the typed data in place, to be saved again or cancelled.
    if (!m_ctx.dialogs.askYesNo(db::changedElsewhereQuestion(kCustomerNoun), QString::fromLatin1(db::kElsewhereTitle),
                                MessageIcon::Question))
        return;
    QString error;
    // A customer gone since the save gets the deleted-elsewhere message, unless findCustomer gave
    // an error of its own.
    const std::optional<Customer> stored = findCustomer(m_ctx.session.sharedDatabase(), *m_editedId, &error);
    if (!stored) {
        m_ctx.dialogs.message(error.isEmpty() ? db::deletedElsewhereMessage(kCustomerNoun) : error,
                              QString::fromLatin1(db::kElsewhereTitle), MessageIcon::Warning);
        return;
    }
    m_define->setChecked(false); // a code typed here goes with the rest
    // Refills every box and takes a fresh snapshot, so the next save compares against the row just
    // read.
    openExisting(*stored);
}

bool CustomerEditor::askCancel()
{
    const int bytes = customerFormBytes(form());
    // A byte count of zero or less means nothing would be lost, so cancelling goes through without
    // a question.
    return bytes <= 0
           || m_ctx.dialogs.askYesNo(customerCancelQuestion(bytes), QString::fromLatin1(kCustomerCancelTitle),
                                     MessageIcon::Question);
}

void CustomerEditor::annulla()
{
    if (!askCancel())
        return;
    // Status panel 1 gets the customer text before the window closes.
    m_ctx.status.setPanel(1, QString::fromLatin1(kStatusCustomer));
    m_unsaved.release();
    close();
}

void CustomerEditor::closeEvent(QCloseEvent *event)
{
    // mayClose calls askCancel only when needed; a "no" answer keeps the window open by ignoring
    // the event.
    if (!m_unsaved.mayClose(fields(), [this] { return askCancel(); })) {
        event->ignore();
        return;
    }
    // The status panel is set only when the values differ from the recorded baseline.
    if (m_unsaved.changed(fields()))
        m_ctx.status.setPanel(1, QString::fromLatin1(kStatusCustomer));
    m_unsaved.release();
    event->accept();
}

QStringList CustomerEditor::fields() const
{
    const CustomerForm f = form();
    // UnsavedEntry compares this list with the one recorded on opening, so its order must stay the
    // same in both; the check box counts as "1" or "0".
    QStringList values{f.rs,        f.pi,
                       f.indirizzo, f.cap,
                       f.citta,     f.telefono,
                       f.email,     f.note,
                       f.pagamento, f.sca1,
                       f.sca2,      f.sca3,
                       f.art9,      f.defineCode ? QStringLiteral("1") : QStringLiteral("0"),
                       f.codeText};
    for (const CustomerEditorFrame *frame : m_frames)
        values += frame->values();
    return values;
}

void CustomerEditor::toggleDettagli()
{
    // A new customer has no prices panel, so the button does nothing until openExisting has run.
    if (!m_prices)
        return;
    if (m_prices->isHidden()) {
        m_prices->show();
        // The panel is refreshed each time it is shown, not only when it is made.
        m_prices->aggiorna2();
        m_dettagli->setText(QStringLiteral("<-- Dettagli"));
        resize(twipsToPixels(kWideTwips), height());
    } else {
        m_prices->hide();
        m_dettagli->setText(QStringLiteral("Dettagli -->"));
        resize(twipsToPixels(kNarrowTwips), height());
    }
}

void CustomerEditor::togglePaymentPicker()
{
    if (m_picker->isHidden()) {
        m_picker->show();
        reloadPaymentPicker();
    } else {
        // Hiding also empties the search, so the picker opens unfiltered next time.
        m_picker->hide();
        m_pickerSearch->clear();
    }
}

void CustomerEditor::reloadPaymentPicker()
{
    QList<PaymentTermRow> rows;
    QString error;
    // On a failed search the error is shown and the list is left as it was.
    if (!searchPaymentTerms(m_ctx.session.sharedDatabase(), m_pickerSearch->text(), &rows, &error)) {
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    m_pickerList->clear();
    for (const PaymentTermRow &r : rows)
        new QTreeWidgetItem(m_pickerList, {QString::number(r.id), r.descrizione});
}

void CustomerEditor::pickPaymentTerms(int row)
{
    QTreeWidgetItem *item = m_pickerList->topLevelItem(row);
    // An item not found in the list gives index -1, for which topLevelItem returns null.
    if (!item)
        return;
    const PaymentTerms terms = splitPaymentTerms(item->text(1));
    m_text[10]->setText(terms.description);
    m_sca[0]->setText(terms.days1);
    m_sca[1]->setText(terms.days2);
    m_sca[2]->setText(terms.days3);
    m_picker->hide();
    m_pickerSearch->clear();
    controllo();
}

void CustomerEditor::definisciChanged()
{
    if (m_define->isChecked()) {
        m_text[9]->show();
        // When modifying, the code box starts with the customer's own id.
        if (m_editedId)
            m_text[9]->setText(QString::number(*m_editedId));
        m_text[9]->setFocus();
    } else {
        m_text[9]->hide();
    }
    // Ticking or unticking changes whether the code box counts, so the form is checked again.
    controllo();
}

QString CustomerEditor::info() const
{
    return m_info->text();
}

void CustomerEditor::setInfo(const QString &text, bool hasReason)
{
    m_info->setText(text);
    m_infoHasReason = hasReason;
}

void CustomerEditor::showFieldInfo(QWidget *field)
{
    const auto it = m_infoFields.constFind(field);
    if (it == m_infoFields.constEnd())
        return;
    // The note's length is counted on noteText(), its stored form; every other key in m_infoFields
    // is a QLineEdit.
    const int length = field == m_note ? static_cast<int>(noteText().size())
                                       : static_cast<int>(static_cast<QLineEdit *>(field)->text().size());
    m_fieldInfo = customerFieldInfo(*it, length);
    // Under the field's line, why the save button is disabled.
    CustomerCheck check = controlloCliente(m_ctx.session.sharedDatabase(), form());
    for (const CustomerEditorFrame *frame : std::as_const(m_frames)) {
        const QString problem = frame->problem();
        if (!frame->isUsable() || !problem.isEmpty()) {
            check.valid = false;
            check.info +=
                problem.isEmpty() ? frame->title() + QStringLiteral(": dati non letti dal database. ") : problem;
        }
    }
    m_save->setEnabled(check.valid);
    if (check.info.isEmpty())
        setInfo(m_fieldInfo);
    else
        setInfo(m_fieldInfo + u'\n' + check.info, true);
}

void CustomerEditor::fieldLeft(QWidget *field)
{
    if (field == m_note) {
        if (noteText().isEmpty())
            setNoteText(customerFieldDefault(CustomerField::Note));
    } else if (field != m_text[9] && field != m_sca[0] && field != m_sca[1] && field != m_sca[2]) {
        auto *edit = static_cast<QLineEdit *>(field);
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("-"));
    }
    controllo();
}

bool CustomerEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && event->type() == QEvent::FocusIn) {
        if (w == m_cancel) {
            // The cancel button shows how much typed data a cancel would drop.
            setInfo(customerCancelInfo(customerFormBytes(form())));
            m_cancel->setStyleSheet(kCancelColour);
        } else {
            w->setStyleSheet(kFocusColour);
            showFieldInfo(w);
        }
    } else if (w && event->type() == QEvent::FocusOut) {
        if (w == m_cancel) {
            m_cancel->setStyleSheet(QString());
        } else {
            w->setStyleSheet(QStringLiteral("background-color: white;"));
            fieldLeft(w);
        }
    }
    // The base result is returned, so focus events still reach the widgets.
    return QWidget::eventFilter(watched, event);
}

QString CustomerEditor::noteText() const
{
    // Converts the editor's text to the form it is stored in, used for checks, saving and lengths.
    return storedLines(m_note->toPlainText());
}

void CustomerEditor::setNoteText(const QString &text)
{
    // Converts stored text back to the line breaks shown in the editor.
    m_note->setPlainText(shownLines(text));
}

} // namespace brevano::ui
