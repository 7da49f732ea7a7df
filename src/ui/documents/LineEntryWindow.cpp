/*
 * Builds the dialog that enters or changes one document line, and keeps its widgets in step with a
 * documents::LineEntry that does the arithmetic. Each edit goes through apply. pull copies every
 * editable widget into m_entry, the chosen LineEntry handler recomputes, and push writes the
 * results back. m_pushing stays set while push works, so the signals that push raises do not start
 * another round. Saving hands the pulled entry to documents::saveLine along with the opener's
 * LineContext. It then calls the refresh callback and either closes the window or records the
 * fields as the new unsaved baseline. A price-list search panel fills the entry through
 * LineEntry::chooseArticle.
 */
#include "ui/documents/LineEntryWindow.h"
#include "app/linebreaks.h"

#include "app/dialogs.h"
#include "app/entrycancel.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/tables/linenaturestable.h"
#include "documents/documentline.h"
#include "einvoice/natures.h"
#include "registry/vatrates.h"
#include "session/session.h"
#include "ui/shell/StoredTextLimit.h"
#include "ui/shell/VatChoices.h"
#include "ui/shell/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace brevano::ui {

namespace {
// The third unit choice. unitChosen compares the combo's current text against this constant, so
// the item added in the constructor and this string must stay identical.
const QString kArea = QString::fromUtf8("CM²");
constexpr int kDescriptionLimit = 255; // as stored, a line end counting CR LF
} // namespace

// Builds the grid row by row and wires each field to its LineEntry handler, then pushes the
// starting entry. When the VAT rates could not be read, their error goes to the red info line and
// no rate is preset.
LineEntryWindow::LineEntryWindow(const WindowContext &ctx, const documents::LineContext &context,
                                 std::function<void()> refresh, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_context(context), m_refresh(std::move(refresh))
{
    setObjectName(QStringLiteral("SpeseINS"));
    setWindowTitle(QStringLiteral("Inserimento spesa:"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *grid = new QGridLayout(this);
    int row = 0;

    m_articolo = new QPlainTextEdit(this);
    m_articolo->setMaximumHeight(70);
    // Caps the description by its stored length, counted as in kDescriptionLimit's rule, rather
    // than by the characters shown.
    limitStoredText(m_articolo, kDescriptionLimit);
    auto *searchButton = new QPushButton(QStringLiteral("..."), this);
    searchButton->setToolTip(QStringLiteral("Apri la ricerca articoli..."));
    grid->addWidget(new QLabel(QStringLiteral("Descrizione:"), this), row, 0, Qt::AlignTop);
    grid->addWidget(m_articolo, row, 1, 1, 4);
    grid->addWidget(searchButton, row, 5, Qt::AlignTop);
    ++row;

    m_q = new QLineEdit(this);
    m_unit = new QComboBox(this);
    m_unit->addItems({QStringLiteral("Pezzi"), QStringLiteral("Ore"), kArea});
    m_measuresButton = new QToolButton(this);
    m_measuresButton->setText(QStringLiteral("m²"));
    m_measuresButton->setToolTip(QStringLiteral("Metratura"));
    grid->addWidget(new QLabel(QStringLiteral("Quantità:"), this), row, 0);
    grid->addWidget(m_q, row, 1);
    grid->addWidget(m_unit, row, 2);
    grid->addWidget(m_measuresButton, row, 3);
    ++row;

    m_importo = new QLineEdit(this);
    m_vat = new QComboBox(this);
    m_vat->setObjectName(QStringLiteral("Combo1"));
    // The rates in use; a new line starts from the ordinary one.
    const registry::OfferedVatRates offered = registry::offeredVatRates(m_ctx.session.sharedDatabase());
    fillVatChoices(m_vat, offered.rates);
    // Only a rate list read without error gives a starting choice. After a failed read, iva stays
    // empty, and push shows no ordinary rate.
    m_entry.iva = offered.error.isEmpty() ? registry::ordinaryVatChoice(offered.rates) : QString();
    grid->addWidget(new QLabel(QStringLiteral("Importo:"), this), row, 0);
    grid->addWidget(m_importo, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Iva:"), this), row, 2, Qt::AlignRight);
    grid->addWidget(m_vat, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), row, 4);
    ++row;

    m_subtot = new QLabel(this);
    grid->addWidget(new QLabel(QStringLiteral("Sub. Totale:"), this), row, 0);
    grid->addWidget(m_subtot, row, 1);
    ++row;

    m_percent = new QLineEdit(this);
    m_sconto = new QLineEdit(this);
    grid->addWidget(new QLabel(QStringLiteral("Sconto:"), this), row, 0);
    grid->addWidget(m_percent, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), row, 2);
    grid->addWidget(m_sconto, row, 3, 1, 2);
    ++row;

    m_totale = new QLabel(this);
    m_totale->setObjectName(QStringLiteral("totale"));
    grid->addWidget(new QLabel(QStringLiteral("Totale:"), this), row, 0);
    grid->addWidget(m_totale, row, 1);
    ++row;

    // The nature of a line at 0 %, for the electronic invoice.
    m_nature = new QComboBox(this);
    m_nature->setObjectName(QStringLiteral("natura"));
    m_nature->addItem(QStringLiteral("(quella del cliente o dell'azienda)"), QString());
    for (const QString &code : einvoice::natureCodes())
        m_nature->addItem(einvoice::natureLabel(code), code);
    grid->addWidget(new QLabel(QStringLiteral("Natura IVA 0:"), this), row, 0);
    grid->addWidget(m_nature, row, 1, 1, 5);
    // The nature only applies at a zero rate, so the combo is enabled only when the rate's leading
    // number is 0. The call below sets the starting state, because this signal does not fire for
    // the rate already shown.
    connect(m_vat, &QComboBox::currentTextChanged, this,
            [this](const QString &rate) { m_nature->setEnabled(leadingValue(rate) == 0); });
    m_nature->setEnabled(leadingValue(m_vat->currentText()) == 0);
    ++row;

    m_measures = new QGroupBox(QStringLiteral("Metratura:  "), this);
    auto *mg = new QGridLayout(m_measures);
    m_alt = new QLineEdit(m_measures);
    m_larg = new QLineEdit(m_measures);
    m_costom2 = new QLineEdit(m_measures);
    m_mis = new QLineEdit(m_measures);
    m_mis->setReadOnly(true);
    m_mis->setMaxLength(2);
    m_metr = new QLineEdit(m_measures);
    m_metr->setReadOnly(true);
    mg->addWidget(new QLabel(QStringLiteral("Altezza x Larghezza"), m_measures), 0, 0);
    mg->addWidget(m_alt, 0, 1);
    mg->addWidget(new QLabel(QStringLiteral("x"), m_measures), 0, 2);
    mg->addWidget(m_larg, 0, 3);
    mg->addWidget(m_mis, 0, 4);
    mg->addWidget(new QLabel(QStringLiteral("Prezzo m²:"), m_measures), 1, 0);
    mg->addWidget(m_costom2, 1, 1);
    mg->addWidget(new QLabel(QStringLiteral("Totale:"), m_measures), 1, 2);
    mg->addWidget(m_metr, 1, 3);
    // Hidden until the m² button is pressed. unitChosen hides the frame again whenever the unit
    // leaves the area choice.
    m_measures->hide();
    grid->addWidget(m_measures, row, 0, 1, 6);
    ++row;

    m_scala = new QCheckBox(QStringLiteral("Scala dagli attuali"), this);
    m_close = new QCheckBox(QStringLiteral("Chiudi dopo l'inserimento"), this);
    // Checked and hidden by default. save closes whenever the box is hidden or ticked, so only an
    // opener that calls setCloseBoxVisible can keep the window open after an insert.
    m_close->setChecked(true);
    m_close->hide();
    grid->addWidget(m_scala, row, 0, 1, 2);
    grid->addWidget(m_close, row, 2, 1, 3);
    ++row;

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("info"));
    m_info->setStyleSheet(QStringLiteral("color: red"));
    m_info->setWordWrap(true);
    m_info->hide();
    grid->addWidget(m_info, row, 0, 1, 6);
    ++row;

    m_save = new QPushButton(QStringLiteral("Inserisci"), this);
    auto *cancel = new QPushButton(QStringLiteral("Annulla"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, row, 0, 1, 6);
    ++row;

    // Price-list search.
    m_search = new QGroupBox(this);
    auto *sv = new QVBoxLayout(m_search);
    m_searchList = new QTreeWidget(m_search);
    m_searchList->setRootIsDecorated(false);
    m_searchList->setHeaderLabels({QStringLiteral("CO"), QStringLiteral("Descrizione"), QStringLiteral("Prezzo"),
                                   QStringLiteral("IVA"), QStringLiteral("Minimo"), QStringLiteral("Unita")});
    // Widths for the four visible columns. The minimum and unit columns are kept hidden; they
    // carry data the visible columns do not show.
    const int widths[] = {1000, 3000, 1000, 500};
    for (int c = 0; c < 4; ++c)
        m_searchList->setColumnWidth(c, twipsToPixels(widths[c]));
    m_searchList->setColumnHidden(4, true);
    m_searchList->setColumnHidden(5, true);
    auto *sh = new QHBoxLayout;
    m_searchText = new QLineEdit(m_search);
    m_searchField = new QComboBox(m_search);
    m_searchField->addItems({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    m_all = new QRadioButton(QStringLiteral("Tutti"), m_search);
    m_customer = new QRadioButton(QStringLiteral("Cliente"), m_search);
    m_customer->setChecked(true);
    sh->addWidget(new QLabel(QStringLiteral("Cerca:"), m_search));
    sh->addWidget(m_searchText);
    sh->addWidget(m_searchField);
    sh->addWidget(m_all);
    sh->addWidget(m_customer);
    sv->addLayout(sh);
    sv->addWidget(m_searchList);
    m_search->hide();
    grid->addWidget(m_search, row, 0, 1, 6);

    // Key releases on these fields are routed through eventFilter, which picks the LineEntry
    // handler for each field. The other fields react to textEdited below.
    for (QLineEdit *e : {m_importo, m_sconto, m_alt, m_larg, m_costom2})
        e->installEventFilter(this);

    // textEdited fires only on user typing, not on setText. push therefore does not re-trigger
    // these handlers, even apart from m_pushing.
    connect(m_q, &QLineEdit::textEdited, this, [this] { apply(&documents::LineEntry::quantityChanged); });
    connect(m_percent, &QLineEdit::textEdited, this, [this] { apply(&documents::LineEntry::percentChanged); });
    connect(m_sconto, &QLineEdit::textEdited, this, [this] { apply(&documents::LineEntry::discountChanged); });
    // currentIndexChanged does fire when push calls setCurrentText. This is why unitChosen checks
    // m_pushing before touching the entry.
    connect(m_unit, &QComboBox::currentIndexChanged, this, &LineEntryWindow::unitChosen);
    connect(m_measuresButton, &QToolButton::clicked, this,
            [this] { m_measures->setVisible(!m_measures->isVisible()); });
    connect(searchButton, &QPushButton::clicked, this, &LineEntryWindow::toggleSearch);
    connect(m_searchText, &QLineEdit::textChanged, this, &LineEntryWindow::runSearch);
    connect(m_searchField, &QComboBox::currentIndexChanged, this, &LineEntryWindow::runSearch);
    // Each option reruns the search only when it becomes checked. Switching from one option to the
    // other therefore runs one search, not two.
    connect(m_all, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            runSearch();
    });
    connect(m_customer, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            runSearch();
    });
    connect(m_searchList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { chooseSearchRow(m_searchList->indexOfTopLevelItem(item)); });
    connect(m_save, &QPushButton::clicked, this, &LineEntryWindow::save);
    connect(cancel, &QPushButton::clicked, this, &LineEntryWindow::annulla);

    // push shows the starting entry. unitChosen then sets the measures and stock controls for the
    // unit shown, which matters when setCurrentText left the index unchanged and emitted nothing.
    push();
    unitChosen();
    if (!offered.error.isEmpty()) {
        m_info->setText(offered.error);
        m_info->show();
    }
}

// Copies every editable widget into m_entry. The description goes through storedLines, and the
// nature is read from the item data, so the first item gives an empty code. Computed values
// (subtotal, total, mis, metr) are never read back; they come only from the entry.
void LineEntryWindow::pull()
{
    m_entry.articolo = storedLines(m_articolo->toPlainText());
    m_entry.q = m_q->text();
    m_entry.unita = m_unit->currentText();
    m_entry.importo = m_importo->text();
    m_entry.iva = m_vat->currentText();
    m_entry.percent = m_percent->text();
    m_entry.sconto = m_sconto->text();
    m_entry.alt = m_alt->text();
    m_entry.larg = m_larg->text();
    m_entry.costom2 = m_costom2->text();
    m_entry.scala = m_scala->isChecked();
    m_entry.natura = m_nature->currentData().toString();
}

// Writes m_entry back to the widgets. A line edit is only touched when its text differs, because
// setText moves the cursor to the end. m_pushing stays true throughout, so apply and unitChosen
// ignore the signals raised here.
void LineEntryWindow::push()
{
    m_pushing = true;
    const auto set = [](QLineEdit *e, const QString &t) {
        if (e->text() != t)
            e->setText(t);
    };
    const QString shown = shownLines(m_entry.articolo);
    if (m_articolo->toPlainText() != shown)
        m_articolo->setPlainText(shown);
    set(m_q, m_entry.q);
    m_unit->setCurrentText(m_entry.unita);
    set(m_importo, m_entry.importo);
    showVatChoice(m_vat, m_entry.iva);
    m_subtot->setText(m_entry.subtot);
    set(m_percent, m_entry.percent);
    set(m_sconto, m_entry.sconto);
    m_totale->setText(m_entry.totale);
    set(m_alt, m_entry.alt);
    set(m_larg, m_entry.larg);
    set(m_costom2, m_entry.costom2);
    set(m_mis, m_entry.mis);
    set(m_metr, m_entry.metr);
    m_scala->setChecked(m_entry.scala);
    // findData returns -1 for a code that is not in the list. max clamps that to item 0, the
    // "customer or company" choice.
    m_nature->setCurrentIndex(std::max(0, m_nature->findData(m_entry.natura)));
    m_pushing = false;
}

// Runs one LineEntry handler on freshly pulled values, then shows what it produced. It is ignored
// while push is writing, so a handler's own output cannot re-enter it. Example: typing 10 in the
// quantity fires textEdited, pull reads q as "10", quantityChanged runs, and push shows the
// subtotal and total it set.
void LineEntryWindow::apply(void (documents::LineEntry::*event)())
{
    if (m_pushing)
        return;
    pull();
    (m_entry.*event)();
    push();
}

// Acts on key release, after the key has already changed the field's text, so each handler reads
// the new value. The event is always passed on to QDialog and never consumed.
bool LineEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == m_importo)
            apply(&documents::LineEntry::priceKeyReleased);
        else if (watched == m_alt || watched == m_larg)
            apply(&documents::LineEntry::measureKeyReleased);
        else if (watched == m_costom2)
            apply(&documents::LineEntry::squareMetrePriceKeyReleased);
        else if (watched == m_sconto && m_sconto->text().contains(u'.')) {
            m_sconto->setText(documents::dotToComma(m_sconto->text()));
            apply(&documents::LineEntry::discountChanged);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Shows the measures button only for the area unit and hides the measures frame when leaving it.
// The stock checkbox is offered only for Pezzi. The entry's unit is updated only on a user change,
// because during push the entry already holds it.
void LineEntryWindow::unitChosen()
{
    const bool area = m_unit->currentText() == kArea;
    m_measuresButton->setVisible(area);
    if (!area)
        m_measures->hide();
    m_scala->setVisible(m_unit->currentText() == QLatin1String("Pezzi"));
    if (!m_pushing)
        m_entry.unita = m_unit->currentText();
}

// Switches the window to changing an existing line. update is set in the context for saveLine, the
// entry restarts from a default before loading the line, and the nature is read separately by line
// id. A failed nature read is reported but does not stop the load.
void LineEntryWindow::loadLine(const documents::DocumentLine &line)
{
    m_context.update = true;
    m_entry = documents::LineEntry();
    m_entry.loadLine(line);
    QString natureError;
    m_entry.natura = db::linenatures::find(m_ctx.session.sharedDatabase(), line.id, &natureError);
    if (!natureError.isEmpty()) {
        m_info->setText(QStringLiteral("Natura della riga non letta: ") + natureError);
        m_info->show();
    }
    push();
    unitChosen();
    m_save->setText(QStringLiteral("Aggiorna"));
    // With the closing box hidden, save always closes after "Aggiorna".
    m_close->hide();
}

void LineEntryWindow::setCloseBoxVisible(bool visible)
{
    m_close->setVisible(visible);
}

// Returns false when saveLine did not save; the window then stays open with saveLine's message. A
// changed total from saveLine replaces the shown one even when nothing was saved. On success the
// opener refreshes. The window then closes, unless the close box is visible and unticked, in which
// case the current fields become the new baseline.
bool LineEntryWindow::save()
{
    pull();
    const documents::SaveLineResult r = documents::saveLine(m_ctx.session.sharedDatabase(), m_context, m_entry);
    if (r.totaleChanged) {
        m_entry.totale = r.totale;
        m_totale->setText(r.totale);
    }
    // A line the database refused says why, as the header window does.
    m_info->setText(r.message);
    m_info->setVisible(!r.message.isEmpty());
    if (!r.warning.isEmpty())
        m_ctx.dialogs.message(r.warning, QStringLiteral("Attenzione"), MessageIcon::Warning);
    if (!r.saved)
        return false;
    if (m_refresh)
        m_refresh();
    if (m_close->isHidden() || m_close->isChecked()) {
        // Released before close, so closeEvent lets the window go without asking.
        m_unsaved.release();
        close();
    } else {
        m_unsaved.record(fields());
    }
    return true;
}

void LineEntryWindow::annulla()
{
    // Drops the tracked fields first, so "Annulla" closes without the question that the close box
    // and Esc would raise.
    m_unsaved.release();
    close();
}

// Esc is routed through close, so closeEvent can ask before typed data is dropped.
void LineEntryWindow::reject()
{
    close();
}

void LineEntryWindow::showEvent(QShowEvent *event)
{
    // The baseline is recorded only on the first show. Later shows, such as after a minimize, keep
    // the values the opener filled in.
    if (!m_shown) {
        m_shown = true;
        m_unsaved.record(fields());
    }
    QDialog::showEvent(event);
}

void LineEntryWindow::closeEvent(QCloseEvent *event)
{
    // mayClose decides, asking the yes/no question when typed data would be lost. If the user
    // refuses, the event is ignored and the window stays open.
    const bool close = m_unsaved.mayClose(fields(), [this] {
        return m_ctx.dialogs.askYesNo(cancelEntryQuestion(), cancelEntryTitle(), MessageIcon::Question);
    });
    if (close)
        m_unsaved.release();
    event->setAccepted(close);
}

// The snapshot compared for unsaved changes: the raw description text, the editable fields, the
// checkbox as "1" or "0", and the nature label. Record and compare must use this same order.
QStringList LineEntryWindow::fields() const
{
    return {m_articolo->toPlainText(),
            m_q->text(),
            m_unit->currentText(),
            m_importo->text(),
            m_vat->currentText(),
            m_percent->text(),
            m_sconto->text(),
            m_alt->text(),
            m_larg->text(),
            m_costom2->text(),
            m_scala->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
            m_nature->currentText()};
}

// A second press hides the panel and clears its text. Opening resets the panel to customer scope
// and the code field, then searches at once. Those resets may fire runSearch themselves, so
// opening can run more than one search.
void LineEntryWindow::toggleSearch()
{
    if (m_search->isVisible()) {
        m_search->hide();
        m_searchText->clear();
        return;
    }
    m_search->show();
    m_customer->setChecked(true);
    m_searchField->setCurrentIndex(0);
    m_searchText->setFocus();
    runSearch();
}

// Searches by code or description, in all articles or in the customer's. On a read error the
// message is shown, and the previous list and m_found stay as they were.
void LineEntryWindow::runSearch()
{
    const documents::ArticleSearch s = documents::searchArticles(
        m_ctx.session.sharedDatabase(),
        m_searchField->currentIndex() == 0 ? documents::ArticleField::Codice : documents::ArticleField::Descrizione,
        m_searchText->text(), m_all->isChecked() ? documents::SearchOption::Tutti : documents::SearchOption::Cliente,
        m_context.customerId);
    if (!s.error.isEmpty()) {
        m_ctx.dialogs.message(s.error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    // m_found keeps the rows in list order, so chooseSearchRow can index it by the row's position.
    m_found = s.rows;
    m_searchList->clear();
    for (const documents::ArticleRow &a : s.rows)
        m_searchList->addTopLevelItem(new QTreeWidgetItem(
            {a.co, a.descrizione, plainNumber(a.prezzo), plainNumber(a.iva), plainNumber(a.minimo), a.unita}));
    // The search can widen to all articles while Cliente is chosen. The option is then switched to
    // match, with m_all's signals blocked so no second search starts; m_customer turning off is
    // ignored by its handler.
    if (s.option == documents::SearchOption::Tutti && !m_all->isChecked()) {
        const QSignalBlocker block(m_all);
        m_all->setChecked(true);
    }
}

// Indices outside m_found, such as -1 from indexOfTopLevelItem, do nothing. pull runs first, so
// values the user typed reach chooseArticle. unitChosen then adapts the controls to the unit the
// article set.
void LineEntryWindow::chooseSearchRow(int row)
{
    if (row < 0 || row >= m_found.size())
        return;
    pull();
    m_entry.chooseArticle(m_found[row]);
    push();
    unitChosen();
    m_search->hide();
    m_searchText->clear();
}

} // namespace brevano::ui
