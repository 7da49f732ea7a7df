/*
 * Edits one price-list article in its own window, either new or loaded for change, and, on a wider
 * side panel, that article's per-customer prices. Leaving a field, and edits to a few fields, run
 * controllo: it builds an ArticleForm from the widgets, lets registry::controllo correct and check
 * it, writes the corrections back through showForm, and shows the error line, which also enables
 * or disables saving. salva passes the same form to saveArticle and handles each outcome.
 * m_unsaved keeps a baseline of the field texts so a close asks before dropping edits, and
 * m_checking stops text set by code from re-running the check.
 */
#include "ui/registry/ArticleEditor.h"

#include "app/dialogs.h"
#include "app/entrycancel.h"
#include "app/linebreaks.h"
#include "registry/article.h"
#include "registry/articlecustomerprices.h"
#include "registry/stock.h"
#include "session/session.h"
#include "ui/registry/PriceListRegister.h"
#include "ui/shell/StoredTextLimit.h"
#include "ui/shell/VatChoices.h"
#include "ui/shell/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

using namespace registry;

namespace {

const QColor kFocused(0xFF, 0xFF, 0xC0);  // light yellow
const QColor kAmount(0xC0, 0xFF, 0xC0);   // light green: amounts at rest, "Aggiungi" ready
const QColor kNotReady(0xFF, 0xC0, 0xC0); // light red: "Aggiungi" not ready

// The narrow width is the form alone; the wide width adds the customer side, whose width is the
// difference: 10515 − 6510 = 4005 twips.
constexpr int kNarrowTwips = 6510;
constexpr int kWideTwips = 10515;

// The hidden second column holds each row's id as text, read back with toLongLong when a row is
// chosen.
QTreeWidget *pickerList(const QString &header, int widthTwips, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(2);
    list->setHeaderLabels({header, QStringLiteral("ID")});
    list->setColumnWidth(0, twipsToPixels(widthTwips));
    list->setColumnHidden(1, true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    return list;
}

// Replaces all rows; the items are gathered first and added in one call.
void fillPicker(QTreeWidget *list, const QList<ArticlePickerRow> &rows)
{
    list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const ArticlePickerRow &r : rows)
        items.append(new QTreeWidgetItem({r.rs, QString::number(r.id)}));
    list->addTopLevelItems(items);
}

} // namespace

// Parented to the shell frame but shown as its own top-level window; WA_DeleteOnClose deletes the
// editor once a close is accepted, so callers must not keep the pointer past that.
ArticleEditor::ArticleEditor(const WindowContext &ctx, PriceListRegister *reg)
    : QWidget(&ctx.children.frame(), Qt::Window), m_ctx(ctx), m_register(reg)
{
    setObjectName(QStringLiteral("ListinoIns"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Inserimento nuovo prodotto:"));
    build();
}

// The default VAT choice and pieces unit are set before the unsaved baseline is recorded, so these
// defaults do not count as edits.
ArticleEditor *ArticleEditor::openNew(const WindowContext &ctx, PriceListRegister *reg)
{
    auto *e = new ArticleEditor(ctx, reg);
    showVatChoice(e->m_iva, ordinaryVatChoice(e->m_vatRates));
    e->m_unita->setCurrentText(unitPieces());
    e->show();
    e->m_unsaved.record(e->fields());
    return e;
}

// The window is shown before the load, so a read error's message appears over it; when no row
// comes back, the register's own row is shown instead, and m_loaded takes whatever snapshot the
// load returned.
ArticleEditor *ArticleEditor::openForModify(const WindowContext &ctx, PriceListRegister *reg, const PriceListRow &row)
{
    auto *e = new ArticleEditor(ctx, reg);
    e->show();
    // The article as stored now, not as the register read it some time ago.
    LoadedArticle loaded = loadArticle(ctx.session.sharedDatabase(), row.code);
    if (!loaded.error.isEmpty())
        ctx.dialogs.message(loaded.error, QStringLiteral("Errore"), MessageIcon::Critical);
    e->m_loaded = loaded.snapshot;
    e->showArticle(loaded.row ? *loaded.row : row);
    return e;
}

// Fills the fields with m_checking set, so the textChanged handlers on the minimum and stock
// fields skip controllo while half the fields are filled. It then sets stock visibility, runs one
// check, and records the result as the new baseline, so a reload after a conflict starts with no
// unsaved edits. m_loadedCode and m_loadedDescription keep what was loaded for save and for the
// price list.
void ArticleEditor::showArticle(const PriceListRow &row)
{
    ArticleEditor *e = this;
    const QString code = row.code;
    const QString description = row.description;
    e->setWindowTitle(QStringLiteral("Modifica: ") + code + u' ' + description);
    e->m_save->setText(QStringLiteral("Aggiorna"));
    e->m_checking = true;
    e->m_codice->setText(code);
    e->m_loadedCode = code;
    e->m_loadedDescription = description;
    e->m_descrizione->setText(description);
    e->m_fornitore->setText(row.supplier);
    e->m_costo->setText(priceListText(row, kPriceListCostColumn));
    e->m_prezzo->setText(priceListText(row, kPriceListPriceColumn));
    e->m_attuali->setText(priceListText(row, kPriceListStockColumn));
    e->m_note->setPlainText(shownLines(row.note));
    e->m_supplierId = row.supplierId.value_or(0);
    e->m_valoreMinimo->setText(priceListText(row, kPriceListMinimumColumn));
    // The article's own rate, shown even when it is no longer in use (the
    // check then says so); a Null rate shows no choice.
    showVatChoice(e->m_iva, row.vat ? vatChoiceFor(*row.vat) : QString());
    const QString unit = row.unit;
    // Any unit other than the second or third entry of articleUnits falls back to pieces.
    e->m_unita->setCurrentText(unit == articleUnits().at(1) || unit == articleUnits().at(2) ? unit : unitPieces());
    e->m_checking = false;
    // Called directly because setCurrentText raises no change signal when that text is already
    // current, and the stock field's visibility must still follow the unit.
    e->unitChanged();
    e->m_details->setVisible(true);
    e->m_descrizione->setFocus();
    e->controllo();
    e->m_unsaved.record(e->fields());
}

// Lays out the narrow form, a supplier picker placed over it, and a hidden customer side, then
// wires the signals. Each line edit and the note get this object as event filter, so focus in and
// out drive the colours, the info line and leaveField.
void ArticleEditor::build()
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_form = new QWidget(this);
    m_form->setFixedWidth(twipsToPixels(kNarrowTwips));
    outer->addWidget(m_form);
    auto *v = new QVBoxLayout(m_form);

    // The error line: icon, red text and frame, hidden while there is no error.
    m_errorFrame = new QFrame(m_form);
    m_errorFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *errorRow = new QHBoxLayout(m_errorFrame);
    m_errorIcon = new QLabel(m_errorFrame);
    m_errorIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(24, 24));
    m_errorText = new QLabel(m_errorFrame);
    m_errorText->setObjectName(QStringLiteral("errore"));
    m_errorText->setWordWrap(true);
    m_errorText->setStyleSheet(QStringLiteral("color: red;"));
    errorRow->addWidget(m_errorIcon);
    errorRow->addWidget(m_errorText, 1);
    errorRow->setContentsMargins(4, 2, 4, 2);
    // A fixed height and a size kept while hidden stop the fields below from moving when the error
    // line appears or goes.
    m_errorFrame->setFixedHeight(twipsToPixels(1300)); // room for every message
    QSizePolicy keep = m_errorFrame->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_errorFrame->setSizePolicy(keep);
    m_errorFrame->hide();
    v->addWidget(m_errorFrame);

    auto *grid = new QGridLayout;
    v->addLayout(grid);
    // A maxLength of 0 sets no limit, leaving the QLineEdit default in place.
    auto line = [&](const char *name, int maxLength) {
        auto *e = new QLineEdit(m_form);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->installEventFilter(this);
        return e;
    };
    m_codice = line("Text2", kCodeLength);
    m_descrizione = line("Text1", kDescriptionLength);
    m_fornitore = line("Text3", 0);
    m_fornitore->setReadOnly(true);
    m_supplierButton = new QPushButton(QStringLiteral(".."), m_form);
    m_supplierButton->setObjectName(QStringLiteral("Command1"));
    m_supplierButton->setFixedWidth(twipsToPixels(400));
    m_costo = line("Text5", kNumberLength);
    m_prezzo = line("Text6", kNumberLength);
    m_valoreMinimo = line("Text10", kNumberLength);
    m_attuali = line("Text11", kNumberLength);
    for (QLineEdit *amount : {m_costo, m_prezzo, m_valoreMinimo})
        paint(amount, kAmount);
    m_iva = new QComboBox(m_form);
    m_iva->setObjectName(QStringLiteral("Combo1"));
    m_vatRates = offeredVatRates(m_ctx.session.sharedDatabase()).rates; // a failed read: the check says so
    fillVatChoices(m_iva, m_vatRates);
    m_unita = new QComboBox(m_form);
    m_unita->setObjectName(QStringLiteral("Combo2"));
    m_unita->addItems(articleUnits());
    m_note = new QPlainTextEdit(m_form);
    m_note->setObjectName(QStringLiteral("Text9"));
    m_note->setTabChangesFocus(true);
    m_note->setFixedHeight(twipsToPixels(900));
    m_note->installEventFilter(this);

    // r is the grid row; it advances on the last widget placed in each row.
    int r = 0;
    auto label = [&](const QString &text) { return new QLabel(text, m_form); };
    grid->addWidget(label(QStringLiteral("Codice Oggetto")), r, 0);
    grid->addWidget(m_codice, r++, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Descrizione")), r, 0);
    grid->addWidget(m_descrizione, r++, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Fornitore")), r, 0);
    grid->addWidget(m_fornitore, r, 1, 1, 2);
    grid->addWidget(m_supplierButton, r++, 3);
    grid->addWidget(label(QStringLiteral("Costo")), r, 0);
    grid->addWidget(m_costo, r, 1);
    grid->addWidget(label(QStringLiteral("Prezzo")), r, 2);
    grid->addWidget(m_prezzo, r++, 3);
    auto *vatRow = new QHBoxLayout;
    vatRow->addWidget(m_iva);
    vatRow->addWidget(label(QStringLiteral("%")));
    grid->addWidget(label(QStringLiteral("Iva:")), r, 0);
    grid->addLayout(vatRow, r, 1);
    grid->addWidget(label(QStringLiteral("Unita':")), r, 2);
    grid->addWidget(m_unita, r++, 3);
    grid->addWidget(label(QStringLiteral("Valore Minimo")), r, 0);
    grid->addWidget(m_valoreMinimo, r, 1);
    m_attualiLabel = label(QStringLiteral("Attuali"));
    grid->addWidget(m_attualiLabel, r, 2);
    grid->addWidget(m_attuali, r++, 3);
    // Space is kept when the stock field is hidden for a unit, so the note row below stays where
    // it is.
    for (QWidget *w : {static_cast<QWidget *>(m_attuali), static_cast<QWidget *>(m_attualiLabel)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    grid->addWidget(label(QStringLiteral("Note")), r, 0, Qt::AlignTop);
    grid->addWidget(m_note, r++, 1, 1, 3);

    m_info = new QLabel(m_form);
    m_info->setObjectName(QStringLiteral("info"));
    auto *infoRow = new QHBoxLayout;
    infoRow->addWidget(label(QStringLiteral("Info:")));
    infoRow->addWidget(m_info, 1);
    v->addLayout(infoRow);

    m_save = new QPushButton(QStringLiteral("Inserisci"), m_form);
    m_save->setObjectName(QStringLiteral("Command4"));
    m_save->setEnabled(false);
    m_cancel = new QPushButton(QStringLiteral("Annulla"), m_form);
    m_cancel->setObjectName(QStringLiteral("Command3"));
    m_details = new QPushButton(QStringLiteral("Dettagli -->"), m_form);
    m_details->setObjectName(QStringLiteral("Command7"));
    m_details->setVisible(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_details);
    v->addLayout(buttons);

    // The supplier picker lies over the fields.
    m_supplierPanel = new QFrame(m_form);
    m_supplierPanel->setObjectName(QStringLiteral("Frame2"));
    m_supplierPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_supplierPanel->setAutoFillBackground(true);
    auto *sp = new QVBoxLayout(m_supplierPanel);
    m_supplierList = pickerList(QStringLiteral("Ragione Sociale"), 4000, m_supplierPanel);
    m_supplierSearch = new QLineEdit(m_supplierPanel);
    m_supplierSearch->setObjectName(QStringLiteral("Text4"));
    m_supplierSearch->installEventFilter(this);
    auto *spSearch = new QHBoxLayout;
    spSearch->addWidget(new QLabel(QStringLiteral("Ragione Sociale:"), m_supplierPanel));
    spSearch->addWidget(m_supplierSearch, 1);
    sp->addLayout(spSearch);
    sp->addWidget(m_supplierList, 1);
    m_supplierPanel->hide();

    // The customer side takes the remaining width and stays hidden until toggleDetails widens the
    // window.
    m_customerSide = new QWidget(this);
    m_customerSide->setFixedWidth(twipsToPixels(kWideTwips - kNarrowTwips));
    buildCustomerPanel(m_customerSide);
    m_customerSide->hide();
    outer->addWidget(m_customerSide);

    connect(m_save, &QPushButton::clicked, this, &ArticleEditor::salva);
    connect(m_cancel, &QPushButton::clicked, this, &ArticleEditor::annulla);
    connect(m_supplierButton, &QPushButton::clicked, this, &ArticleEditor::toggleSupplierPicker);
    connect(m_details, &QPushButton::clicked, this, &ArticleEditor::toggleDetails);
    connect(m_unita, &QComboBox::currentTextChanged, this, [this] { unitChanged(); });
    // Each text change updates the info line with the field's used length.
    for (QLineEdit *e :
         {m_codice, m_descrizione, m_fornitore, m_costo, m_prezzo, m_valoreMinimo, m_attuali, m_supplierSearch})
        connect(e, &QLineEdit::textChanged, this, [this, e] { fieldInfo(e); });
    // The note keeps at most its column's size, a line end counting as the
    // CR LF it is stored with.
    limitStoredText(m_note, articleNoteLength());
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { fieldInfo(m_note); });
    // A point typed in an amount is its decimal comma.
    for (QLineEdit *e : {m_costo, m_prezzo, m_valoreMinimo, m_customerPrice})
        connect(e, &QLineEdit::textEdited, this, [e](const QString &text) {
            // setText moves the cursor to the end, so it is put back where the user was typing;
            // setText does not raise textEdited, so the rewrite does not trigger this handler
            // again.
            const QString typed = typedAmount(text);
            if (typed == text)
                return;
            const int at = e->cursorPosition();
            e->setText(typed);
            e->setCursorPosition(at);
        });
    // Skipped while showArticle or showForm set these fields from code.
    for (QLineEdit *e : {m_valoreMinimo, m_attuali})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!m_checking)
                controllo();
        });
    // A rate chosen by the user is checked at once: one no longer in use
    // keeps saving disabled.
    connect(m_iva, &QComboBox::activated, this, [this] {
        if (!m_checking)
            controllo();
    });
    connect(m_supplierSearch, &QLineEdit::textChanged, this, [this] { fillSuppliers(); });
    connect(m_supplierList, &QTreeWidget::itemDoubleClicked, this, [this] { supplierChosen(); });

    // The window is at least 5900 twips tall. The supplier panel is placed by hand from 1400 twips
    // down to 2000 twips short of the bottom: at the minimum height it is about 5900 − 2000 = 3900
    // twips tall.
    const int height = qMax(layout()->sizeHint().height(), twipsToPixels(5900));
    setFixedSize(twipsToPixels(kNarrowTwips), height);
    m_supplierPanel->setGeometry(0, twipsToPixels(1400), twipsToPixels(kNarrowTwips), height - twipsToPixels(2000));
}

// The price list and the customer picker share the panel's space; aggiungi shows one and hides the
// other.
void ArticleEditor::buildCustomerPanel(QWidget *panel)
{
    auto *v = new QVBoxLayout(panel);
    m_priceList = new QTreeWidget(panel);
    m_priceList->setObjectName(QStringLiteral("lv3"));
    m_priceList->setColumnCount(3);
    m_priceList->setHeaderLabels({QStringLiteral("Ragione Sociale"), QStringLiteral("Prezzo"), QStringLiteral("ID")});
    m_priceList->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_priceList->setColumnWidth(0, twipsToPixels(2400));
    m_priceList->setColumnWidth(1, twipsToPixels(1000));
    m_priceList->setColumnHidden(2, true);
    m_priceList->setRootIsDecorated(false);
    v->addWidget(m_priceList, 1);

    m_customerPanel = new QFrame(panel);
    m_customerPanel->setObjectName(QStringLiteral("Frame3"));
    m_customerPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *cp = new QVBoxLayout(m_customerPanel);
    m_customerSearch = new QLineEdit(m_customerPanel);
    m_customerSearch->setObjectName(QStringLiteral("Text7"));
    m_customerSearch->installEventFilter(this);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Ragione Sociale:"), m_customerPanel));
    search->addWidget(m_customerSearch, 1);
    cp->addLayout(search);
    m_customerList = pickerList(QStringLiteral("Ragione Sociale"), 3000, m_customerPanel);
    cp->addWidget(m_customerList, 1);
    cp->addWidget(new QLabel(QStringLiteral("Ragione Sociale"), m_customerPanel));
    m_customerName = new QLabel(m_customerPanel);
    m_customerName->setObjectName(QStringLiteral("cliente"));
    cp->addWidget(m_customerName);
    m_customerPrice = new QLineEdit(m_customerPanel);
    m_customerPrice->setObjectName(QStringLiteral("Text8"));
    m_customerPrice->setMaxLength(kNumberLength);
    m_customerPrice->installEventFilter(this);
    auto *price = new QHBoxLayout;
    price->addWidget(new QLabel(QStringLiteral("Prezzo"), m_customerPanel));
    price->addWidget(m_customerPrice, 1);
    cp->addLayout(price);
    m_customerPanel->hide();
    v->addWidget(m_customerPanel, 1);

    m_add = new QPushButton(QStringLiteral("Aggiungi"), panel);
    m_add->setObjectName(QStringLiteral("Command2"));
    m_deletePrice = new QPushButton(QStringLiteral("Elimina"), panel);
    m_deletePrice->setObjectName(QStringLiteral("Command6"));
    m_deletePrice->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_deletePrice);
    v->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &ArticleEditor::aggiungi);
    connect(m_deletePrice, &QPushButton::clicked, this, &ArticleEditor::eliminaPrezzo);
    // Deleting becomes possible only after a row is clicked; fillPrices disables it again after
    // each reload.
    connect(m_priceList, &QTreeWidget::itemClicked, this,
            [this] { m_deletePrice->setEnabled(m_priceList->topLevelItemCount() > 0); });
    connect(m_customerSearch, &QLineEdit::textChanged, this, [this] { fillCustomers(); });
    connect(m_customerList, &QTreeWidget::itemClicked, this, [this] { customerChosen(); });
    connect(m_customerPrice, &QLineEdit::textChanged, this, [this] { checkCustomerPrice(); });
}

// Carries the loaded code, snapshot and description alongside the widget texts, so the registry
// side sees both what was loaded and what is typed. The note goes in its stored form.
ArticleForm ArticleEditor::form() const
{
    ArticleForm f;
    f.codice = m_codice->text();
    f.descrizione = m_descrizione->text();
    f.fornitore = m_fornitore->text();
    f.idFornitore = m_supplierId;
    f.costo = m_costo->text();
    f.prezzo = m_prezzo->text();
    f.iva = m_iva->currentText();
    f.note = noteText();
    f.valoreMinimo = m_valoreMinimo->text();
    f.unita = m_unita->currentText();
    f.attuali = m_attuali->text();
    f.loadedCode = m_loadedCode;
    f.loaded = m_loaded;
    f.loadedDescription = m_loadedDescription;
    return f;
}

// Writes back the fields the check may have corrected.
void ArticleEditor::showForm(const ArticleForm &f)
{
    // m_checking is restored rather than cleared, so a call made while the flag is already set
    // leaves it set. Only changed fields are rewritten, which avoids needless change signals and
    // cursor moves.
    const bool was = m_checking;
    m_checking = true;
    if (m_costo->text() != f.costo)
        m_costo->setText(f.costo);
    if (m_prezzo->text() != f.prezzo)
        m_prezzo->setText(f.prezzo);
    if (m_valoreMinimo->text() != f.valoreMinimo)
        m_valoreMinimo->setText(f.valoreMinimo);
    if (noteText() != f.note)
        m_note->setPlainText(shownLines(f.note));
    m_checking = was;
}

// An empty line means the form is valid: the frame hides and saving is enabled, so the save button
// always follows the last check.
void ArticleEditor::showErrors(const QString &line)
{
    m_errorText->setText(line);
    m_errorFrame->setVisible(!line.isEmpty());
    m_save->setEnabled(line.isEmpty());
}

// The check may correct the form, so the corrected values are shown before the errors.
bool ArticleEditor::controllo()
{
    ArticleForm f = form();
    const QString line = registry::controllo(m_ctx.session.sharedDatabase(), f);
    showForm(f);
    showErrors(line);
    return line.isEmpty();
}

// Corrections made during the save are shown first. Invalid and Duplicate show the error line, and
// Duplicate also opens a dialog. Missing does nothing. Saved reloads the register and closes.
// ChangedElsewhere offers a reload.
void ArticleEditor::salva()
{
    ArticleForm f = form();
    const ArticleSaveResult result = saveArticle(m_ctx.session.sharedDatabase(), f, m_ctx.status);
    showForm(f);
    switch (result.outcome) {
    case ArticleSaveOutcome::Invalid: showErrors(result.errorLine); return;
    case ArticleSaveOutcome::Duplicate:
        showErrors(result.errorLine);
        m_ctx.dialogs.message(duplicateSaveText(), duplicateSaveTitle(), MessageIcon::Critical);
        return;
    case ArticleSaveOutcome::Missing: return;
    case ArticleSaveOutcome::Failed:
        m_ctx.dialogs.message(QStringLiteral("Impossibile salvare l'articolo: ") + result.error,
                              QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    case ArticleSaveOutcome::Saved: reloadRegisterAndClose(); return;
    case ArticleSaveOutcome::ChangedElsewhere: offerReload(); return;
    case ArticleSaveOutcome::DeletedElsewhere:
        m_ctx.dialogs.message(db::deletedElsewhereMessage(kArticleNoun), QString::fromLatin1(db::kElsewhereTitle),
                              MessageIcon::Warning);
        return;
    }
}

// Reloads by the code first loaded, not the one typed. A missing row shows the read error if there
// is one, otherwise the deleted-elsewhere text. On success the snapshot is refreshed and the
// fields are replaced, which drops the user's edits.
void ArticleEditor::offerReload()
{
    const QString title = QString::fromLatin1(db::kElsewhereTitle);
    if (!m_ctx.dialogs.askYesNo(db::changedElsewhereQuestion(kArticleNoun), title, MessageIcon::Question))
        return;
    LoadedArticle loaded = loadArticle(m_ctx.session.sharedDatabase(), m_loadedCode);
    if (!loaded.row) {
        m_ctx.dialogs.message(loaded.error.isEmpty() ? db::deletedElsewhereMessage(kArticleNoun) : loaded.error, title,
                              MessageIcon::Warning);
        return;
    }
    m_loaded = loaded.snapshot;
    showArticle(*loaded.row);
}

bool ArticleEditor::askCancel()
{
    return m_ctx.dialogs.askYesNo(cancelEntryQuestion(), cancelEntryTitle(), MessageIcon::Question);
}

// The status panel is reset before the register reloads and the window closes.
void ArticleEditor::annulla()
{
    if (!askCancel())
        return;
    m_ctx.status.setPanel(1, QStringLiteral("Listino:"));
    reloadRegisterAndClose();
}

// m_register may be null, in which case nothing is reloaded. release comes before close, because
// close runs closeEvent and its unsaved-changes check.
void ArticleEditor::reloadRegisterAndClose()
{
    if (m_register)
        m_register->aggiornaTutti();
    m_unsaved.release();
    close();
}

// mayClose compares the current fields with the baseline and asks through askCancel; a refused
// close keeps the window open. The status panel is reset only when the fields differ from the
// baseline.
void ArticleEditor::closeEvent(QCloseEvent *event)
{
    if (!m_unsaved.mayClose(fields(), [this] { return askCancel(); })) {
        event->ignore();
        return;
    }
    if (m_unsaved.changed(fields()))
        m_ctx.status.setPanel(1, QStringLiteral("Listino:"));
    m_unsaved.release();
    event->accept();
}

// The same stored form feeds both the form and the note's length count, so the info line counts
// what will be stored.
QString ArticleEditor::noteText() const
{
    return storedLines(m_note->toPlainText());
}

// The supplier id is included as a number, so picking a different supplier with the same name
// still counts as an edit.
QStringList ArticleEditor::fields() const
{
    const ArticleForm f = form();
    return {f.codice,       f.descrizione, f.fornitore, QString::number(f.idFornitore),
            f.costo,        f.prezzo,      f.iva,       f.note,
            f.valoreMinimo, f.unita,       f.attuali};
}

// The panel is hidden before the search is cleared, so the textChanged from clear() reaches
// fillSuppliers while the panel is hidden and lists nothing.
void ArticleEditor::toggleSupplierPicker()
{
    if (m_supplierPanel->isVisible()) {
        m_supplierPanel->hide();
        m_supplierSearch->clear();
        return;
    }
    m_supplierPanel->show();
    m_supplierPanel->raise();
    fillSuppliers();
    m_supplierSearch->setFocus();
}

void ArticleEditor::fillSuppliers()
{
    if (!m_supplierPanel->isVisible())
        return;
    // The "-" a search field gets when left empty still lists every supplier.
    const QString text = m_supplierSearch->text();
    fillPicker(m_supplierList,
               pickArticleSuppliers(m_ctx.session.sharedDatabase(), text == QLatin1String("-") ? QString() : text));
}

// The supplier's name and id are taken from the current row, and the article is checked again with
// the new supplier.
void ArticleEditor::supplierChosen()
{
    QTreeWidgetItem *item = m_supplierList->currentItem();
    if (!item || m_supplierList->topLevelItemCount() == 0)
        return;
    m_fornitore->setText(item->text(0));
    m_supplierId = item->text(1).toLongLong();
    m_supplierPanel->hide();
    m_supplierSearch->clear();
    controllo();
}

// stockShownFor decides from the unit text whether the stock field and its label show.
void ArticleEditor::unitChanged()
{
    const bool shown = stockShownFor(m_unita->currentText());
    m_attuali->setVisible(shown);
    m_attualiLabel->setVisible(shown);
}

// Flips between the narrow and wide widths; the price list is read again each time the side opens.
void ArticleEditor::toggleDetails()
{
    m_wide = !m_wide;
    m_customerSide->setVisible(m_wide);
    setFixedWidth(twipsToPixels(m_wide ? kWideTwips : kNarrowTwips));
    if (m_wide) {
        m_details->setText(QStringLiteral("<-- Dettagli"));
        fillPrices();
    } else {
        m_details->setText(QStringLiteral("Dettagli -->"));
    }
}

// Prices are read for the code first loaded. Rows read before an error are still listed, and the
// error is shown after the list is filled.
void ArticleEditor::fillPrices()
{
    QString error;
    const QList<ArticleCustomerPriceRow> rows =
        articleCustomerPrices(m_ctx.session.sharedDatabase(), m_loadedCode, &error);
    m_priceList->clear();
    for (const ArticleCustomerPriceRow &r : rows) {
        auto *item = new QTreeWidgetItem({r.customer, r.price, QString::number(r.idCliente)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        m_priceList->addTopLevelItem(item);
    }
    m_deletePrice->setEnabled(false);
    if (!error.isEmpty())
        m_ctx.dialogs.message(QStringLiteral("Errore nella lettura dei prezzi: ") + error, QStringLiteral("Errore"),
                              MessageIcon::Critical);
}

// Three states: Closed opens the customer picker and marks the button not ready. A click while
// NotReady only closes the picker. A click while Ready adds the price and then closes. Both of the
// last two reread the price list; opening does not.
void ArticleEditor::aggiungi()
{
    switch (m_addState) {
    case AddState::Closed:
        m_customerId = 0;
        m_customerName->clear();
        m_customerPrice->clear();
        m_customerSearch->clear();
        m_priceList->hide();
        m_customerPanel->show();
        fillCustomers();
        paint(m_add, kNotReady);
        m_addState = AddState::NotReady;
        return;
    case AddState::NotReady: closeCustomerPicker(); break;
    case AddState::Ready: {
        QString error;
        const ArticleCustomerPriceOutcome outcome =
            addArticleCustomerPrice(m_ctx.session.sharedDatabase(), form(), m_customerId, m_customerName->text(),
                                    m_customerPrice->text(), m_ctx.status, &error);
        closeCustomerPicker();
        if (outcome == ArticleCustomerPriceOutcome::Failed)
            m_ctx.dialogs.message(QStringLiteral("Impossibile inserire il prezzo: ") + error, QStringLiteral("Errore"),
                                  MessageIcon::Critical);
        break;
    }
    }
    fillPrices();
}

// The default palette and no auto-fill undo paint(), returning the button to its plain look.
void ArticleEditor::closeCustomerPicker()
{
    m_customerPanel->hide();
    m_priceList->show();
    m_add->setPalette(QPalette());
    m_add->setAutoFillBackground(false);
    m_addState = AddState::Closed;
}

void ArticleEditor::fillCustomers()
{
    if (m_customerPanel->isHidden())
        return;
    const QString text = m_customerSearch->text();
    // The "0" the search field gets when left empty still lists every customer.
    fillPicker(m_customerList,
               pickArticleCustomers(m_ctx.session.sharedDatabase(), text == QLatin1String("0") ? QString() : text));
}

// With no current row the previous customer is kept, but readiness is still checked again.
void ArticleEditor::customerChosen()
{
    if (QTreeWidgetItem *item = m_customerList->currentItem()) {
        m_customerName->setText(item->text(0));
        m_customerId = item->text(1).toLongLong();
    }
    checkCustomerPrice();
}

// Has no effect while the picker is closed. The colour and the state change together, so a green
// button always means Ready.
void ArticleEditor::checkCustomerPrice()
{
    if (m_addState == AddState::Closed)
        return;
    const bool ready = articleControlloCLI(m_customerPrice->text(), m_customerId);
    paint(m_add, ready ? kAmount : kNotReady);
    m_addState = ready ? AddState::Ready : AddState::NotReady;
}

// The customer id comes from the hidden third column; the list is reread whether or not the delete
// worked.
void ArticleEditor::eliminaPrezzo()
{
    QTreeWidgetItem *item = m_priceList->currentItem();
    if (!item)
        return;
    QString error;
    if (!deleteCustomerPrice(m_ctx.session.sharedDatabase(), m_loadedCode, item->text(2).toLongLong(), &error))
        m_ctx.dialogs.message(QStringLiteral("Impossibile eliminare il prezzo: ") + error, QStringLiteral("Errore"),
                              MessageIcon::Critical);
    fillPrices();
}

// Setting both Base and Button lets one call colour line edits and buttons; auto-fill is needed
// for the colour to show on buttons.
void ArticleEditor::paint(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Only fields in the table update the info line; others, such as the customer search, leave it as
// it is. A max of 0 is passed as is for the supplier fields.
void ArticleEditor::fieldInfo(QWidget *field)
{
    struct Info {
        QWidget *field;
        const char *name;
        int max;
    };
    const Info infos[] = {
        {m_descrizione, "Descrizione", kDescriptionLength},
        {m_codice, "CO", kCodeLength},
        {m_fornitore, "Colore", 0},
        {m_supplierSearch, "Materiale", 0},
        {m_costo, "Costo", kNumberLength},
        {m_prezzo, "Prezzo", kNumberLength},
        {m_note, "Note", articleNoteLength()},
        {m_valoreMinimo, "Codice Reparto", kNumberLength},
        {m_attuali, "Codice Oggetto", kNumberLength},
    };
    for (const Info &i : infos) {
        if (i.field != field)
            continue;
        const int used = field == m_note ? static_cast<int>(noteText().size())
                                         : static_cast<int>(static_cast<QLineEdit *>(field)->text().size());
        m_info->setText(registry::fieldInfo(QString::fromLatin1(i.name), i.max, used));
    }
}

// The note is painted white, an empty note gets the text leaveTextField gives for an empty string,
// and the article is checked. Amount fields return to green and other fields to white, and each
// group gets its own normalising. Only the article's own fields run controllo; the customer price
// instead rechecks whether a price can be added.
void ArticleEditor::leaveField(QWidget *field)
{
    if (field == m_note) {
        paint(m_note, Qt::white);
        if (m_note->toPlainText().isEmpty())
            m_note->setPlainText(leaveTextField(QString()));
        controllo();
        return;
    }
    auto *e = qobject_cast<QLineEdit *>(field);
    if (!e)
        return;
    const bool amount = e == m_costo || e == m_prezzo || e == m_valoreMinimo;
    paint(e, amount ? kAmount : QColor(Qt::white));
    if (e == m_descrizione || e == m_codice || e == m_supplierSearch)
        e->setText(leaveTextField(e->text()));
    else if (e == m_costo || e == m_prezzo || e == m_customerSearch || e == m_customerPrice)
        e->setText(leaveNumberField(e->text()));
    else if (e == m_attuali)
        e->setText(stockFieldText(e->text()));
    if (e == m_customerPrice)
        checkCustomerPrice();
    if (e == m_codice || e == m_descrizione || e == m_fornitore || e == m_costo || e == m_prezzo || e == m_valoreMinimo
        || e == m_attuali)
        controllo();
}

// Never consumes the event, so the widgets still handle focus as usual. The customer search is not
// in fieldInfo's table and gets its info line here.
bool ArticleEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && event->type() == QEvent::FocusIn) {
        paint(w, kFocused);
        if (w == m_customerSearch)
            m_info->setText(
                registry::fieldInfo(QStringLiteral("Costo"), 0, static_cast<int>(m_customerSearch->text().size())));
        else
            fieldInfo(w);
    } else if (w && event->type() == QEvent::FocusOut) {
        leaveField(w);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brevano::ui
