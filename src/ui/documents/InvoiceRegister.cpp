/*
 * Runs the invoice register: a RegisterWindow with a toolbar, a quick search, month and number
 * frames, a print frame and a ten-column list. Every read goes through m_rows, which holds the
 * rows and fills the list through aggiorna; aggiornamento also gives it a read to repeat on
 * reload. aggiorna marks each row with a payment-state circle, or with an amber warning when the
 * instalments and total disagree. Toolbar actions open an InvoiceHeaderWindow for a new or changed
 * header and one shared InvoiceEditor for the lines, and their signals make the register read its
 * rows again. The print frame's switches write Settings directly, and its buttons print or export
 * the rows m_rows holds.
 */
#include "ui/documents/InvoiceRegister.h"
#include "ui/einvoice/EInvoiceExport.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/numberformat.h"
#include "documents/duedates.h"
#include "reports/duedatelistprint.h"
#include "session/session.h"
#include "session/settings.h"
#include "ui/documents/InvoiceEditor.h"
#include "ui/documents/InvoiceHeaderWindow.h"
#include "ui/print/InvoicePrint.h"
#include "ui/print/PaymentListPrint.h"
#include "ui/print/RegisterListPrint.h"
#include "ui/shell/SearchFrames.h"
#include "ui/shell/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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

// Paints a circle icon for states 1 to 3 on first use and keeps it in a function-local static. The
// state indexes a three-slot array, so it must lie in 1..3.
QIcon stateIcon(int icon)
{
    static QIcon icons[3];
    QIcon &i = icons[icon - 1];
    if (i.isNull()) {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        // Red, grey and green for states 1, 2 and 3.
        const QColor colours[3] = {QColor(210, 60, 50), QColor(170, 170, 170), QColor(60, 160, 80)};
        painter.setBrush(colours[icon - 1]);
        painter.setPen(Qt::darkGray);
        painter.drawEllipse(2, 2, 12, 12);
        i = QIcon(p);
    }
    return i;
}

// An invoice whose instalments no longer add up to its total: an amber
// triangle in place of the payment state, which cannot be trusted.
QIcon mismatchIcon()
{
    // Painted once on first use and then reused, like stateIcon.
    static QIcon icon;
    if (icon.isNull()) {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(240, 170, 20));
        painter.setPen(QColor(150, 90, 0));
        painter.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        painter.drawPoint(QPointF(8, 12));
        icon = QIcon(p);
    }
    return icon;
}

// Text colour for every column of a row whose instalments disagree with its total.
const QColor kMismatchColour(170, 70, 0);

} // namespace

// m_rows gets the list filler (aggiorna) and a test that treats two rows as the same invoice when
// number and year match.
InvoiceRegister::InvoiceRegister(const WindowContext &context, QWidget *parent)
    : RegisterWindow(context, parent),
      m_rows(
          *this, [this](const QList<documents::InvoiceRow> &rows) { aggiorna(rows); },
          [](const documents::InvoiceRow &a, const documents::InvoiceRow &b) {
              return a.fattura == b.fattura && a.anno == b.anno;
          })
{
    setObjectName(QStringLiteral("Fatture"));
    setWindowTitle(QStringLiteral("Fatture:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));
    auto *layout = new QVBoxLayout(this);

    using A = RegisterAction;
    // Gestione, Modifica and Elimina act on the selected row; rowClicked and aggiorna switch them
    // through enableRowActions.
    addToolbar(layout,
               {{int(A::New), "Nuova"},
                {int(A::Manage), "Gestione", nullptr, QStyle::SP_CustomBase, true},
                {int(A::Change), "Modifica"},
                {int(A::Delete), "Elimina"},
                {int(A::Print), "Stampa", nullptr, QStyle::SP_CustomBase, true},
                {int(A::Search), "Cerca", nullptr, QStyle::SP_CustomBase, true}},
               {A::Manage, A::Change, A::Delete});
    action(A::Print)->setToolTip(QStringLiteral("Stampa le fatture visibili..."));

    auto *quick = new QGroupBox(QStringLiteral("Ricerca veloce:"), this);
    auto *q = new QHBoxLayout(quick);
    QLineEdit *search = makeSearchField(quick);
    m_field = new QComboBox(quick);
    // aggiornamento casts the combo index straight to InvoiceSearchField, so these three items
    // must keep that enum's order.
    m_field->addItems({QStringLiteral("Fattura"), QStringLiteral("Cliente"), QStringLiteral("Data")});
    m_immediate = new QCheckBox(QStringLiteral("Visualizza subito."), quick);
    m_currentYear = new QCheckBox(QStringLiteral("Anno corrente"), quick);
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

    buildPrintFrame();
    layout->addWidget(m_printFrame);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Ten columns; ClienteId is hidden with width 0. This matches the ten values aggiorna passes
    // and its loop over columns 0 to 9.
    addList(layout, {{"Fattura", 1500},
                     {"Data", 1500, right},
                     {"Cliente", 1500, right},
                     {"Totale", 1500, right},
                     {"Pagata", 1500, right},
                     {"Residuo", 1500, right},
                     {"Prossima Scadenza", 2000, right},
                     {"Note", 2000, right},
                     {"Metodo di Pagamento", 2000, right},
                     {"ClienteId", 0, right, true}});

    connect(list(), &QTreeWidget::itemClicked, this, &InvoiceRegister::rowClicked);
    // With "Visualizza subito." unchecked, typing or changing the field starts no search from
    // these connections.
    connect(search, &QLineEdit::textChanged, this, [this] {
        if (m_immediate->isChecked())
            aggiornamento();
    });
    connect(m_field, &QComboBox::currentIndexChanged, this, [this] {
        if (m_immediate->isChecked())
            aggiornamento();
    });
}

void InvoiceRegister::buildPrintFrame()
{
    m_printFrame = new QGroupBox(QStringLiteral("  Visualizza:  "), this);
    auto *g = new QGridLayout(m_printFrame);
    Settings &s = context().session.settings();

    // The invoice print options are settings fields 21 to 28: they change
    // Settings at once (a choice keeps one member of its group set) and reach
    // Fatturazione.inf when the settings are saved.
    auto check = [&](const QString &caption, int line, int row, int col) {
        // Each box starts from the stored switch, and every toggle writes back into the session's
        // Settings.
        auto *c = new QCheckBox(caption, m_printFrame);
        c->setChecked(settingsSwitch(s, line));
        connect(c, &QCheckBox::toggled, this, [&s, line](bool on) { setSettingsSwitch(s, line, on); });
        g->addWidget(c, row, col);
        return c;
    };
    // Only the Quantità box is kept as a member.
    m_quantity = check(QStringLiteral("Quantità"), 21, 0, 0);
    check(QStringLiteral("Prezzo"), 22, 0, 1);
    check(QStringLiteral("Sconto"), 23, 0, 2);

    auto option = [&](const QString &caption, int line, QWidget *group) {
        auto *o = new QRadioButton(caption, group);
        o->setChecked(settingsSwitch(s, line));
        connect(o, &QRadioButton::toggled, this, [&s, line](bool on) { setSettingsSwitch(s, line, on); });
        return o;
    };

    // Each radio group gets its own parent widget, so Qt's auto-exclusivity keeps one choice among
    // Numerica and Metratura and one among the three payment options.
    auto *mode = new QWidget(m_printFrame);
    auto *ml = new QHBoxLayout(mode);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(option(QStringLiteral("Numerica"), 27, mode));
    ml->addWidget(option(QStringLiteral("Metratura"), 28, mode));
    g->addWidget(mode, 0, 3, 1, 2);

    auto *avvia = new QPushButton(QStringLiteral("Avvia"), m_printFrame);
    auto *list = new QPushButton(QStringLiteral("Stampa Lista Fatture visualizzate"), m_printFrame);
    g->addWidget(avvia, 0, 5);
    g->addWidget(list, 0, 6);

    auto *payments = new QWidget(m_printFrame);
    auto *pl = new QHBoxLayout(payments);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(option(QStringLiteral("Insoluti"), 24, payments));
    pl->addWidget(option(QStringLiteral("Pagati"), 25, payments));
    pl->addWidget(option(QStringLiteral("Rimessa diretta"), 26, payments));
    g->addWidget(payments, 1, 0, 1, 3);
    int column = 0;
    for (const char *caption : {"Totale", "Pagato", "Residuo"}) {
        auto *c = new QCheckBox(QString::fromUtf8(caption), m_printFrame);
        // The object name follows the first letter: T gives "tot", P gives "pag", anything else
        // "res".
        c->setObjectName(QString::fromLatin1(caption[0] == 'T' ? "tot" : caption[0] == 'P' ? "pag" : "res"));
        c->setChecked(true);
        g->addWidget(c, 1, 3 + column);
        // m_listColumns ends up in Totale, Pagato, Residuo order, which listColumns reads back.
        m_listColumns[column++] = c;
    }
    auto *payList = new QPushButton(QStringLiteral("Stampa Lista fatture con pagamenti"), m_printFrame);
    payList->setObjectName(QStringLiteral("paymentListButton"));
    g->addWidget(payList, 1, 6);

    m_printMonth = new QComboBox(m_printFrame);
    for (int i = 0; i < 12; ++i)
        m_printMonth->addItem(QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(monthCaption(i + 1)));
    m_printMonth->setObjectName(QStringLiteral("printMonth"));
    m_printYear = new YearChooser(m_printFrame);
    auto *dueList = new QPushButton(QStringLiteral("Stampa lista scadenze con importi"), m_printFrame);
    dueList->setObjectName(QStringLiteral("dueDateListButton"));
    g->addWidget(m_printMonth, 2, 0, 1, 2);
    g->addWidget(m_printYear, 2, 2, 1, 2);
    g->addWidget(dueList, 2, 6);
    auto *einvoices = new QPushButton(QStringLiteral("Fatture elettroniche"), m_printFrame);
    einvoices->setObjectName(QStringLiteral("einvoiceButton"));
    einvoices->setToolTip(QStringLiteral("Scrive la fattura elettronica di ogni fattura visibile"));
    g->addWidget(einvoices, 2, 5);
    connect(einvoices, &QPushButton::clicked, this, &InvoiceRegister::writeEInvoices);

    // Every invoice in the list, in list order, printed page by page.
    connect(avvia, &QPushButton::clicked, this, &InvoiceRegister::printAll);
    connect(payList, &QPushButton::clicked, this, &InvoiceRegister::printPaymentList);
    connect(dueList, &QPushButton::clicked, this, &InvoiceRegister::printDueDateList);
    connect(list, &QPushButton::clicked, this, &InvoiceRegister::printShownList);
    // The frame stays hidden until Stampa toggles it.
    m_printFrame->hide();
}

print::ListColumns InvoiceRegister::listColumns() const
{
    print::ListColumns c;
    c.totale = m_listColumns[0]->isChecked();
    c.pagato = m_listColumns[1]->isChecked();
    c.residuo = m_listColumns[2]->isChecked();
    return c;
}

void InvoiceRegister::printPaymentList()
{
    const Settings &s = context().session.settings();
    print::PaymentListInput input;
    input.rows = m_rows.rows();
    input.search = {searchField()->text(), m_field->currentText()};
    // paymentListPaid wins over direct remittance; with both off the list selects Insoluto.
    input.selection = s.paymentListPaid               ? print::PaymentSelection::Pagato
                      : s.paymentListDirectRemittance ? print::PaymentSelection::Rimessa
                                                      : print::PaymentSelection::Insoluto;
    input.columns = listColumns();
    input.today = context().clock.today();
    scadenzeperbanca(context(), input);
}

void InvoiceRegister::printDueDateList()
{
    // The month is taken from the combo's text through monthOfChoice, not from its index.
    stampascadenze(context(), m_printYear->year(), print::monthOfChoice(m_printMonth->currentText()));
}

void InvoiceRegister::printShownList()
{
    // The rows the list shows, headed with the search text and field.
    printInvoiceList(context(), m_rows.rows(), {searchField()->text(), m_field->currentText()}, listColumns(), this);
}

void InvoiceRegister::focusSearch()
{
    searchField()->setFocus();
}

void InvoiceRegister::aggiorna(const QList<documents::InvoiceRow> &rows)
{
    // Each row first gets its state circle; a mismatching row then has it replaced by the warning
    // icon, with tooltip and colour on all ten columns.
    m_rows.fill(rows, [this](const documents::InvoiceRow &r) {
        QTreeWidgetItem *item =
            listItem({QString::number(r.fattura), plainDate(r.data), r.cliente, r.totaleText(), plainNumber(r.pagata),
                      r.residuo.plainText(), documents::dueDateText(r.proxscad), r.note, r.metodo,
                      QString::number(r.clienteId)});
        item->setIcon(0, stateIcon(r.icon()));
        if (r.instalmentsMismatch()) {
            item->setIcon(0, mismatchIcon());
            const QString warning = r.instalmentWarning();
            for (int c = 0; c < 10; ++c) {
                item->setToolTip(c, warning);
                item->setForeground(c, kMismatchColour);
            }
        }
        return item;
    });
    // After a refill no row is selected, so row actions stay off until the next click.
    enableRowActions(false);
    // An empty result leaves the status panels as they were.
    if (!rows.isEmpty()) {
        context().status.setPanel(1, QStringLiteral("Totali:"));
        context().status.setPanel(2, documents::registerTotals(rows));
    }
}

namespace {

// The rows of a read that tells its failure through error alone.
std::optional<QList<documents::InvoiceRow>> whole(const QList<documents::InvoiceRow> &rows, const QString &error)
{
    // A non-empty error discards whatever rows came back.
    if (!error.isEmpty())
        return std::nullopt;
    return rows;
}

} // namespace

void InvoiceRegister::apri()
{
    // Brought forward again: the same search read again, so that what other
    // desks wrote meanwhile shows.
    if (m_opened) {
        // reload repeats the read remembered by m_rows.
        reload();
    } else {
        m_opened = true;
        // The first opening runs the quick search with the fields' current values.
        aggiornamento();
    }
    focusSearch();
}

void InvoiceRegister::aggiornamento()
{
    documents::InvoiceQuickSearch s;
    s.text = searchField()->text();
    s.field = static_cast<documents::InvoiceSearchField>(m_field->currentIndex());
    s.currentYear = m_currentYear->isChecked();
    s.year = currentYear();
    const documents::InvoiceSearchResult r = documents::quickSearch(context().session.sharedDatabase(), s);
    // An invalid search string is reported in the status bar; the list and the remembered read
    // stay as they were.
    if (r.invalid) {
        context().status.setPanel(1, QStringLiteral("Errore:"));
        context().status.setPanel(2, QStringLiteral("Stringa di ricerca non valida!"));
        return;
    }
    if (!r.error.isEmpty()) {
        readFailed(r.error);
        return;
    }
    // When the search says not to run, nothing is shown or remembered.
    if (!r.run)
        return;
    // The search is captured by value, so a reload repeats this exact search even after the fields
    // change.
    m_rows.remember([this, s](QString *error) -> std::optional<QList<documents::InvoiceRow>> {
        const documents::InvoiceSearchResult again = documents::quickSearch(context().session.sharedDatabase(), s);
        *error = again.error;
        if (!error->isEmpty())
            return std::nullopt;
        return again.rows;
    });
    // The first read fills the list directly; the remembered lambda serves only later reloads.
    aggiorna(r.rows);
}

void InvoiceRegister::monthSearch()
{
    const int year = monthFrame()->year();
    const int month = monthFrame()->month();
    // Year and month are read now and captured by value for the read and any reload.
    m_rows.run([this, year, month](QString *error) {
        return whole(documents::monthSearch(context().session.sharedDatabase(), year, month, error), *error);
    });
}

void InvoiceRegister::numberSearch()
{
    const QString from = numberFrame()->fromField()->text();
    const QString until = numberFrame()->untilField()->text();
    const int year = numberFrame()->yearChooser()->year();
    m_rows.run([this, from, until, year](QString *error) {
        // numberSearch already returns an optional, so whole is not needed.
        return documents::numberSearch(context().session.sharedDatabase(), from, until, year, error);
    });
}

void InvoiceRegister::showInvoice(qint64 number, int year)
{
    documents::InvoiceFilter f;
    f.number = number;
    f.year = year;
    // After a save the list holds only the saved invoice.
    m_rows.run([this, f](QString *error) {
        return whole(documents::invoiceRows(context().session.sharedDatabase(), f, error), *error);
    });
}

void InvoiceRegister::selectRow(int index)
{
    list()->setCurrentItem(list()->topLevelItem(index));
    rowClicked();
}

void InvoiceRegister::rowClicked()
{
    const documents::InvoiceRow *r = m_rows.selected();
    if (!r)
        return;
    context().status.setPanel(1, QStringLiteral("Fattura:"));
    context().status.setPanel(2, QString::number(r->fattura) + QStringLiteral(" - ") + plainDate(r->data));
    enableRowActions(true);
}

void InvoiceRegister::actionTriggered(RegisterAction id)
{
    switch (id) {
    case RegisterAction::New: nuova(); break;
    case RegisterAction::Manage: gestione(); break;
    case RegisterAction::Change: modifica(); break;
    case RegisterAction::Delete: elimina(); break;
    case RegisterAction::Print: togglePrintFrame(); break;
    default: break; // "Cerca" has no action
    }
}

void InvoiceRegister::togglePrintFrame()
{
    // Each opening of the frame resets month and year to today.
    m_printFrame->setVisible(!m_printFrame->isVisible());
    if (m_printFrame->isVisible()) {
        const QDate today = context().clock.today();
        // Index 0 is month 1, so for month 7 the index is 6.
        m_printMonth->setCurrentIndex(today.month() - 1);
        m_printYear->setYear(today.year());
    }
}

InvoiceHeaderWindow *InvoiceRegister::nuova()
{
    // The callback lists the invoice just saved. The Qt::Window flag makes the dialog its own
    // top-level window even though it has a parent.
    auto *w = new InvoiceHeaderWindow(
        context(), [this](qint64 number, int year) { showInvoice(number, year); }, this);
    w->setWindowFlag(Qt::Window);
    w->startNew();
    w->show();
    return w;
}

InvoiceHeaderWindow *InvoiceRegister::modifica()
{
    const documents::InvoiceRow *r = m_rows.selected();
    if (!r)
        return nullptr;
    auto *w = new InvoiceHeaderWindow(
        context(), [this](qint64 number, int year) { showInvoice(number, year); }, this);
    w->setWindowFlag(Qt::Window);
    // A window whose invoice is not found is deleted at once, without being shown.
    if (!w->startChange(r->fattura, r->data)) {
        delete w;
        return nullptr;
    }
    // Instalments written from the window change the residual, the next due
    // date and the totals.
    connect(w, &InvoiceHeaderWindow::instalmentsChanged, this, &InvoiceRegister::reload);
    w->show();
    return w;
}

InvoiceEditor *InvoiceRegister::gestione()
{
    const documents::InvoiceRow *r = m_rows.selected();
    if (!r)
        return nullptr;
    // One editor serves all calls; later calls bring it forward and open the selected invoice in
    // it.
    if (!m_editor) {
        // A child window of the main window, like the print preview it opens.
        m_editor = new InvoiceEditor(context());
        context().children.addChild(m_editor, false);
        // The invoice's total follows its lines.
        connect(m_editor, &InvoiceEditor::bodyChanged, this, &InvoiceRegister::reload);
    } else {
        context().children.activateChild(m_editor);
    }
    InvoiceEditor::Opening o;
    o.number = r->fattura;
    o.date = r->data;
    o.cliente = r->cliente;
    o.clienteId = r->clienteId;
    o.pagamento = r->metodo;
    // The next due date is passed as text, formatted the same way as in the list.
    o.proxscad = documents::dueDateText(r->proxscad);
    m_editor->open(o);
    return m_editor;
}

void InvoiceRegister::printAll()
{
    const QList<documents::InvoiceRow> rows = m_rows.rows();
    // One print call per row, in list order.
    for (const documents::InvoiceRow &r : rows)
        stampafattura(context(), r.fattura, r.clienteId, plainDate(r.data), r.metodo);
}

int InvoiceRegister::writeEInvoices()
{
    QList<QPair<qint64, int>> invoices;
    // A row with anno 0 is exported under the year of its date.
    for (const documents::InvoiceRow &r : m_rows.rows())
        invoices.append({r.fattura, r.anno != 0 ? r.anno : r.data.year()});
    return exportEInvoices(context(), invoices, this);
}

void InvoiceRegister::elimina()
{
    const documents::InvoiceRow *r = m_rows.selected();
    if (!r)
        return;
    // A copy is passed because the pointer points into m_rows.
    const documents::InvoiceRow row = *r;
    const documents::InvoiceDeleteOutcome outcome =
        documents::invoice::elimina(context().session.sharedDatabase(), context().dialogs, context().status, row);
    // Declined and KeptLines leave the list and row actions as they are.
    if (outcome == documents::InvoiceDeleteOutcome::Declined || outcome == documents::InvoiceDeleteOutcome::KeptLines)
        return;
    enableRowActions(false);
    // Only a full delete clears the list; any other outcome keeps the rows and leaves row actions
    // off.
    if (outcome == documents::InvoiceDeleteOutcome::Deleted)
        m_rows.clear();
}

} // namespace brevano::ui
