/*
 * Lists DDTs and quotes and runs the actions on the selected row. Each search (quick, number
 * range, month, number choice, or the one saved document) hands a reading lambda to m_rows. m_rows
 * passes the rows it gets to aggiorna, which fills the list with state icons. "Nuova" and
 * "Modifica" open a header dialog whose save callback runs showSaved. "Gestione" and "Stampa" open
 * one shared DocumentEditor, and its linesChanged reloads the register.
 */
#include "ui/documents/DocumentRegister.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "db/query.h"
#include "documents/documentlookups.h"
#include "session/session.h"
#include "ui/documents/DocumentEditor.h"
#include "ui/documents/DocumentHeaderWindow.h"
#include "ui/shell/SearchFrames.h"
#include "ui/shell/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {

// The four state pictures: invoiced with lines, invoiced without, open with
// lines, open without.
QIcon stateIcon(int picture)
{
    // The icons are drawn once and cached across calls. picture must be 1 to 4, since it indexes
    // the four-slot array as picture - 1.
    static QIcon icons[4];
    QIcon &icon = icons[picture - 1];
    if (icon.isNull()) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Pictures 1 and 2 are green (invoiced), 3 and 4 yellow (open). Pictures 1 and 3 get three
        // lines, at y 4, 7 and 10, because the next step, 13, passes 12.
        const bool invoiced = picture <= 2;
        const bool lines = picture == 1 || picture == 3;
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(invoiced ? QColor(90, 160, 90) : QColor(240, 200, 80));
        p.drawRect(2, 1, 11, 14);
        if (lines) {
            p.setPen(QPen(Qt::black, 1));
            for (int y = 4; y <= 12; y += 3)
                p.drawLine(4, y, 11, y);
        }
        icon = QIcon(pixmap);
    }
    return icon;
}

} // namespace

// Rows are identified by number and date together, so the same number on two dates counts as two
// rows.
DocumentRegister::DocumentRegister(const WindowContext &context, QWidget *parent)
    : RegisterWindow(context, parent),
      m_rows(
          *this, [this](const QList<documents::DocumentRow> &rows) { aggiorna(rows); },
          [](const documents::DocumentRow &a, const documents::DocumentRow &b) {
              return a.numero == b.numero && a.data == b.data;
          })
{
    setObjectName(QStringLiteral("DDT"));
    setWindowTitle(QStringLiteral("DDT (Documenti Di Trasporto) / Preventivi:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));
    auto *layout = new QVBoxLayout(this);

    using A = RegisterAction;
    addToolbar(layout,
               {{int(A::New), "Nuova"},
                {int(A::Manage), "Gestione", nullptr, QStyle::SP_CustomBase, true},
                {int(A::Change), "Modifica"},
                {int(A::Delete), "Elimina"},
                {int(A::Print), "Stampa", nullptr, QStyle::SP_CustomBase, true},
                {int(A::Receipt), "Ricevuta", nullptr, QStyle::SP_CustomBase, true}},
               {A::Manage, A::Change, A::Delete, A::Print, A::Receipt});
    action(A::Receipt)->setToolTip(QStringLiteral("Crea una ricevuta della DDT o del preventivo"));

    // Quick search.
    auto *quick = new QGroupBox(QStringLiteral("Ricerca veloce:"), this);
    auto *q = new QHBoxLayout(quick);
    QLineEdit *search = makeSearchField(quick);
    m_immediate = new QCheckBox(QStringLiteral("Visualizza subito"), quick);
    m_byNumber = new QCheckBox(QStringLiteral("Cerca per numero"), quick);
    m_currentYear = new QCheckBox(QStringLiteral("Anno corrente"), quick);
    // Searches are limited to the current year by default.
    m_currentYear->setChecked(true);
    m_field = new QComboBox(quick);
    m_field->addItems({QStringLiteral("Numero"), QStringLiteral("Cliente"), QStringLiteral("Data")});
    m_quotes = new QCheckBox(QStringLiteral("Preventivi"), quick);
    q->addWidget(search, 1);
    q->addWidget(m_immediate);
    q->addWidget(m_byNumber);
    q->addWidget(m_currentYear);
    q->addWidget(new QLabel(QStringLiteral("In:"), quick));
    q->addWidget(m_field);
    q->addWidget(m_quotes);
    m_byMonth = new QCheckBox(QStringLiteral("Cerca per mese"), this);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(quick, 1);
    searchRow->addWidget(m_byMonth);
    layout->addLayout(searchRow);

    addNumberFrame(layout, m_byNumber, false);
    addMonthFrame(layout, m_byMonth);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Idcliente and Idvettore have width 0 and are hidden.
    addList(layout, {{"DDT", 1500},
                     {"Fattura", 1500, right},
                     {"Cliente", 1500, right},
                     {"Data", 1500, right},
                     {"Note", 1500, right},
                     {"Idcliente", 0, right, true},
                     {"Idvettore", 0, right, true}});

    // Mouse clicks and keyboard moves both update the status bar. currentItemChanged can pass
    // null, for example when the list is cleared, and that case is skipped.
    connect(list(), &QTreeWidget::itemClicked, this, &DocumentRegister::rowClicked);
    connect(list(), &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            rowClicked();
    });
    // Typing searches only while "Visualizza subito" is checked.
    connect(search, &QLineEdit::textChanged, this, [this] {
        if (m_immediate->isChecked())
            quickSearch();
    });
    connect(m_field, &QComboBox::currentIndexChanged, this, &DocumentRegister::fieldChosen);
}

QLineEdit *DocumentRegister::fromField() const
{
    return numberFrame()->fromField();
}

QLineEdit *DocumentRegister::untilField() const
{
    return numberFrame()->untilField();
}

// The invoice column shows idFattura as a number, 0 included. The icon comes from the row's
// statePicture.
void DocumentRegister::aggiorna(const QList<documents::DocumentRow> &rows)
{
    m_rows.fill(rows, [this](const documents::DocumentRow &r) {
        QTreeWidgetItem *item = listItem({r.numero, QString::number(r.idFattura), r.cliente, plainDate(r.data), r.note,
                                          QString::number(r.idCliente), QString::number(r.idVettore)});
        item->setIcon(0, stateIcon(r.statePicture()));
        return item;
    });
}

void DocumentRegister::selectRow(int index)
{
    list()->setCurrentItem(list()->topLevelItem(index));
    rowClicked();
}

// Panel 1 shows "Prev.:" for numbers starting with P and "DDT:" otherwise. Panel 2 shows the
// number and date.
void DocumentRegister::rowClicked()
{
    const documents::DocumentRow *r = m_rows.selected();
    if (!r)
        return;
    context().status.setPanel(1, r->numero.startsWith(u'P') ? QStringLiteral("Prev.:") : QStringLiteral("DDT:"));
    context().status.setPanel(2, r->numero + QStringLiteral(" - ") + plainDate(r->data));
    enableRowActions(true);
}

void DocumentRegister::actionTriggered(RegisterAction id)
{
    switch (id) {
    case RegisterAction::New: nuova(); break;
    case RegisterAction::Manage: gestione(); break;
    case RegisterAction::Change: modifica(); break;
    case RegisterAction::Delete: eliminaSelezionato(); break;
    case RegisterAction::Print: stampa(); break;
    case RegisterAction::Receipt: ricevuta(); break;
    default: break;
    }
}

// The dialog is parented to the register but flagged as its own window. Its kind follows the
// "Preventivi" box.
DocumentHeaderWindow *DocumentRegister::nuova()
{
    auto *w = new DocumentHeaderWindow(
        context(), [this](const QString &numero, int year) { showSaved(numero, year); }, this);
    w->setWindowFlag(Qt::Window);
    w->startNew(m_quotes->isChecked());
    w->show();
    return w;
}

// The invoice year is read before any editor is made or shown, so a read error leaves the editor
// untouched. One editor is reused: linesChanged is connected only when it is created, so reopening
// adds no duplicate connection.
DocumentEditor *DocumentRegister::gestione()
{
    const documents::DocumentRow *r = m_rows.selected();
    if (!r)
        return nullptr;
    // New lines of an invoiced DDT go to its invoice's year: an editor opened
    // without knowing it would put them on the wrong invoice.
    QString error;
    const qint64 annoFattura = documents::fattann(context().session.sharedDatabase(), r->numero, r->data, &error);
    if (!error.isEmpty()) {
        context().dialogs.message(db::readFailedMessage(error), QStringLiteral("Errore"), MessageIcon::Critical);
        return nullptr;
    }
    auto *editor = qobject_cast<DocumentEditor *>(m_editor.data());
    if (!editor) {
        editor = new DocumentEditor(context());
        m_editor = editor;
        context().children.addChild(editor, false);
        // The state pictures and notes follow the lines.
        connect(editor, &DocumentEditor::linesChanged, this, &DocumentRegister::reload);
    } else {
        context().children.activateChild(editor);
    }
    DocumentEditor::Opening o;
    o.numero = r->numero;
    o.data = r->data;
    o.cliente = r->cliente;
    o.idCliente = r->idCliente;
    o.idVettore = r->idVettore;
    o.note = r->note;
    o.idFattura = r->idFattura;
    o.annoFattura = annoFattura;
    editor->open(o, true);
    return editor;
}

// Returns null when no row is selected or the invoice year could not be read.
DocumentEditor *DocumentRegister::stampa()
{
    // The document opens in the editor as for "Gestione", which prints it.
    DocumentEditor *editor = gestione();
    if (editor)
        editor->stampa();
    return editor;
}

// A dialog whose document is not found is deleted at once, without being shown. The status bar
// shows the row being changed.
DocumentHeaderWindow *DocumentRegister::modifica()
{
    const documents::DocumentRow *r = m_rows.selected();
    if (!r)
        return nullptr;
    auto *w = new DocumentHeaderWindow(
        context(), [this](const QString &numero, int year) { showSaved(numero, year); }, this);
    w->setWindowFlag(Qt::Window);
    if (!w->startChange(r->numero, r->data)) {
        delete w;
        return nullptr;
    }
    context().status.setPanel(1, QStringLiteral("In modifica:"));
    context().status.setPanel(2, r->numero + QStringLiteral(" - ") + plainDate(r->data));
    w->show();
    return w;
}

// Nothing changes when the deletion is declined or the lines were kept. Any other outcome disables
// the row actions, and only Deleted clears the rows.
void DocumentRegister::eliminaSelezionato()
{
    const documents::DocumentRow *r = m_rows.selected();
    if (!r)
        return;
    const documents::DocumentRow row = *r;
    const documents::DeleteOutcome outcome =
        documents::ddt::elimina(context().session.sharedDatabase(), context().dialogs, context().status, row);
    if (outcome == documents::DeleteOutcome::Declined || outcome == documents::DeleteOutcome::KeptLines)
        return;
    enableRowActions(false);
    if (outcome == documents::DeleteOutcome::Deleted)
        m_rows.clear();
}

void DocumentRegister::ricevuta()
{
    if (const documents::DocumentRow *r = m_rows.selected())
        documents::creaRicevuta(context().session.sharedDatabase(), context().dialogs, context().clock, *r);
}

// After a save the list is replaced by the saved document, found by its number and year.
void DocumentRegister::showSaved(const QString &numero, int year)
{
    m_rows.run([this, numero, year](QString *error) {
        return documents::savedDocument(context().session.sharedDatabase(), numero, year, error);
    });
}

// The first call runs the quick search; later calls reload.
void DocumentRegister::apri()
{
    // Brought forward again: the same search read again, so that what other
    // desks wrote meanwhile shows.
    if (m_opened) {
        reload();
        return;
    }
    m_opened = true;
    quickSearch();
}

// The combo index is cast to SearchField, so the item order Numero, Cliente, Data must match that
// enum's order.
void DocumentRegister::quickSearch()
{
    documents::QuickSearch s;
    s.text = searchField()->text();
    s.field = static_cast<documents::SearchField>(m_field->currentIndex());
    s.quotes = m_quotes->isChecked();
    s.currentYear = m_currentYear->isChecked();
    s.year = currentYear();
    m_rows.run(
        [this, s](QString *error) { return documents::quickSearch(context().session.sharedDatabase(), s, error); });
}

// Runs only with "Visualizza subito" checked and "Numero" chosen (index 0).
void DocumentRegister::fieldChosen()
{
    if (!m_immediate->isChecked() || m_field->currentIndex() != 0)
        return;
    const QString text = searchField()->text();
    m_rows.run([this, text](QString *error) {
        return documents::numberChoiceSearch(context().session.sharedDatabase(), text, error);
    });
}

// The field values are copied before the run, so the lambda reads no widgets.
void DocumentRegister::rangeSearch()
{
    const QString from = fromField()->text();
    const QString until = untilField()->text();
    const bool currentYearOnly = m_currentYear->isChecked();
    const int year = currentYear();
    m_rows.run([this, from, until, currentYearOnly, year](QString *error) {
        return documents::rangeSearch(context().session.sharedDatabase(), from, until, currentYearOnly, year, error);
    });
}

void DocumentRegister::monthSearch()
{
    const int year = monthFrame()->year();
    const int month = monthFrame()->month();
    const bool quotes = m_quotes->isChecked();
    m_rows.run([this, year, month, quotes](QString *error) {
        return documents::monthSearch(context().session.sharedDatabase(), year, month, quotes, error);
    });
}

} // namespace brevano::ui
