/*
 * Runs a form that inserts a new supplier or updates a stored one. Eight text fields are indexed
 * by the SupplierField values 0 to 7, next to the Fornitore/Vettore choice and an optional code
 * field. Edits and focus changes run validateSupplier on form(): the save button is enabled only
 * when the form is valid, and the info label shows the field's line and, when there is one, the
 * reason. openNew and openExisting fill the form and record fields() in m_unsaved, so save, cancel
 * and closeEvent can tell whether there is anything to lose.
 */
#include "ui/registry/SupplierEditor.h"
#include "app/linebreaks.h"

#include "app/dialogs.h"
#include "session/session.h"
#include "ui/registry/SupplierIcons.h"
#include "ui/shell/StoredTextLimit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brevano::ui {

using registry::SupplierField;

namespace {

// The yellow background of the field with focus and the pink one of the focused cancel button.
const QColor kFocusColour(255, 255, 192);
const QColor kCancelColour(255, 192, 192);

// Both the Base and Button roles are set, so one helper colours text fields and push buttons
// alike; auto-fill makes the background painted.
void setBackground(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Button, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Indexed by the SupplierField value in the constructor's loop, so this order must match the
// enum's; Note is the last, index 7.
const char *const kFieldLabels[] = {"Ragione Sociale", "Partita Iva", "Indirizzo", "C.A.P.",
                                    "Città",           "Telefono",    "E-mail",    "Note"};

} // namespace

SupplierEditor::SupplierEditor(const WindowContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FornitoriIns"));
    setWindowTitle(QStringLiteral("Inserimento fornitore nuovo:"));
    // With this attribute the editor is deleted once a close is accepted.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *top = new QVBoxLayout(this);
    auto *infoRow = new QHBoxLayout;
    infoRow->addWidget(new QLabel(QStringLiteral("Info:"), this));
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("info"));
    m_info->setMinimumWidth(360);
    m_info->setWordWrap(true);
    infoRow->addWidget(m_info, 1);
    top->addLayout(infoRow);

    auto *grid = new QGridLayout;
    // Indices 0 to 6 become line edits and index 7 the note; each is named Text1 to Text8 and
    // filtered for focus, which eventFilter turns into info and colours.
    for (int i = 0; i < 8; ++i) {
        const auto field = static_cast<SupplierField>(i);
        grid->addWidget(new QLabel(QString::fromUtf8(kFieldLabels[i]), this), i, 0);
        QWidget *w = nullptr;
        if (i < 7) {
            auto *edit = new QLineEdit(this);
            edit->setMaxLength(registry::supplierFieldLimit(field));
            connect(edit, &QLineEdit::textChanged, this, [this, field] { showFieldInfo(field); });
            m_lines[i] = edit;
            w = edit;
        } else {
            m_note = new QPlainTextEdit(this);
            m_note->setTabChangesFocus(true);
            m_note->setFixedHeight(80);
            limitStoredText(m_note, registry::supplierFieldLimit(SupplierField::Note));
            connect(m_note, &QPlainTextEdit::textChanged, this, [this] { showFieldInfo(SupplierField::Note); });
            w = m_note;
        }
        w->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        w->installEventFilter(this);
        grid->addWidget(w, i, 1, 1, 3);
    }

    grid->addWidget(new QLabel(QStringLiteral("Tipo: "), this), 8, 0);
    m_supplier = new QRadioButton(QStringLiteral("Fornitore"), this);
    m_supplier->setObjectName(QStringLiteral("Option1"));
    m_carrier = new QRadioButton(QStringLiteral("Vettore"), this);
    m_carrier->setObjectName(QStringLiteral("Option2"));
    grid->addWidget(m_supplier, 8, 1);
    grid->addWidget(m_carrier, 8, 2);
    m_supplierPicture = new QLabel(this);
    m_supplierPicture->setObjectName(QStringLiteral("ImageFornitore"));
    m_supplierPicture->setPixmap(supplierPicture(false, 48));
    m_carrierPicture = new QLabel(this);
    m_carrierPicture->setObjectName(QStringLiteral("ImageVettore"));
    m_carrierPicture->setPixmap(supplierPicture(true, 48));
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(m_supplierPicture);
    pictures->addWidget(m_carrierPicture);
    grid->addLayout(pictures, 8, 3);
    // Switching type fires toggled on both buttons; acting only on the one turned on calls
    // chooseType once.
    connect(m_supplier, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseType(false);
    });
    connect(m_carrier, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseType(true);
    });

    m_defineCode = new QCheckBox(QStringLiteral("Definisci Fornitore"), this);
    m_defineCode->setObjectName(QStringLiteral("Check1"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Text9"));
    m_code->setMaxLength(registry::supplierFieldLimit(SupplierField::Code));
    m_code->installEventFilter(this);
    // The code field stays hidden until Definisci Fornitore is checked.
    m_code->hide();
    connect(m_code, &QLineEdit::textChanged, this, [this] { showFieldInfo(SupplierField::Code); });
    connect(m_defineCode, &QCheckBox::toggled, this, &SupplierEditor::defineCodeToggled);
    grid->addWidget(m_defineCode, 9, 0, 1, 2);
    grid->addWidget(m_code, 9, 2);
    top->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_save = new QPushButton(QStringLiteral("Inserisci"), this);
    m_save->setObjectName(QStringLiteral("Command1"));
    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    // Filtering the cancel button lets its focus show how much the form would lose.
    m_cancel->installEventFilter(this);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &SupplierEditor::save);
    connect(m_cancel, &QPushButton::clicked, this, &SupplierEditor::cancel);

    openNew();
}

// Indices 0 to 6 are line edits; of the rest Note is the text box, and any other value is the code
// field.
QWidget *SupplierEditor::fieldWidget(SupplierField field) const
{
    const int i = static_cast<int>(field);
    if (i < 7)
        return m_lines[i];
    return field == SupplierField::Note ? static_cast<QWidget *>(m_note) : m_code;
}

QString SupplierEditor::fieldText(SupplierField field) const
{
    const int i = static_cast<int>(field);
    if (i < 7)
        return m_lines[i]->text();
    // The note passes through storedLines here and shownLines in setFieldText, so callers always
    // deal with the note in its stored form.
    return field == SupplierField::Note ? storedLines(m_note->toPlainText()) : m_code->text();
}

void SupplierEditor::setFieldText(SupplierField field, const QString &text)
{
    const int i = static_cast<int>(field);
    if (i < 7)
        m_lines[i]->setText(text);
    else if (field == SupplierField::Note)
        m_note->setPlainText(shownLines(text));
    else
        m_code->setText(text);
}

// Resets the editor to insert mode with each field's default, id 0 and the Fornitore type.
void SupplierEditor::openNew()
{
    m_isNew = true;
    m_editedId = 0;
    m_registerName.clear();
    m_save->setText(QStringLiteral("Inserisci"));
    for (int i = 0; i < 8; ++i) {
        const auto f = static_cast<SupplierField>(i);
        setFieldText(f, registry::supplierFieldDefault(f));
    }
    m_supplier->setChecked(true);
    chooseType(false);
    m_defineCode->setChecked(false);
    m_code->clear();
    setInfo(QString());
    controllo();
    m_lines[0]->setFocus();
    // Recorded last, after every setFieldText has fired its textChanged, so the defaults
    // themselves never count as unsaved.
    m_unsaved.record(fields());
}

// When the read fails the error is shown and the given copy is used instead. The snapshot kept in
// m_loaded lets saveSupplier detect changes or deletion made elsewhere afterwards.
void SupplierEditor::openExisting(const registry::Supplier &given, const QString &registerName)
{
    // The supplier as stored now, not as the register read it some time ago.
    registry::LoadedSupplier loaded = registry::loadSupplier(m_ctx.session.sharedDatabase(), given.id);
    if (!loaded.error.isEmpty())
        m_ctx.dialogs.message(loaded.error, QStringLiteral("Errore"), MessageIcon::Critical);
    m_loaded = loaded.snapshot;
    const registry::Supplier &row = loaded.row ? *loaded.row : given;
    m_isNew = false;
    m_editedId = row.id;
    m_registerName = registerName;
    m_save->setText(QStringLiteral("Aggiorna"));
    const bool carrier = row.tipo == registry::carrierType();
    (carrier ? m_carrier : m_supplier)->setChecked(true);
    chooseType(carrier);
    // The same order as the SupplierField values 0 to 7, which the loop below relies on.
    const QString values[] = {row.rs, row.pi, row.indirizzo, row.cap, row.citta, row.telefono, row.email, row.note};
    for (int i = 0; i < 8; ++i)
        setFieldText(static_cast<SupplierField>(i), values[i]);
    // Unchecking hides the code field through defineCodeToggled, but only when the box was
    // checked.
    m_defineCode->setChecked(false);
    m_lines[0]->setFocus();
    controllo();
    m_unsaved.record(fields());
}

void SupplierEditor::chooseType(bool carrier)
{
    m_supplierPicture->setVisible(!carrier);
    m_carrierPicture->setVisible(carrier);
}

// Checking pre-fills the code: empty for a new supplier, the current id for a stored one, so id 42
// gives "42".
void SupplierEditor::defineCodeToggled(bool checked)
{
    m_code->setVisible(checked);
    if (checked) {
        m_code->setText(m_isNew ? QString() : QString::number(m_editedId));
        m_code->setFocus();
    }
    controllo();
}

registry::SupplierForm SupplierEditor::form() const
{
    registry::SupplierForm f;
    f.rs = fieldText(SupplierField::Rs);
    f.pi = fieldText(SupplierField::Pi);
    f.indirizzo = fieldText(SupplierField::Indirizzo);
    f.cap = fieldText(SupplierField::Cap);
    f.citta = fieldText(SupplierField::Citta);
    f.telefono = fieldText(SupplierField::Telefono);
    f.email = fieldText(SupplierField::Email);
    f.note = fieldText(SupplierField::Note);
    f.carrier = m_carrier->isChecked();
    f.defineCode = m_defineCode->isChecked();
    f.codeText = m_code->text();
    f.isNew = m_isNew;
    f.editedId = m_editedId;
    f.loaded = m_loaded;
    return f;
}

// Validates the whole form, shows the reason when there is one, and sets the save button to match;
// save calls it again first.
bool SupplierEditor::controllo()
{
    const registry::SupplierValidation v = registry::validateSupplier(m_ctx.session.sharedDatabase(), form());
    // The reason alone; once valid, a reason shown before gives way to the
    // field's own line.
    if (!v.info.isEmpty())
        setInfo(v.info, true);
    else if (m_infoHasReason)
        setInfo(m_fieldInfo);
    m_save->setEnabled(v.valid);
    return v.valid;
}

void SupplierEditor::setInfo(const QString &text, bool hasReason)
{
    m_info->setText(text);
    m_infoHasReason = hasReason;
}

QString SupplierEditor::infoText() const
{
    return m_info->text();
}

// The field's own info is derived from the field and the length of its text; a field holding
// "Roma" passes 4.
void SupplierEditor::showFieldInfo(SupplierField field)
{
    m_fieldInfo = registry::supplierFieldInfo(field, static_cast<int>(fieldText(field).size()));
    // Under the field's line, why the save button is disabled.
    const registry::SupplierValidation v = registry::validateSupplier(m_ctx.session.sharedDatabase(), form());
    m_save->setEnabled(v.valid);
    // A reason, when present, goes on a second line under the field's info and marks the label as
    // holding one, so controllo later knows to replace it.
    if (v.info.isEmpty())
        setInfo(m_fieldInfo);
    else
        setInfo(m_fieldInfo + u'\n' + v.info, true);
}

// Leaving an empty field other than the code fills it with "-". That setText fires textChanged and
// showFieldInfo before controllo runs.
void SupplierEditor::fieldLeft(SupplierField field)
{
    if (field != SupplierField::Code && fieldText(field).isEmpty())
        setFieldText(field, QStringLiteral("-"));
    controllo();
}

// Handles only focus events and always passes the event on, so focus moves as usual.
bool SupplierEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        if (watched == m_cancel) {
            if (in) {
                // The info line tells what cancelling would lose, from the number
                // supplierFormBytes counts in the form.
                setInfo(registry::supplierCancelInfo(registry::supplierFormBytes(form())));
                setBackground(m_cancel, kCancelColour);
            } else {
                m_cancel->setPalette(QPalette());
            }
            return QWidget::eventFilter(watched, event);
        }
        // Runs over the eight text fields and the code field, up to Code, comparing each widget
        // with the one watched.
        for (int i = 0; i <= static_cast<int>(SupplierField::Code); ++i) {
            const auto field = static_cast<SupplierField>(i);
            if (watched != fieldWidget(field))
                continue;
            setBackground(fieldWidget(field), in ? kFocusColour : QColor(Qt::white));
            if (in)
                showFieldInfo(field);
            else
                fieldLeft(field);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Only Inserted and Updated emit saved and close the window. Every other outcome returns with the
// editor open and the user's text kept.
void SupplierEditor::save()
{
    if (!controllo())
        return;
    const registry::SupplierForm f = form();
    const registry::SupplierSaveResult r = registry::saveSupplier(m_ctx.session.sharedDatabase(), f);
    switch (r.outcome) {
    case registry::SupplierSaveOutcome::Inserted:
        m_ctx.status.setPanel(1, QStringLiteral("Inserito:"));
        m_ctx.status.setPanel(2, f.rs);
        break;
    case registry::SupplierSaveOutcome::Updated:
        m_ctx.status.setPanel(1, QStringLiteral("Aggiornato:"));
        m_ctx.status.setPanel(2, m_registerName);
        break;
    case registry::SupplierSaveOutcome::Invalid: return;
    case registry::SupplierSaveOutcome::Missing:
        m_ctx.dialogs.message(registry::supplierMissingMessage(), QStringLiteral("Attenzione"), MessageIcon::Warning);
        return;
    case registry::SupplierSaveOutcome::Failed:
        m_ctx.dialogs.message(r.error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    case registry::SupplierSaveOutcome::ChangedElsewhere: offerReload(); return;
    case registry::SupplierSaveOutcome::DeletedElsewhere:
        m_ctx.dialogs.message(db::deletedElsewhereMessage(registry::kSupplierNoun),
                              QString::fromLatin1(db::kElsewhereTitle), MessageIcon::Warning);
        return;
    }
    emit saved();
    // Released before closing so closeEvent does not ask about changes that are now saved.
    m_unsaved.release();
    closeWindow();
}

// A yes reads the supplier again by id; when it is still there, openExisting replaces the user's
// edits with the stored values and makes them the new baseline for unsaved changes.
void SupplierEditor::offerReload()
{
    const QString title = QString::fromLatin1(db::kElsewhereTitle);
    if (!m_ctx.dialogs.askYesNo(db::changedElsewhereQuestion(registry::kSupplierNoun), title, MessageIcon::Question))
        return;
    const registry::LoadedSupplier loaded = registry::loadSupplier(m_ctx.session.sharedDatabase(), m_editedId);
    if (!loaded.row) {
        m_ctx.dialogs.message(loaded.error.isEmpty() ? db::deletedElsewhereMessage(registry::kSupplierNoun)
                                                     : loaded.error,
                              title, MessageIcon::Warning);
        return;
    }
    openExisting(*loaded.row, m_registerName);
}

// An empty form, zero bytes or fewer, is given up without a question.
bool SupplierEditor::askCancel()
{
    const int bytes = registry::supplierFormBytes(form());
    return bytes <= 0 || m_ctx.dialogs.askYesNo(registry::supplierCancelQuestion(bytes), QStringLiteral("Avviso!"));
}

void SupplierEditor::cancel()
{
    if (!askCancel())
        return;
    m_ctx.status.setPanel(1, QStringLiteral("Fornitore:"));
    m_unsaved.release();
    closeWindow();
}

// Inside an MDI child window the child is closed, so closeEvent runs and the whole window goes,
// not just this widget.
bool SupplierEditor::closeWindow()
{
    // The child window's close reaches closeEvent below.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub->close();
    return close();
}

void SupplierEditor::closeEvent(QCloseEvent *event)
{
    // m_unsaved decides from the current fields, using askCancel as the question; a refusal
    // ignores the event and keeps the window open.
    if (!m_unsaved.mayClose(fields(), [this] { return askCancel(); })) {
        event->ignore();
        return;
    }
    if (m_unsaved.changed(fields()))
        m_ctx.status.setPanel(1, QStringLiteral("Fornitore:"));
    m_unsaved.release();
    event->accept();
}

// A flat list of everything editable, used to compare the form with the recorded state: the type
// becomes V or F and the checkbox 1 or 0.
QStringList SupplierEditor::fields() const
{
    const registry::SupplierForm f = form();
    return {f.rs,
            f.pi,
            f.indirizzo,
            f.cap,
            f.citta,
            f.telefono,
            f.email,
            f.note,
            f.carrier ? QStringLiteral("V") : QStringLiteral("F"),
            f.defineCode ? QStringLiteral("1") : QStringLiteral("0"),
            f.codeText};
}

} // namespace brevano::ui
